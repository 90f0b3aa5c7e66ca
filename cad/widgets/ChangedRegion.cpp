/*
 * Collects pixel rectangles around changed shapes. A report notes the top shape and adds the
 * rectangle where it was drawn; Take measures the noted shapes again where they now stand and
 * joins everything into one region. Once m_whole is set, further reports add nothing until Take
 * resets it.
 */
#include "cad/widgets/ChangedRegion.h"

#include "cad/core/ILDraft.h"
#include "cad/core/Shape.h"
#include "cad/routines/Geometry.h"
#include "cad/shapes/DrawingShape.h"

#include <algorithm>

namespace {

// Arrow heads and text frames reach a little beyond the rectangle a shape reports as drawn: the margin
// added around every touched rectangle, in model units, on top of the widest pen.
constexpr int kReachBeyondBounds = 3000000;

struct SubtreeExtent {
    TRect bounds;
    bool any = false;
    int penPixels = 0;
};

// Recursive: extent accumulates over the whole subtree, so a caller starts with a fresh one.
void collectExtent(const TLShape* shape, const ILDraft& draft, SubtreeExtent& extent) {
    TRect bounds = shape->GetBoundsRect();
    if (const auto* drawing = qobject_cast<const TLDrawingShape*>(shape)) {
        bounds = drawing->PaintedBounds();
        extent.penPixels = std::max(extent.penPixels, draft.LengthToPixelsX(drawing->GetPenWidth()));
    }
    // The first rectangle replaces the default one, which would otherwise be joined in as if
    // drawn.
    extent.bounds = extent.any ? UnionRects(extent.bounds, NormalizeRect(bounds)) : NormalizeRect(bounds);
    extent.any = true;
    for (const TLShape* child : shape->GetChildren())
        collectExtent(child, draft, extent);
}

} // namespace

TLChangedRegion::TLChangedRegion(const ILDraft& draft) : m_draft(draft) {
    m_rects.reserve(MaxRects);
    m_shapes.reserve(MaxShapes + 1);
}

void TLChangedRegion::AddChange(TLBase* object) {
    auto* shape = qobject_cast<TLShape*>(object);
    if (!shape || !noteTopShape(shape))
        return;
    addSubtree(shape->GetTopShape());
}

void TLChangedRegion::AddMove(TLShape* shape, const TRect& oldBounds) {
    // A layer's bounds follow its shapes, whose own moves are heard.
    if (shape->AsLayer() || !noteTopShape(shape))
        return;
    // Only the pen width is used from this walk; Take adds the present place.
    SubtreeExtent extent;
    collectExtent(shape, m_draft, extent);
    addPixels(NormalizeRect(oldBounds), extent.penPixels);
}

bool TLChangedRegion::noteTopShape(TLShape* shape) {
    if (m_whole)
        return false;
    TLShape* top = shape->GetTopShape();
    if (top->AsLayer() || !top->GetOwner()) {
        m_whole = true;
        return false;
    }
    // Checked before the limit, so with 64 shapes noted, another report of one of them still
    // passes. A freed shape's null pointer matches nothing.
    const bool known = std::any_of(m_shapes.begin(), m_shapes.end(),
                                   [top](const QPointer<TLShape>& noted) { return noted.data() == top; });
    if (known)
        return true;
    if (m_shapes.size() == MaxShapes) {
        m_whole = true;
        return false;
    }
    m_shapes.emplace_back(top);
    return true;
}

void TLChangedRegion::addSubtree(const TLShape* shape) {
    SubtreeExtent extent;
    collectExtent(shape, m_draft, extent);
    addPixels(extent.bounds, extent.penPixels);
}

void TLChangedRegion::addPixels(const TRect& modelRect, int penPixels) {
    const TRect pixels = NormalizeRect(m_draft.ModelToScreenRect(modelRect));
    // A widest pen of 3 pixels and a reach of 11 give 3 + 11 + 2 = 16; zoomed far out, the reach
    // still counts as 2.
    const int margin = penPixels + std::max(m_draft.LengthToPixelsX(kReachBeyondBounds), 2) + 2;
    const QRect rect(QPoint(pixels.left - margin, pixels.top - margin),
                     QPoint(pixels.right + margin, pixels.bottom + margin));
    // A shape that changes again where it was drawn adds nothing.
    if (std::any_of(m_rects.begin(), m_rects.end(),
                    [&rect](const QRect& noted) { return noted.contains(rect); }))
        return;
    // Comes after the containment test, so with 256 rectangles noted, a place already covered does
    // not force a whole paint.
    if (m_rects.size() == MaxRects) {
        m_whole = true;
        return;
    }
    m_rects.push_back(rect);
}

std::optional<QRegion> TLChangedRegion::Take() {
    std::optional<QRegion> region;
    if (!m_whole) {
        region.emplace();
        // A shape freed since its report is skipped; the rectangles noted earlier still cover
        // where it was.
        for (const QPointer<TLShape>& shape : m_shapes)
            if (shape)
                addSubtree(shape.data());
        // Adding the present places may have run out of room.
        if (m_whole)
            region.reset();
        else
            for (const QRect& rect : m_rects)
                *region += rect;
    }
    // Clearing keeps the vectors' capacity, so the next step reuses it.
    m_rects.clear();
    m_whole = false;
    m_shapes.clear();
    return region;
}
