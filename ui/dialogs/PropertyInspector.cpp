/*
 * Shows captioned values in a two-column tree and reports the user's edits through OnChange. The
 * delegate opens an editor on column 1 and writes its text back to the item; the itemChanged
 * signal then leads to itemEdited, which calls OnChange. A file picked by double click goes
 * through CommitValue instead. Values set by code pass through SetValue, which blocks the tree's
 * signals, so filling the tree reports nothing.
 */
#include "ui/dialogs/PropertyInspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

const QString trueText = QStringLiteral("True");
const QString falseText = QStringLiteral("False");

// The type check must come before the static_cast, because a tree can also hold plain
// QTreeWidgetItem objects; those give null here, as does a null item.
TInspectorItem* asInspectorItem(QTreeWidgetItem* item) {
    return item && item->type() == TInspectorItem::ItemType ? static_cast<TInspectorItem*>(item) : nullptr;
}

// The editors of the value column by the item's kind: lists for identifiers and colours (colours also
// take typed "$" values), a line for the rest. Check boxes are edited through the item's check state.
class TInspectorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const TInspectorItem* item = itemOf(index);
        // Item flags apply to the whole row, so an editable item would also open an editor on its
        // caption; the column test prevents that.
        if (!item || index.column() != 1)
            return nullptr;
        if (item->Kind() == TInspectorItem::ikComboBox || item->Kind() == TInspectorItem::ikColor) {
            auto* combo = new QComboBox(parent);
            combo->addItems(item->Choices());
            combo->setEditable(item->Kind() == TInspectorItem::ikColor);
            return combo;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString value = index.data(Qt::DisplayRole).toString();
            // MatchFixedString ignores case, so a value "red" selects an entry "Red".
            const int at = combo->findText(value, Qt::MatchFixedString);
            if (at >= 0)
                combo->setCurrentIndex(at);
            else if (combo->isEditable())
                combo->setEditText(value);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // Relies on the delegate's parent being the tree itself, as the TPropertyInspector constructor
    // sets it; with another parent no editor opens.
    TInspectorItem* itemOf(const QModelIndex& index) const {
        auto* tree = qobject_cast<QTreeWidget*>(parent());
        return tree ? asInspectorItem(tree->itemFromIndex(index)) : nullptr;
    }
};

} // namespace

TInspectorItem::TInspectorItem(TItemKind kind, const QString& caption)
    : QTreeWidgetItem(ItemType), m_kind(kind) {
    setText(0, caption);
    // These flags replace the defaults. Check boxes are not editable, so no text editor opens over
    // them, and groups can be neither checked nor edited.
    Qt::ItemFlags kindFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kind == ikCheckBox)
        kindFlags |= Qt::ItemIsUserCheckable;
    else if (kind != ikGroup)
        kindFlags |= Qt::ItemIsEditable;
    setFlags(kindFlags);
}

QString TInspectorItem::Value() const {
    if (m_kind == ikCheckBox)
        return checkState(1) == Qt::Checked ? trueText : falseText;
    return text(1);
}

// Blocks the tree's signals so that itemEdited does not take this for a user edit. For an item
// outside a tree the pointer is null, which QSignalBlocker accepts. A check box is checked by
// "true" in any case and unchecked by any other text, an empty one included.
void TInspectorItem::SetValue(const QString& value) {
    auto* tree = qobject_cast<TPropertyInspector*>(treeWidget());
    const QSignalBlocker blocker(tree);
    if (m_kind == ikCheckBox)
        setCheckState(1, value.compare(trueText, Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked);
    else
        setText(1, value);
}

TInspectorItem* TInspectorItem::ParentItem() const {
    return asInspectorItem(parent());
}

TPropertyInspector::TPropertyInspector(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(false);
    setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(mid); "
                                 "border-bottom: 1px solid palette(mid); }"));
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    setColumnWidth(0, SplitterPosition);
    setItemDelegate(new TInspectorDelegate(this));
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(this, &QTreeWidget::itemChanged, this, &TPropertyInspector::itemEdited);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        TInspectorItem* inspectorItem = asInspectorItem(item);
        if (inspectorItem && inspectorItem->Kind() == TInspectorItem::ikImagePath)
            chooseFileFor(inspectorItem);
    });
}

TInspectorItem* TPropertyInspector::AddItem(TInspectorItem* parent, TInspectorItem::TItemKind kind,
                                            const QString& caption, const QString& value) {
    const QSignalBlocker blocker(this);
    auto* item = new TInspectorItem(kind, caption);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    if (kind != TInspectorItem::ikGroup)
        item->SetValue(value);
    return item;
}

// Deletes the items, so pointers obtained from AddItem, FindItem or AllItems are invalid
// afterwards.
void TPropertyInspector::ClearItems() {
    const QSignalBlocker blocker(this);
    clear();
}

QList<TInspectorItem*> TPropertyInspector::AllItems() const {
    QList<TInspectorItem*> items;
    // A std::function lets the lambda call itself. An item precedes its children: group A with b
    // and c, then group D, gives A, b, c, D.
    std::function<void(QTreeWidgetItem*)> collect = [&](QTreeWidgetItem* item) {
        if (TInspectorItem* inspectorItem = asInspectorItem(item))
            items.append(inspectorItem);
        for (int i = 0; i < item->childCount(); ++i)
            collect(item->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        collect(topLevelItem(i));
    return items;
}

// With a parent only its direct children are searched, without one the whole tree in AllItems
// order. The first exact match wins, so a caption used in several groups needs the parent.
TInspectorItem* TPropertyInspector::FindItem(const QString& caption, TInspectorItem* parent) const {
    if (parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            TInspectorItem* item = asInspectorItem(parent->child(i));
            if (item && item->Caption() == caption)
                return item;
        }
        return nullptr;
    }
    for (TInspectorItem* item : AllItems())
        if (item->Caption() == caption)
            return item;
    return nullptr;
}

void TPropertyInspector::CommitValue(TInspectorItem* item, const QString& value) {
    if (!item)
        return;
    item->SetValue(value);
    // SetValue raised no signal, so the change is reported here. The value passed is the one the
    // item now holds: "yes" committed to a check box is reported as "False".
    if (OnChange)
        OnChange(this, item, item->Value());
}

void TPropertyInspector::itemEdited(QTreeWidgetItem* item, int column) {
    TInspectorItem* inspectorItem = asInspectorItem(item);
    if (column != 1 || !inspectorItem || inspectorItem->Kind() == TInspectorItem::ikGroup)
        return;
    if (OnChange)
        OnChange(this, inspectorItem, inspectorItem->Value());
}

void TPropertyInspector::chooseFileFor(TInspectorItem* item) {
    if (!ChooseFile())
        return;
    const QString fileName = ChooseFile()(this, item->Value());
    // A cancelled dialog returns an empty name; the old value then stays and nothing is reported.
    if (!fileName.isEmpty())
        CommitValue(item, fileName);
}

// One function shared by all inspectors and created on first use. Callers can assign another
// through the reference; an empty one turns the file choice off.
TPropertyInspector::TChooseFile& TPropertyInspector::ChooseFile() {
    static TChooseFile choose = [](QWidget* parent, const QString& current) {
        return QFileDialog::getOpenFileName(parent, QString(), current);
    };
    return choose;
}
