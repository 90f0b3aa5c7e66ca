/*
 * Moves medium through the passive elements by changing the levels at their ports in place. A
 * joint relaxes its ports toward their mean, while a throttle moves a share of the difference
 * between its first two ports. ResetSimulation has to run before the steps, because it sets
 * readiness from the number of ports and Simulate does nothing while the element is not ready.
 */
#include "model/fluid/Joints.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/fluid/Connector.h"
#include "model/fluid/LevelExchange.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// TLJoint

bool TLJoint::HasFlowPath(const TLConnector*, const TLConnector*) const {
    return true;
}

void TLJoint::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    SetReady(GetConnectors().size() > 1);
}

void TLJoint::Simulate() {
    if (IsReady())
        LevelExchange::RelaxTowardMean(GetConnectors());
}

// ---------------------------------------------------------------------------------------------------------
// TLTJoint

// ---------------------------------------------------------------------------------------------------------
// TLThrottleValve

void TLThrottleValve::SetThrottleOpening(double value) {
    m_throttleOpening = std::clamp(value, 0.0, 100.0);
}

bool TLThrottleValve::HasFlowPath(const TLConnector*, const TLConnector*) const {
    return IsReady() && m_throttleOpening > 0;
}

void TLThrottleValve::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    // Simulate indexes ports 0 and 1, so readiness must not be granted with fewer than two.
    SetReady(GetConnectors().size() == 2);
}

void TLThrottleValve::Simulate() {
    if (!IsReady() || m_throttleOpening <= 0)
        return;
    ThrottledExchange(*GetConnectors().at(0), *GetConnectors().at(1), ThrottleDivisor(m_throttleOpening));
}

// Divides by opening, so 0 has to be ruled out first, as Simulate does. At 50 the divisor is 46,
// and a difference of 23 level units moves 0.5 in one step.
double TLThrottleValve::ThrottleDivisor(double opening) {
    // Fully open is a free exchange, not the 23 that the throttle formula gives at 100 %.
    return opening == 100 ? LevelExchange::Divisor : 2300 / opening;
}

void TLThrottleValve::ThrottledExchange(TLConnector& a, TLConnector& b, double divisor) {
    // Taken once before either level changes, so b gains what a loses. A negative d moves medium
    // from b to a.
    const double d = (a.GetLevel() - b.GetLevel()) / divisor;
    a.SetLevel(a.GetLevel() - d);
    b.SetLevel(b.GetLevel() + d);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareJointsProperties() {
    TLDeclaredProperties::Declare<TLTJoint>({
        {"LinkDirection", &TLTJoint::GetLinkDirection, &TLTJoint::SetLinkDirection, Cad::ldLeft},
    });

    TLDeclaredProperties::Declare<TLThrottleValve>({
        {"ThrottleOpening", &TLThrottleValve::GetThrottleOpening, &TLThrottleValve::SetThrottleOpening, 50.0},
    });
}
