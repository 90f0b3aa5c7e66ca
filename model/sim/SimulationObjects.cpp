/*
 * Carries the simulatable elements through a run, one wrapper object per element. CreateFor
 * chooses the wrapper by medium. Bind must come before the first step, because it fills the
 * connection list and marks which line ends belong to the object, and the port lookup and the
 * hydraulic traces read both. A step normally goes straight to the element. A hydraulic cylinder
 * with two connections first sends a trace out of each port; the objects it reaches answer through
 * Visit, and the two records decide which step the cylinder takes.
 */
#include "model/sim/SimulationObjects.h"

#include "model/document/ZelLinkLine.h"
#include "model/elements/BaseConnector.h"
#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/grafcet/GrafcetElement.h"
#include "model/sim/ConnectionObjects.h"

#include <QCoreApplication>
#include <array>

namespace {

// Below 2.5 bar absolute a supply only circulates oil; from it on it presses.
constexpr double PressingPressure = 2.5;

// The first connector below shape, depth first in child order.
TLBaseConnector* firstConnectorBelow(const TLShape* shape) {
    // A child is tested before its own descendants, but its whole subtree comes before the next
    // sibling. With children [group holding connector X, connector Y] the answer is X.
    for (TLShape* child : shape->GetChildren()) {
        if (auto* connector = qobject_cast<TLBaseConnector*>(child))
            return connector;
        if (TLBaseConnector* nested = firstConnectorBelow(child))
            return nested;
    }
    return nullptr;
}

// The simulatable element nearest above connector.
const TLSimulatableElement* simulatableOwner(const TLShape* connector) {
    // The nearest element counts: a connector inside a nested simulatable element belongs to the
    // nested one, not to the outer one. Bind relies on this when it decides whose end it is.
    for (TLShape* owner = connector->GetOwner(); owner; owner = owner->GetOwner()) {
        if (auto* element = qobject_cast<TLSimulatableElement*>(owner))
            return element;
    }
    return nullptr;
}

QList<TLBaseConnector*> connectorsBelow(TLSimulatableElement* element) {
    TLShapeList shapes;
    element->CollectShapesOfClass(shapes, &TLBaseConnector::staticMetaObject, true);
    QList<TLBaseConnector*> connectors;
    connectors.reserve(shapes.size());
    // The static cast holds only because the shapes were collected by the connector class.
    for (TLShape* shape : std::as_const(shapes))
        connectors.append(static_cast<TLBaseConnector*>(shape));
    return connectors;
}

// The text has to be the untranslated source string, since it is the lookup key in the
// TSimulationObject context.
void markFaulty(TLDrawingShape* shape, const char* text) {
    shape->SetErrorMarked(true);
    shape->AddErrorText(QCoreApplication::translate("TSimulationObject", text));
}

} // namespace

// --- TSimulationObject ---

const char* const TSimulationObject::OpenPortsText =
    QT_TRANSLATE_NOOP("TSimulationObject", "Offene Anschlüsse");

std::unique_ptr<TSimulationObject> TSimulationObject::CreateFor(TLSimulatableElement* element) {
    int medium = element->GetElementType();
    // Only the first connector is asked. If it has no medium either, the switch ends in the
    // default and the caller gets an empty pointer.
    if (medium == Cad::etNone) {
        const TLBaseConnector* connector = firstConnectorBelow(element);
        medium = connector ? connector->GetElementType() : Cad::etNone;
    }
    switch (medium) {
    case Cad::etPneumatic:
        return std::make_unique<TPneumaticSimulationObject>(element);
    case Cad::etHydraulic:
        return std::make_unique<THydraulicSimulationObject>(element);
    case Cad::etElectric:
        return std::make_unique<TElectricSimulationObject>(element);
    case Cad::etGrafcet:
        return std::make_unique<TGrafcetSimulationObject>(element);
    default:
        return nullptr;
    }
}

// The loop goes on after a fault, so one check marks all open connectors and not just the first.
bool TSimulationObject::CheckConnections() {
    bool allAttached = true;
    for (TLBaseConnector* connector : connectorsBelow(m_element)) {
        if (qobject_cast<TLSinkConnector*>(connector) || connector->GetConnectedLine())
            continue;
        markFaulty(connector, OpenPortsText);
        allAttached = false;
    }
    return allAttached;
}

// The note is made before the call, so an element whose BeginSimulation throws still gets its
// EndSimulation from StopPrepared. ResetSimulation keeps the same order.
void TSimulationObject::BeginSimulation() {
    NoteBegun();
    m_element->BeginSimulation();
}

void TSimulationObject::ResetSimulation() {
    NoteReset();
    m_element->ResetSimulation();
}

// The counter stays untouched here; only a cylinder's traces use up numbers.
void TSimulationObject::Step(int&, int time) {
    m_element->SimulateAt(time);
}

void TSimulationObject::Stop() {
    m_element->EndSimulation();
    m_element->StopSimulation();
}

void TSimulationObject::StopPrepared() {
    if (m_begun)
        m_element->EndSimulation();
    if (m_reset)
        m_element->StopSimulation();
}

// Meant to run once per object: the lists are appended to, not rebuilt. A second call would give a
// two-port cylinder four connections, and stepCylinder would then leave it to the normal step.
void TSimulationObject::Bind(const TConnectionObjectList& connections) {
    for (TLBaseConnector* connector : connectorsBelow(m_element)) {
        TConnectionObject* connection = connections.FindConnection(connector);
        // A connector without a connection leaves no gap, so an index into the connections need
        // not be the index of the connector.
        if (!connection)
            continue;
        m_connections.append(connection);
        // Both ends are recorded, the far one too, but only an end whose nearest simulatable
        // element is this one is bound to this object.
        for (int end = 0; end < 2; ++end) {
            const TLBaseConnector* endConnector = connection->GetEndConnector(end);
            m_connectionEnds.append({endConnector, connection});
            if (endConnector && simulatableOwner(endConnector) == m_element)
                connection->SetEndObject(end, this);
        }
    }
}

TConnectionObject* TSimulationObject::FindConnection(const TLBaseConnector* connector) const {
    for (const auto& [endConnector, connection] : m_connectionEnds) {
        if (endConnector == connector)
            return connection;
    }
    return nullptr;
}

// Empty when neither end is bound to this object, and also when the bound end is not a fluid
// connector.
TLConnector* TSimulationObject::OwnConnectorAt(const TConnectionObject* connection) const {
    for (int end = 0; end < 2; ++end) {
        if (connection->GetEndObject(end) == this)
            return qobject_cast<TLConnector*>(connection->GetEndConnector(end));
    }
    return nullptr;
}

// --- THydraulicSimulationObject ---

THydraulicSimulationObject::THydraulicSimulationObject(TLSimulatableElement* element)
    : TFluidSimulationObject(element), m_cylinder(qobject_cast<TLHyCylinder*>(element)),
      m_fluidElement(qobject_cast<TlSimulateableFluidElement*>(element)) {
    if (qobject_cast<TLHySource*>(element))
        m_role = TTraceRole::Source;
    else if (qobject_cast<TLHySink*>(element))
        m_role = TTraceRole::Sink;
    else if (qobject_cast<TLHyTank*>(element))
        m_role = TTraceRole::Tank;
}

// The counter may have moved on by two even when the normal step follows, because the traces run
// before that choice is made.
void THydraulicSimulationObject::Step(int& counter, int time) {
    if (!stepCylinder(counter))
        TFluidSimulationObject::Step(counter, time);
}

// False when the element is no cylinder with two lines, which takes the normal step.
bool THydraulicSimulationObject::stepCylinder(int& counter) {
    TLHyCylinder* cylinder = m_cylinder;
    if (!cylinder || GetConnections().size() != 2)
        return false;
    std::array<THydraulicTraceRecord, 2> records;
    std::array<TLConnector*, 2> ports{};
    for (int port = 0; port < 2; ++port) {
        records[port].origin = this;
        // With the counter at 4 on entry the ports trace as 4 and 5 and the caller gets 6 back.
        // The number is used up even when the connection is not hydraulic.
        records[port].identifier = counter;
        TConnectionObject* connection = GetConnections()[port];
        // Without a trace the record keeps its defaults, which count as blocked below.
        if (THydraulicConnectionObject* hydraulic = connection->AsHydraulic())
            hydraulic->Trace(this, records[port]);
        ports[port] = OwnConnectorAt(connection);
        ++counter;
    }
    // A source at 2.4 bar with a sink circulates; at exactly 2.5 bar it presses.
    auto circulates = [](const THydraulicTraceRecord& r) {
        return r.sourceFound && r.sinkFound && r.sourcePressure < PressingPressure;
    };
    auto pressesBack = [](const THydraulicTraceRecord& r) {
        return r.originReached && r.sourceFound && r.sourcePressure >= PressingPressure;
    };
    auto blocked = [](const THydraulicTraceRecord& r) {
        return !r.originReached && !r.sourceFound && !r.sinkFound && !r.tankFound;
    };
    // Returning true without a call to the cylinder skips its SimulateAt for this step.
    if (circulates(records[0]) && circulates(records[1]))
        return true;
    // The differential circuit: port 0 meets the cylinder's other port on the pump line, and that port
    // reaches the pump as well (not only through the tank line).
    if (pressesBack(records[0]) && records[1].sourceFound) {
        cylinder->SimulateDifferential();
        return true;
    }
    QList<TLConnector*> locked;
    for (int port = 0; port < 2; ++port) {
        if (blocked(records[port]))
            locked.append(ports[port]);
    }
    // No dead end at either port means an ordinary circuit, left to the normal step. If both ports
    // are blocked, both are in the list.
    if (locked.isEmpty())
        return false;
    cylinder->SimulateWithLockedPorts(locked);
    return true;
}

QList<THydraulicConnectionObject*> THydraulicSimulationObject::Visit(THydraulicConnectionObject* connection,
                                                                     THydraulicTraceRecord& record) {
    if (m_role == TTraceRole::Source) {
        record.sourceFound = true;
        // A trace that meets several sources keeps the pressure of the last one visited, while
        // sourceFound stays set.
        record.sourcePressure = connection->GetLine()->GetPressure();
    } else if (m_role == TTraceRole::Sink) {
        record.sinkFound = true;
    } else if (m_role == TTraceRole::Tank) {
        record.tankFound = true;
    }
    if (record.origin == this)
        record.originReached = true;
    QList<THydraulicConnectionObject*> onward;
    TlSimulateableFluidElement* fluidElement = m_fluidElement;
    // An element that is not a fluid element ends the trace here, after its findings are noted.
    if (!fluidElement)
        return onward;
    const TLConnector* entry = OwnConnectorAt(connection);
    for (TConnectionObject* other : GetConnections()) {
        // Leaving out the entry connection keeps the trace from turning straight back.
        if (other == connection)
            continue;
        THydraulicConnectionObject* hydraulic = other->AsHydraulic();
        if (fluidElement->HasFlowPath(entry, OwnConnectorAt(other)) && hydraulic)
            onward.append(hydraulic);
    }
    return onward;
}

// --- TGrafcetSimulationObject ---

TGrafcetSimulationObject::TGrafcetSimulationObject(TLSimulatableElement* element)
    : TSimulationObject(element), m_chartElement(qobject_cast<TLGrafcetSimulatableElement*>(element)) {}

// Replaces the inherited check: the chart element judges its own connections, and the mark goes on
// the element instead of on single connectors.
bool TGrafcetSimulationObject::CheckConnections() {
    auto* chartElement = qobject_cast<TLGrafcetSimulatableElement*>(GetElement());
    if (!chartElement || chartElement->CheckConnections())
        return true;
    markFaulty(chartElement, OpenPortsText);
    return false;
}

bool TGrafcetSimulationObject::CheckStructure() {
    auto* chartElement = qobject_cast<TLGrafcetSimulatableElement*>(GetElement());
    return !chartElement || chartElement->CheckStructure();
}

void TGrafcetSimulationObject::PrepareGrafcet(TLGrafcetVariableList* variables) {
    auto* chartElement = qobject_cast<TLGrafcetSimulatableElement*>(GetElement());
    if (!chartElement) {
        ResetSimulation();
        return;
    }
    // Noted before Prepare, so a Prepare that throws is still undone by StopPrepared. The branch
    // above gets its note from ResetSimulation.
    NoteReset();
    chartElement->Prepare(variables);
}

void TGrafcetSimulationObject::Commit() {
    if (m_chartElement)
        m_chartElement->Commit();
}
