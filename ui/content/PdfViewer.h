#pragma once

// TPDFViewerForm: shows a PDF document of the content database with its outline as a tree beside the page.
// The tree and the page follow each other: choosing a node shows its page, and paging selects the node of
// the chapter the page belongs to. A link "URI:<name>" opens the content item of that name on top.

#include "ui/content/BaseViewer.h"

#include <QTreeWidgetItem>

class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TPdfViewerControl;

// A node of the outline tree: the outline item it stands for and the page at which that item shows.
class TOutlineNode : public QTreeWidgetItem {
public:
    TOutlineNode(int item, int page, const QString& text);
    int Item() const { return m_item; }
    int Page() const { return m_page; }

private:
    int m_item;
    int m_page;
};

class TPDFViewerForm : public TBaseViewerForm {
    Q_OBJECT
public:
    explicit TPDFViewerForm(QWidget* owner = nullptr);

    // Opens the document and builds its outline; raises EContentViewerError when it cannot be read.
    void LoadData(int AType, const QByteArray& AData) override;

    TPdfViewerControl* Viewer() const { return m_viewer; }
    QTreeWidget* OutlineTreeView() const { return m_outlineTree; }
    QToolButton* PriorToolButton() const { return m_priorButton; }
    QToolButton* NextToolButton() const { return m_nextButton; }
    QToolButton* FitPageToolButton() const { return m_fitPageButton; }
    QToolButton* ActualSizeToolButton() const { return m_actualSizeButton; }
    QToolButton* FitWidthToolButton() const { return m_fitWidthButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* addToolButton(QToolBar* bar, const QString& name, const QString& hint);
    void buildOutline();
    int buildOutlineLevel(int item, int level, TOutlineNode* parent);
    void showOutline();
    void OutlineTreeViewChange(QTreeWidgetItem* current);
    void VSPDFViewer1PageChange();
    void VSPDFViewer1Hyperlink(const QString& link, bool& cancel);

    TPdfViewerControl* m_viewer = nullptr;
    QTreeWidget* m_outlineTree = nullptr;
    QSplitter* m_splitter = nullptr;
    QToolButton* m_priorButton = nullptr;
    QToolButton* m_nextButton = nullptr;
    QToolButton* m_fitPageButton = nullptr;
    QToolButton* m_actualSizeButton = nullptr;
    QToolButton* m_fitWidthButton = nullptr;
    // Set while the outline is built: the page moves through every item then.
    bool m_loading = false;
    // Set while the tree moves the page or the page moves the tree, so neither answers the other.
    bool m_synchronising = false;
    // The first change of the tree's node is its initial selection, which moves nothing.
    bool m_firstChange = true;
};
