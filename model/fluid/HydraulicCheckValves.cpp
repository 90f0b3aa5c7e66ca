/*
 * Steps the two hydraulic valves built on the check valve. The flow control valve supplies only
 * its limited exchange between A and B. The pilot-operated valve adds a third port X to the
 * inherited ball mechanics: a reset finds X, and each step compares its display pressure with the
 * switching pressure and hands the answer to the inherited ball and flow calls. The levels of the
 * connectors are the state shared with the rest of the circuit.
 */
#include "model/fluid/HydraulicCheckValves.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicPressureScale.h"

#include <algorithm>

namespace {

// The pilot's switching pressure stays within these display pressures.
constexpr double MinSwitchingPressure = 5;
constexpr double MaxSwitchingPressure = 100;

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLHyFlowControlValve

void TLHyFlowControlValve::PassThrottledFlow() {
    // An opening of 50 gives a limit of 1 level unit, so A at 30 and B at 20 become 29 and 21. A
    // negative difference moves oil from B to A under the same limit. The opening must not be
    // negative, because std::clamp needs its lower bound at or below the upper one.
    const double limit = GetThrottleOpening() * 2 / 100;
    const double d = std::clamp(m_a->GetLevel() - m_b->GetLevel(), -limit, limit);
    m_a->SetLevel(m_a->GetLevel() - d);
    m_b->SetLevel(m_b->GetLevel() + d);
}

// ---------------------------------------------------------------------------------------------------------
// TLHyPilotOperatedNoReturnValve

void TLHyPilotOperatedNoReturnValve::SetSwitchingPressure(double value) {
    if (value <= MinSwitchingPressure)
        value = MinSwitchingPressure;
    else if (value >= MaxSwitchingPressure)
        value = MaxSwitchingPressure;
    m_switchingPressure = value;
}

bool TLHyPilotOperatedNoReturnValve::HasFlowPath(const TLConnector* connectorA,
                                                 const TLConnector* connectorB) const {
    // X is a connector too, so the inherited answer alone is not enough: the pair has to be A and
    // B, in either order.
    const bool mainPorts =
        (connectorA == m_a && connectorB == m_b) || (connectorA == m_b && connectorB == m_a);
    return TLHyNoReturnValve::HasFlowPath(connectorA, connectorB) && mainPorts;
}

void TLHyPilotOperatedNoReturnValve::ResetSimulation() {
    TLHyNoReturnValve::ResetSimulation();
    // X is sought after the inherited reset, whose readiness is then narrowed and not replaced.
    // Simulate reads m_x without a test and relies on this.
    m_x = FirstUndirectedConnector();
    SetReady(IsReady() && m_x);
}

void TLHyPilotOperatedNoReturnValve::Simulate() {
    if (!IsReady())
        return;
    const TCheckForces forces = ComputeCheckForces();
    // The comparison is strict and in display bar: with a setting of 15, an internal 2 bar at X
    // (shown as 11) leaves the valve locked, while 3 bar (shown as 21) unlocks it. Ball and flow
    // must get the same answer within a step.
    const bool unlocked = m_switchingPressure < HydraulicPressureToDisplay(m_x->GetPressure());
    const TPoint offset = MoveCheckBall(forces, unlocked);
    PassCheckFlow(forces, unlocked);
    FollowBall(offset);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareHydraulicCheckValvesProperties() {
    TLDeclaredProperties::Declare<TLHyPilotOperatedNoReturnValve>({
        {"SwitchingPressure", &TLHyPilotOperatedNoReturnValve::GetSwitchingPressure,
         &TLHyPilotOperatedNoReturnValve::SetSwitchingPressure, 15.0},
    });
}
