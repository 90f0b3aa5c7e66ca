#pragma once

// Builds circuits headless on a real document for the simulation tests of every medium: elements placed on
// the drawing layer, ports with their link points, pipes and wires joined between two ports, and a run
// stepped by steps of 10 ms. Running goes through start(), step() and stop() alone, so that the circuit can
// be handed to the simulation manager without changing a test.
//
//     CircuitBuilder circuit(draft, layer);
//     auto* valve = circuit.addElement<TLTestFluidElement>();
//     auto* a = circuit.addPort<TLPneumaticConnector>(valve, {0, 0}, Cad::ldLeft);
//     ...
//     circuit.join(a, b);
//     circuit.start();
//     circuit.step(3);

#include "cad/links/LinkPoint.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/BaseConnector.h"

#include <QList>

class CircuitBuilder {
public:
    // The simulation time that one step advances, in ms.
    static constexpr int StepMilliseconds = 10;

    CircuitBuilder(ILDraft* draft, TLShape* layer) : m_draft(draft), m_layer(layer) {}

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

    // Prepares a run: the lines get their start values, then every element is begun and reset.
    void start();
    // Steps every element that the simulation steps, in drawing order, count times.
    void step(int count = 1);
    // Ends the run: every element is ended and stopped.
    void stop();
    // The simulation time of the last step, in ms.
    int time() const { return m_time; }

private:
    QList<TLZELLinkLine*> lines() const;
    QList<TLSimulatableElement*> steppedElements() const;

    ILDraft* m_draft;
    TLShape* m_layer;
    int m_time = 0;
};
