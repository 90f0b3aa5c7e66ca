/*
 * Wraps the link lines of a drawing for a simulation run, resets, traces and colours them in every
 * step, and puts them back afterwards. Build walks the shapes and picks an object by medium;
 * PrepareAll then moves the electrical end potentials and the step states into two vectors owned
 * by the list. From then on BeginStepAll, SetPotential and UpdateColors meet in that memory
 * through raw pointers, so neither vector may be resized while they are in use. Hydraulic lines
 * add a walk that alternates between lines and simulation objects.
 */
#include "model/sim/ConnectionObjects.h"

#include "cad/editing/Layer.h"
#include "cad/widgets/Draft.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelLinkLine.h"
#include "model/electric/ElectricalElement.h"
#include "model/elements/BaseConnector.h"
#include "model/fluid/Connector.h"
#include "model/sim/SimulationObjects.h"

#include <QCoreApplication>

namespace {

template <class Operation> void forEachEnd(const TConnectionObject& object, Operation operation) {
    for (int end = 0; end < 2; ++end) {
        if (TLBaseConnector* connector = object.GetEndConnector(end))
            operation(connector);
    }
}

} // namespace

// --- TConnectionObject ---

TConnectionObject::TConnectionObject(TLZELLinkLine* line, int medium) : m_line(line), m_medium(medium) {
    // GetLinkPoint takes true for the start of the line, so end 0 is the start in all the end
    // arrays.
    for (int end = 0; end < 2; ++end)
        m_endConnectors[end] = GetLinkPointConnector(line->GetLinkPoint(end == 0));
}

TElectricConnectionObject* TConnectionObject::AsElectric() {
    // Only the constructor of TElectricConnectionObject passes etElectric, which makes the
    // unchecked cast valid.
    return m_medium == Cad::etElectric ? static_cast<TElectricConnectionObject*>(this) : nullptr;
}

THydraulicConnectionObject* TConnectionObject::AsHydraulic() {
    return m_medium == Cad::etHydraulic ? static_cast<THydraulicConnectionObject*>(this) : nullptr;
}

void TConnectionObject::Prepare() {
    m_prepared = true;
    m_line->ResetSimulationValues();
    forEachEnd(*this, [](TLBaseConnector* connector) { connector->ResetSimulation(); });
    m_line->SavePenColor();
}

void TConnectionObject::Finish() {
    m_line->RestorePenColor();
}

bool TConnectionObject::IsConnected() const {
    return m_endObjects[0] && m_endObjects[1];
}

// The values are copied before the pointer turns, so marks and potential pointers survive the
// move. The old place must therefore still exist at the call.
void TConnectionObject::MoveStepState(TConnectionStepState* place) {
    TConnectionStepState* target = place ? place : &m_ownStep;
    if (target == m_step)
        return;
    *target = *m_step;
    m_step = target;
}

void TConnectionObject::BeginStep() {
    // -1 stands for no trace yet, so a trace record must carry another identifier or EnterTrace
    // would turn it away at once.
    m_step->traceMark = -1;
    m_step->mark = false;
    BeginStepConnectors();
}

void TConnectionObject::BeginStepConnectors() {
    forEachEnd(*this, [](TLBaseConnector* connector) { connector->BeginStep(); });
}

void TConnectionObject::UpdateLineColor() {}

// End 0 wins when a connector sits at both ends. An empty argument matches the first end that has
// no connector.
int TConnectionObject::FindEnd(const TLBaseConnector* connector) const {
    for (int end = 0; end < 2; ++end) {
        if (m_endConnectors[end] == connector)
            return end;
    }
    return -1;
}

// --- Fluid lines ---

TPneumaticConnectionObject::TPneumaticConnectionObject(TLZELLinkLine* line)
    : TFluidConnectionObject(line, Cad::etPneumatic) {}

THydraulicConnectionObject::THydraulicConnectionObject(TLZELLinkLine* line)
    : TFluidConnectionObject(line, Cad::etHydraulic) {}

void TFluidConnectionObject::Finish() {
    TConnectionObject::Finish();
    forEachEnd(*this, [](TLBaseConnector* connector) {
        if (auto* fluidConnector = qobject_cast<TLConnector*>(connector))
            fluidConnector->SetAuxiliaryValue(0);
    });
}

void TFluidConnectionObject::UpdateLineColor() {
    TLZELLinkLine* line = GetLine();
    line->SetPenColor(line->GetPressure() <= AtmosphereLimit ? clBlack : GetLineColor());
}

QList<THydraulicSimulationObject*>
THydraulicConnectionObject::EnterTrace(const TSimulationObject* caller, const THydraulicTraceRecord& record) {
    QList<THydraulicSimulationObject*> visits;
    if (record.identifier == GetTraceMark())
        return visits;
    // Marked before any end object is visited, so a circuit that closes on itself meets the mark
    // and the walk ends. Two traces in one step need different identifiers to pass the same line.
    SetTraceMark(record.identifier);
    for (int end = 0; end < 2; ++end) {
        TSimulationObject* object = GetEndObject(end);
        // Leaving out the caller keeps the trace from turning straight back. Another object bound
        // at both ends is listed twice, and one that is not hydraulic stops the trace at its end.
        if (object && object != caller) {
            if (auto* hydraulic = dynamic_cast<THydraulicSimulationObject*>(object))
                visits.append(hydraulic);
        }
    }
    return visits;
}

// The recursive walk (a line visits its end objects, an object traces its open flow paths) kept on a stack
// of its own, so that a long circuit cannot exhaust the call stack.
void THydraulicConnectionObject::Trace(TSimulationObject* caller, THydraulicTraceRecord& record) {
    struct Frame {
        THydraulicConnectionObject* line = nullptr;   // a line frame: its end objects are visited
        THydraulicSimulationObject* object = nullptr; // an object frame: its onward lines are traced
        QList<THydraulicSimulationObject*> visits;
        QList<THydraulicConnectionObject*> onward;
        int next = 0;
    };
    // Say this line joins caller P and object V, and V leads on to line B. The first frame holds
    // visits [V]; visiting V gives a frame with onward [B]; entering B from V lists only its far
    // object. A frame with nothing left is popped and the one below goes on with its next entry.
    std::vector<Frame> stack;
    stack.push_back({this, nullptr, EnterTrace(caller, record), {}, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.line && top.next < top.visits.size()) {
            // next moves on before the push, because push_back may move the frames and leave top
            // dangling. For that reason top is fetched anew in every round.
            THydraulicSimulationObject* object = top.visits[top.next++];
            QList<THydraulicConnectionObject*> onward = object->Visit(top.line, record);
            stack.push_back({nullptr, object, {}, std::move(onward), 0});
        } else if (top.object && top.next < top.onward.size()) {
            THydraulicConnectionObject* line = top.onward[top.next++];
            QList<THydraulicSimulationObject*> visits = line->EnterTrace(top.object, record);
            stack.push_back({line, nullptr, std::move(visits), {}, 0});
        } else {
            stack.pop_back();
        }
    }
}

// --- Electric lines ---

TElectricConnectionObject::TElectricConnectionObject(TLZELLinkLine* line)
    : TConnectionObject(line, Cad::etElectric) {
    for (int end = 0; end < 2; ++end) {
        m_electricalEnds[end] = qobject_cast<TLElectricalConnector*>(GetEndConnector(end));
        if (m_electricalEnds[end])
            m_endElements[end] = qobject_cast<TLElectricalElement*>(m_electricalEnds[end]->GetOwner());
        // Asked once, here: a later change of the element's answer is seen only after the objects
        // are built again.
        m_endJoinsNothing[end] = m_endElements[end] && m_endElements[end]->JoinsNothing();
    }
    FollowPotentials();
}

// An end without a connector leaves plainWire true, since there is nothing to tell there; a
// connector of another kind clears it. Call this whenever the connectors' potentials have moved,
// or the pointers kept here lead to the former place.
void TElectricConnectionObject::FollowPotentials() {
    TConnectionStepState& state = GetStepState();
    state.plainWire = true;
    for (int end = 0; end < 2; ++end) {
        state.endPotentials[end] = m_electricalEnds[end] ? &m_electricalEnds[end]->PotentialState() : nullptr;
        if (GetEndConnector(end) && !m_electricalEnds[end])
            state.plainWire = false;
    }
}

void TElectricConnectionObject::GetConnectedConnectors(int end, QList<TLElectricalConnector*>& list) const {
    if (m_endJoinsNothing[end])
        list.clear(); // what such an element answers
    else if (m_endElements[end])
        m_endElements[end]->GetConnectedConnectors(m_electricalEnds[end], list);
}

void TElectricConnectionObject::BeginStep() {
    if (GetStepState().plainWire) {
        BeginPlainStep(GetStepState());
        return;
    }
    TConnectionObject::BeginStep();
    GetStepState().colored = false;
}

void TElectricConnectionObject::BeginPlainStep(TConnectionStepState& state) {
    state.traceMark = -1;
    state.mark = false;
    // A connector may end several wires, so all wires must have begun the step before the first
    // SetPotential; a later one would set the potential floating again.
    for (TPotentialState* potential : state.endPotentials) {
        if (potential)
            potential->floating = true;
    }
    state.colored = false;
}

void TElectricConnectionObject::BeginStepConnectors() {
    for (int end = 0; end < 2; ++end) {
        if (TPotentialState* potential = GetStepState().endPotentials[end])
            potential->floating = true; // the electrical connector's own BeginStep
        else if (TLBaseConnector* connector = GetEndConnector(end))
            connector->BeginStep();
    }
}

void TElectricConnectionObject::Prepare() {
    TConnectionObject::Prepare();
    // Makes the first TakeColor of the run report a colour even if it equals shownLive.
    GetStepState().colorShown = false;
}

void TElectricConnectionObject::Finish() {
    TConnectionObject::Finish();
    for (TLElectricalConnector* electrical : m_electricalEnds) {
        if (electrical) {
            // Assigning a potential ends the floating state, so the flag comes last.
            electrical->SetPotential(0);
            electrical->SetFloating(true);
        }
    }
}

void TElectricConnectionObject::UpdateLineColor() {
    if (TakeColor(GetStepState()))
        ShowColor();
}

bool TElectricConnectionObject::TakeColor(TConnectionStepState& state) {
    // The first call in a step decides, so it has to come after the potentials are set; later
    // changes show only in the next step.
    if (state.colored)
        return false;
    state.colored = true;
    const TPotentialState* start = state.endPotentials[0];
    const TPotentialState* end = state.endPotentials[1];
    if (!start || !end)
        return false;
    // Both ends at 24 and not floating make the wire live; 24 and 0, 0 and 0, or one floating end
    // make it black.
    const bool live =
        !start->floating && !end->floating && start->potential == end->potential && start->potential > 0;
    // A wire live in three steps running is told its colour in the first alone. Without colorShown
    // a first black would be lost, because shownLive starts as false.
    if (state.colorShown && live == state.shownLive)
        return false;
    state.colorShown = true;
    state.shownLive = live;
    return true;
}

void TElectricConnectionObject::ShowColor() {
    GetLine()->SetPenColor(GetStepState().shownLive ? GetLineColor() : clBlack);
}

void TElectricConnectionObject::SetPotential(double value) {
    for (TPotentialState* potential : GetStepState().endPotentials) {
        if (potential) {
            // What the connector's own SetPotential does: the floating state ends.
            potential->potential = value;
            potential->floating = false;
        }
    }
}

int LineMedium(const TLZELLinkLine* line) {
    for (bool atStart : {true, false}) {
        const Cad::TElementType medium = GetLinkPointElementType(line->GetLinkPoint(atStart));
        if (medium != Cad::etNone)
            return medium;
    }
    return Cad::etNone;
}

// --- TConnectionObjectList ---

const char* const TConnectionObjectList::OpenLineText =
    QT_TRANSLATE_NOOP("TConnectionObjectList", "Offene Leitung");

TConnectionObjectList::TConnectionObjectList(TLZelCAD* document) : m_document(document) {}

TConnectionObjectList::~TConnectionObjectList() {
    // After PrepareAll the connectors are called to give their places back, so they must still be
    // alive here.
    Clear();
}

void TConnectionObjectList::Build() {
    Clear();
    if (!m_document)
        return;
    for (TLLayer* layer : m_document->GetDraft()->GetLayers())
        addLinesBelow(layer);
}

// A shape is added before its children, and the walk goes on below link lines too. This fixes the
// list order that FindConnection and m_steps follow.
void TConnectionObjectList::addLinesBelow(TLShape* shape) {
    for (TLShape* child : shape->GetChildren()) {
        if (auto* line = qobject_cast<TLZELLinkLine*>(child))
            add(line);
        addLinesBelow(child);
    }
}

void TConnectionObjectList::add(TLZELLinkLine* line) {
    std::unique_ptr<TConnectionObject> object;
    switch (LineMedium(line)) {
    case Cad::etHydraulic:
        object = std::make_unique<THydraulicConnectionObject>(line);
        break;
    case Cad::etElectric:
        object = std::make_unique<TElectricConnectionObject>(line);
        break;
    // Also takes a line with no medium at either end; while no end objects are bound to it,
    // CheckLines reports it as open.
    default:
        object = std::make_unique<TPneumaticConnectionObject>(line);
        break;
    }
    // The raw pointer stays valid when the unique_ptr moves into the vector below, as the object
    // itself does not move.
    forEachEnd(*object, [this, &object](TLBaseConnector* connector) {
        if (!m_byConnector.contains(connector))
            m_byConnector.insert(connector, object.get());
    });
    m_objects.push_back(std::move(object));
}

bool TConnectionObjectList::CheckLines() {
    bool allConnected = true;
    // There is no early exit, so one call marks every open line; wires count as connected and are
    // passed over.
    for (const auto& object : m_objects) {
        if (object->IsConnected())
            continue;
        object->GetLine()->SetErrorMarked(true);
        object->GetLine()->AddErrorText(QCoreApplication::translate("TConnectionObjectList", OpenLineText));
        allConnected = false;
    }
    return allConnected;
}

void TConnectionObjectList::PrepareAll() {
    for (const auto& object : m_objects)
        object->Prepare();
    sharePotentials();
    gatherStepStates();
}

void TConnectionObjectList::gatherStepStates() {
    // Sized once, so that the objects' places stay where they are.
    m_steps.resize(m_objects.size());
    for (size_t index = 0; index < m_objects.size(); ++index)
        m_objects[index]->MoveStepState(&m_steps[index]);
    ++m_layout;
}

void TConnectionObjectList::sharePotentials() {
    releasePotentials();
    QHash<TLElectricalConnector*, int> seen;
    for (const auto& object : m_objects) {
        if (TElectricConnectionObject* wire = object->AsElectric()) {
            for (int end = 0; end < 2; ++end) {
                TLElectricalConnector* connector = wire->GetElectricalEnd(end);
                // A connector that ends two wires gets one place: wires a-b and b-c give three
                // potentials, and a value set at b through one wire is seen by the other.
                if (connector && !seen.contains(connector)) {
                    seen.insert(connector, static_cast<int>(m_sharing.size()));
                    m_sharing.push_back(connector);
                }
            }
        }
    }
    // Sized once, so that the connectors' places stay where they are.
    m_potentials.resize(m_sharing.size());
    for (size_t index = 0; index < m_sharing.size(); ++index)
        m_sharing[index]->SharePotential(&m_potentials[index]);
    // Comes after the sharing, because the wires still point to where the potentials were before.
    for (const auto& object : m_objects) {
        if (TElectricConnectionObject* wire = object->AsElectric())
            wire->FollowPotentials();
    }
}

// The connectors take their potentials back before the objects that point to them go.
void TConnectionObjectList::releasePotentials() {
    // Has to come before m_potentials is cleared. The wires' own pointers are stale afterwards,
    // until FollowPotentials runs or the objects go.
    for (TLElectricalConnector* connector : m_sharing)
        connector->SharePotential(nullptr);
    m_sharing.clear();
    m_potentials.clear();
}

void TConnectionObjectList::BeginStepAll() {
    // Before PrepareAll m_steps is empty and the states lie in the objects, so each object is
    // called. Once the sizes agree, entry i belongs to object i.
    if (m_steps.size() != m_objects.size()) {
        for (const auto& object : m_objects)
            object->BeginStep();
        return;
    }
    for (size_t index = 0; index < m_steps.size(); ++index) {
        if (m_steps[index].plainWire)
            TElectricConnectionObject::BeginPlainStep(m_steps[index]);
        else
            m_objects[index]->BeginStep();
    }
}

void TConnectionObjectList::UpdateColors() {
    if (m_steps.size() != m_objects.size()) {
        for (const auto& object : m_objects)
            object->UpdateLineColor();
        return;
    }
    for (size_t index = 0; index < m_steps.size(); ++index) {
        // Only TElectricConnectionObject sets plainWire, which is what allows the cast below.
        TConnectionObject* object = m_objects[index].get();
        if (!m_steps[index].plainWire)
            object->UpdateLineColor();
        else if (TElectricConnectionObject::TakeColor(m_steps[index]))
            static_cast<TElectricConnectionObject*>(object)->ShowColor();
    }
}

void TConnectionObjectList::FinishAll() {
    // The potentials are still shared while Finish resets the ends; Clear gives them back
    // afterwards.
    for (const auto& object : m_objects)
        object->Finish();
    Clear();
}

void TConnectionObjectList::FinishPrepared() {
    for (const auto& object : m_objects) {
        if (object->WasPrepared())
            object->Finish();
    }
    Clear();
}

void TConnectionObjectList::Clear() {
    // The connectors leave m_potentials first, then the objects go while the step states they
    // point to still exist.
    releasePotentials();
    m_byConnector.clear();
    m_objects.clear();
    m_steps.clear();
    // Rises even when the list was empty already, so a kept number that still matches means an
    // unchanged layout.
    ++m_layout;
}

TConnectionObject* TConnectionObjectList::FindConnection(const TLBaseConnector* connector) const {
    return m_byConnector.value(connector, nullptr);
}
