/*
 * Shows one page of a PDF as an image and turns clicks on it into page changes or web links.
 * Opening replaces the document and its outline and goes to page 1. Page and zoom changes end in
 * render, which makes the image for the zoom mode and reads the page's links, but does nothing
 * while painting is suspended. A click runs the other way: the page widget hands its position to
 * ClickAt, which finds the link and follows it.
 */
#include "ui/content/PdfViewerControl.h"

#include "cad/widgets/ExceptionGuard.h"

#include <QDesktopServices>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>

namespace {

constexpr double pointsPerInch = 72.0;

// Only web pages: a mail link could have the mail program attach a file of the user's.
bool opensOnTheDesktop(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

// Shows the rendered page and reports where it was clicked.
class TPdfPageWidget : public QWidget {
public:
    TPdfPageWidget(TPdfViewerControl* control) : QWidget(control), m_control(control) {
        setObjectName(QStringLiteral("PdfPage"));
    }
    void SetImage(const QImage& image) {
        m_image = image;
        // The widget must be as large as the image, since ClickAt divides by its size. The update
        // after it covers a new image of the same size, for which resize repaints nothing.
        resize(image.size());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_image);
    }
    // A link may open another content item, which can fail like any opening of content.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            GuardEvent([this, event] { m_control->ClickAt(event->position().toPoint()); });
    }

private:
    TPdfViewerControl* m_control;
    QImage m_image;
};

TPdfViewerControl::TPdfViewerControl(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("VSPDFViewer1"));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    m_page = new TPdfPageWidget(this);
    setWidget(m_page);
}

TPdfViewerControl::~TPdfViewerControl() = default;

bool TPdfViewerControl::OpenFromMemory(const QByteArray& bytes) {
    std::unique_ptr<TPdfDocument> document = OpenPdfDocument(bytes);
    if (!document)
        return false;
    m_document = std::move(document);
    readOutline();
    // Page 0 makes SetCurrentPage see a change even if the old document was at page 1.
    m_currentPage = 0;
    SetCurrentPage(1);
    return true;
}

int TPdfViewerControl::PageCount() const {
    return m_document ? m_document->PageCount() : 0;
}

void TPdfViewerControl::readOutline() {
    m_outline = m_document->Outline();
}

int TPdfViewerControl::FirstOutlineItem() const {
    return m_outline.isEmpty() ? -1 : 0;
}

int TPdfViewerControl::NextOutlineItem(int item) const {
    return item + 1 < m_outline.size() ? item + 1 : -1;
}

void TPdfViewerControl::GoToOutlineItem(int item) {
    if (item >= 0 && item < m_outline.size() && m_outline.at(item).page > 0)
        SetCurrentPage(m_outline.at(item).page);
}

void TPdfViewerControl::PageCommand(int command) {
    switch (command) {
    case pcFirst:
        SetCurrentPage(1);
        break;
    case pcLast:
        SetCurrentPage(PageCount());
        break;
    case pcNext:
        SetCurrentPage(m_currentPage + 1);
        break;
    case pcPrevious:
        SetCurrentPage(m_currentPage - 1);
        break;
    default:
        break;
    }
}

void TPdfViewerControl::SetCurrentPage(int page) {
    if (!m_document)
        return;
    // Paging past an end changes nothing: on page 5 of 5, 6 becomes 5 and the next test returns.
    // The range needs at least one page, which OpenPdfDocument promises.
    page = std::clamp(page, 1, PageCount());
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    verticalScrollBar()->setValue(0);
    render();
    if (OnPageChange)
        OnPageChange();
}

void TPdfViewerControl::SetZoomMode(int mode) {
    if (mode < zmPageWidth || mode > zmActualSize)
        return;
    m_zoomMode = mode;
    render();
}

void TPdfViewerControl::SuspendPainting() {
    ++m_suspended;
    setUpdatesEnabled(false);
}

void TPdfViewerControl::ResumePainting() {
    // Calls nest: after two suspends only the second resume renders, and a resume without a
    // suspend is ignored.
    if (m_suspended == 0 || --m_suspended > 0)
        return;
    setUpdatesEnabled(true);
    render();
}

QWidget* TPdfViewerControl::PageWidget() const {
    return m_page;
}

void TPdfViewerControl::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (m_zoomMode != zmActualSize)
        render();
}

double TPdfViewerControl::pixelsPerPoint(const QSizeF& pageSize) const {
    const QSize view = viewport()->size();
    // A page of 600 by 800 points in a view of 1200 by 800 gives 2 at page width and min(2, 1) = 1
    // as a whole page. Actual size at 96 dpi gives 96 / 72 = 1.33. render turns away empty page
    // sizes first, so nothing divides by zero.
    const double width = view.width() / pageSize.width();
    switch (m_zoomMode) {
    case zmWholePage:
        return std::min(width, view.height() / pageSize.height());
    case zmActualSize:
        return logicalDpiX() / pointsPerInch;
    default:
        return width;
    }
}

void TPdfViewerControl::render() {
    if (m_suspended > 0 || !m_document || m_currentPage < 1)
        return;
    const QSizeF size = m_document->PageSize(m_currentPage);
    if (size.isEmpty())
        return;
    // The floor of 0.01 keeps the resolution above zero when the viewport has no width or height;
    // 2 pixels per point become 144 per inch.
    const double resolution = std::max(pixelsPerPoint(size), 0.01) * pointsPerInch;
    m_page->SetImage(m_document->RenderPage(m_currentPage, resolution));
    m_links = m_document->PageLinks(m_currentPage);
}

void TPdfViewerControl::ClickAt(const QPoint& pagePoint) {
    if (m_page->width() <= 0 || m_page->height() <= 0)
        return;
    // Links store fractions, so the test holds at any zoom: a click at 300, 200 on a 600 by 800
    // image becomes 0.5, 0.25.
    const QPointF at(double(pagePoint.x()) / m_page->width(), double(pagePoint.y()) / m_page->height());
    for (const TPdfLink& link : m_links) {
        if (link.area.contains(at)) {
            followLink(link);
            // Following a page link can render and so replace m_links, which is why the loop must
            // end here. Where areas overlap, the first link wins.
            return;
        }
    }
}

void TPdfViewerControl::followLink(const TPdfLink& link) {
    if (link.target == TPdfLink::ltPage)
        SetCurrentPage(link.page);
    else if (link.target == TPdfLink::ltWeb)
        followWebLink(link.url);
}

void TPdfViewerControl::followWebLink(const QString& link) {
    bool cancel = false;
    // Without a handler cancel stays false and the link goes straight to the scheme test.
    if (OnHyperlink)
        OnHyperlink(link, cancel);
    const QUrl url(link);
    if (!cancel && opensOnTheDesktop(url))
        QDesktopServices::openUrl(url);
}
