/*
 * Computes the force with which each actuator pushes on its side of a valve, and the rank by which
 * the actuators are sorted. Pressure-operated kinds read their port and compare it with a
 * switching pressure, while a roller takes its state from the marker on a cylinder's stroke.
 * ResetSimulation has to run before the first force is asked for, as it binds the ports to their
 * pipes and clears the latch. GetForce can change the latch, so it is a step of the simulation and
 * not a plain read.
 */
#include "model/fluid/ValveControls.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/elements/ModelServices.h"
#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicPressureScale.h"
#include "model/fluid/StrokeMarkers.h"

#include <algorithm>

namespace {

// The share of the switching pressure down to which an engaged actuator stays engaged.
constexpr double ReleaseShare = 0.8;

// The ranks this module and the element module know, most derived kinds first where they nest.
std::optional<TControlRank> knownRank(const TLControlElement& control) {
    if (qobject_cast<const TLManualControlElement*>(&control))
        return TControlRank::Manual;
    if (qobject_cast<const TLPilotControlElement*>(&control))
        return TControlRank::Pilot;
    if (qobject_cast<const TLSpringControlElement*>(&control))
        return TControlRank::Spring;
    if (qobject_cast<const TLAutomaticControlElement*>(&control))
        return TControlRank::Automatic;
    if (qobject_cast<const TLRollerControlElement*>(&control))
        return TControlRank::Roller;
    // No rank, as opposed to TControlRank::Other, leaves the fallback to ControlRankOf.
    return std::nullopt;
}

// An actuator is no simulatable element, whose reset would reach its ports: its ports bind their pipes here.
void resetPorts(TLShape& actuator) {
    TLShapeList ports;
    actuator.CollectShapesOfClass(ports, &TLConnector::staticMetaObject, true);
    for (TLShape* port : ports)
        static_cast<TLConnector*>(port)->ResetSimulation();
}

} // namespace

TControlRank ControlRankOf(const TLControlElement& control) {
    // The hook is asked first and can therefore override the ranks known here; an empty answer
    // falls through to them.
    if (const TControlRankHook& hook = ModelServices().ControlRank)
        if (const std::optional<TControlRank> rank = hook(control))
            return *rank;
    return knownRank(control).value_or(TControlRank::Other);
}

void SortControlElements(QList<TLControlElement*>& controls) {
    // Stable, so actuators of equal rank keep the order they had in the list.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const TLControlElement* a, const TLControlElement* b) {
                         return ControlRankOf(*a) < ControlRankOf(*b);
                     });
}

double ForceOnSide(TLControlElement& control, double sideSum) {
    // A pilot's force depends on what the rest of its side exerts, so it needs the sum; other
    // kinds are asked without it.
    if (auto* pilot = qobject_cast<TLPilotControlElement*>(&control))
        return pilot->GetForceAgainst(sideSum);
    return control.GetForce();
}

bool HoldsAsMemory(const TLControlElement& control) {
    // The latch dates from the latest Engages call, so the answer reflects the pressure at the
    // last GetForce, not necessarily the present one.
    const auto* pilot = qobject_cast<const TLAutomaticControlElement*>(&control);
    return pilot && pilot->GetLatched() && pilot->GetDifferentialType() == Elements::dtNone;
}

// ---------------------------------------------------------------------------------------------------------
// TLAutomaticControlElement

TLConnector* TLAutomaticControlElement::OwnPort() const {
    // Looks at direct children and takes the first port; a port nested deeper is not found.
    for (TLShape* child : GetChildren())
        if (auto* port = qobject_cast<TLConnector*>(child))
            return port;
    return nullptr;
}

void TLAutomaticControlElement::SetConnectionText(const QString& text) {
    if (TLConnector* port = OwnPort())
        port->SetConnectionText(text);
}

bool TLAutomaticControlElement::Engages(double reading) {
    // Hysteresis that keeps an actuator from chattering around its threshold. With a switching
    // pressure of 2.0 it engages at 2.0, stays engaged down to 1.6 and lets go below that; at 1.8
    // the result depends on whether it was engaged before.
    m_latched =
        reading >= m_switchingPressure || (m_latched && reading >= ReleaseShare * m_switchingPressure);
    return m_latched;
}

double TLAutomaticControlElement::GetForce() {
    const TLConnector* port = OwnPort();
    // Returns before Engages, so without a port the latch stays as it is.
    if (!port)
        return 0;
    const double gauge = port->GetPressure() - 1;
    if (!Engages(gauge))
        return 0;
    // The big side of a differential pair pushes with twice the pressure and so wins against an
    // equal pressure opposite: at 3 bar gauge, 6 against 3.
    return m_differentialType == Elements::dtBig ? 2 * gauge : gauge;
}

void TLAutomaticControlElement::ResetSimulation() {
    TLControlElement::ResetSimulation();
    resetPorts(*this);
    // Starts the run disengaged; a latch left over from the last run would let a pressure between
    // 80 and 100 percent of the threshold engage it.
    m_latched = false;
}

// ---------------------------------------------------------------------------------------------------------
// TLPilotControlElement

double TLPilotControlElement::GetForceAgainst(double sideSum) const {
    // Below the switching pressure the result cancels the side: for a side sum of 4 it returns -4,
    // which adds up to 0. At or above it, or without a port, 0 leaves the sum unchanged.
    if (m_port && m_port->GetPressure() < m_switchingPressure)
        return -sideSum;
    return 0;
}

void TLPilotControlElement::ResetSimulation() {
    TLControlElement::ResetSimulation();
    resetPorts(*this);
    TLShapeList ports;
    // Looked up once per reset and kept for the run, so GetForceAgainst need not search the
    // subtree at each call.
    CollectShapesOfClass(ports, &TLPneumaticConnector::staticMetaObject, true);
    m_port = ports.isEmpty() ? nullptr : static_cast<TLConnector*>(ports.first());
}

// ---------------------------------------------------------------------------------------------------------
// TLRollerControlElement

void TLRollerControlElement::Operate(TLBase*, bool value) {
    // The sender is not looked at, so with several callers the last one decides. The marker calls
    // at each tracked update with true or false, which also releases the roller.
    m_operated = value;
    setWallVisible(value);
}

TLControlElementMarker* TLRollerControlElement::GetMarker() const {
    for (TLZelElement* partner : GetPartners())
        if (auto* marker = qobject_cast<TLControlElementMarker*>(partner))
            return marker;
    return nullptr;
}

void TLRollerControlElement::AttachTo(TLBaseShape* partner) {
    // Counterpart of the check in TLControlElementMarker::AttachTo: each side accepts just the
    // other kind.
    if (qobject_cast<TLControlElementMarker*>(partner))
        TLControlElement::AttachTo(partner);
}

void TLRollerControlElement::WriteCustomProperties(TLCadWriter& writer) {
    TLControlElement::WriteCustomProperties(writer);
    if (TLControlElementMarker* marker = GetMarker()) {
        // The link is stored as a reference to the marker, and without a marker nothing is
        // written.
        writer.WritePropName(QStringLiteral("#ControlElementMarker"));
        writer.WriteReference(marker);
    }
}

void TLRollerControlElement::BeforeDestruction() {
    // The marker goes with its roller. The IsDestroying check stops a second Free when the marker
    // is already being torn down, and the lookup comes before the inherited teardown because it
    // needs the partner link.
    if (TLControlElementMarker* marker = GetMarker(); marker && !marker->IsDestroying())
        marker->Free();
    TLControlElement::BeforeDestruction();
}

double TLRollerControlElement::GetForce() {
    return m_operated ? OperatedForce : 0;
}

void TLRollerControlElement::setWallVisible(bool value) {
    TLShapeList walls;
    CollectShapesOfClass(walls, &TLWall::staticMetaObject, true);
    if (!walls.isEmpty())
        walls.first()->SetVisible(value);
}

void TLRollerControlElement::BeginSimulation() {
    TLControlElement::BeginSimulation();
    // Remembers the wall as drawn, since Operate switches its visibility during the run and
    // EndSimulation has to restore it. A second call in mid-run would record the running state
    // instead.
    m_wallVisibleAtBegin = false;
    for (TLShape* child : GetChildren())
        if (qobject_cast<TLWall*>(child)) {
            m_wallVisibleAtBegin = child->GetVisible();
            break;
        }
}

void TLRollerControlElement::EndSimulation() {
    TLControlElement::EndSimulation();
    m_operated = false;
    setWallVisible(m_wallVisibleAtBegin);
}

// ---------------------------------------------------------------------------------------------------------
// TLHyAutomaticControlElement

TLHyAutomaticControlElement::TLHyAutomaticControlElement(TLShape* owner, ILDraft* draft, const QString& name)
    : TLAutomaticControlElement(owner, draft, name) {
    // Replaces the inherited switching pressure; the value is on the display scale, the one
    // GetForce uses for its comparison.
    SetSwitchingPressure(15.0);
}

double TLHyAutomaticControlElement::GetForce() {
    const TLConnector* port = OwnPort();
    if (!port)
        return 0;
    const double gauge = port->GetPressure() - 1;
    // The threshold is tested on the display scale, but the force returned is the unconverted
    // gauge pressure, and the differential type plays no part. Engages still updates the latch, so
    // the 80 percent release applies here too.
    return Engages(HydraulicPressureToDisplay(gauge)) ? gauge : 0;
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareValveControlsProperties() {
    TLDeclaredProperties::Declare<TLAutomaticControlElement>({
        {"SwitchingPressure", &TLAutomaticControlElement::GetSwitchingPressure,
         &TLAutomaticControlElement::SetSwitchingPressure, 2.0},
        {"DifferentialType", &TLAutomaticControlElement::GetDifferentialType,
         &TLAutomaticControlElement::SetDifferentialType, Elements::dtNone},
    });

    TLDeclaredProperties::Declare<TLPilotControlElement>({
        {"SwitchingPressure", &TLPilotControlElement::GetSwitchingPressure,
         &TLPilotControlElement::SetSwitchingPressure, 2.0},
    });
}
