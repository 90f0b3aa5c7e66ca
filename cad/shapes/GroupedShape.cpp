/*
 * Lets several child shapes act as one figure by answering from the children instead of from
 * nodes. Grab handles sit in the same child list as the grouped shapes, so the rectangle has to
 * skip them, while the hit test counts them as well. The frame and the corner handles both follow
 * the group's bounds.
 */
#include "cad/shapes/GroupedShape.h"

#include "cad/routines/Geometry.h"
#include "cad/shapes/GrabHandle.h"

#include <QPainter>

TRect TLGroupedShape::GetOwnRect() const {
    // A group whose shapes were all deleted has nothing to take its rectangle from.
    for (TLShape* child : GetChildren())
        if (!child->IsGrabHandle())
            return child->GetBoundsRect();
    return {};
}

bool TLGroupedShape::HitTest(int x, int y) const {
    for (TLShape* child : GetChildren())
        if (child->HitTest(x, y))
            return true;
    return false;
}

QString TLGroupedShape::GetDescription() const {
    return tr("Gruppe von Objekten");
}

void TLGroupedShape::DrawShape(QPainter& canvas, bool) {
    if (!GetSelected() || !GetLocked())
        return;
    canvas.drawRect(PaintRect(GetDraft()->ModelToScreenRect(GetBoundsRect())));
}

void TLGroupedShape::CreateGrabHandles() {
    // Normalising first ensures that the corner called top-left really is one, which the fixed
    // kinds below rely on.
    const TRect r = NormalizeRect(GetBoundsRect());
    TLGrabHandle::CreateAt(this, GetDraft(), 3, 0, {r.left, r.top});
    TLGrabHandle::CreateAt(this, GetDraft(), 4, 1, {r.right, r.top});
    TLGrabHandle::CreateAt(this, GetDraft(), 3, 2, {r.right, r.bottom});
    TLGrabHandle::CreateAt(this, GetDraft(), 4, 3, {r.left, r.bottom});
}
