/*
 * Turns the elements of a drawing into simulation objects, sorts them by kind into four lists and
 * runs them through check, preparation, steps and stop. Build walks the layers, offers each new
 * object to the lists in turn and then binds them to the connections, which must be built
 * beforehand. Within a step the marks are cleared first, then the potentials are flooded and the
 * relays judged, and then the lists step on that result. The lists own their objects, while the
 * document and the connection list are borrowed and shared by all four. StopAll and StopPrepared
 * end by clearing the lists, so another run needs a new Build.
 */
#include "model/sim/SimulationLists.h"

#include "cad/editing/Layer.h"
#include "cad/widgets/Draft.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/electric/VoltageElements.h"
#include "model/grafcet/GrafcetVariables.h"
#include "model/sim/ConnectionObjects.h"

#include <QCoreApplication>
#include <typeinfo>

namespace {

// How many objects ahead a walk over objects far apart in memory fetches.
constexpr size_t PrefetchDistance = 8;

} // namespace

// --- TSimulationObjectList ---

TSimulationObjectList::TSimulationObjectList(TLZelCAD* document, TConnectionObjectList* connections)
    : m_document(document), m_connections(connections) {}

TSimulationObjectList::~TSimulationObjectList() = default;

// The pointer comes by reference so that a refused object stays with the caller, who can offer it
// to the next list. The three vectors grow together, as Step reads them with one common index.
int TSimulationObjectList::Add(std::unique_ptr<TSimulationObject>& object) {
    if (!object || object->GetKind() != GetKind())
        return -1;
    // Both entries read the object and so must come before the move below, which leaves the
    // caller's pointer empty.
    m_elements.push_back(object->GetElement());
    m_stepsElementOnly.push_back(stepsElementOnly(*object));
    m_objects.push_back(std::move(object));
    return Count() - 1;
}

void TSimulationObjectList::Clear() {
    m_objects.clear();
    m_elements.clear();
    m_stepsElementOnly.clear();
}

// The object classes whose step is their element's SimulateAt and nothing else; a class not named here
// is stepped through its own Step.
bool TSimulationObjectList::stepsElementOnly(const TSimulationObject& object) {
    // typeid compares the exact dynamic type: a class derived from one of these three does not
    // match, so a Step of its own is still called.
    const std::type_info& type = typeid(object);
    return type == typeid(TElectricSimulationObject) || type == typeid(TPneumaticSimulationObject) ||
           type == typeid(TGrafcetSimulationObject);
}

void TSimulationObjectList::BeginSimulation() {
    for (const auto& object : m_objects)
        object->BeginSimulation();
}

void TSimulationObjectList::ResetSimulation() {
    for (const auto& object : m_objects)
        object->ResetSimulation();
}

// The step visits each object and its element through pointers, and they lie far apart: fetching the next
// ones' first lines (their addresses side by side in the lists) while this one steps lets the waits for
// memory overlap.
void TSimulationObjectList::Step(int time) {
    int counter = 0;
    const size_t count = m_objects.size();
    for (size_t index = 0; index < count; ++index) {
        // With 20 objects, index 0 fetches number 8 and index 11 fetches number 19; from index 12
        // on nothing lies far enough ahead.
        if (index + PrefetchDistance < count) {
            // The object's own memory is fetched only if its Step will be called; otherwise the
            // element alone is touched.
            if (!m_stepsElementOnly[index + PrefetchDistance])
                __builtin_prefetch(m_objects[index + PrefetchDistance].get());
            m_elements[index + PrefetchDistance]->PrefetchForStep();
        }
        // Most objects only pass the step on to their element: calling it directly spares a visit to
        // the object.
        if (m_stepsElementOnly[index])
            m_elements[index]->SimulateAt(time);
        else
            m_objects[index]->Step(counter, time);
    }
}

bool TSimulationObjectList::CheckAll() {
    bool allPassed = true;
    // The call stands left of &&, so an earlier failure does not cut it short and each object can
    // report its own finding.
    for (const auto& object : m_objects)
        allPassed = object->CheckConnections() && allPassed;
    return allPassed;
}

void TSimulationObjectList::BindAll(const TConnectionObjectList& connections) {
    for (const auto& object : m_objects)
        object->Bind(connections);
}

void TSimulationObjectList::StopAll() {
    for (const auto& object : m_objects)
        object->Stop();
}

void TSimulationObjectList::StopPrepared() {
    for (const auto& object : m_objects)
        object->StopPrepared();
}

// --- TElectricSimulationObjectList ---

void TElectricSimulationObjectList::ClearStepMarks() {
    m_network.ClearMarks();
    m_stepped = false;
}

// A second call before ClearStepMarks does nothing. The flag is set after the base step, so a step
// ended by an exception does not count as done.
void TElectricSimulationObjectList::Step(int time) {
    if (m_stepped)
        return;
    TSimulationObjectList::Step(time);
    m_stepped = true;
}

void TElectricSimulationObjectList::Clear() {
    TSimulationObjectList::Clear();
    m_network.Clear();
    m_pullIn.Clear();
    // Count() is at least 0, so -1 forces a new layout. Without it, a refilled list with the same
    // count and layout number would run on the emptied network.
    m_laidOutFor = -1;
}

// Laid out again when the objects or the places of the wires' step states changed.
void TElectricSimulationObjectList::layOut() {
    // Without a connection list the layout number stays 0, and the object count alone decides.
    const int layout = GetConnectionList() ? GetConnectionList()->GetLayout() : 0;
    if (m_laidOutFor == Count() && m_laidOutLayout == layout)
        return;
    m_network.Clear();
    for (int index = 0; index < Count(); ++index) {
        TSimulationObject* object = At(index);
        auto* source = qobject_cast<TLVoltageElement*>(object->GetElement());
        if (!source || object->GetConnections().size() != 1)
            continue;
        if (TElectricConnectionObject* wire = object->GetConnections().first()->AsElectric())
            m_network.AddStart(object, wire, source->GetVoltage());
    }
    // Lay asks the network for the objects' numbers, so the starts must have been added before it.
    m_pullIn.Lay(*this, m_network);
    m_laidOutFor = Count();
    m_laidOutLayout = layout;
}

// The order matters: Judge asks the relays whether they pull in on the potentials just flooded,
// and its holding back must be in place before the list steps.
void TElectricSimulationObjectList::PropagatePotentials() {
    layOut();
    m_network.FloodAll();
    m_pullIn.Judge(m_network);
}

// --- TGrafcetSimulationObjectList ---

TGrafcetSimulationObjectList::TGrafcetSimulationObjectList(TLZelCAD* document,
                                                           TConnectionObjectList* connections)
    : TSimulationObjectList(document, connections), m_variables(std::make_unique<TLGrafcetVariableList>()) {}

TGrafcetSimulationObjectList::~TGrafcetSimulationObjectList() = default;

void TGrafcetSimulationObjectList::Clear() {
    TSimulationObjectList::Clear();
    m_variables->Clear();
}

// Replaces the base version without calling it. The cast relies on Add having let in objects of
// kind 4 only.
void TGrafcetSimulationObjectList::ResetSimulation() {
    for (int index = 0; index < Count(); ++index)
        static_cast<TGrafcetSimulationObject*>(At(index))->PrepareGrafcet(m_variables.get());
}

// Two separate loops: no object commits until the last one has been evaluated.
void TGrafcetSimulationObjectList::Step(int time) {
    TSimulationObjectList::Step(time);
    for (int index = 0; index < Count(); ++index)
        static_cast<TGrafcetSimulationObject*>(At(index))->Commit();
}

bool TGrafcetSimulationObjectList::CheckStructure() {
    // The variables are collected before the objects are checked. A failed collection does not
    // skip those checks, and without a document this part counts as passed.
    bool passed = !GetDocument() || GetDocument()->GetZelDraft()->CollectGrafcetVariables(m_variables.get());
    for (int index = 0; index < Count(); ++index)
        passed = static_cast<TGrafcetSimulationObject*>(At(index))->CheckStructure() && passed;
    return passed;
}

// --- TSimulationLists ---

const char* const TSimulationLists::NotSimulatableText =
    QT_TRANSLATE_NOOP("TSimulationLists", "Nicht simulierbares Elemente");

TSimulationLists::TSimulationLists(TLZelCAD* document, TConnectionObjectList* connections)
    : m_document(document), m_connections(connections),
      m_pneumatic(std::make_unique<TPneumaticSimulationObjectList>(document, connections)),
      m_hydraulic(std::make_unique<THydraulicSimulationObjectList>(document, connections)),
      m_electric(std::make_unique<TElectricSimulationObjectList>(document, connections)),
      m_grafcet(std::make_unique<TGrafcetSimulationObjectList>(document, connections)) {}

TSimulationLists::~TSimulationLists() = default;

// The order here is also the order of a step: electric objects step after the pneumatic and
// hydraulic ones, GRAFCET objects last.
template <class Operation> void TSimulationLists::forEachList(Operation operation) const {
    operation(static_cast<TSimulationObjectList&>(*m_pneumatic));
    operation(static_cast<TSimulationObjectList&>(*m_hydraulic));
    operation(static_cast<TSimulationObjectList&>(*m_electric));
    operation(static_cast<TSimulationObjectList&>(*m_grafcet));
}

void TSimulationLists::Clear() {
    m_grafcet->Clear();
    m_electric->Clear();
    m_hydraulic->Clear();
    m_pneumatic->Clear();
}

bool TSimulationLists::Build() {
    Clear();
    bool allTaken = true;
    if (m_document) {
        for (TLLayer* layer : m_document->GetDraft()->GetLayers())
            allTaken = addElementsBelow(layer) && allTaken;
    }
    // Binding waits until all objects exist and also takes place when a shape was refused. Without
    // a document the lists are empty and Build answers true.
    forEachList([this](TSimulationObjectList& list) { list.BindAll(*m_connections); });
    return allTaken;
}

// Goes depth first and descends below a shape whether or not it was taken. The shape passed in is
// not offered itself, so a layer gets no object.
bool TSimulationLists::addElementsBelow(TLShape* shape) {
    bool allTaken = true;
    for (TLShape* child : shape->GetChildren()) {
        allTaken = addElement(child) && allTaken;
        allTaken = addElementsBelow(child) && allTaken;
    }
    return allTaken;
}

// False when shape is a simulatable element that no list takes; the shape is marked then.
bool TSimulationLists::addElement(TLShape* shape) {
    auto* element = qobject_cast<TLSimulatableElement*>(shape);
    if (!element)
        return true;
    std::unique_ptr<TSimulationObject> object;
    // An element whose meta-object is that of the base class itself gets no object and ends up
    // marked as an error below.
    if (element->metaObject() != &TLSimulatableElement::staticMetaObject)
        object = TSimulationObject::CreateFor(element);
    if (object) {
        // The list of the matching kind empties the pointer, and the lists after it refuse the
        // null. For kind 3, two lists refuse, the electric one takes it and the GRAFCET one sees
        // null. A pointer still set afterwards means that no list wanted the object, which is then
        // freed on return.
        forEachList([&object](TSimulationObjectList& list) { list.Add(object); });
        if (!object)
            return true;
    }
    element->SetErrorMarked(true);
    element->AddErrorText(QCoreApplication::translate("TSimulationLists", NotSimulatableText));
    return false;
}

bool TSimulationLists::CheckAll() {
    bool allPassed = true;
    forEachList([&allPassed](TSimulationObjectList& list) { allPassed = list.CheckAll() && allPassed; });
    return allPassed;
}

bool TSimulationLists::CheckGrafcet() {
    return m_grafcet->Count() == 0 || m_grafcet->CheckStructure();
}

// Two full rounds: the objects of all four lists have begun before the first one is reset.
void TSimulationLists::PrepareAll() {
    forEachList([](TSimulationObjectList& list) { list.BeginSimulation(); });
    forEachList([](TSimulationObjectList& list) { list.ResetSimulation(); });
}

void TSimulationLists::ClearStepMarks() {
    forEachList([](TSimulationObjectList& list) { list.ClearStepMarks(); });
}

void TSimulationLists::Step(int time) {
    forEachList([time](TSimulationObjectList& list) { list.Step(time); });
}

void TSimulationLists::PropagatePotentials() {
    m_electric->PropagatePotentials();
}

// The objects must be stopped before Clear frees them. An exception from a stop leaves the lists
// filled.
void TSimulationLists::StopAll() {
    forEachList([](TSimulationObjectList& list) { list.StopAll(); });
    Clear();
}

void TSimulationLists::StopPrepared() {
    forEachList([](TSimulationObjectList& list) { list.StopPrepared(); });
    Clear();
}
