/*
 * Keeps the end of a link line on a shape's port. Binding stores a callback to the bound node; a
 * change of position runs it, lets the layer clear open direct lines and then asks the line to
 * reroute. Because these steps may undo the binding, the partner is looked up afresh at each
 * stage. Attaching and detaching also advance the shared wiring count, so that answers kept with
 * it are asked for again. A free point joins a line lying at its place, or else another free point
 * there.
 */
#include "cad/links/LinkPoint.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/WiringChanges.h"
#include "cad/routines/Colors.h"
#include "cad/routines/Geometry.h"
#include "cad/shapes/GrabHandle.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t OneMillimetre = 1000000;
constexpr int32_t HalfMillimetre = 500000;
// The radius of the circle around a bound point and the width of its pen.
constexpr int32_t BoundCircleRadius = 600000;
constexpr int32_t SymbolPenWidth = 100000;
constexpr TColor LinkPointColor{0xFF0000u}; // clBlue

// The symbol pen of a width. Building a pen allocates, and the painter compares a pen that is not the very
// one it holds in full: the last pen is kept and handed out again while the width stays.
const QPen& symbolPen(int width) {
    // The first call on a thread sets the width, and later calls rebuild the pen only for a
    // different one. The returned reference shows the wanted pen until the next call with another
    // width, which overwrites the same object.
    thread_local QPen pen(ColorToQColor(LinkPointColor), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (pen.width() != width)
        pen = QPen(ColorToQColor(LinkPointColor), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

} // namespace

bool PointsCoincide(TPoint a, TPoint b) {
    constexpr int64_t tolerance = 100000; // 0.1 mm
    // The subtraction runs in 64 bits because two 32-bit coordinates far apart would overflow. The
    // bound is strict: a difference of 99999 coincides, 100000 does not.
    return std::llabs(static_cast<int64_t>(a.x) - b.x) < tolerance &&
           std::llabs(static_cast<int64_t>(a.y) - b.y) < tolerance;
}

// --- Life cycle ---

TLLinkPoint::TLLinkPoint(TLShape* owner, ILDraft* draft, const QString& name)
    : TLDrawingShape(owner, draft, name) {}

TLLinkPoint* TLLinkPoint::CreateAt(TLShape* owner, ILDraft* draft, int x, int y,
                                   Cad::TLinkDirection direction) {
    return TLBase::CreateWith<TLLinkPoint>(
        [&](TLLinkPoint* point) {
            point->m_linkDirection = direction;
            // The node goes in before the bounds are updated, because GetOwnRect is empty without
            // one.
            point->AddNode(TLBase::Create<TLNode>(point, x, y));
            point->UpdateBounds();
        },
        owner, draft, QString());
}

void TLLinkPoint::AfterConstruction() {
    TLDrawingShape::AfterConstruction();
    if (TLLayer* layer = GetLayer())
        layer->RegisterLinkPoint(this);
}

void TLLinkPoint::BeforeDestruction() {
    // The point leaves the layer's register first, so the layer no longer lists it while the
    // inherited teardown takes the binding apart.
    if (TLLayer* layer = GetLayer())
        layer->UnregisterLinkPoint(this);
    TLDrawingShape::BeforeDestruction(); // detaches the partner
}

// --- State ---

void TLLinkPoint::SetLinkDirection(Cad::TLinkDirection value) {
    if (value == m_linkDirection)
        return;
    m_linkDirection = value;
    ReportChange();
}

int TLLinkPoint::GetX() const {
    return NodeCount() > 0 ? GetNode(0)->GetX() : 0;
}

int TLLinkPoint::GetY() const {
    return NodeCount() > 0 ? GetNode(0)->GetY() : 0;
}

TRect TLLinkPoint::GetOwnRect() const {
    if (NodeCount() == 0)
        return {};
    const TPoint p = GetPosition();
    return {p.x, p.y, p.x, p.y};
}

// --- Binding ---

bool TLLinkPoint::CanLinkTo(TLLinkPoint* other) const {
    if (other == this || IsAttached())
        return false;
    return OnCanLink ? OnCanLink(const_cast<TLLinkPoint*>(this), other) : true;
}

void TLLinkPoint::AttachTo(TLBaseShape* partner) {
    // A null partner passes this test and goes on to the inherited call.
    if (partner && !qobject_cast<TLRegisteredNode*>(partner))
        return;
    TLDrawingShape::AttachTo(partner);
}

void TLLinkPoint::Attach(TLBaseShape* partner) {
    TLDrawingShape::Attach(partner);
    // Counted before the checks below, so a call that binds nothing advances the count too. That
    // costs a reader one needless question, while an uncounted change would leave a stale answer
    // in use.
    NoteWiringChange();
    auto* node = qobject_cast<TLRegisteredNode*>(partner);
    // The inherited call may have left the node unbound, so the partner is read back before a
    // callback is installed for it.
    if (!node || GetPartner() != node)
        return;
    // The callback holds a bare pointer to the node and is meant to last only as long as the
    // binding; Detach clears it.
    OnLinkPointMoved = [node](TLLinkPoint* sender) { node->LinkPointMoved(sender); };
    const TMoveLinkPointEvent moved = OnLinkPointMoved; // the handler may detach and clear the member
    moved(this);
    ReportChange();
}

void TLLinkPoint::Detach() {
    TLDrawingShape::Detach();
    // The count advances after the inherited unbinding, so whoever sees the new count reads the
    // new wiring.
    NoteWiringChange();
    OnLinkPointMoved = nullptr;
    ReportChange();
}

TLRegisteredNode* TLLinkPoint::GetRegisteredNode() const {
    return qobject_cast<TLRegisteredNode*>(GetPartner());
}

bool TLLinkPoint::GetLinkLine(TLLinkLine*& line, bool& isStart) const {
    // Both results are reset first and so have defined values on a false return too. On a true
    // return, isStart is false for a bound node that is not node 0.
    line = nullptr;
    isStart = false;
    TLRegisteredNode* node = GetRegisteredNode();
    auto* owner = node ? qobject_cast<TLLinkLine*>(node->GetOwner()) : nullptr;
    if (!owner)
        return false;
    line = owner;
    isStart = owner->NodeCount() > 0 && owner->GetNode(0) == node;
    return true;
}

// --- Moving ---

void TLLinkPoint::NotifyMoved(bool reroute) {
    if (!IsAttached())
        return;
    if (OnLinkPointMoved) {
        const TMoveLinkPointEvent moved = OnLinkPointMoved; // the handler may detach and clear the member
        moved(this);
    }
    // This may free the very line the point is bound to, so RerouteLine finds the line anew
    // instead of using a pointer fetched earlier.
    if (TLLayer* layer = GetLayer())
        layer->FreeOpenDirectLinkLines();
    if (reroute)
        RerouteLine();
}

void TLLinkPoint::RerouteLine() {
    TLLinkLine* line = nullptr;
    bool isStart = false;
    if (GetLinkLine(line, isStart))
        line->RerouteIfNeeded();
}

void TLLinkPoint::PositionChanged(int reroute) {
    TLDrawingShape::PositionChanged(reroute);
    NotifyMoved(reroute != 0);
    UpdateBounds();
}

void TLLinkPoint::MoveGrabHandle(TLShape*, TPoint, TPoint to) {
    // Each child is sent to the target itself, not shifted by the distance dragged.
    for (qsizetype i = 0; i < GetChildren().size(); ++i)
        GetChild(static_cast<int>(i))->MoveTo(to.x, to.y);
    SetAllNodes(to);
}

void TLLinkPoint::MirrorNodesX(int axis) {
    TLDrawingShape::MirrorNodesX(axis);
    MirrorDirectionHorizontal(m_linkDirection);
}

void TLLinkPoint::MirrorNodesY(int axis) {
    TLDrawingShape::MirrorNodesY(axis);
    MirrorDirectionVertical(m_linkDirection);
}

void TLLinkPoint::RotateNodesLeft(int cx, int cy) {
    TLDrawingShape::RotateNodesLeft(cx, cy);
    RotateDirectionLeft(m_linkDirection);
    // Comes after node and direction have both turned, so that the line's fit is judged against
    // the final state.
    RerouteLine();
}

void TLLinkPoint::RotateNodesRight(int cx, int cy) {
    TLDrawingShape::RotateNodesRight(cx, cy);
    RotateDirectionRight(m_linkDirection);
    RerouteLine();
}

// --- Connecting ---

void TLLinkPoint::connect() {
    TLLayer* layer = GetLayer();
    if (IsAttached() || !layer)
        return;
    const TPoint position = GetPosition();
    // A line at this place takes precedence over a point there. It ends the search even if
    // ConnectEnds leaves this point unbound, in which case RerouteLine does nothing.
    if (TLLinkLine* line = layer->FindLinkLineAt(position.x, position.y)) {
        line->ConnectEnds();
        RerouteLine();
        return;
    }
    // A point that is already bound is left alone, so that of several free points at one place only one
    // pair is joined.
    TLLinkPoint* other = layer->FindLinkPointAt(this, position.x, position.y);
    // The layer's find is measured again with the 0.1 mm tolerance, since a direct line is for
    // points that lie on each other.
    if (other && !other->IsAttached() && PointsCoincide(position, other->GetPosition()))
        layer->CreateLinkLine(this, other);
}

void TLLinkPoint::ConnectLinkPoints() {
    connect();
}

void TLLinkPoint::ConnectLinkPointsInRect(const TRect& rect) {
    if (PointInRect(GetPosition(), rect))
        connect();
}

// --- Hit tests and cursor ---

bool TLLinkPoint::hitWithin(int x, int y, int minimum) const {
    // The zoom decides which limit counts. If 4 pixels span 3000000 units, the tolerance is 3 mm
    // for both hit tests; if they span 200000, it is 1 mm for the outer and 0.5 mm for the inner
    // test.
    const int64_t tolerance = std::max(GetDraft()->PixelsToLengthX(4), minimum);
    return std::llabs(static_cast<int64_t>(x) - GetX()) <= tolerance &&
           std::llabs(static_cast<int64_t>(y) - GetY()) <= tolerance;
}

bool TLLinkPoint::HitTest(int x, int y) const {
    return hitWithin(x, y, OneMillimetre);
}

bool TLLinkPoint::HitTestInner(int x, int y) const {
    return hitWithin(x, y, HalfMillimetre);
}

bool TLLinkPoint::HitTestPixels(int px, int py) const {
    return HitTest(GetDraft()->ScreenToModelX(px), GetDraft()->ScreenToModelY(py));
}

Qt::CursorShape TLLinkPoint::GetCursorAt(int x, int y) const {
    return HitTestInner(x, y) ? Qt::PointingHandCursor : TLDrawingShape::GetCursorAt(x, y);
}

// --- Look ---

void TLLinkPoint::ApplyBrushColor(TColor) {}
void TLLinkPoint::ApplyPenColor(TColor) {}
void TLLinkPoint::ApplyPenStyle(Cad::TPenStyle) {}
void TLLinkPoint::ApplyPenWidth(int) {}

void TLLinkPoint::CreateGrabHandles() {
    if (NodeCount() > 0)
        TLGrabHandle::CreateAtNodes(this, GetDraft(), 0, 0, 0, 0);
}

void TLLinkPoint::DrawShape(QPainter& canvas, bool selectionPass) {
    if (selectionPass || GetDraft()->IsRunning() != ILDraft::Editing || NodeCount() == 0)
        return;
    // Zoomed far out, the width in pixels can come to 0, so one pixel is the least.
    const int width = std::max(1, GetDraft()->LengthToPixelsX(SymbolPenWidth));
    canvas.setPen(symbolPen(width));
    ApplyPenMode(canvas, Cad::pmCopy);
    SetBrushIfChanged(canvas, Qt::NoBrush);
    const TPoint p = GetPosition();
    const auto offset = [&](int64_t dx, int64_t dy) {
        return TPoint{static_cast<int32_t>(p.x + dx), static_cast<int32_t>(p.y + dy)};
    };
    if (IsAttached()) {
        // The X scale serves both radii, so the mark is round in pixels.
        const int radius = GetDraft()->LengthToPixelsX(BoundCircleRadius);
        canvas.drawEllipse(ToPixels(p), radius, radius);
        return;
    }
    const int32_t mm = OneMillimetre;
    canvas.drawLine(ToPixels(offset(-mm, -mm)), ToPixels(offset(mm, mm)));
    canvas.drawLine(ToPixels(offset(mm, -mm)), ToPixels(offset(-mm, mm)));
    static constexpr int stubX[] = {-1, 0, 1, 0}; // left, top, right, bottom; Y grows downwards
    static constexpr int stubY[] = {0, -1, 0, 1};
    // The enum value indexes both tables, so its order has to stay left, top, right, bottom. Index
    // 1 gives (0, -1), a stub 1 mm upwards.
    const int d = static_cast<int>(m_linkDirection);
    canvas.drawLine(ToPixels(p), ToPixels(offset(int64_t(stubX[d]) * mm, int64_t(stubY[d]) * mm)));
}

// --- Writing ---

void TLLinkPoint::WriteCustomProperties(TLCadWriter& writer) {
    TLDrawingShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("LinkDirection"));
    writer.WriteIdent(LinkDirectionToStr(m_linkDirection));
}

QString TLLinkPoint::GetDescription() const {
    return tr("Verbindungspunkt");
}
