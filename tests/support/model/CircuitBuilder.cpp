/*
 * Joins ports on a document's layer and passes the run control on to the document's simulation
 * manager, while Managers installs the factory that puts such managers on fake timers.
 */
#include "tests/support/model/CircuitBuilder.h"

#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/elements/ModelServices.h"
#include "model/sim/SimulationManager.h"

CircuitBuilder::Managers::Managers() {
    ModelServices().SimulationManagerFactory = [this](TLZelCAD* document) {
        // The record is shared with the backend, so it stays readable after the manager is gone.
        m_timers.push_back(std::make_shared<FakeTimerRecord>());
        return std::make_unique<TLSimulationManager>(document,
                                                     std::make_unique<FakeTimerBackend>(m_timers.back()));
    };
}

CircuitBuilder::Managers::~Managers() {
    // The factory captures this, so it must be removed before m_timers is destroyed.
    ModelServices().SimulationManagerFactory = {};
}

CircuitBuilder::CircuitBuilder(TLZelCAD* document, TLShape* layer)
    : m_document(document), m_draft(document->GetZelDraft()), m_layer(layer) {}

TLZELLinkLine* CircuitBuilder::join(TLBaseConnector* start, TLBaseConnector* end) {
    return TLZELLinkLine::CreateBetween(m_layer, m_draft, start->GetLinkPoint(), end->GetLinkPoint());
}

TLSimulationManager& CircuitBuilder::manager() const {
    return *m_document->GetManager();
}

void CircuitBuilder::start() {
    manager().Start();
}

void CircuitBuilder::step(int count) {
    for (int i = 0; i < count; ++i)
        manager().ExecuteStep();
}

void CircuitBuilder::stop() {
    manager().Stop();
}

int CircuitBuilder::time() const {
    return manager().GetTime();
}
