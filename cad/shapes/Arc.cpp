/*
 * Draws an elliptic arc from four nodes and keeps its start, end and direction consistent while
 * the shape is edited. Drawing converts the nodes to pixels and has ArcAngles turn the two rays
 * into QPainter angles; the arrow heads get base points that ArrowBasePoint works out in model
 * units. Nodes are addressed by fixed index, so DrawShape and the grab handle methods first check
 * that four exist. Edits that mirror the nodes also flip the direction, because the old direction
 * would then describe the other part of the ellipse.
 */
#include "cad/shapes/Arc.h"

#include "cad/core/ShapeInterfaces.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Geometry.h"
#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/Rectangle.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int fullCircle = 360 * 16;

// The QPainter angle (1/16 degree, counter-clockwise on the screen) of the ray from the centre of the
// ellipse in rect through point. QPainter measures arc angles on the circle that the ellipse is stretched
// from, so the ray's direction is taken back to that circle first.
int rayAngle(const QRectF& rect, QPointF point) {
    // At least half a pixel, so that a box without width or height does not divide by zero.
    const double a = std::max(rect.width() / 2, 0.5);
    const double b = std::max(rect.height() / 2, 0.5);
    const double dx = (point.x() - rect.center().x()) / a;
    const double dy = (rect.center().y() - point.y()) / b; // up is positive
    if (dx == 0 && dy == 0)
        return 0;
    const int angle = static_cast<int>(roundHalfEven(std::atan2(dy, dx) * 180 / std::numbers::pi * 16));
    // atan2 yields -180 to 180 degrees; this brings the angle into 0 to 5759. Straight down is -90
    // degrees, so -1440 becomes 4320.
    return ((angle % fullCircle) + fullCircle) % fullCircle;
}

} // namespace

TLArc* TLArc::CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2) {
    return TLBase::CreateWith<TLArc>(
        [&](TLArc* arc) {
            arc->AddNodeAt({x1, y1});
            arc->AddNodeAt({x2, y2});
            // Halved before adding, so that two large coordinates cannot overflow; two odd ones
            // lose a unit, as 3 and 5 give 1 + 2 = 3.
            const TPoint topMiddle{x1 / 2 + x2 / 2, y1};
            arc->AddNodeAt(topMiddle);
            arc->AddNodeAt(topMiddle);
            arc->m_arrowStyle = Cad::asNone;
            arc->m_arrowHeadLength = 8000000;
            arc->m_arcDirection = CounterClockwise;
            arc->UpdateBounds();
        },
        owner, draft, QString());
}

void TLArc::SetArrowStyle(Cad::TArrowStyle value) {
    if (value == m_arrowStyle)
        return;
    m_arrowStyle = value;
    ReportChange();
}

void TLArc::SetArrowHeadLength(int value) {
    if (value == m_arrowHeadLength)
        return;
    m_arrowHeadLength = value;
    ReportChange();
}

void TLArc::SetArcDirection(int value) {
    if (value == CounterClockwise || value == Clockwise)
        m_arcDirection = value;
}

void TLArc::switchDirection() {
    m_arcDirection = m_arcDirection == CounterClockwise ? Clockwise : CounterClockwise;
}

TLArc::Geometry TLArc::UpdateGeometry() const {
    Geometry g;
    // Without a box the defaults stand; their perimeter of 0 tells ArrowBasePoint not to shift.
    if (NodeCount() < 2)
        return g;
    const TPoint p0 = NodePoint(0);
    const TPoint p1 = NodePoint(1);
    g.a = std::max(1.0, std::abs(double(p1.x) - p0.x) / 2);
    g.b = std::max(1.0, std::abs(double(p1.y) - p0.y) / 2);
    g.centerX = std::min(p0.x, p1.x) + g.a;
    g.centerY = std::min(p0.y, p1.y) + g.b;
    // Exact for a circle: with a = b = r the root is 2r, giving 2 pi r.
    g.perimeter = std::numbers::pi * std::sqrt(2 * (g.a * g.a + g.b * g.b));
    return g;
}

void TLArc::ArcAngles(const QRectF& rect, QPointF start, QPointF end, int direction, int& startAngle,
                      int& spanAngle) {
    startAngle = rayAngle(rect, start);
    const int endAngle = rayAngle(rect, end);
    // Counter-clockwise from start to end; the same ray for both gives the full ellipse.
    int counterClockwise = ((endAngle - startAngle) % fullCircle + fullCircle) % fullCircle;
    if (counterClockwise == 0)
        counterClockwise = fullCircle;
    // With the start at 0 and the end at 1440, a quarter turn, the span is 1440 counter-clockwise
    // and -(5760 - 1440) = -4320 clockwise. A full ellipse stays full both ways instead of
    // collapsing to 0.
    if (direction == Clockwise)
        spanAngle = -(counterClockwise == fullCircle ? fullCircle : fullCircle - counterClockwise);
    else
        spanAngle = counterClockwise;
}

TPoint TLArc::ArrowBasePoint(int tipNode) const {
    const Geometry g = UpdateGeometry();
    const TPoint tip = NodePoint(tipNode);
    // A tip that is not exactly on the ellipse (a text edited by hand, a rounded scaling) must not give
    // a NaN angle.
    const double cosine = std::clamp((tip.x - g.centerX) / g.a, -1.0, 1.0);
    // acos yields only 0 to pi, the half with y at or beyond the centre; a tip of smaller y gets
    // the negative angle.
    double angle = std::acos(cosine);
    if (tip.y < g.centerY)
        angle = -angle;
    // The head length as a share of the perimeter, in radians: 8 mm on a circle of 8 mm radius
    // gives 1.
    const double shift = g.perimeter > 0 ? 2 * std::numbers::pi * m_arrowHeadLength / g.perimeter : 0;
    const bool added = (tipNode == 2) == (m_arcDirection == CounterClockwise);
    angle += added ? shift : -shift;
    return {static_cast<int32_t>(roundHalfEven(g.centerX + g.a * std::cos(angle))),
            static_cast<int32_t>(roundHalfEven(g.centerY + g.b * std::sin(angle)))};
}

QString TLArc::GetDescription() const {
    return tr("Bogen");
}

bool TLArc::HitTest(int x, int y) const {
    return PointInBoxEllipse(GetOwnRect(), x, y);
}

void TLArc::CreateGrabHandles() {
    TLRectangularDrawingShape::CreateGrabHandles();
    if (NodeCount() < 4)
        return;
    // The handle index is the node number plus 2, which MoveGrabHandle takes off again.
    TLGrabHandle::CreateAtNodes(this, GetDraft(), 0, 4, 2, 2);
    TLGrabHandle::CreateAtNodes(this, GetDraft(), 0, 5, 3, 3);
}

void TLArc::MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) {
    auto* grabHandle = qobject_cast<TLGrabHandle*>(handle);
    const int index = grabHandle ? grabHandle->GetIndex() : -1;
    if ((index != 4 && index != 5) || NodeCount() < 4) {
        TLRectangularDrawingShape::MoveGrabHandle(handle, from, to);
        return;
    }
    const TPoint p0 = NodePoint(0);
    const TPoint p1 = NodePoint(1);
    const TPoint onEllipse = PointOnEllipse(p0.x, p0.y, p1.x, p1.y, to);
    GetNode(index - 2)->SetPoint(onEllipse);
    // The handle is put on the ellipse as well, since the requested position may lie off it.
    if (grabHandle->NodeCount() > 0) {
        grabHandle->GetNode(0)->SetPoint(onEllipse);
        grabHandle->UpdateBounds();
    }
    UpdateBounds();
    ReportChange();
}

void TLArc::SetBoundsRect(const TRect& rect) {
    if (rect.width() == 0 || rect.height() == 0)
        return;
    const TRect r = NormalizeRect(rect);
    SetBoxNodes(r.topLeft(), r.bottomRight());
    // An arc from the common constructor may have fewer nodes; they are filled up so that nodes 2
    // and 3 exist below.
    while (NodeCount() < 4)
        AddNodeAt({});
    const TPoint topMiddle{r.left / 2 + r.right / 2, r.top};
    GetNode(2)->SetPoint(topMiddle);
    GetNode(3)->SetPoint(topMiddle);
    UpdateBounds();
    ReportChange();
}

void TLArc::DrawShape(QPainter& canvas, bool selectionPass) {
    if (NodeCount() < 4)
        return;
    const QRect rect = PaintRect(PixelBoxOfNodes());
    int startAngle = 0;
    int spanAngle = 0;
    ArcAngles(QRectF(rect.x(), rect.y(), rect.width(), rect.height()), QPointF(ToPixels(NodePoint(2))),
              QPointF(ToPixels(NodePoint(3))), m_arcDirection, startAngle, spanAngle);
    canvas.drawArc(rect, startAngle, spanAngle);
    if (selectionPass || m_arrowStyle == Cad::asNone)
        return;
    RestoreSavedPen(canvas);
    if (m_arrowStyle == Cad::asRight || m_arrowStyle == Cad::asBoth)
        DrawArrowHead(canvas, ArrowBasePoint(2), NodePoint(2), m_arrowHeadLength, *GetDraft());
    if (m_arrowStyle == Cad::asLeft || m_arrowStyle == Cad::asBoth)
        DrawArrowHead(canvas, ArrowBasePoint(3), NodePoint(3), m_arrowHeadLength, *GetDraft());
}

void TLArc::MirrorNodesX(int axis) {
    TLRectangularDrawingShape::MirrorNodesX(axis);
    // Left alone when the nodes cannot move, since points and direction must change together.
    if (NodesMovable())
        switchDirection();
}

void TLArc::MirrorNodesY(int axis) {
    TLRectangularDrawingShape::MirrorNodesY(axis);
    if (NodesMovable())
        switchDirection();
}

void TLArc::ScaleNodes(TPoint origin, TPoint from, TPoint to) {
    TLRectangularDrawingShape::ScaleNodes(origin, from, to);
    if (!NodesMovable() || from.x == origin.x || from.y == origin.y)
        return;
    // Opposite signs mean a mirror: origin 0, from 10, to -5 gives -50. The arithmetic is 64-bit
    // because 1 mm times 1 mm is already a trillion. Mirrors on both axes switch twice and cancel
    // out, as a half turn keeps the sense of travel.
    const auto mirrors = [](int64_t o, int64_t f, int64_t t) { return (f - o) * (t - o) < 0; };
    if (mirrors(origin.x, from.x, to.x))
        switchDirection();
    if (mirrors(origin.y, from.y, to.y))
        switchDirection();
}

void TLArc::ApplyArrowStyle(Cad::TArrowStyle value) {
    TLRectangularDrawingShape::ApplyArrowStyle(value);
    if (!GetLocked() && !SupportsInterface<ILFixedShape>())
        SetArrowStyle(value);
}

void TLArc::WriteCustomProperties(TLCadWriter& writer) {
    TLRectangularDrawingShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("ArrowStyle"));
    writer.WriteIdent(ArrowStyleToStr(m_arrowStyle));
    writer.WritePropName(QStringLiteral("ArrowHeadLength"));
    writer.WriteInteger(m_arrowHeadLength);
    writer.WritePropName(QStringLiteral("ArcDirection"));
    writer.WriteInteger(m_arcDirection);
}
