#pragma once

// TPdfViewerControl: the document control of the PDF viewer. It opens a document from memory,
// lists its outline in document order with each item's level, title and page, shows one page at a time at
// page width, whole page or actual size, and follows the links on a page: a page link goes to its page;
// a web link (the URI as stored in the document) is first offered to OnHyperlink, and when that does not
// cancel it, http and https links go to the desktop's opener, every other scheme (mailto, file, ...) is
// ignored.

#include "ui/content/PdfDocument.h"

#include <QList>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <memory>

class TPdfPageWidget;

class TPdfViewerControl : public QScrollArea {
    Q_OBJECT
public:
    enum TZoomMode { zmPageWidth = 1, zmWholePage = 2, zmActualSize = 3 };
    enum TPageCommand { pcFirst = 0, pcLast = 1, pcNext = 2, pcPrevious = 3 };

    explicit TPdfViewerControl(QWidget* parent = nullptr);
    ~TPdfViewerControl() override;

    // Opens a document from its bytes; false (and no document) when they are no readable PDF. Raises
    // EPlugInError when the PDF engine is missing.
    bool OpenFromMemory(const QByteArray& bytes);
    int PageCount() const;

    // The outline in document order: the first item (-1 when there is none) and the item after one (-1
    // at the end).
    int FirstOutlineItem() const;
    int NextOutlineItem(int item) const;
    const TPdfOutlineItem& OutlineItem(int item) const { return m_outline.at(item); }
    // Shows the item's page; an item without a page changes nothing.
    void GoToOutlineItem(int item);

    void PageCommand(int command);
    // The page shown, from 1; 0 without a document.
    int CurrentPage() const { return m_currentPage; }
    void SetCurrentPage(int page);

    int ZoomMode() const { return m_zoomMode; }
    void SetZoomMode(int mode);
    // Kept as set; this control always shows one page at a time.
    int ViewMode() const { return m_viewMode; }
    void SetViewMode(int mode) { m_viewMode = mode; }

    // While painting is suspended, changes of page and zoom render nothing; resuming renders once.
    void SuspendPainting();
    void ResumePainting();

    // The widget that shows the page; its size is that of the rendered page.
    QWidget* PageWidget() const;
    // Follows the link under a point of the page widget, if there is one.
    void ClickAt(const QPoint& pagePoint);

    // Called after every change of the current page.
    std::function<void()> OnPageChange;
    // Called with a web link's text before the control handles it; setting cancel keeps the control out.
    std::function<void(const QString& link, bool& cancel)> OnHyperlink;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void readOutline();
    void render();
    double pixelsPerPoint(const QSizeF& pageSize) const;
    void followLink(const TPdfLink& link);
    void followWebLink(const QString& link);

    std::unique_ptr<TPdfDocument> m_document;
    QList<TPdfOutlineItem> m_outline;
    QList<TPdfLink> m_links;
    TPdfPageWidget* m_page = nullptr;
    int m_currentPage = 0;
    int m_zoomMode = zmPageWidth;
    int m_viewMode = 0;
    int m_suspended = 0;
};
