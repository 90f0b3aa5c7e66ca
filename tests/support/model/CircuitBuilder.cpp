#include "tests/support/model/CircuitBuilder.h"

#include "model/elements/ZelElement.h"

TLZELLinkLine* CircuitBuilder::join(TLBaseConnector* start, TLBaseConnector* end) {
    return TLZELLinkLine::CreateBetween(m_layer, m_draft, start->GetLinkPoint(), end->GetLinkPoint());
}

QList<TLZELLinkLine*> CircuitBuilder::lines() const {
    QList<TLZELLinkLine*> result;
    for (TLShape* child : m_layer->GetChildren())
        if (auto* line = qobject_cast<TLZELLinkLine*>(child))
            result.append(line);
    return result;
}

QList<TLSimulatableElement*> CircuitBuilder::steppedElements() const {
    QList<TLSimulatableElement*> result;
    for (TLShape* child : m_layer->GetChildren())
        if (IsSimulatableShape(child))
            result.append(static_cast<TLSimulatableElement*>(child));
    return result;
}

void CircuitBuilder::start() {
    m_time = 0;
    for (TLZELLinkLine* line : lines())
        line->ResetSimulationValues();
    const QList<TLSimulatableElement*> elements = steppedElements();
    for (TLSimulatableElement* element : elements)
        element->BeginSimulation();
    for (TLSimulatableElement* element : elements)
        element->ResetSimulation();
}

void CircuitBuilder::step(int count) {
    const QList<TLZELLinkLine*> pipes = lines();
    const QList<TLSimulatableElement*> elements = steppedElements();
    for (int i = 0; i < count; ++i) {
        for (TLZELLinkLine* line : pipes)
            for (const bool atStart : {true, false})
                if (auto* port = GetLinkPointConnector(line->GetLinkPoint(atStart)))
                    port->BeginStep();
        m_time += StepMilliseconds;
        for (TLSimulatableElement* element : elements)
            element->SimulateAt(m_time);
    }
}

void CircuitBuilder::stop() {
    for (TLSimulatableElement* element : steppedElements()) {
        element->EndSimulation();
        element->StopSimulation();
    }
}
