#pragma once

// The supply units drawn as one symbol around parts that step themselves: the pneumatic service unit
// (filter, pressure control valve, gauge), the hydraulic power unit (pump, tank, relief valve, gauge) and the
// accumulator control block (shut-off valves and a relief valve). A unit forwards its settings to its parts
// and has no step of its own. Nor does it pass the run's begin and end down: its parts get their own
// calls, and a second one would take their running state for their drawn one.

#include "model/fluid/FluidElement.h"

class TLHySource;
class TLPressureControlValve;

class TLServiceUnit : public TlSimulateableFluidElement {
    Q_OBJECT
    Q_PROPERTY(double ResponsePressure READ GetResponsePressure WRITE SetResponsePressure)
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    // The first pressure control valve's; 0 without one.
    double GetResponsePressure() const;
    // Through the first pressure control valve's setter; nothing without one.
    void SetResponsePressure(double value);

    void BeginSimulation() override {}
    void EndSimulation() override {}

private:
    TLPressureControlValve* controlValve() const;
};

class TLHydraulicUnit : public TlSimulateableFluidElement {
    Q_OBJECT
    Q_PROPERTY(bool Active READ GetActive WRITE SetActive)
    Q_PROPERTY(double Pressure READ GetPressure WRITE SetPressure)
    Q_PROPERTY(double VolumeFlowRate READ GetVolumeFlowRate WRITE SetVolumeFlowRate)
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    // The first source's values (False and 0 without one); setting them sets that source's.
    bool GetActive() const;
    void SetActive(bool value);
    double GetPressure() const;
    // Also sets the first relief valve's response pressure to value + 1.
    void SetPressure(double value);
    double GetVolumeFlowRate() const;
    void SetVolumeFlowRate(double value);

    // Inherited, then Ready with a tank, a source, a relief valve and a gauge below.
    void ResetSimulation() override;
    void BeginSimulation() override {}
    void EndSimulation() override {}

private:
    TLHySource* source() const;
    // The ports of the joint that holds the unit's T port; empty when no joint does.
    QList<TLConnector*> returnJointPorts() const;
};

class TLHyAccumulatorControlBlock : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    void BeginSimulation() override {}
    void EndSimulation() override {}
};
