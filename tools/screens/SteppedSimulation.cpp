#include "tools/screens/SteppedSimulation.h"

#include "model/sim/SimulationManager.h"

SteppedSimulation::SteppedSimulation() {
    SetSimulationManagerFactory([](TLZelCAD* document) {
        return std::make_unique<TLSimulationManager>(document, std::make_unique<SilentTimerBackend>());
    });
}

SteppedSimulation::~SteppedSimulation() {
    SetSimulationManagerFactory({});
}
