/*
 * Runs the simulation steps of valves whose ball or slide is pushed by the pressures at their
 * ports. A reset gathers the directed ports A and B, the moving part, the spring and, for
 * three-port valves, the outlet, and each class narrows the readiness its base has set. Simulate
 * dereferences these pointers unchecked, so its readiness test has to come first. A step reads the
 * pressures, moves the part, then exchanges levels between the pipes, so the flow depends on where
 * the part stands after the move. Positions are compared with the start position, and directions
 * are screen directions that turn with the shape.
 */
#include "model/fluid/CheckValves.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Joints.h"
#include "model/fluid/LevelExchange.h"
#include "model/fluid/SourcesAndSinks.h"

#include <algorithm>
#include <utility>

namespace {

// The unit step of a direction on the screen (y grows downward).
TPoint unitStep(Cad::TMoveDirection direction) {
    switch (direction) {
    case Cad::mdLeft:
        return {-1, 0};
    case Cad::mdTop:
        return {0, -1};
    case Cad::mdRight:
        return {1, 0};
    case Cad::mdBottom:
        return {0, 1};
    }
    return {0, 0};
}

bool isOpposite(Cad::TMoveDirection a, Cad::TMoveDirection b) {
    return OppositeDirection(a) == b;
}

// The static cast holds because the search is made with T's own meta object; callers test the
// result for null before they rely on it.
template <class T> T* findBelow(TLShape* element) {
    return static_cast<T*>(element->FindShape(&T::staticMetaObject, -1));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLOneWaySlide

Cad::TMoveDirection TLOneWaySlide::GetOriginDirection() const {
    // Anchors and move directions count the sides alike (left, top, right, bottom).
    return static_cast<Cad::TMoveDirection>(m_originSlidePosition);
}

bool TLOneWaySlide::IsMoved() const {
    // The comparisons are strict, so a part exactly at its start counts as seated. With the seat
    // on the left and start.x at 0, a left edge of 9000000 reads as moved, while 0 or a negative
    // value does not.
    const TPoint start = GetStartPosition();
    switch (m_originSlidePosition) {
    case Cad::akLeft:
        return GetLeft() > start.x;
    case Cad::akRight:
        return GetLeft() < start.x;
    case Cad::akTop:
        return GetTop() > start.y;
    case Cad::akBottom:
        return GetTop() < start.y;
    }
    return false;
}

// Answers whether a move is possible, not where the part stands. A direction across the seat axis
// fails both tests and is refused.
bool TLOneWaySlide::IsMovedTo(Cad::TMoveDirection direction) const {
    const Cad::TMoveDirection origin = GetOriginDirection();
    if (direction == origin)
        return IsMoved();
    return isOpposite(direction, origin) && !IsMoved();
}

// The offset goes back to the caller so that the spring can be stretched by the same amount. A
// seated ball with its seat on the left and the default stroke yields (9000000, 0) toward the
// right; asking again yields (0, 0), because the ball is then away from its seat.
TPoint TLOneWaySlide::MoveToward(Cad::TMoveDirection direction) {
    if (!IsMovedTo(direction))
        return {0, 0};
    const TPoint unit = unitStep(direction);
    const TPoint offset{unit.x * m_simulationStroke, unit.y * m_simulationStroke};
    MoveTo(GetLeft() + offset.x, GetTop() + offset.y);
    return offset;
}

void TLOneWaySlide::MirrorNodesX(int axis) {
    TLMoveAbleZelElement::MirrorNodesX(axis);
    // Turning the side while the nodes stay would make IsMoved compare the wrong edge, or the
    // right one with the wrong sign. The same holds for the three methods below.
    if (NodesMovable())
        MirrorDirectionHorizontal(m_originSlidePosition);
}

void TLOneWaySlide::MirrorNodesY(int axis) {
    TLMoveAbleZelElement::MirrorNodesY(axis);
    if (NodesMovable())
        MirrorDirectionVertical(m_originSlidePosition);
}

void TLOneWaySlide::RotateNodesLeft(int cx, int cy) {
    TLMoveAbleZelElement::RotateNodesLeft(cx, cy);
    if (NodesMovable())
        RotateDirectionLeft(m_originSlidePosition);
}

void TLOneWaySlide::RotateNodesRight(int cx, int cy) {
    TLMoveAbleZelElement::RotateNodesRight(cx, cy);
    if (NodesMovable())
        RotateDirectionRight(m_originSlidePosition);
}

// ---------------------------------------------------------------------------------------------------------
// TLAndSlide

bool TLAndSlide::IsMovedTo(Cad::TMoveDirection direction) const {
    // The comparisons include equality, so at its start the slide may go to either side. Once it
    // is left of the start, only the right is still allowed on that axis.
    const TPoint start = GetStartPosition();
    switch (direction) {
    case Cad::mdLeft:
        return GetLeft() >= start.x;
    case Cad::mdRight:
        return GetLeft() <= start.x;
    case Cad::mdTop:
        return GetTop() >= start.y;
    case Cad::mdBottom:
        return GetTop() <= start.y;
    }
    return false;
}

void TLAndSlide::ShiftToward(Cad::TMoveDirection direction) {
    if (!IsMovedTo(direction))
        return;
    // The target is measured from the start and not from the present place, so a slide 2 mm to the
    // right jumps 4 mm to end 2 mm to the left. A repeated call toward the same side is stopped by
    // the test above.
    const TPoint start = GetStartPosition();
    const TPoint unit = unitStep(direction);
    MoveTo(start.x + unit.x * Shift, start.y + unit.y * Shift);
}

// ---------------------------------------------------------------------------------------------------------
// TLSpecialValve

void TLSpecialValve::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    // Without clearing, a second reset would find both pointers filled and keep the ports of the
    // run before, including a swap made by OrientFromSeat.
    m_a = nullptr;
    m_b = nullptr;
    for (TLConnector* port : GetConnectors()) {
        // Ports are taken in list order: undirected ones are skipped, and directed ones after the
        // second are ignored.
        auto* directed = qobject_cast<TLDirectedConnector*>(port);
        if (!directed)
            continue;
        if (!m_a)
            m_a = directed;
        else if (!m_b)
            m_b = directed;
    }
    m_ball = findBelow<TLBallSlide>(this);
    m_spring = findBelow<TLReturnSpring>(this);
    // The ball and the spring are left out of this test, since the subclasses differ in what they
    // need; each adds its own condition.
    SetReady(GetConnectors().size() > 1 && m_a && m_b);
}

TLSpecialValve::TCheckForces TLSpecialValve::ComputeCheckForces() const {
    // Needs A and B. The offset is the spring force expressed as a level: 50 units of force match
    // 1 bar, and 1 bar is 10 levels. A force of 20 gives 4 levels, or 0.4 bar, and the 5 assumed
    // without a spring gives 1.0.
    const double springForce = m_spring ? m_spring->GetForce() : 5;
    return {m_a->GetPressure() * 50, m_b->GetPressure() * 50 + springForce,
            m_spring ? m_spring->GetForce() * 10 / 50 : 1.0};
}

TPoint TLSpecialValve::MoveCheckBall(const TCheckForces& forces, bool forced) {
    // The gap between the limits 30 and 1 is a hysteresis that keeps the ball from fluttering.
    // With 5 bar at B and no spring the outlet force is 255: the ball opens once A is above 5.7
    // bar, closes at 5.12 bar or less, and stays where it is in between.
    if (forced || forces.inlet > forces.outlet + 30)
        return m_ball->MoveToward(m_a->GetActionDirection());
    if (forces.inlet <= forces.outlet + 1)
        return m_ball->MoveToward(m_b->GetActionDirection());
    return {0, 0};
}

void TLSpecialValve::PassCheckFlow(const TCheckForces& forces, bool forced) {
    if (!forced && !m_ball->IsMoved())
        return;
    const double offset = forced ? 0 : forces.offset;
    // The share is computed once, before either level changes, so what leaves A is exactly what is
    // added to B. The exchange comes to rest when A stands above B by the offset: with levels 61
    // and 60 and an offset of 1, nothing moves.
    const double d = ((m_a->GetLevel() - m_b->GetLevel()) - offset) / LevelExchange::Divisor;
    m_a->SetLevel(m_a->GetLevel() - d);
    m_b->SetLevel(m_b->GetLevel() + d);
}

void TLSpecialValve::FollowBall(TPoint offset) {
    if (m_spring)
        m_spring->Stretch(offset.x, offset.y);
}

void TLSpecialValve::OrientFromSeat() {
    // A port that pushes toward the seat holds the ball closed and therefore has to be B. This
    // needs the ball and freshly assigned ports, so it runs after the pointers have been checked.
    if (m_a->GetActionDirection() == m_ball->GetOriginDirection())
        std::swap(m_a, m_b);
}

// ---------------------------------------------------------------------------------------------------------
// TLNoReturnValve

bool TLNoReturnValve::HasFlowPath(const TLConnector*, const TLConnector*) const {
    // The answer is the same for whichever ports are asked about. The readiness test comes first
    // because the ball may be null otherwise.
    return IsReady() && m_ball->IsMoved();
}

void TLNoReturnValve::ResetSimulation() {
    TLSpecialValve::ResetSimulation();
    // A spring that lifts the ball off its seat would hold the check open for good.
    const bool springSeats =
        !m_spring || (m_ball && m_spring->GetPushDirection() == m_ball->GetOriginDirection());
    SetReady(IsReady() && m_ball && springSeats);
    if (IsReady())
        OrientFromSeat();
}

void TLNoReturnValve::Simulate() {
    if (!IsReady())
        return;
    // The forces are taken once for the whole step, while the flow looks at the ball after its
    // move, so a check that opens already passes medium in the same step.
    const TCheckForces forces = ComputeCheckForces();
    const TPoint offset = MoveCheckBall(forces, false);
    PassCheckFlow(forces, false);
    FollowBall(offset);
}

// ---------------------------------------------------------------------------------------------------------
// TLThrottledSpecialValve

void TLThrottledSpecialValve::SetThrottleOpening(double value) {
    // Larger values land on exactly 100, which the equality test for the fully open throttle in
    // Simulate relies on.
    m_throttleOpening = std::clamp(value, 0.0, 100.0);
}

bool TLThrottledSpecialValve::HasFlowPath(const TLConnector*, const TLConnector*) const {
    return IsReady() && (m_ball->IsMoved() || m_throttleOpening > 0);
}

void TLThrottledSpecialValve::ResetThrottledValve(bool onlyTwoPorts) {
    TLSpecialValve::ResetSimulation();
    const QList<TLConnector*>& ports = GetConnectors();
    const bool portCountFits = onlyTwoPorts ? ports.size() == 2 : ports.size() > 1;
    // This comparison has to precede OrientFromSeat, whose swap would make a valid valve fail it.
    // The port count is tested first to keep the list accesses in range.
    const bool directed = portCountFits && ports.at(0) == m_a && ports.at(1) == m_b;
    SetReady(IsReady() && directed && m_ball);
    if (IsReady())
        OrientFromSeat();
}

void TLThrottledSpecialValve::Simulate() {
    if (!IsReady())
        return;
    // One kind of flow at most runs in a step. At 100 the exchange is forced and has no offset,
    // whatever the ball does; below that a lifted ball passes the check flow, and a closed one the
    // throttled flow, or nothing at 0.
    const bool fullyOpen = m_throttleOpening == 100;
    const TCheckForces forces = ComputeCheckForces();
    const TPoint offset = MoveCheckBall(forces, false);
    PassCheckFlow(forces, fullyOpen);
    if (!m_ball->IsMoved() && m_throttleOpening > 0 && !fullyOpen)
        PassThrottledFlow();
    FollowBall(offset);
}

// ---------------------------------------------------------------------------------------------------------
// TLThrottleCheckValve

void TLThrottleCheckValve::PassThrottledFlow() {
    // Simulate calls this for openings above 0 and below 100, so the divisor is not asked for here
    // at either limit.
    TLThrottleValve::ThrottledExchange(*m_a, *m_b, TLThrottleValve::ThrottleDivisor(GetThrottleOpening()));
}

// ---------------------------------------------------------------------------------------------------------
// TLThreeConnectorValve

void TLThreeConnectorValve::ResetSimulation() {
    TLSpecialValve::ResetSimulation();
    m_outlet = FirstUndirectedConnector();
    SetReady(IsReady() && m_outlet);
}

// ---------------------------------------------------------------------------------------------------------
// TLAndValve

void TLAndValve::ResetSimulation() {
    TLThreeConnectorValve::ResetSimulation();
    m_slide = findBelow<TLAndSlide>(this);
    SetReady(IsReady() && m_slide);
}

void TLAndValve::Simulate() {
    if (!IsReady())
        return;
    const double pressureA = m_a->GetPressure();
    const double pressureB = m_b->GetPressure();
    TLConnector* source = nullptr;
    // The stronger side pushes the slide and shuts itself off: with 6 bar at A and 4 at B, the
    // slide goes A's way and B feeds the outlet.
    if (pressureA > pressureB + 1) {
        source = m_b;
        m_slide->ShiftToward(m_a->GetActionDirection());
    } else if (pressureA < pressureB - 1) {
        source = m_a;
        m_slide->ShiftToward(m_b->GetActionDirection());
    } else {
        // Within 1 bar the slide stays put and its place decides. If it can still go A's way, B
        // pushed it last or it rests at its start, and A feeds the outlet.
        source = m_slide->IsMovedTo(m_a->GetActionDirection()) ? static_cast<TLConnector*>(m_a) : m_b;
    }
    LevelExchange::Exchange(*source, *m_outlet);
}

// ---------------------------------------------------------------------------------------------------------
// TLOrValve

void TLOrValve::ResetSimulation() {
    TLThreeConnectorValve::ResetSimulation();
    SetReady(IsReady() && m_ball);
}

TLConnector* TLOrValve::UnclosedInlet() const {
    // A ball that can still go A's way was last pushed by B, so B is open; otherwise A is.
    return m_ball->IsMovedTo(m_a->GetActionDirection()) ? static_cast<TLConnector*>(m_b) : m_a;
}

void TLOrValve::Simulate() {
    if (!IsReady())
        return;
    const double pressureA = m_a->GetPressure();
    const double pressureB = m_b->GetPressure();
    TLConnector* source = UnclosedInlet();
    // With 5 bar at B, A has to exceed 5.25 bar to take over. Inside the band the ball does not
    // move and the inlet chosen above stays, so nearly equal pressures do not make it switch back
    // and forth.
    if (pressureA > 1.05 * pressureB) {
        source = m_a;
        m_ball->MoveToward(m_a->GetActionDirection());
    } else if (pressureB > 1.05 * pressureA) {
        source = m_b;
        m_ball->MoveToward(m_b->GetActionDirection());
    }
    LevelExchange::Exchange(*source, *m_outlet);
}

// ---------------------------------------------------------------------------------------------------------
// TLDumpValve

void TLDumpValve::ResetSimulation() {
    TLOrValve::ResetSimulation();
    m_vent = false;
    if (!IsReady())
        return;
    // After this, A is the feed that lifts the ball and B the exhaust, so the pipe examined below
    // has to be read from B afterwards.
    OrientFromSeat();
    if (TLZELLinkLine* exhaust = m_b->GetLine()) {
        // The pipe may have been drawn in either direction, so both ends are examined and B's own
        // end is skipped. An end without a connector is passed over.
        for (const bool atStart : {true, false}) {
            TLBaseConnector* end = GetLinkPointConnector(exhaust->GetLinkPoint(atStart));
            if (end && end != m_b && end->FindOwnerOfClass(&TLSink::staticMetaObject))
                m_vent = true;
        }
    }
}

void TLDumpValve::Simulate() {
    if (!IsReady())
        return;
    const double pressureA = m_a->GetPressure();
    const double pressureB = m_b->GetPressure();
    const bool dumping = m_outlet->GetPressure() > std::max(pressureA, pressureB);
    TLConnector* source = UnclosedInlet();
    if (dumping || pressureA < pressureB) {
        source = m_b;
        m_ball->MoveToward(m_b->GetActionDirection());
    } else if (pressureA > pressureB) {
        source = m_a;
        m_ball->MoveToward(m_a->GetActionDirection());
    }
    // A vented exhaust takes the outlet to the atmosphere at once.
    const double d = dumping && m_vent ? 10 - m_outlet->GetLevel()
                                       : (source->GetLevel() - m_outlet->GetLevel()) / LevelExchange::Divisor;
    source->SetLevel(source->GetLevel() - d);
    m_outlet->SetLevel(m_outlet->GetLevel() + d);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareCheckValvesProperties() {
    // The defaults repeat the member initialisers in the class, so the two places have to be
    // changed together to stay equal.
    TLDeclaredProperties::Declare<TLOneWaySlide>({
        {"OriginSlidePosition", &TLOneWaySlide::GetOriginSlidePosition,
         &TLOneWaySlide::SetOriginSlidePosition, Cad::akLeft},
        {"SimulationStroke", &TLOneWaySlide::GetSimulationStroke, &TLOneWaySlide::SetSimulationStroke,
         9000000},
    });

    TLDeclaredProperties::Declare<TLThrottledSpecialValve>({
        {"ThrottleOpening", &TLThrottledSpecialValve::GetThrottleOpening,
         &TLThrottledSpecialValve::SetThrottleOpening, 50.0},
    });
}
