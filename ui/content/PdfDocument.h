#pragma once

// A PDF document as the document viewer reads it: its pages, outline and links, and each page rendered as
// an image. The engine behind it (poppler) lives in the plug-in "ZEL_PDF.so", loaded when the first
// document is opened.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QByteArray;

struct TPdfOutlineItem {
    int level = 1;
    QString title;
    // The page at which the item shows (from 1); 0 when it leads to no page of the document.
    int page = 0;
};

// A link on a page: its area in fractions of the page's width and height, and where it leads: a page of
// this document (from 1) or a web link as the document stores it; links of other kinds lead nowhere.
struct TPdfLink {
    enum TTarget { ltNowhere, ltPage, ltWeb };
    QRectF area;
    TTarget target = ltNowhere;
    int page = 0;
    QString url;
};

class TPdfDocument {
public:
    virtual ~TPdfDocument() = default;
    virtual int PageCount() const = 0;
    // The outline in document order, each item with its level (from 1).
    virtual QList<TPdfOutlineItem> Outline() const = 0;
    // The page's size in points (from 1); empty for a page that does not exist.
    virtual QSizeF PageSize(int page) const = 0;
    // The page rendered with antialiasing at a resolution in pixels per inch.
    virtual QImage RenderPage(int page, double resolution) const = 0;
    // The page's links in the document's order.
    virtual QList<TPdfLink> PageLinks(int page) const = 0;
};

// Opens a document from its bytes; null when they are no readable PDF or it has no page. Raises
// EPlugInError when the PDF engine's plug-in is missing.
std::unique_ptr<TPdfDocument> OpenPdfDocument(const QByteArray& bytes);

// What the plug-in exports: the interface identity and the entry that opens a document (null when it
// cannot); the caller owns the document.
inline constexpr char PdfPlugInFile[] = "ZEL_PDF.so";
inline constexpr char PdfPlugInInterface[] = "ZEL.PdfDocument/1";
inline constexpr char PdfPlugInOpenExport[] = "ZelOpenPdfDocument";
using TOpenPdfDocument = TPdfDocument* (*)(const QByteArray& bytes);
