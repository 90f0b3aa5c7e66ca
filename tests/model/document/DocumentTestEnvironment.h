#pragma once

// Every document test runs with settings objects of its own in a temporary home (see SettingsTest) and
// with the simulation manager spy in place of each new document's manager.

#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "model/settings/ZelSettings.h"
#include "tests/model/settings/SettingsTestEnvironment.h"
#include "tests/support/model/SimulationManagerSpy.h"

#include <memory>
#include <optional>

class DocumentTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        CreateSettingsObjects();
        m_spies.emplace();
    }
    void TearDown() override {
        m_documents.clear();
        m_spies.reset();
        FreeSettingsObjects();
        SettingsTest::TearDown();
    }

    static TZelSettingsFile& settings() { return *ZelSettings(); }

    // A new document that the fixture frees at the end of the test; its manager is a spy.
    TLZelCAD* newDocument() {
        m_documents.emplace_back(TLCad::Create<TLZelCAD>());
        return m_documents.back().get();
    }
    static SimulationManagerSpy* spyOf(TLZelCAD* document) {
        return static_cast<SimulationManagerSpy*>(document->GetManager());
    }

    std::optional<SimulationManagerSpy::Installation> m_spies;
    std::vector<std::unique_ptr<TLZelCAD>> m_documents;
};

// A new document laid out on an 800 x 600 pixel widget with snapping off and its drawing layer, for tests
// that work with the mouse in client pixels.
class DrawingDocumentTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        settings().SetSnapToGrid(false);
        document = newDocument();
        document->resize(800, 600);
        document->Relayout();
        draft = document->GetZelDraft();
        layer =
            static_cast<TLZelLayer*>(draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing")));
    }

    TLZelCAD* document = nullptr;
    TLZelDraft* draft = nullptr;
    TLZelLayer* layer = nullptr;
};
