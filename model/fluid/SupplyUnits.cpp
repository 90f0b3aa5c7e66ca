/*
 * Makes a supply symbol behave as one element by passing its settings to the parts drawn inside
 * it. The parts are looked up by class in the subtree on each call, so no pointer to them is kept
 * here, and a missing part turns a getter into 0 or false. For the hydraulic unit, ResetSimulation
 * also checks that the parts are complete and tells the tank which ports its return line shares.
 */
#include "model/fluid/SupplyUnits.h"

#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/Joints.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/ShapeSearch.h"

// ---------------------------------------------------------------------------------------------------------
// TLServiceUnit

TLPressureControlValve* TLServiceUnit::controlValve() const {
    // With several valves in the symbol, the first in depth-first order is the one read and set,
    // so child order matters.
    return FirstBelow<TLPressureControlValve>(this);
}

double TLServiceUnit::GetResponsePressure() const {
    const TLPressureControlValve* valve = controlValve();
    return valve ? valve->GetResponsePressure() : 0;
}

void TLServiceUnit::SetResponsePressure(double value) {
    if (TLPressureControlValve* valve = controlValve())
        valve->SetResponsePressure(value);
}

// ---------------------------------------------------------------------------------------------------------
// TLHydraulicUnit

TLHySource* TLHydraulicUnit::source() const {
    return FirstBelow<TLHySource>(this);
}

bool TLHydraulicUnit::GetActive() const {
    const TLHySource* found = source();
    return found && found->GetActive();
}

void TLHydraulicUnit::SetActive(bool value) {
    if (TLHySource* found = source())
        found->SetActive(value);
}

double TLHydraulicUnit::GetPressure() const {
    const TLHySource* found = source();
    return found ? found->GetPressure() : 0;
}

// The comparison is exact, so any difference counts as a new setting: 60 sets the relief valve to
// 61. Without a source there is nothing to compare, and the relief valve still follows value.
void TLHydraulicUnit::SetPressure(double value) {
    TLHySource* found = source();
    // The pressure it already has changes nothing: a dialog's Ok writes it back, and a relief valve set on
    // its own must keep its setting.
    if (found && found->GetPressure() == value)
        return;
    if (found)
        found->SetPressure(value);
    // The relief valve opens just above the pump's pressure.
    if (auto* relief = FirstBelow<TLHyPressureReliefValve>(this))
        relief->SetResponsePressure(value + 1);
}

double TLHydraulicUnit::GetVolumeFlowRate() const {
    const TLHySource* found = source();
    return found ? found->GetVolumeFlowRate() : 0;
}

void TLHydraulicUnit::SetVolumeFlowRate(double value) {
    if (TLHySource* found = source())
        found->SetVolumeFlowRate(value);
}

void TLHydraulicUnit::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    SetReady(FirstBelow<TLHySink>(this) && source() && FirstBelow<TLHyPressureReliefValve>(this) &&
             FirstBelow<TLHyPressureGauge>(this));
    // Done even when the unit is not ready, and with an empty list if no joint holds the T port,
    // so ports from an earlier reset are replaced.
    if (auto* tank = FirstBelow<TLHySink>(this))
        tank->SetReturnPorts(returnJointPorts());
}

QList<TLConnector*> TLHydraulicUnit::returnJointPorts() const {
    // The T port sits on the joint into which the relief valve returns as well.
    QList<TLConnector*> ports;
    for (TLConnector* port : GetConnectors()) {
        const auto* joint = qobject_cast<const TLJoint*>(port->GetOwner());
        // Skips ports that are not T, and a T port whose owner is not a joint.
        if (port->GetConnectIdent() != Elements::ciT || !joint)
            continue;
        // Collects the joint's ports from the unit's own connector list; the T port itself is
        // among them.
        for (TLConnector* jointPort : GetConnectors()) {
            if (jointPort->GetOwner() == joint)
                ports.append(jointPort);
        }
        // The first T port on a joint settles the result; later ones are not added.
        break;
    }
    return ports;
}

// ---------------------------------------------------------------------------------------------------------
// TLHyAccumulatorControlBlock
