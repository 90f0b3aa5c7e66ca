/*
 * Shows a draggable square at one point of another shape and passes the user's drags on to that
 * shape. A handle's single node is the source for its position, bounds, hit area and drawing. Its
 * kind picks the cursor and limits the drag, and its index tells the owner which point is meant.
 * DragTo moves nothing itself: it adjusts the target point to the kind and leaves the change to
 * the owner's MoveGrabHandle.
 */
#include "cad/shapes/GrabHandle.h"

#include "cad/routines/Geometry.h"

#include <QPainter>
#include <cstdlib>

// --- TLGrabHandle ---

TLGrabHandle* TLGrabHandle::CreateAtNodes(TLDrawingShape* owner, ILDraft* draft, int kind, int index,
                                          int xNode, int yNode) {
    // X and Y may come from different nodes, so two opposite corners are enough for all four. With
    // node 0 at (0, 0) and node 1 at (10, 5), xNode 1 and yNode 0 give (10, 0).
    const TPoint point{owner->NodePoint(xNode).x, owner->NodePoint(yNode).y};
    return CreateAt(owner, draft, kind, index, point);
}

TLGrabHandle* TLGrabHandle::CreateAt(TLShape* owner, ILDraft* draft, int kind, int index, TPoint point) {
    return TLBase::CreateWith<TLGrabHandle>(
        [&](TLGrabHandle* handle) { handle->InitHandle(kind, index, point); }, owner, draft, QString());
}

void TLGrabHandle::InitHandle(int kind, int index, TPoint point) {
    m_kind = kind;
    m_index = index;
    AddNodeAt(point);
    UpdateBounds();
}

TPoint TLGrabHandle::GetPosition() const {
    return NodeCount() > 0 ? NodePoint(0) : TPoint{};
}

TRect TLGrabHandle::GetOwnRect() const {
    const TPoint p = GetPosition();
    return {p.x, p.y, p.x, p.y};
}

bool TLGrabHandle::HitTest(int x, int y) const {
    const TPoint p = GetPosition();
    // The difference is taken in 64 bits because two model coordinates can lie further apart than
    // an int holds: 2000000000 and -2000000000 differ by 4000000000. The tolerance is converted
    // from pixels, so it follows the square on the screen and not a fixed model length.
    return std::abs(int64_t(x) - p.x) <= GetDraft()->PixelsToLengthX(4) &&
           std::abs(int64_t(y) - p.y) <= GetDraft()->PixelsToLengthY(4);
}

Qt::CursorShape TLGrabHandle::GetCursorAt(int, int) const {
    switch (m_kind) {
    case 1:
        return Qt::SizeHorCursor;
    case 2:
        return Qt::SizeVerCursor;
    case 3:
        return Qt::SizeFDiagCursor;
    case 4:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::SizeAllCursor;
    }
}

void TLGrabHandle::Paint(QPainter& canvas, bool secondPass) {
    if (GetVisible())
        DrawShape(canvas, secondPass);
}

void TLGrabHandle::DrawShape(QPainter& canvas, bool selectionPass) {
    if (!selectionPass || NodeCount() == 0)
        return;
    const QPoint p = ToPixels(NodePoint(0));
    // The save and restore pair keeps the handle's pen, brush and composition mode from reaching
    // whatever is painted next.
    canvas.save();
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    canvas.setBrush(QColor(0, 255, 0));
    // A node at pixel (100, 50) gives the corners (96, 46) and (104, 54), the same 4 pixels to
    // each side that HitTest accepts.
    canvas.drawRect(PaintRect({p.x() - 4, p.y() - 4, p.x() + 4, p.y() + 4}));
    canvas.restore();
}

void TLGrabHandle::MirrorNodesX(int axis) {
    TLDrawingShape::MirrorNodesX(axis);
    MirrorKind();
}

void TLGrabHandle::MirrorNodesY(int axis) {
    TLDrawingShape::MirrorNodesY(axis);
    MirrorKind();
}

void TLGrabHandle::RotateNodesLeft(int cx, int cy) {
    TLDrawingShape::RotateNodesLeft(cx, cy);
    RotateKind();
}

void TLGrabHandle::RotateNodesRight(int cx, int cy) {
    TLDrawingShape::RotateNodesRight(cx, cy);
    RotateKind();
}

// A mirror about either axis turns "\" into "/" and back, so both mirror methods share this.
// Horizontal and vertical handles keep their kind.
void TLGrabHandle::MirrorKind() {
    if (m_kind == 3)
        m_kind = 4;
    else if (m_kind == 4)
        m_kind = 3;
}

// A quarter turn has the same effect on the kind in both directions: horizontal and vertical
// change places, and so do the diagonals. Kind 0 passes through unchanged.
void TLGrabHandle::RotateKind() {
    if (m_kind == 1)
        m_kind = 2;
    else if (m_kind == 2)
        m_kind = 1;
    else
        MirrorKind();
}

void TLGrabHandle::MoveGrabHandle(TLShape*, TPoint, TPoint) {}
void TLGrabHandle::CreateGrabHandles() {}
void TLGrabHandle::ApplyBrushColor(TColor) {}
void TLGrabHandle::ApplyPenColor(TColor) {}
void TLGrabHandle::ApplyPenStyle(Cad::TPenStyle) {}
void TLGrabHandle::ApplyPenWidth(int) {}

void TLGrabHandle::DragTo(TPoint point) {
    if (GetLocked() || NodeCount() == 0)
        return;
    const TPoint position = NodePoint(0);
    // The limit is applied before the comparison below, so a drag purely across the allowed
    // direction counts as no move. A Kind 1 handle at (10, 20) dragged to (10, 35) is set back to
    // (10, 20) and returns without touching the owner.
    if (m_kind == 1)
        point.y = position.y;
    else if (m_kind == 2)
        point.x = position.x;
    TLShape* owner = GetOwner();
    if (point == position || !owner)
        return;
    // The owner takes the new point first, so that the two calls after it work on the changed
    // shape.
    owner->MoveGrabHandle(this, position, point);
    owner->PositionChanged(0);
    owner->ConnectLinkPoints();
}
