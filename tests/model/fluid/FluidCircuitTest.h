#pragma once

// The fixture of the fluid element tests: elements on a real document whose ports are piped to free pipe
// ends, so that a test sets the pipe levels after the start and reads them after a step. Nothing but the
// element under test writes a pipe unless the test adds an element at the other end.

#include "cad/shapes/Text.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/Connector.h"
#include "tests/model/fluid/FluidDocumentTest.h"

#include <optional>

class FluidCircuitTest : public FluidDocumentTest {
protected:
    static constexpr int M = 1000000; // 1 mm

    void SetUp() override { FluidDocumentTest::SetUp(); }

    template <class T> T* element() { return circuit->addElement<T>(); }

    // A new port of class Port in owner, piped to a free end on the layer; the pipe starts at the port, so
    // the port counts the pipe's flow.
    template <class Port = TLPneumaticConnector>
    TLZELLinkLine* pipe(TLShape* owner, Cad::TElementType medium = Cad::etPneumatic) {
        Port* port = addPort<Port>(owner, medium);
        auto* freeEnd = closedEnd({50 * M, m_nextY}, Cad::ldLeft, medium);
        return circuit->join(port, freeEnd);
    }
    // A new port of class Port in owner at a place of its own.
    template <class Port> Port* addPort(TLShape* owner, Cad::TElementType medium = Cad::etPneumatic) {
        m_nextY += 10 * M;
        return circuit->addPort<Port>(owner, {0, m_nextY}, Cad::ldRight, medium);
    }
    // The port of owner at which line starts.
    template <class Port = TLConnector> static Port* portOf(TLZELLinkLine* line) {
        return qobject_cast<Port*>(GetLinkPointConnector(line->GetLinkPoint(true)));
    }
    // A display below owner with the text it shows.
    TLText* addDisplay(TLShape* owner) {
        auto* display = TLBase::Create<TLDisplay>(owner, draft, QString());
        return TLBase::Create<TLText>(display, draft, QString());
    }

private:
    int m_nextY = 0;
};
