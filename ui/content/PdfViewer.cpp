/*
 * Keeps an outline tree and a page view in step inside one viewer window. Loading hands the bytes
 * to the page control, then walks the outline, moving the control from item to item to learn their
 * pages, and ends on page 1 at page width. After that a chosen node moves the control, and a page
 * change selects the nearest node; flags stop these two paths from answering each other. Links
 * that name a content item are caught here and opened by that name.
 */
#include "ui/content/PdfViewer.h"

#include "ui/content/ContentLink.h"

#include "ui/MessageBoxService.h"
#include "ui/content/PdfViewerControl.h"

#include <QHeaderView>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int outlineWidth = 225;

// Sets the flag for as long as it lives and clears it again.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    // Clears the flag instead of restoring its former value, so two guards on the same flag must
    // not nest.
    ~TFlagGuard() { m_flag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

TOutlineNode::TOutlineNode(int item, int page, const QString& text) : m_item(item), m_page(page) {
    setText(0, text);
}

TPDFViewerForm::TPDFViewerForm(QWidget* owner) : TBaseViewerForm(owner) {
    setObjectName(QStringLiteral("PDFViewerForm"));
    setWindowTitle(tr("PDF-Betrachter"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(900, 700);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolBar = new QToolBar(MainPanel());
    m_priorButton = addToolButton(toolBar, QStringLiteral("PriorToolButton"),
                                  tr("Seite zurück|Eine Seite zurückblättern"));
    m_nextButton =
        addToolButton(toolBar, QStringLiteral("NextToolButton"), tr("Seite vor|Eine Seite vorblättern"));
    m_fitPageButton = addToolButton(toolBar, QStringLiteral("FitPageToolButton"), tr("Ganze Seite"));
    m_actualSizeButton = addToolButton(toolBar, QStringLiteral("ActualSizeToolButton"), tr("Aktuelle Größe"));
    m_fitWidthButton = addToolButton(toolBar, QStringLiteral("FitWidthToolButton"), tr("Seitenbreite"));
    layout->addWidget(toolBar);
    m_splitter = new QSplitter(Qt::Horizontal, MainPanel());
    m_outlineTree = new QTreeWidget(m_splitter);
    m_outlineTree->setObjectName(QStringLiteral("OutlineTreeView"));
    m_outlineTree->setHeaderHidden(true);
    m_outlineTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_viewer = new TPdfViewerControl(m_splitter);
    m_splitter->setStretchFactor(1, 1);
    layout->addWidget(m_splitter, 1);
    // The tree's designed width, unless the settings hold the one the user left it at.
    this->layout()->activate();
    // Before the window is shown the splitter has no final width unless the layouts are run by
    // hand. A width of 900 is split into 225 and 675.
    layout->activate();
    m_splitter->setSizes({outlineWidth, std::max(m_splitter->width() - outlineWidth, 0)});

    connect(m_priorButton, &QToolButton::clicked, this,
            [this] { m_viewer->PageCommand(TPdfViewerControl::pcPrevious); });
    connect(m_nextButton, &QToolButton::clicked, this,
            [this] { m_viewer->PageCommand(TPdfViewerControl::pcNext); });
    connect(m_fitPageButton, &QToolButton::clicked, this,
            [this] { m_viewer->SetZoomMode(TPdfViewerControl::zmWholePage); });
    connect(m_actualSizeButton, &QToolButton::clicked, this,
            [this] { m_viewer->SetZoomMode(TPdfViewerControl::zmActualSize); });
    connect(m_fitWidthButton, &QToolButton::clicked, this,
            [this] { m_viewer->SetZoomMode(TPdfViewerControl::zmPageWidth); });
    connect(m_outlineTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OutlineTreeViewChange(current); });
    m_viewer->OnPageChange = [this] { VSPDFViewer1PageChange(); };
    m_viewer->OnHyperlink = [this](const QString& link, bool& cancel) {
        VSPDFViewer1Hyperlink(link, cancel);
    };
}

// A hint "short|long" gives the button's tool tip and its status text.
QToolButton* TPDFViewerForm::addToolButton(QToolBar* bar, const QString& name, const QString& hint) {
    const QString shortHint = hint.section(QLatin1Char('|'), 0, 0);
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(shortHint);
    button->setToolTip(shortHint);
    // Section -1 is the last part, so a hint without a bar, such as "Ganze Seite", also serves as
    // the status text.
    button->setStatusTip(hint.section(QLatin1Char('|'), -1));
    bar->addWidget(button);
    return button;
}

void TPDFViewerForm::LoadData(int, const QByteArray& AData) {
    if (!m_viewer->OpenFromMemory(AData))
        throw EContentViewerError(tr("Das Dokument kann nicht gelesen werden."));
    buildOutline();
}

void TPDFViewerForm::buildOutline() {
    m_outlineTree->clear();
    m_outlineTree->setUpdatesEnabled(false);
    // The walk below jumps from page to page; suspended, it costs one render at the end, with page
    // and zoom already set.
    m_viewer->SuspendPainting();
    {
        // Lasts until this block ends, so page changes during the walk select no node in the
        // half-built tree.
        TFlagGuard loading(m_loading);
        const int first = m_viewer->FirstOutlineItem();
        m_outlineTree->setVisible(first >= 0);
        if (first >= 0)
            buildOutlineLevel(first, m_viewer->OutlineItem(first).level, nullptr);
        m_viewer->PageCommand(TPdfViewerControl::pcFirst);
        m_viewer->SetZoomMode(TPdfViewerControl::zmPageWidth);
        m_viewer->SetViewMode(1);
    }
    m_viewer->ResumePainting();
    m_outlineTree->setUpdatesEnabled(true);
    showOutline();
}

// Builds the items from `item` on as nodes of one level below `parent` (at the top when there is none),
// each followed by its deeper items as its children; answers the first item of a lower level, or -1.
int TPDFViewerForm::buildOutlineLevel(int item, int level, TOutlineNode* parent) {
    // For levels 1, 2, 2, 1 the first call makes item 0 and recurses for item 1; the inner call
    // adds items 1 and 2, stops because item 3 has level 1 < 2, and returns 3. The outer loop adds
    // item 3 beside item 0 and ends at -1.
    while (item >= 0) {
        // The node's page is read back from the control after this move. An item without a page
        // moves nothing and so takes over the page reached before it.
        m_viewer->GoToOutlineItem(item);
        QString title = m_viewer->OutlineItem(item).title;
        auto* node = new TOutlineNode(item, m_viewer->CurrentPage(), title.replace(QLatin1Char('\t'), "  "));
        if (parent)
            parent->addChild(node);
        else
            m_outlineTree->addTopLevelItem(node);
        item = m_viewer->NextOutlineItem(item);
        if (item >= 0 && m_viewer->OutlineItem(item).level > level)
            item = buildOutlineLevel(item, m_viewer->OutlineItem(item).level, node);
        if (item < 0 || m_viewer->OutlineItem(item).level < level)
            break;
    }
    return item;
}

void TPDFViewerForm::showOutline() {
    // isHidden reports the explicit hiding done in buildOutline; isVisible would also be false
    // while the window itself is not shown yet.
    if (m_outlineTree->isHidden() || m_outlineTree->topLevelItemCount() == 0)
        return;
    m_outlineTree->expandAll();
    // Fires OutlineTreeViewChange, where m_firstChange swallows the first call: a document whose
    // first chapter starts at page 3 still opens at page 1.
    m_outlineTree->setCurrentItem(m_outlineTree->topLevelItem(0));
    m_outlineTree->scrollToTop();
}

void TPDFViewerForm::showEvent(QShowEvent* event) {
    TBaseViewerForm::showEvent(event);
    m_viewer->setFocus();
}

void TPDFViewerForm::OutlineTreeViewChange(QTreeWidgetItem* current) {
    if (m_firstChange) {
        m_firstChange = false;
        return;
    }
    auto* node = static_cast<TOutlineNode*>(current);
    if (m_synchronising || !node)
        return;
    // Without the flag the page change would select a node in turn: with two nodes on page 5,
    // choosing the second would jump to the first.
    TFlagGuard synchronising(m_synchronising);
    m_viewer->GoToOutlineItem(node->Item());
}

void TPDFViewerForm::VSPDFViewer1PageChange() {
    if (m_loading || m_synchronising || m_outlineTree->topLevelItemCount() == 0)
        return;
    TFlagGuard synchronising(m_synchronising);
    const int page = m_viewer->CurrentPage();
    TOutlineNode* candidate = nullptr;
    // Parents come before their children, so nodes are met in outline order, and their pages are
    // expected to rise. With pages 1, 4, 4, 9, page 6 selects the second 4 and page 4 the first. A
    // page before the first node leaves the selection alone.
    for (QTreeWidgetItemIterator it(m_outlineTree); *it; ++it) {
        auto* node = static_cast<TOutlineNode*>(*it);
        if (node->Page() > page)
            break;
        candidate = node;
        if (node->Page() == page)
            break;
    }
    // Unguarded, this selection would send the control to the node's own page, so paging to 6
    // would fall back to 4.
    if (candidate)
        m_outlineTree->setCurrentItem(candidate);
}

void TPDFViewerForm::VSPDFViewer1Hyperlink(const QString& link, bool& cancel) {
    const std::optional<QString> contentName = ContentLinkName(link);
    if (!contentName)
        return;
    // Set for an unknown name too, so the control leaves the link alone; the user then sees the
    // bare name.
    cancel = true;
    const QString& name = *contentName;
    const int id = ViewerContent().ContentIdByName(name);
    if (id <= 0)
        MessageBoxes().ShowPlainText(this, name);
    else
        ViewerContent().ShowContent(id);
}
