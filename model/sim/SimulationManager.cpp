#include "model/sim/SimulationManager.h"

#include <utility>

namespace {

TLSimulationManagerFactory& installedFactory() {
    static TLSimulationManagerFactory factory;
    return factory;
}

} // namespace

void TLSimulationManager::Prepare() {
    m_active = true;
    if (OnPrepared)
        OnPrepared(this);
}

void TLSimulationManager::Start() {
    if (!m_active)
        Prepare();
    SetClockEnabled(true);
}

void TLSimulationManager::Pause() {
    SetClockEnabled(false);
}

void TLSimulationManager::SingleStep() {
    if (!m_active)
        Prepare();
    SetClockEnabled(false);
    FireTimerState(false, false);
}

void TLSimulationManager::Stop() {
    if (!m_active)
        return;
    m_active = false;
    SetClockEnabled(false);
    FireTimerState(false, false);
}

void TLSimulationManager::FireTimerState(bool running, bool delayed) {
    if (OnTimerState)
        OnTimerState(this, running, delayed);
}

void SetSimulationManagerFactory(TLSimulationManagerFactory factory) {
    installedFactory() = std::move(factory);
}

std::unique_ptr<TLSimulationManager> CreateSimulationManager(TLZelCAD* document) {
    if (const auto& factory = installedFactory())
        return factory(document);
    return std::make_unique<TLSimulationManager>(document);
}
