#pragma once

// The PDF document over poppler, made inside the plug-in "ZEL_PDF.so".

#include "ui/content/PdfDocument.h"

#include <memory>

namespace Poppler {
class Document;
class Page;
} // namespace Poppler

class TPopplerDocument : public TPdfDocument {
public:
    // Null when the bytes are no readable, unlocked PDF with at least one page.
    static std::unique_ptr<TPopplerDocument> Open(const QByteArray& bytes);
    explicit TPopplerDocument(std::unique_ptr<Poppler::Document> document);
    ~TPopplerDocument() override;

    int PageCount() const override;
    QList<TPdfOutlineItem> Outline() const override;
    QSizeF PageSize(int page) const override;
    QImage RenderPage(int page, double resolution) const override;
    QList<TPdfLink> PageLinks(int page) const override;

private:
    std::unique_ptr<Poppler::Page> page(int page) const;

    std::unique_ptr<Poppler::Document> m_document;
};
