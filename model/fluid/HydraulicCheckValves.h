#pragma once

// The hydraulic check valves of their own: the flow control valve, a check valve whose closed direction
// passes a limited flow per step, and the pilot-operated check valve, which its pilot pressure opens for
// both directions; the double pilot-operated check valve is a container of two of them.

#include "model/fluid/CheckValves.h"

class TLHyFlowControlValve : public TLThrottledSpecialValve {
    Q_OBJECT
public:
    using TLThrottledSpecialValve::TLThrottledSpecialValve;

    // Inherited; Ready also needs the ball and directed first two ports; A is the one that lifts the ball.
    void ResetSimulation() override { ResetThrottledValve(false); }

protected:
    // Moves the difference from A to B, limited to ThrottleOpening x 2 / 100 a step.
    void PassThrottledFlow() override;
};

class TLHyPilotOperatedNoReturnValve : public TLHyNoReturnValve {
    Q_OBJECT
    Q_PROPERTY(double SwitchingPressure READ GetSwitchingPressure WRITE SetSwitchingPressure)
public:
    using TLHyNoReturnValve::TLHyNoReturnValve;

    // Display bar absolute at the pilot X above which the valve opens for both directions.
    double GetSwitchingPressure() const { return m_switchingPressure; }
    // Kept within 5 .. 100.
    void SetSwitchingPressure(double value);

    // Ready, the ball open, and the ports A and B.
    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;
    // Inherited; Ready also needs the pilot X, the first port that is not directed.
    void ResetSimulation() override;
    // As the check valve, except that a pilot above the switching pressure holds the ball open and lets
    // oil pass either way without the spring's offset.
    void Simulate() override;

private:
    double m_switchingPressure = 15.0;
    TLConnector* m_x = nullptr;
};

// A container of pilot-operated check valves, which step themselves; it never steps and passes no run
// state to its parts (they get their own calls, and a second one would take their running state for
// their drawn one).
class TLHyDoublePilotOperatedNoReturnValve : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    void BeginSimulation() override {}
    void EndSimulation() override {}
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareHydraulicCheckValvesProperties();
