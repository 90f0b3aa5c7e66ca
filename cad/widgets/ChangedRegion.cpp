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

void collectExtent(const TLShape* shape, const ILDraft& draft, SubtreeExtent& extent) {
    TRect bounds = shape->GetBoundsRect();
    if (const auto* drawing = qobject_cast<const TLDrawingShape*>(shape)) {
        bounds = drawing->PaintedBounds();
        extent.penPixels = std::max(extent.penPixels, draft.LengthToPixelsX(drawing->GetPenWidth()));
    }
    extent.bounds = extent.any ? UnionRects(extent.bounds, NormalizeRect(bounds)) : NormalizeRect(bounds);
    extent.any = true;
    for (const TLShape* child : shape->GetChildren())
        collectExtent(child, draft, extent);
}

} // namespace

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
    QPointer<TLShape>& noted = m_shapes[top];
    if (!noted)
        noted = top;
    if (m_shapes.size() > MaxShapes) {
        m_whole = true;
        return false;
    }
    return true;
}

void TLChangedRegion::addSubtree(const TLShape* shape) {
    SubtreeExtent extent;
    collectExtent(shape, m_draft, extent);
    addPixels(extent.bounds, extent.penPixels);
}

void TLChangedRegion::addPixels(const TRect& modelRect, int penPixels) {
    const TRect pixels = NormalizeRect(m_draft.ModelToScreenRect(modelRect));
    const int margin = penPixels + std::max(m_draft.LengthToPixelsX(kReachBeyondBounds), 2) + 2;
    m_region += QRect(QPoint(pixels.left - margin, pixels.top - margin),
                      QPoint(pixels.right + margin, pixels.bottom + margin));
}

std::optional<QRegion> TLChangedRegion::Take() {
    std::optional<QRegion> region;
    if (!m_whole) {
        for (const QPointer<TLShape>& shape : std::as_const(m_shapes))
            if (shape)
                addSubtree(shape.data());
        region = m_region;
    }
    m_region = QRegion();
    m_whole = false;
    m_shapes.clear();
    return region;
}
