#pragma once

// Builds circuits headless on a real document for the simulation tests of every medium: elements placed on
// the drawing layer, ports with their link points, pipes and wires joined between two ports, and a run
// driven by the document's own simulation manager, one ExecuteStep per step of 10 ms. The manager's clock
// runs on a fake timer backend that never ticks by itself (install CircuitBuilder::Managers before the
// document is made), so the test alone decides when a step happens.
//
//     CircuitBuilder::Managers managers;        // before the document is created
//     CircuitBuilder circuit(document, layer);
//     auto* valve = circuit.addElement<TLTestFluidElement>();
//     auto* a = circuit.addPort<TLPneumaticConnector>(valve, {0, 0}, Cad::ldLeft);
//     ...
//     circuit.join(a, b);
//     circuit.start();
//     circuit.step(3);

#include "cad/links/LinkPoint.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/BaseConnector.h"
#include "tests/support/model/FakeTimerBackend.h"

#include <memory>
#include <vector>

class TLSimulationManager;
class TLZelCAD;

class CircuitBuilder {
public:
    // The simulation time that one step advances, in ms.
    static constexpr int StepMilliseconds = 10;

    // While it lives, every new document gets a real simulation manager on a clock that only the test
    // steps; the default factory comes back afterwards.
    class Managers {
    public:
        Managers();
        ~Managers();
        Managers(const Managers&) = delete;
        Managers& operator=(const Managers&) = delete;

        // What the clock of each manager made so far saw, in creation order.
        const std::vector<std::shared_ptr<FakeTimerRecord>>& Timers() const { return m_timers; }

    private:
        std::vector<std::shared_ptr<FakeTimerRecord>> m_timers;
    };

    CircuitBuilder(TLZelCAD* document, TLShape* layer);

    // A new element of class T on the layer, after every shape placed before (the stepping order).
    template <class T> T* addElement() { return TLBase::Create<T>(m_layer, m_draft, QString()); }
    // A new port of class T in element, with the medium and a link point at the given position that a line
    // leaves in direction.
    template <class T>
    T* addPort(TLShape* element, TPoint position, Cad::TLinkDirection direction,
               Cad::TElementType medium = Cad::etPneumatic) {
        auto* port = TLBase::Create<T>(element, m_draft, QString());
        port->SetElementType(medium);
        TLLinkPoint::CreateAt(port, m_draft, position.x, position.y, direction);
        return port;
    }
    // A pipe or wire on the layer between the link points of the two ports.
    TLZELLinkLine* join(TLBaseConnector* start, TLBaseConnector* end);

    // The document's manager prepares the run (its check included; a refused drawing raises its error).
    void start();
    // count steps of the manager.
    void step(int count = 1);
    // The manager ends the run.
    void stop();
    // The simulated time after the last step, in ms (the elements saw 10 ms less in that step).
    int time() const;
    TLSimulationManager& manager() const;

private:
    TLZelCAD* m_document;
    ILDraft* m_draft;
    TLShape* m_layer;
};
