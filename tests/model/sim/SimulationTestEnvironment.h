#pragma once

// The engine's tests run on a real circuit document with its drawing layer, whose manager is a real one
// on a clock with a fake timer backend: a test steps the run by calling ExecuteStep or by firing the
// backend's tick, never by waiting. The spies of the drawing record into one log, together with the
// manager's repaints and the test's own notes.

#include "model/elements/ModelServices.h"
#include "model/sim/SimulationManager.h"
#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/support/model/FakeTimerBackend.h"
#include "tests/support/model/SimulationSpies.h"

#include <optional>
#include <vector>

// A manager whose repaints show in the spies' log as "Repaint".
class RecordingManager : public TLSimulationManager {
public:
    using TLSimulationManager::Prepare;
    using TLSimulationManager::TLSimulationManager;

protected:
    void Repaint() override {
        SpyRecording::Note(QStringLiteral("Repaint"));
        TLSimulationManager::Repaint();
    }
};

class SimulationDocumentTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        m_spies.reset();
        ModelServices().SimulationManagerFactory = [this](TLZelCAD* target) {
            timers.push_back(std::make_shared<FakeTimerRecord>());
            return std::make_unique<RecordingManager>(target,
                                                      std::make_unique<FakeTimerBackend>(timers.back()));
        };
        document = newDocument();
        draft = document->GetZelDraft();
        layer =
            static_cast<TLZelLayer*>(draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing")));
        circuit.emplace(layer, draft);
    }
    // The events of a test may capture its locals; the stop at the documents' end must not call them.
    void TearDown() override {
        for (const auto& each : m_documents) {
            TLSimulationManager* eachManager = each->GetManager();
            eachManager->OnPrepared = nullptr;
            eachManager->OnBeforeStep = nullptr;
            eachManager->OnTimerState = nullptr;
        }
        DocumentTest::TearDown();
        ModelServices().SimulationManagerFactory = {};
    }

    RecordingManager& manager() const { return *static_cast<RecordingManager*>(document->GetManager()); }
    FakeTimerRecord& timerOf(int documentIndex) const { return *timers.at(documentIndex); }

    std::vector<std::shared_ptr<FakeTimerRecord>> timers;
    TLZelCAD* document = nullptr;
    TLZelDraft* draft = nullptr;
    TLZelLayer* layer = nullptr;
    std::optional<SpyCircuit> circuit;
    SpyRecording recording;
};
