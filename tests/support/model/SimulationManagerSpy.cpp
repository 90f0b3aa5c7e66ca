/*
 * Run-control calls pass through record(), which logs them, runs OnCall and may throw, before the
 * base class gets its turn. A file-wide pointer holds the spy constructed last, and Installation
 * sets the factory that makes spies.
 */
#include "tests/support/model/SimulationManagerSpy.h"
#include "model/elements/ModelServices.h"

namespace {
SimulationManagerSpy* lastSpy = nullptr;
} // namespace

SimulationManagerSpy::Installation::Installation() {
    ModelServices().SimulationManagerFactory = [](TLZelCAD* document) {
        return std::make_unique<SimulationManagerSpy>(document);
    };
}

SimulationManagerSpy::Installation::~Installation() {
    // Empties the factory, so an outer installation is not put back.
    ModelServices().SimulationManagerFactory = {};
}

SimulationManagerSpy::SimulationManagerSpy(TLZelCAD* document) : TLSimulationManager(document) {
    lastSpy = this;
}

SimulationManagerSpy::~SimulationManagerSpy() {
    // Freeing an older spy leaves Last() on the newer one.
    if (lastSpy == this)
        lastSpy = nullptr;
}

SimulationManagerSpy* SimulationManagerSpy::Last() {
    return lastSpy;
}

void SimulationManagerSpy::record(const QString& call, bool fail) {
    m_calls.append(call);
    if (OnCall)
        OnCall(call);
    // Thrown after logging, so a failed Start is still in Calls().
    if (fail)
        throw Failure();
}

void SimulationManagerSpy::Start() {
    record(QStringLiteral("Start"), failStart);
    TLSimulationManager::Start();
}

void SimulationManagerSpy::Pause() {
    record(QStringLiteral("Pause"), false);
    TLSimulationManager::Pause();
}

void SimulationManagerSpy::SingleStep() {
    record(QStringLiteral("SingleStep"), failSingleStep);
    TLSimulationManager::SingleStep();
}

void SimulationManagerSpy::Stop() {
    record(QStringLiteral("Stop"), false);
    TLSimulationManager::Stop();
}
