#pragma once

// TLDBTreeView: a read-only folder tree over a table of folders (a query with the columns "ID",
// "IDParent" and "Description", compared without regard to case). The tree keeps items of its own, rebuilt
// from the source whenever the folders changed; siblings keep the source's order. A folder whose parent is
// missing, or that lies on a parent cycle of a damaged file, is not shown.
//
// A right mouse press first selects the node under the mouse when RightClickSelect is set, then tells
// OnRightClick. The selection stays visible while the tree has no focus. A folder shows a closed folder,
// and an open one while it is selected.

#include <QStandardItemModel>
#include <QTreeView>
#include <functional>

class QAbstractItemModel;

class TLDBTreeView : public QTreeView {
    Q_OBJECT
public:
    static constexpr int FolderIdRole = Qt::UserRole + 1;

    explicit TLDBTreeView(QWidget* parent = nullptr);

    // The folder table the tree shows; null shows no folders.
    void SetSource(QAbstractItemModel* source);
    QAbstractItemModel* Source() const { return m_source; }
    // Reads every folder of the source again; the expanded folders stay expanded and the selected folder
    // selected where they still exist.
    void Rebuild();

    // A caption that the first node shows in place of its stored one (empty: the stored one).
    void SetFirstNodeCaption(const QString& caption);
    // The first top-level node (the root folder); invalid when the tree is empty.
    QModelIndex FirstNode() const;
    QModelIndex SelectedNode() const;
    // The folder id of a node; 0 for an invalid one.
    static int FolderId(const QModelIndex& node);
    QModelIndex FindFolder(int folderId) const;
    // Selects the folder with parents expanded; false when the tree has no such folder.
    bool SelectFolder(int folderId);
    // The ids of the expanded folders.
    QList<int> ExpandedFolders() const;

    bool RightClickSelect() const { return m_rightClickSelect; }
    void SetRightClickSelect(bool value) { m_rightClickSelect = value; }
    std::function<void(TLDBTreeView*)> OnRightClick;
    // The selected node changed (invalid when none is selected); told after the event that changed it.
    std::function<void(TLDBTreeView*, const QModelIndex&)> OnChange;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void fill();

    QStandardItemModel m_items;
    QAbstractItemModel* m_source = nullptr;
    bool m_rightClickSelect = true;
    bool m_rebuilding = false;
    QString m_firstNodeCaption;
};
