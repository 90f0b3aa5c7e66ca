#pragma once

// While it lives, every new document's simulation manager runs on a clock that never ticks by itself: the
// run advances only by the steps the tool takes, one StepTime of simulated time each, so the pictures of a
// run are the same on every machine and every time, however fast the machine paints.

#include "model/sim/FastTimer.h"

class SteppedSimulation {
public:
    SteppedSimulation();
    ~SteppedSimulation();
    SteppedSimulation(const SteppedSimulation&) = delete;
    SteppedSimulation& operator=(const SteppedSimulation&) = delete;
};

// A timer that accepts every start and never ticks.
class SilentTimerBackend : public TTimerBackend {
public:
    bool Start(std::uint16_t, TTick) override { return true; }
    void Stop() override {}
};
