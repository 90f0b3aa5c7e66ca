/*
 * Replaces the shared simulation manager factory with one that builds each manager on a silent
 * timer, and empties it again on destruction.
 */
#include "tools/screens/SteppedSimulation.h"

#include "model/elements/ModelServices.h"
#include "model/sim/SimulationManager.h"

SteppedSimulation::SteppedSimulation() {
    ModelServices().SimulationManagerFactory = [](TLZelCAD* document) {
        return std::make_unique<TLSimulationManager>(document, std::make_unique<SilentTimerBackend>());
    };
}

SteppedSimulation::~SteppedSimulation() {
    ModelServices().SimulationManagerFactory = {};
}
