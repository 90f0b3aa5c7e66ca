#pragma once

// Test-only fluid elements for the tests of the fluid model, before (and beside) the real elements:
//   - TLTestExchanger passes medium between its first two ports by the standard exchange rule; it is Ready
//     when its reset found at least two ports, and counts the steps in which it worked;
//   - TLTestLevelHolder writes a fixed level into the pipe at its first port every step (a stand-in for a
//     source or a sink).
// RegisterTestFluidElements() makes them readable from a drawing text.

#include "model/fluid/FluidElement.h"

void RegisterTestFluidElements();

class TLTestExchanger : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    void ResetSimulation() override;
    void Simulate() override;

    int workedSteps = 0;
};

class TLTestLevelHolder : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    void ResetSimulation() override;
    void Simulate() override;

    double level = 10;
};
