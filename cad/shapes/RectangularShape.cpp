/*
 * Manages the box that two corner nodes span, including its bounds, resizing and corner handles.
 * The nodes can be in any order, so methods that report a box normalise it, whereas SetBoundsRect
 * stores the corners already sorted.
 */
#include "cad/shapes/RectangularShape.h"

#include "cad/routines/Geometry.h"
#include "cad/shapes/GrabHandle.h"

TRect TLRectangularDrawingShape::GetOwnRect() const {
    if (NodeCount() < 2)
        return {};
    const TPoint a = NodePoint(0);
    const TPoint b = NodePoint(1);
    return NormalizeRect({a.x, a.y, b.x, b.y});
}

void TLRectangularDrawingShape::SetBoundsRect(const TRect& rect) {
    if (rect.width() == 0 || rect.height() == 0)
        return;
    const TRect r = NormalizeRect(rect);
    SetBoxNodes(r.topLeft(), r.bottomRight());
    UpdateBounds();
    ReportChange();
}

void TLRectangularDrawingShape::SetBoxNodes(TPoint a, TPoint b) {
    // Missing nodes are added first so that GetNode(1) has something to return. Bounds and the
    // change report are left to the caller.
    while (NodeCount() < 2)
        AddNodeAt({});
    GetNode(0)->SetPoint(a);
    GetNode(1)->SetPoint(b);
}

void TLRectangularDrawingShape::CreateGrabHandles() {
    if (NodeCount() < 2)
        return;
    const TPoint p0 = NodePoint(0);
    const TPoint p1 = NodePoint(1);
    // The handles on the diagonal from node 0 to node 1 show "\" when that diagonal runs so on the screen.
    const bool falling = (p1.x >= p0.x && p1.y >= p0.y) || (p1.x < p0.x && p1.y < p0.y);
    // Nodes (0, 0) and (10, 5) fall to the right, so handles 0 and 2 get Kind 3. Nodes (0, 5) and
    // (10, 0) rise, so the same two handles get Kind 4.
    const int evenKind = falling ? 3 : 4;
    const int oddKind = falling ? 4 : 3;
    TLGrabHandle::CreateAtNodes(this, GetDraft(), evenKind, 0, 0, 0);
    TLGrabHandle::CreateAtNodes(this, GetDraft(), oddKind, 1, 1, 0);
    TLGrabHandle::CreateAtNodes(this, GetDraft(), evenKind, 2, 1, 1);
    TLGrabHandle::CreateAtNodes(this, GetDraft(), oddKind, 3, 0, 1);
}

TRect TLRectangularDrawingShape::PixelBoxOfNodes() const {
    if (NodeCount() < 2)
        return {};
    return PixelBox(NodePoint(0), NodePoint(1));
}
