/*
 * Models a directional valve that slides its switching positions past fixed ports and passes
 * medium through the one that lies at port 1. ResetSimulation must run first: it collects and
 * sorts the positions and control elements, measures the pitch, activates the position at port 1
 * and binds the paths to the ports. Simulate then weighs the control forces per direction, shifts
 * by at most one position and reports the state, while SimulateAt lets the active position
 * exchange levels along its paths. The active flag of the positions is the shared state that
 * shifting, flow and path queries all read.
 */
#include "model/fluid/Valves.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "cad/links/LinkPoint.h"
#include "model/elements/ControlElements.h"
#include "model/fluid/Connector.h"
#include "model/fluid/LevelExchange.h"
#include "model/fluid/StrokeMarkers.h"
#include "model/fluid/ValveControls.h"

#include <algorithm>
#include <utility>

namespace {

// The level a path to a built-in exhaust leaves in the pipe on the other side: the atmosphere.
constexpr double AtmosphereLevel = 10;

// Gives null for a missing end, an unbound one, or one bound to a connector of another class, so
// callers need only a single null check.
TLConnector* boundConnector(IReferenceConnector* end) {
    return end ? qobject_cast<TLConnector*>(end->GetConnector()) : nullptr;
}

bool isSink(const TLConnector* connector) {
    return qobject_cast<const TLSinkConnector*>(connector) != nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLValvePart

void TLValvePart::SetActive(bool value) {
    if (m_active == value)
        return;
    m_active = value;
    // Deactivating stops here, which also ends the recursion: the calls below pass false and never
    // reach the sibling loop. Switching the active part off therefore leaves no part active.
    if (!value || !GetOwner())
        return;
    for (TLShape* sibling : GetOwner()->GetChildren())
        if (auto* part = qobject_cast<TLValvePart*>(sibling); part && part != this)
            part->SetActive(false);
}

bool TLValvePart::HasConnectionBetween(const TLBaseConnector* a, const TLBaseConnector* b) const {
    if (!m_active)
        return false;
    for (const TLOwned<TLInternalConnection>& path : m_connections) {
        // An unbound end compares as null and so never equals a real connector.
        const TLBaseConnector* from = path->GetFrom() ? path->GetFrom()->GetConnector() : nullptr;
        const TLBaseConnector* to = path->GetTo() ? path->GetTo()->GetConnector() : nullptr;
        if ((from == a && to == b) || (from == b && to == a))
            return true;
    }
    return false;
}

void TLValvePart::PassFlow() {
    if (!m_active)
        return;
    for (const TLOwned<TLInternalConnection>& path : m_connections) {
        TLConnector* from = boundConnector(path->GetFrom());
        TLConnector* to = boundConnector(path->GetTo());
        if (!from || !to)
            continue;
        // An exhaust is tested before pressures are compared, so the port on the other side is set
        // to the atmosphere level at once, whichever end of the path the exhaust is on.
        if (isSink(from))
            to->SetLevel(AtmosphereLevel);
        else if (isSink(to))
            from->SetLevel(AtmosphereLevel);
        else if (from->GetPressure() > to->GetPressure())
            LevelExchange::Exchange(*from, *to);
    }
}

void TLValvePart::AddInternalConnections(const QString& text) {
    // Paths are added to those already present. For "1-2,3-4," the empty piece after the last
    // comma is dropped and two paths result; a piece such as "5" or "1-2-3" does not split into
    // two ends and is skipped. An end that is not a number becomes index 0.
    for (const QString& pair : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = pair.split(QLatin1Char('-'));
        if (ends.size() != 2)
            continue;
        auto* path = TLBase::Create<TLInternalConnection>(this);
        path->SetFromIndex(ends.at(0).trimmed().toInt());
        path->SetToIndex(ends.at(1).trimmed().toInt());
        m_connections.emplace_back(path);
    }
}

void TLValvePart::BindConnectors(const QList<TLValveConnector*>& connectors) {
    // Every path is offered every port and takes the ones that match its numbers. A path with an
    // end left unbound stays in the list, and PassFlow passes over it.
    for (const TLOwned<TLInternalConnection>& path : m_connections)
        for (TLValveConnector* connector : connectors)
            path->BindConnector(connector);
}

void TLValvePart::AppendInternalConnection(TLInternalConnection* connection) {
    m_connections.emplace_back(connection);
}

// The paths are held in m_connections, so they are visited here in addition to the inherited
// children.
void TLValvePart::ForEachChild(const TLChildProc& proc) {
    TLMoveAbleZelElement::ForEachChild(proc);
    for (const TLOwned<TLInternalConnection>& connection : m_connections)
        proc(connection.get());
}

void TLValvePart::BeginSimulation() {
    TLMoveAbleZelElement::BeginSimulation();
    m_activeAtBegin = m_active;
}

void TLValvePart::EndSimulation() {
    TLMoveAbleZelElement::EndSimulation();
    // Written straight to the field, because each part restores its own state and must not switch
    // its siblings.
    m_active = m_activeAtBegin;
}

void TLValvePart::BeginLoad() {
    TLMoveAbleZelElement::BeginLoad();
    m_connections.clear();
}

// ---------------------------------------------------------------------------------------------------------
// TLValve

TLValve::TLValve(TLShape* owner, ILDraft* draft, const QString& name)
    : TlSimulateableFluidElement(owner, draft, name) {
    SetElementType(Cad::etPneumatic);
}

void TLValve::ToggleOrientation() {
    SetOrientation(m_orientation == Cad::orHorizontal ? Cad::orVertical : Cad::orHorizontal);
}

TLValvePart* TLValve::findPartNumbered(int number) const {
    TLShapeList parts;
    const_cast<TLValve*>(this)->CollectShapesOfClass(parts, &TLValvePart::staticMetaObject, true);
    // When several positions carry the same number, the first one collected wins.
    for (TLShape* shape : parts)
        if (static_cast<TLValvePart*>(shape)->GetPartNumberValue() == number)
            return static_cast<TLValvePart*>(shape);
    return nullptr;
}

int TLValve::GetValvePartCount() const {
    const TLShapeList& children = GetChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](const TLShape* child) {
        return qobject_cast<const TLValvePart*>(child) != nullptr;
    }));
}

void TLValve::SetShowValvePart(int value) {
    if (value == m_showValvePart)
        return;
    const TLValvePart* shown = findPartNumbered(m_showValvePart);
    const TLValvePart* chosen = findPartNumbered(value);
    m_showValvePart = value;
    // The chosen position lands exactly where the shown one stood: with shown at left 100 and
    // chosen at left 140, everything movable shifts by -40. If either number has no position, the
    // new value is still stored but nothing moves.
    if (shown && chosen)
        MoveMovableParts(shown->GetLeft() - chosen->GetLeft(), shown->GetTop() - chosen->GetTop());
}

TPoint TLValve::pitchOffset(Cad::TMoveDirection direction) const {
    switch (direction) {
    case Cad::mdLeft:
        return {-m_pitch, 0};
    case Cad::mdTop:
        return {0, -m_pitch};
    case Cad::mdRight:
        return {m_pitch, 0};
    case Cad::mdBottom:
        return {0, m_pitch};
    }
    return {0, 0};
}

bool TLValve::ShiftPosition(Cad::TMoveDirection direction) {
    if (!CanShift(direction))
        return false;
    // The drawing moves one pitch and the active flag moves with it, so the active position stays
    // the one at port 1. With positions at 0, 40 and 80, pitch 40 and port 1 at 60, the middle one
    // is active; a shift left puts the third at 40, over the port, and activates it.
    const TPoint offset = pitchOffset(direction);
    MoveMovableParts(offset.x, offset.y);
    const int active = m_parts.indexOf(GetActivePart());
    const bool towardNext = direction == Cad::mdLeft || direction == Cad::mdTop;
    m_parts.at(towardNext ? active + 1 : active - 1)->SetActive(true);
    return true;
}

bool TLValve::CanShift(Cad::TMoveDirection direction) const {
    // Without an active part there is no end to stop at, and the drawing would wander without bound.
    if (!GetActivePart())
        return false;
    // Moving left or up brings the following position to the ports, as m_parts is sorted by left
    // or top. An active part also proves that the list is not empty, so first() and last() are
    // valid here.
    const bool towardNext = direction == Cad::mdLeft || direction == Cad::mdTop;
    return !(towardNext ? m_parts.last() : m_parts.first())->IsActive();
}

void TLValve::MoveMovableParts(int dx, int dy) {
    for (TLShape* child : GetChildren())
        if (auto* movable = qobject_cast<TLMoveAbleZelElement*>(child))
            movable->MoveBy(dx, dy);
}

TLLinkPoint* TLValve::FindReferenceLinkPoint() const {
    TLShapeList ports;
    const_cast<TLValve*>(this)->CollectShapesOfClass(ports, &TLValveConnector::staticMetaObject, true);
    for (TLShape* shape : ports) {
        auto* port = static_cast<TLValveConnector*>(shape);
        if (port->GetReferenceConnection() == 1)
            return port->GetLinkPoint();
    }
    return nullptr;
}

// Searches m_parts, which ResetSimulation fills, so the result is null before the first run.
TLValvePart* TLValve::GetActivePart() const {
    for (TLValvePart* part : m_parts)
        if (part->IsActive())
            return part;
    return nullptr;
}

// Inactive parts answer false, so only the paths of the current position count.
bool TLValve::HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const {
    return std::any_of(m_parts.begin(), m_parts.end(), [&](const TLValvePart* part) {
        return part->HasConnectionBetween(connectorA, connectorB);
    });
}

void TLValve::activatePartAtReference() {
    const TLLinkPoint* reference = FindReferenceLinkPoint();
    if (!reference)
        return;
    TLValvePart* covering = nullptr;
    for (TLValvePart* part : m_parts) {
        // Both edges count as covered. A port exactly on the border of two neighbours, such as 40
        // between 0..40 and 40..80, goes to the later one in sorted order, since the loop keeps
        // the last match.
        const bool covers =
            m_orientation == Cad::orHorizontal
                ? part->GetLeft() <= reference->GetX() && reference->GetX() <= part->GetRight()
                : part->GetTop() <= reference->GetY() && reference->GetY() <= part->GetBottom();
        if (covers)
            covering = part;
    }
    if (covering)
        covering->SetActive(true);
}

void TLValve::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    // Saved before the next call overwrites it; EndSimulation puts this value back.
    m_savedShowValvePart = m_showValvePart;
    // Moves the drawing to position number 0 before anything is measured, so the active position
    // found below is the one at port 1 in that state.
    SetShowValvePart(0);
    m_parts.clear();
    m_controls.clear();
    QList<TLValveConnector*> ports;
    for (TLConnector* connector : GetConnectors())
        if (auto* port = qobject_cast<TLValveConnector*>(connector))
            ports.append(port);
    for (TLShape* child : GetChildren()) {
        if (auto* part = qobject_cast<TLValvePart*>(child))
            m_parts.append(part);
        else if (auto* control = qobject_cast<TLControlElement*>(child))
            m_controls.append(control);
    }
    const bool horizontal = m_orientation == Cad::orHorizontal;
    // One part's size serves as the step for all, so shifts line up only when the positions are
    // equally large along the valve's axis.
    m_pitch =
        m_parts.isEmpty() ? 0 : (horizontal ? m_parts.first()->GetWidth() : m_parts.first()->GetHeight());
    // Index order must match the order in the drawing, because ShiftPosition and reportActivePart
    // work with neighbours and indexes in m_parts.
    std::stable_sort(m_parts.begin(), m_parts.end(),
                     [horizontal](const TLValvePart* a, const TLValvePart* b) {
                         return horizontal ? a->GetLeft() < b->GetLeft() : a->GetTop() < b->GetTop();
                     });
    // Flags from an earlier run are cleared first. If no position covers port 1, none is active,
    // and the valve neither shifts nor passes flow.
    for (TLValvePart* part : m_parts)
        part->SetActive(false);
    activatePartAtReference();
    for (TLValvePart* part : m_parts)
        part->BindConnectors(ports);
    // Must precede Simulate, since a pilot cancels just the forces summed before its turn.
    SortControlElements(m_controls);
    // A valve has no readiness rule of its own; one without a switching position has nothing to step.
    SetReady(!m_parts.isEmpty());
}

void TLValve::addMemoryForces(double sums[4], const double memory[4], const bool remembers[4]) {
    // An impulse valve keeps the position of the first signal while the opposite signal is present too:
    // only when one side has released does the other shift it.
    for (const auto& [a, b] : {std::pair{Cad::mdLeft, Cad::mdRight}, std::pair{Cad::mdTop, Cad::mdBottom}}) {
        // With 6 on the left and 4 on the right, both from such actuators, neither is added, so
        // the larger one does not win. Once the right one releases, the 6 counts and the valve
        // shifts left. Other forces on these sides still decide as usual.
        if (remembers[a] && remembers[b])
            continue;
        sums[a] += memory[a];
        sums[b] += memory[b];
    }
}

bool TLValve::decideDirection(const double sums[4], Cad::TMoveDirection& direction) const {
    // The horizontal pair is decided first; up and down matter only when left and right are
    // exactly equal. The larger sum wins, so left 6 against right 4 gives left.
    if (sums[Cad::mdRight] != sums[Cad::mdLeft]) {
        direction = sums[Cad::mdRight] < sums[Cad::mdLeft] ? Cad::mdLeft : Cad::mdRight;
        return true;
    }
    if (sums[Cad::mdBottom] != sums[Cad::mdTop]) {
        direction = sums[Cad::mdBottom] < sums[Cad::mdTop] ? Cad::mdTop : Cad::mdBottom;
        return true;
    }
    return false;
}

void TLValve::Simulate() {
    if (!IsReady())
        return;
    double sums[4] = {0, 0, 0, 0};
    // The forces of engaged plain pressure-operated actuators, kept apart: opposite ones cancel.
    double memory[4] = {0, 0, 0, 0};
    bool remembers[4] = {false, false, false, false};
    for (TLControlElement* control : m_controls) {
        // One actuated control ends the whole step: the sums gathered so far are dropped, and
        // there is neither a shift nor a report.
        if (control->IsActuated())
            return;
        const Cad::TMoveDirection side = control->GetMoveDirection();
        // The control is given the full force on its side, including the part held in memory,
        // because a pilot answers with the negative of what it is given. After a manual force of
        // 100, a pilot below its switching pressure adds -100 and leaves 0; a spring ranked later
        // still adds its own force.
        const double force = ForceOnSide(*control, sums[side] + memory[side]);
        if (HoldsAsMemory(*control)) {
            memory[side] += force;
            remembers[side] = true;
        } else {
            sums[side] += force;
        }
    }
    addMemoryForces(sums, memory, remembers);
    Cad::TMoveDirection direction = Cad::mdLeft;
    // Balanced sums leave the valve where it is. At an end position ShiftPosition refuses, and its
    // result is not needed: the state is reported either way.
    if (decideDirection(sums, direction))
        ShiftPosition(direction);
    reportActivePart();
}

void TLValve::reportActivePart() {
    const int active = m_parts.indexOf(GetActivePart());
    // While no part is active the position is unknown, and nothing is reported.
    if (active < 0 || (m_parts.size() != 2 && m_parts.size() != 3))
        return;
    // The first position reports 1 and each following one 1 less: three positions give 1, 0 and
    // -1, two give 1 and 0. GetMinValue and GetMaxValue must keep matching this range.
    ReportState(1 - active);
}

void TLValve::ReportState(double value) {
    if (m_onStateChange)
        m_onStateChange(this, value);
}

void TLValve::SimulateAt(int time) {
    TlSimulateableFluidElement::SimulateAt(time);
    if (!IsReady())
        return;
    // Every part is called, but inactive ones return at once, so medium moves only through the
    // current position.
    for (TLValvePart* part : m_parts)
        part->PassFlow();
}

void TLValve::EndSimulation() {
    TlSimulateableFluidElement::EndSimulation();
    // The children stand where they stood at the start already; the setter would move them once more.
    m_showValvePart = m_savedShowValvePart;
}

void TLValve::SimulationMouseUp() {
    TlSimulateableFluidElement::SimulationMouseUp();
    for (TLShape* child : GetChildren())
        if (auto* manual = qobject_cast<TLManualControlElement*>(child))
            manual->SimulationMouseUp();
}

// A locked valve keeps its nodes in a turn, so its switching positions still lie as before.
void TLValve::RotateNodesLeft(int cx, int cy) {
    TlSimulateableFluidElement::RotateNodesLeft(cx, cy);
    // ResetSimulation sorts, measures and looks for port 1 along the axis named by the
    // orientation, so it has to follow the turn of the nodes.
    if (NodesMovable())
        ToggleOrientation();
}

void TLValve::RotateNodesRight(int cx, int cy) {
    TlSimulateableFluidElement::RotateNodesRight(cx, cy);
    if (NodesMovable())
        ToggleOrientation();
}

void TLValve::SetPartNumber(const QString& value) {
    TlSimulateableFluidElement::SetPartNumber(value);
    TLShapeList rollers;
    CollectShapesOfClass(rollers, &TLRollerControlElement::staticMetaObject, true);
    if (rollers.isEmpty())
        return;
    auto* roller = static_cast<TLRollerControlElement*>(rollers.first());
    if (TLControlElementMarker* marker = roller->GetMarker()) {
        // The marker was fetched before detaching, as GetMarker finds it only through the link
        // that is removed here.
        roller->Detach(marker);
        roller->AttachTo(marker);
    }
}

int TLValve::GetStateCount() const {
    int count = 0;
    for (TLShape* child : GetChildren())
        count += qobject_cast<TLValvePart*>(child) ? 1 : 0;
    return count;
}

int TLValve::GetMinValue() const {
    // Three positions have a middle one that reports 0, so the last reports -1; any other count
    // gives 0 as the lower bound.
    return GetStateCount() == 3 ? -1 : 0;
}

// ---------------------------------------------------------------------------------------------------------
// TLHyValve

TLHyValve::TLHyValve(TLShape* owner, ILDraft* draft, const QString& name) : TLValve(owner, draft, name) {
    // Runs after the base constructor and replaces the pneumatic type set there.
    SetElementType(Cad::etHydraulic);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareValvesProperties() {
    // The last value in each row equals the member's initial value in the class, here and for
    // TLValve below; keep the two in step when changing either.
    TLDeclaredProperties::Declare<TLValvePart>({
        {"PortCount", &TLValvePart::GetPortCount, &TLValvePart::SetPortCount, 0},
        {"FluidElementType", &TLValvePart::GetFluidElementType, &TLValvePart::SetFluidElementType,
         Elements::ceFluid},
        {"PartNumber", &TLValvePart::GetPartNumberValue, &TLValvePart::SetPartNumberValue, 0},
    });

    TLDeclaredProperties::Declare<TLValve>({
        {"Orientation", &TLValve::GetOrientation, &TLValve::SetOrientation, Cad::orHorizontal},
        {"Proportional", &TLValve::GetProportional, &TLValve::SetProportional, false},
        {"ShowValvePart", &TLValve::GetShowValvePart, &TLValve::SetShowValvePart, 0},
    });
}
