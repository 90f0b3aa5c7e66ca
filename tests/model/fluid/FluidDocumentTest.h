#pragma once

// The document of the fluid tests: a new document with its drawing layer and snapping off, whose manager
// is a real one on a clock that only the test steps, and the circuit builder on that layer.

#include "model/fluid/Connector.h"
#include "model/fluid/FluidElement.h"
#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/support/model/CircuitBuilder.h"

#include <optional>

class FluidDocumentTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        m_spies.reset();
        m_managers.emplace();
        settings().SetSnapToGrid(false);
        document = newDocument();
        draft = document->GetZelDraft();
        layer =
            static_cast<TLZelLayer*>(draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing")));
        circuit.emplace(document, layer);
    }
    void TearDown() override {
        circuit.reset();
        DocumentTest::TearDown();
        m_managers.reset();
    }

    // A pipe end that nothing writes through: the port of an element that does nothing. (The manager runs
    // no pipe whose end belongs to no element.)
    template <class Port = TLPneumaticConnector>
    Port* closedEnd(TPoint position, Cad::TLinkDirection direction,
                    Cad::TElementType medium = Cad::etPneumatic) {
        auto* plug = circuit->addElement<TlSimulateableFluidElement>();
        return circuit->addPort<Port>(plug, position, direction, medium);
    }

    // Closes every port on the layer that has no pipe yet (sink ports need none), so the manager accepts
    // the drawing, then starts the run.
    void start() {
        TLShapeList ports;
        layer->CollectShapesOfClass(ports, &TLConnector::staticMetaObject, true);
        for (TLShape* shape : ports) {
            auto* port = static_cast<TLConnector*>(shape);
            if (!port->IsConnected() && !qobject_cast<TLSinkConnector*>(port))
                circuit->join(port, closedEnd({-100 * Millimetre, (m_closedEnds++) * Millimetre}, Cad::ldLeft,
                                              port->GetElementType()));
        }
        circuit->start();
    }

    TLZelCAD* document = nullptr;
    TLZelDraft* draft = nullptr;
    TLZelLayer* layer = nullptr;
    std::optional<CircuitBuilder> circuit;

private:
    static constexpr int Millimetre = 1000000;
    std::optional<CircuitBuilder::Managers> m_managers;
    int m_closedEnds = 0;
};
