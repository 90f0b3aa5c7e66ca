/*
 * Shows named values in a two-column tree and passes each committed value on through OnChange. An
 * edit in the value column goes from the delegate's editor into the item, raises itemChanged and
 * reaches OnChange through itemEdited; a check box takes the same path without an editor. Values
 * set by code run with the tree's signals blocked, so filling the grid reports nothing.
 * CommitValue joins the two: it shows the value silently and then calls OnChange itself, as the
 * file chooser does for image paths.
 */
#include "ui/dialogs/PropertyGrid.h"
#include "ui/DesignWidths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

const QString trueText = QStringLiteral("True");
const QString falseText = QStringLiteral("False");

// The type number is tested before the static_cast, so null and items of another type give null
// instead of a wrong pointer.
TPropertyGridItem* asGridItem(QTreeWidgetItem* item) {
    return item && item->type() == TPropertyGridItem::ItemType ? static_cast<TPropertyGridItem*>(item)
                                                               : nullptr;
}

// The editors of the value column by the item's kind: lists for identifiers and colours (colours also
// take typed "$" values), a line for the rest. Check boxes are edited through the item's check state.
class TPropertyGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const TPropertyGridItem* item = itemOf(index);
        // The editable flag covers the whole row, so the name column has to be refused here.
        if (!item || index.column() != 1)
            return nullptr;
        if (item->Kind() == TPropertyGridItem::ikComboBox || item->Kind() == TPropertyGridItem::ikColor) {
            auto* combo = new QComboBox(parent);
            combo->addItems(item->Choices());
            combo->setEditable(item->Kind() == TPropertyGridItem::ikColor);
            return combo;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString value = index.data(Qt::DisplayRole).toString();
            const int at = combo->findText(value, Qt::MatchFixedString);
            // A value outside the list can be shown only by an editable box, such as a typed "$"
            // colour.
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
            // Writing to the model is what makes the tree emit itemChanged, and so what reports
            // the edit.
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // Relies on the delegate's parent being the tree that it serves; with another parent no item
    // is found and no editor opens.
    TPropertyGridItem* itemOf(const QModelIndex& index) const {
        auto* tree = qobject_cast<QTreeWidget*>(parent());
        return tree ? asGridItem(tree->itemFromIndex(index)) : nullptr;
    }
};

} // namespace

TPropertyGridItem::TPropertyGridItem(TItemKind kind, const QString& caption)
    : QTreeWidgetItem(ItemType), m_kind(kind) {
    setText(0, caption);
    Qt::ItemFlags kindFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A check box item is checkable but not editable, so a click toggles it and no line editor
    // opens over it. Groups get neither flag.
    if (kind == ikCheckBox)
        kindFlags |= Qt::ItemIsUserCheckable;
    else if (kind != ikGroup)
        kindFlags |= Qt::ItemIsEditable;
    setFlags(kindFlags);
}

QString TPropertyGridItem::Value() const {
    if (m_kind == ikCheckBox)
        return checkState(1) == Qt::Checked ? trueText : falseText;
    return text(1);
}

void TPropertyGridItem::SetValue(const QString& value) {
    auto* tree = qobject_cast<TPropertyGrid*>(treeWidget());
    // Without the blocker, setting the text would raise itemChanged and be reported as a user's
    // edit. An item not yet in a grid has no tree, and QSignalBlocker accepts the null pointer.
    const QSignalBlocker blocker(tree);
    // Only "true", in any case, checks the box; "1" or an empty text leaves it unchecked.
    if (m_kind == ikCheckBox)
        setCheckState(1, value.compare(trueText, Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked);
    else
        setText(1, value);
}

TPropertyGridItem* TPropertyGridItem::ParentItem() const {
    return asGridItem(parent());
}

TPropertyGrid::TPropertyGrid(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(false);
    setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(mid); "
                                 "border-bottom: 1px solid palette(mid); }"));
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    setColumnWidth(0, ScaledWidth(SplitterPosition, fontMetrics()));
    setItemDelegate(new TPropertyGridDelegate(this));
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(this, &QTreeWidget::itemChanged, this, &TPropertyGrid::itemEdited);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        TPropertyGridItem* gridItem = asGridItem(item);
        if (gridItem && gridItem->Kind() == TPropertyGridItem::ikImagePath)
            chooseFileFor(gridItem);
    });
}

TPropertyGridItem* TPropertyGrid::AddItem(TPropertyGridItem* parent, TPropertyGridItem::TItemKind kind,
                                          const QString& caption, const QString& value) {
    // Covers insertion as well as the value. The blocker inside SetValue restores the state it
    // found, so signals stay blocked until this method returns.
    const QSignalBlocker blocker(this);
    auto* item = new TPropertyGridItem(kind, caption);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    if (kind != TPropertyGridItem::ikGroup)
        item->SetValue(value);
    return item;
}

void TPropertyGrid::ClearItems() {
    const QSignalBlocker blocker(this);
    // Deletes the items, so pointers obtained from AddItem, AllItems or FindItem must not be used
    // afterwards.
    clear();
}

QList<TPropertyGridItem*> TPropertyGrid::AllItems() const {
    QList<TPropertyGridItem*> items;
    std::function<void(QTreeWidgetItem*)> collect = [&](QTreeWidgetItem* item) {
        if (TPropertyGridItem* gridItem = asGridItem(item))
            items.append(gridItem);
        for (int i = 0; i < item->childCount(); ++i)
            collect(item->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        collect(topLevelItem(i));
    return items;
}

TPropertyGridItem* TPropertyGrid::FindItem(const QString& caption, TPropertyGridItem* parent) const {
    if (parent) {
        // Only direct children are compared; nested groups are not searched.
        for (int i = 0; i < parent->childCount(); ++i) {
            TPropertyGridItem* item = asGridItem(parent->child(i));
            if (item && item->Caption() == caption)
                return item;
        }
        return nullptr;
    }
    // The order is depth first, so a nested item is found before a later top-level item with the
    // same caption. Pass the parent when captions can repeat.
    for (TPropertyGridItem* item : AllItems())
        if (item->Caption() == caption)
            return item;
    return nullptr;
}

void TPropertyGrid::CommitValue(TPropertyGridItem* item, const QString& value) {
    if (!item)
        return;
    item->SetValue(value);
    // Passes the item's value, not the argument: for a check box "true" is reported as "True" and
    // "yes" as "False". SetValue raised no signal, so this is the only report.
    if (OnChange)
        OnChange(this, item, item->Value());
}

void TPropertyGrid::itemEdited(QTreeWidgetItem* item, int column) {
    TPropertyGridItem* gridItem = asGridItem(item);
    if (column != 1 || !gridItem || gridItem->Kind() == TPropertyGridItem::ikGroup)
        return;
    // A handler that corrects the shown value should use SetValue; a plain setText would come back
    // here and report again.
    if (OnChange)
        OnChange(this, gridItem, gridItem->Value());
}

void TPropertyGrid::chooseFileFor(TPropertyGridItem* item) {
    if (!ChooseFile())
        return;
    const QString fileName = ChooseFile()(this, item->Value());
    // An empty name means the chooser was cancelled, so the old value stays and nothing is
    // reported.
    if (!fileName.isEmpty())
        CommitValue(item, fileName);
}

TPropertyGrid::TChooseFile& TPropertyGrid::ChooseFile() {
    // One chooser is shared by all grids, created at the first call. Since a reference is
    // returned, assigning to it replaces the chooser for every grid.
    static TChooseFile choose = [](QWidget* parent, const QString& current) {
        return QFileDialog::getOpenFileName(parent, QString(), current);
    };
    return choose;
}
