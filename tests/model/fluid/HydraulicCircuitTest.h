#pragma once

// The fixture of the hydraulic element tests: oil pipes at ports with a role, directed ports that push a
// moving part, and a run that steps every simulatable element at any depth, parents before their parts,
// as the simulation manager does (units and containers hold elements that step themselves).

#include "model/elements/ZelElement.h"
#include "tests/model/fluid/FluidCircuitTest.h"

#include <functional>

class HydraulicCircuitTest : public FluidCircuitTest {
protected:
    // A pipe at a new hydraulic port of owner with role.
    TLZELLinkLine* oilPipe(TLShape* owner, Elements::TLConnectIdent role = Elements::ciUndefined) {
        TLZELLinkLine* line = pipe<TLHydraulicConnector>(owner, Cad::etHydraulic);
        portOf(line)->SetConnectIdent(role);
        return line;
    }
    // A pipe at a new directed port of owner that pushes in direction.
    TLZELLinkLine* directedPipe(TLShape* owner, Cad::TMoveDirection direction,
                                Elements::TLConnectIdent role = Elements::ciUndefined) {
        TLZELLinkLine* line = pipe<TLDirectedConnector>(owner, Cad::etHydraulic);
        portOf<TLDirectedConnector>(line)->SetActionDirection(direction);
        portOf(line)->SetConnectIdent(role);
        return line;
    }
    // A part of class T below owner with the given bounds.
    template <class T> T* part(TLShape* owner, TRect bounds = {0, 0, 2 * M, 2 * M}) {
        auto* created = TLBase::Create<T>(owner, draft, QString());
        created->SetBoundsRect(bounds);
        return created;
    }

    // The run of every simulatable element at any depth (the circuit builder steps the layer's own).
    void startNested() {
        for (TLShape* child : layer->GetChildren())
            if (auto* line = qobject_cast<TLZELLinkLine*>(child))
                line->ResetSimulationValues();
        forEachNested([](TLSimulatableElement* element) { element->BeginSimulation(); });
        forEachNested([](TLSimulatableElement* element) { element->ResetSimulation(); });
    }
    void stepNested(int count = 1) {
        for (int i = 0; i < count; ++i)
            forEachNested([](TLSimulatableElement* element) { element->SimulateAt(0); });
    }
    void stopNested() {
        forEachNested([](TLSimulatableElement* element) {
            element->EndSimulation();
            element->StopSimulation();
        });
    }

private:
    void forEachNested(const std::function<void(TLSimulatableElement*)>& operation) {
        TLShapeList elements;
        collectNested(layer, elements);
        for (TLShape* shape : elements)
            operation(static_cast<TLSimulatableElement*>(shape));
    }
    static void collectNested(TLShape* shape, TLShapeList& elements) {
        for (TLShape* child : shape->GetChildren()) {
            if (IsSimulatableShape(child))
                elements.append(child);
            collectNested(child, elements);
        }
    }
};
