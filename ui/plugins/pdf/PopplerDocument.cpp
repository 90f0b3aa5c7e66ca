/*
 * Reads a PDF from memory with poppler and turns its outline, pages and links into the program's
 * own types. Open() checks the document before it makes the object, so the other methods need not
 * ask whether it is locked or empty. Size, image and links of a page are fetched through page(),
 * which makes a poppler page that lives only for that call.
 */
#include "ui/plugins/pdf/PopplerDocument.h"

#include <poppler-qt6.h>

namespace {

void addOutlineItems(const QVector<Poppler::OutlineItem>& items, int level, QList<TPdfOutlineItem>& outline) {
    for (const Poppler::OutlineItem& item : items) {
        const auto destination = item.destination();
        // An entry without a destination, or one that leads into another file, gets page 0, which
        // is no page's number because pages count from 1.
        const bool inDocument = destination && item.externalFileName().isEmpty();
        outline.append({level, item.name(), inDocument ? destination->pageNumber() : 0});
        // Children follow their parent directly, one level deeper, so the flat list keeps the
        // order of the tree: a chapter at level 1, its sections at 2, then the next chapter at 1.
        if (item.hasChildren())
            addOutlineItems(item.children(), level + 1, outline);
    }
}

TPdfLink pdfLink(const Poppler::Link& link) {
    TPdfLink result;
    // A link's area can come with a negative width or height; normalized() swaps the edges so that
    // neither is.
    result.area = link.linkArea().normalized();
    switch (link.linkType()) {
    case Poppler::Link::Goto: {
        const auto& jump = static_cast<const Poppler::LinkGoto&>(link);
        // A jump into another file keeps the initial target of result, like the link types that
        // fall under default.
        if (!jump.isExternal()) {
            result.target = TPdfLink::ltPage;
            result.page = jump.destination().pageNumber();
        }
        break;
    }
    case Poppler::Link::Browse:
        result.target = TPdfLink::ltWeb;
        result.url = static_cast<const Poppler::LinkBrowse&>(link).url();
        break;
    default:
        break;
    }
    return result;
}

} // namespace

std::unique_ptr<TPopplerDocument> TPopplerDocument::Open(const QByteArray& bytes) {
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document || document->isLocked() || document->numPages() < 1)
        return nullptr;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return std::make_unique<TPopplerDocument>(std::move(document));
}

TPopplerDocument::TPopplerDocument(std::unique_ptr<Poppler::Document> document)
    : m_document(std::move(document)) {}

// Defined here, where poppler's classes are complete: the header only declares them, and
// unique_ptr needs the whole class to delete the document.
TPopplerDocument::~TPopplerDocument() = default;

int TPopplerDocument::PageCount() const {
    return m_document->numPages();
}

QList<TPdfOutlineItem> TPopplerDocument::Outline() const {
    QList<TPdfOutlineItem> outline;
    addOutlineItems(m_document->outline(), 1, outline);
    return outline;
}

std::unique_ptr<Poppler::Page> TPopplerDocument::page(int page) const {
    // Callers count pages from 1, poppler from 0: page 1 becomes index 0, while 0 and PageCount()
    // + 1 give null.
    return page >= 1 && page <= PageCount() ? m_document->page(page - 1) : nullptr;
}

QSizeF TPopplerDocument::PageSize(int pageNumber) const {
    const std::unique_ptr<Poppler::Page> shown = page(pageNumber);
    return shown ? shown->pageSizeF() : QSizeF();
}

QImage TPopplerDocument::RenderPage(int pageNumber, double resolution) const {
    const std::unique_ptr<Poppler::Page> shown = page(pageNumber);
    // The resolution is in dots per inch and a page's size in points of 1/72 inch: 595 points at
    // 144 become 1190 pixels. A page number out of range gives a null image.
    return shown ? shown->renderToImage(resolution, resolution) : QImage();
}

QList<TPdfLink> TPopplerDocument::PageLinks(int pageNumber) const {
    QList<TPdfLink> links;
    if (const std::unique_ptr<Poppler::Page> shown = page(pageNumber)) {
        for (const std::unique_ptr<Poppler::Link>& link : shown->links())
            links.append(pdfLink(*link));
    }
    return links;
}
