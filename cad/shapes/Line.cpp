/*
 * Keeps a line as two ordered nodes and provides its drawing, hit test, handles and saved
 * properties. The order of the nodes matters because the arrow style tells the start from the end,
 * so only the reported rectangle is normalised, not the nodes. Bounds, hit test, handles and
 * drawing all check for two nodes before they read them.
 */
#include "cad/shapes/Line.h"

#include "cad/core/ShapeInterfaces.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Geometry.h"
#include "cad/shapes/GrabHandle.h"

#include <QPainter>

TLLine* TLLine::CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2) {
    return TLBase::CreateWith<TLLine>(
        [&](TLLine* line) {
            line->AddNodeAt({x1, y1});
            line->AddNodeAt({x2, y2});
            line->m_arrowStyle = Cad::asNone;
            // The field is set directly because SetArrowHeadLength would report a change while the
            // line is still being set up.
            line->m_arrowHeadLength = DefaultArrowHeadLength;
            line->UpdateBounds();
        },
        owner, draft, QString());
}

void TLLine::SetArrowStyle(Cad::TArrowStyle value) {
    if (value == m_arrowStyle)
        return;
    m_arrowStyle = value;
    ReportChange();
}

void TLLine::SetArrowHeadLength(int value) {
    if (value == m_arrowHeadLength)
        return;
    m_arrowHeadLength = value;
    ReportChange();
}

QString TLLine::GetDescription() const {
    return tr("Linie");
}

TRect TLLine::GetOwnRect() const {
    if (NodeCount() < 2)
        return {};
    const TPoint a = NodePoint(0);
    const TPoint b = NodePoint(1);
    return NormalizeRect({a.x, a.y, b.x, b.y});
}

bool TLLine::HitTest(int x, int y) const {
    return NodeCount() >= 2 && DistanceToSegment({x, y}, NodePoint(0), NodePoint(1)) < kLineHitDistance;
}

void TLLine::CreateGrabHandles() {
    if (NodeCount() < 2)
        return;
    TLGrabHandle::CreateAtNodes(this, GetDraft(), 0, 0, 0, 0);
    TLGrabHandle::CreateAtNodes(this, GetDraft(), 0, 1, 1, 1);
}

void TLLine::MoveGrabHandle(TLShape* handle, TPoint, TPoint to) {
    MoveNodeOfGrabHandle(handle, to);
}

void TLLine::SetBoundsRect(const TRect& rect) {
    // A horizontal or vertical line has a rectangle without height or width, so {0, 5, 10, 5} must
    // pass; only a single point is refused.
    if (IsEmptyRect(rect))
        return;
    while (NodeCount() < 2)
        AddNodeAt({});
    // The corners are stored as given: a rectangle with left 10 and right 0 makes the line start
    // on the right, which keeps its direction.
    GetNode(0)->SetPoint(rect.topLeft());
    GetNode(1)->SetPoint(rect.bottomRight());
    UpdateBounds();
    ReportChange();
}

void TLLine::DrawShape(QPainter& canvas, bool selectionPass) {
    if (NodeCount() < 2)
        return;
    const TPoint start = NodePoint(0);
    const TPoint end = NodePoint(1);
    DrawSegment(canvas, start, end);
    if (selectionPass)
        return;
    // The heads need the solid pen, so the pen changes only after the segment has been drawn in
    // the line's own style.
    RestoreSavedPen(canvas);
    // The head is placed at the second of the two points, so the left head below passes them in
    // reverse.
    if (m_arrowStyle == Cad::asRight || m_arrowStyle == Cad::asBoth)
        DrawArrowHead(canvas, start, end, m_arrowHeadLength, *GetDraft());
    if (m_arrowStyle == Cad::asLeft || m_arrowStyle == Cad::asBoth)
        DrawArrowHead(canvas, end, start, m_arrowHeadLength, *GetDraft());
}

void TLLine::ApplyArrowStyle(Cad::TArrowStyle value) {
    TLDrawingShape::ApplyArrowStyle(value);
    // The lock has to be checked here, as SetArrowStyle itself changes a locked line too.
    if (!GetLocked() && !SupportsInterface<ILFixedShape>())
        SetArrowStyle(value);
}

void TLLine::WriteCustomProperties(TLCadWriter& writer) {
    TLDrawingShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("ArrowStyle"));
    writer.WriteIdent(ArrowStyleToStr(m_arrowStyle));
    writer.WritePropName(QStringLiteral("ArrowHeadLength"));
    writer.WriteInteger(m_arrowHeadLength);
}
