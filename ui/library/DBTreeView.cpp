/*
 * Copies a flat folder table into an item model of its own and shows it as a tree. Rebuild serves
 * both a new source and changed data: it notes the selected and the expanded folders by id, has
 * fill read the rows, group them by parent and hang them in from the roots, and then finds the
 * noted folders again by id. A change of the current node outside a rebuild is reported to
 * OnChange later, through the event queue. Rebuild reports directly, once, and only when the
 * selected folder id differs afterwards.
 */
#include "ui/library/DBTreeView.h"

#include "ui/library/LibraryDataModules.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

constexpr int treeIndent = 23;

// A folder shows an open folder while it is selected.
class FolderDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool selected = option->state.testFlag(QStyle::State_Selected);
        option->icon =
            QApplication::style()->standardIcon(selected ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
        // The items carry no icon of their own, so the base call leaves this feature unset;
        // without it the style would neither reserve room for the icon nor paint it.
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
};

// The tree shows no header, so its caption does not widen the column (measuring it would also load a bold
// font just for that).
class CaptionlessHeader : public QHeaderView {
public:
    explicit CaptionlessHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    QSize sectionSizeFromContents(int) const override { return {0, 0}; }
};

// One row of the source while the tree is built. The parent id is not kept here, because it is the
// key under which fill files the folder.
struct Folder {
    int id = 0;
    QString caption;
};

} // namespace

TLDBTreeView::TLDBTreeView(QWidget* parent) : QTreeView(parent) {
    // Comes before the other header settings, since they act on whichever header is installed when
    // they are called.
    setHeader(new CaptionlessHeader(this));
    setModel(&m_items);
    setHeaderHidden(true);
    // A folder name is shown whole: the column is as wide as the widest name, the view scrolls sideways.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(treeIndent);
    setItemDelegate(new FolderDelegate(this));
    // The selection stays visible without focus.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

// The source is neither owned nor watched: whoever changes its rows calls Rebuild, and whoever
// destroys it first sets another source or null.
void TLDBTreeView::SetSource(QAbstractItemModel* source) {
    m_source = source;
    Rebuild();
}

void TLDBTreeView::Rebuild() {
    const int selected = FolderId(SelectedNode());
    const QList<int> expanded = ExpandedFolders();
    {
        // With the selection model silent, the view does not hear of the changes made here, so no
        // OnChange is queued for them; the viewport is therefore repainted by hand below.
        const QSignalBlocker blocker(selectionModel());
        m_rebuilding = true;
        fill();
        for (int id : expanded)
            expand(FindFolder(id));
        const QModelIndex node = FindFolder(selected);
        if (node.isValid())
            selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
        m_rebuilding = false;
    }
    viewport()->update();
    // Example: folder 7 was selected and is gone, so the id is now 0 and the listener is told. If
    // folder 7 is still there nothing is told, although its index is a new one.
    if (FolderId(SelectedNode()) != selected && OnChange)
        OnChange(this, SelectedNode());
}

void TLDBTreeView::fill() {
    m_items.clear();
    if (!m_source)
        return;
    // A source that offers more rows but yields none (a query that is not open) ends the reading.
    for (int read = -1; m_source->canFetchMore(QModelIndex()) && m_source->rowCount() != read;) {
        // The count before the fetch is compared with the one after it. The starting value -1
        // equals no row count, so a source with 0 rows still gets one attempt.
        read = m_source->rowCount();
        m_source->fetchMore(QModelIndex());
    }
    const int idColumn = ColumnNamed(m_source, QStringLiteral("ID"));
    const int parentColumn = ColumnNamed(m_source, QStringLiteral("IDParent"));
    const int captionColumn = ColumnNamed(m_source, QStringLiteral("Description"));
    if (idColumn < 0 || parentColumn < 0 || captionColumn < 0)
        return;
    // Rows are grouped by parent before any item is made, because a child may come before its
    // parent in the source. Appending keeps the siblings in source order.
    QHash<int, QList<Folder>> children;
    QList<Folder> roots;
    for (int row = 0; row < m_source->rowCount(); ++row) {
        const Folder folder{m_source->index(row, idColumn).data().toInt(),
                            m_source->index(row, captionColumn).data().toString()};
        const QVariant parent = m_source->index(row, parentColumn).data();
        if (parent.isNull())
            roots.append(folder);
        else
            children[parent.toInt()].append(folder);
    }
    // Depth first from the roots; a folder is placed once, so a parent cycle ends the walk.
    QSet<int> placed;
    std::function<void(QStandardItem*, const QList<Folder>&)> add = [&](QStandardItem* parent,
                                                                        const QList<Folder>& folders) {
        for (const Folder& folder : folders) {
            // Decides when an id occurs in several rows: the first one reached wins. Folders that
            // only point at each other, such as 5 under 6 and 6 under 5, have no NULL parent and
            // are not reached from the roots at all.
            if (placed.contains(folder.id))
                continue;
            placed.insert(folder.id);
            auto* item = new QStandardItem(folder.caption);
            item->setData(folder.id, FolderIdRole);
            item->setToolTip(folder.caption);
            parent->appendRow(item);
            add(item, children.value(folder.id));
        }
    };
    add(m_items.invisibleRootItem(), roots);
    // Applied after each fill, which has just put the stored caption back. Only the text is
    // replaced; id and tool tip stay those of the stored folder.
    if (QStandardItem* first = m_items.item(0); first && !m_firstNodeCaption.isEmpty())
        first->setText(m_firstNodeCaption);
}

void TLDBTreeView::SetFirstNodeCaption(const QString& caption) {
    m_firstNodeCaption = caption;
    if (QStandardItem* first = m_items.item(0); first && !caption.isEmpty())
        first->setText(caption);
}

QModelIndex TLDBTreeView::FirstNode() const {
    return m_items.index(0, 0);
}

// The current node can be deselected and still be current, so being current alone does not count
// as selected.
QModelIndex TLDBTreeView::SelectedNode() const {
    const QModelIndex current = currentIndex();
    return selectionModel()->isSelected(current) ? current : QModelIndex();
}

int TLDBTreeView::FolderId(const QModelIndex& node) {
    return node.isValid() ? node.data(FolderIdRole).toInt() : 0;
}

// Id 0 stands for no folder, matching what FolderId gives for an invalid node. The search starts
// at the first root and descends recursively, so it covers collapsed branches too.
QModelIndex TLDBTreeView::FindFolder(int folderId) const {
    if (folderId == 0)
        return {};
    const QModelIndexList found =
        m_items.match(m_items.index(0, 0), FolderIdRole, folderId, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

bool TLDBTreeView::SelectFolder(int folderId) {
    const QModelIndex node = FindFolder(folderId);
    if (!node.isValid())
        return false;
    for (QModelIndex parent = node.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    setCurrentIndex(node);
    scrollTo(node);
    return true;
}

// Looks below collapsed nodes as well, so that a folder expanded inside a collapsed one gets its
// state back after a rebuild.
QList<int> TLDBTreeView::ExpandedFolders() const {
    QList<int> ids;
    std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
        for (int row = 0; row < m_items.rowCount(parent); ++row) {
            const QModelIndex node = m_items.index(row, 0, parent);
            if (isExpanded(node))
                ids.append(FolderId(node));
            visit(node);
        }
    };
    visit(QModelIndex());
    return ids;
}

void TLDBTreeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QModelIndex node = indexAt(event->position().toPoint());
        if (m_rightClickSelect && node.isValid())
            setCurrentIndex(node);
        // Told for a press on empty space too, with the selection unchanged. A change of node made
        // just above reaches OnChange only after this call, unless the listener runs an event loop
        // of its own.
        if (OnRightClick)
            OnRightClick(this);
    }
    QTreeView::mousePressEvent(event);
}

void TLDBTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (m_rebuilding)
        return;
    // Told once the selection has settled: the listener may rebuild the tree, which must not happen
    // while the view is still handling the change.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reads the selection when the call is delivered, not when it was queued: after two
            // quick changes both calls report the latest node. With the view as context, a pending
            // call is dropped when the view is destroyed.
            if (OnChange)
                OnChange(this, SelectedNode());
        },
        Qt::QueuedConnection);
}
