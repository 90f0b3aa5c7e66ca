#include "model/sim/FloodNetwork.h"

#include "model/electric/ElectricalElement.h"
#include "model/electric/SwitchState.h"
#include "model/electric/Switches.h"
#include "model/sim/ConnectionObjects.h"
#include "model/sim/SimulationObjects.h"

#include <algorithm>

void TFloodNetwork::Clear() {
    m_objectNumbers.clear();
    m_wireNumbers.clear();
    m_expandKeys.clear();
    m_objects.clear();
    m_wireObjects.clear();
    m_laidObjects = 0;
    m_laidWires = 0;
    m_wires.clear();
    m_ranges.clear();
    m_objectEnds.clear();
    m_starts.clear();
    m_objectMarks.clear();
    m_opened.clear();
    m_expanded.clear();
    m_switchNumbers.clear();
    m_switches.clear();
    m_switchActive.clear();
    m_switchesFoundFor = ~std::uint64_t(0);
    m_switchJoined.clear();
}

int TFloodNetwork::AddStart(TSimulationObject* start, TElectricConnectionObject* wire, double voltage) {
    m_starts.push_back({objectNumber(start), wireNumber(wire), voltage});
    laySeen();
    return static_cast<int>(m_starts.size()) - 1;
}

namespace {

// The number of item among items (by numbers); a new item is appended and numbered, and addPlaces makes
// its places in the arrays indexed by that number.
template <class T, class AddPlaces>
int numberOf(QHash<T*, int>& numbers, std::vector<T*>& items, T* item, AddPlaces&& addPlaces) {
    const auto found = numbers.constFind(item);
    if (found != numbers.constEnd())
        return found.value();
    const int number = static_cast<int>(items.size());
    numbers.insert(item, number);
    items.push_back(item);
    addPlaces();
    return number;
}

} // namespace

int TFloodNetwork::objectNumber(TSimulationObject* object) {
    if (!object)
        return -1;
    return numberOf(m_objectNumbers, m_objects, object, [this] {
        m_ranges.emplace_back();
        m_objectMarks.push_back(0);
        m_opened.push_back(0);
    });
}

int TFloodNetwork::FindObject(const TSimulationObject* object) const {
    return m_objectNumbers.value(const_cast<TSimulationObject*>(object), -1);
}

int TFloodNetwork::wireNumber(TElectricConnectionObject* wire) {
    return numberOf(m_wireNumbers, m_wireObjects, wire, [this] { m_wires.emplace_back(); });
}

// Lays out every wire and object numbered but not laid yet, which numbers what they reach in turn.
void TFloodNetwork::laySeen() {
    while (m_laidWires < m_wireObjects.size() || m_laidObjects < m_objects.size()) {
        while (m_laidWires < m_wireObjects.size())
            layWire(static_cast<int>(m_laidWires++));
        while (m_laidObjects < m_objects.size())
            layObject(static_cast<int>(m_laidObjects++));
    }
}

void TFloodNetwork::layWire(int number) {
    TElectricConnectionObject* wire = m_wireObjects[number];
    TWire laid;
    laid.state = &wire->GetStepState();
    for (int end = 0; end < 2; ++end) {
        TEnd& at = laid.ends[end];
        at.object = objectNumber(wire->GetEndObject(end));
        if (at.object >= 0) {
            const std::pair<int, const TLBaseConnector*> key(at.object, wire->GetEndConnector(end));
            if (!m_expandKeys.contains(key)) {
                m_expandKeys.insert(key, static_cast<int>(m_expanded.size()));
                m_expanded.push_back(0);
            }
            at.expandKey = m_expandKeys.value(key);
        }
        at.connector = wire->GetElectricalEnd(end);
        at.element = wire->GetEndElement(end);
        at.joinsNothing = wire->EndJoinsNothing(end);
        laySwitchEnd(at);
    }
    m_wires[number] = laid;
}

void TFloodNetwork::laySwitchEnd(TEnd& end) {
    auto* switching = dynamic_cast<TLBaseSwitch*>(end.element);
    if (end.joinsNothing || !switching || !switching->JoinsAllWhileActive())
        return;
    end.switchNumber = numberOf(m_switchNumbers, m_switches, switching, [this] {
        m_switchActive.push_back(0);
        m_switchesFoundFor = ~std::uint64_t(0);
    });
    end.joinedFirst = static_cast<int>(m_switchJoined.size());
    for (TLElectricalConnector* other : switching->GetConnectors()) {
        if (other && other != end.connector)
            m_switchJoined.push_back(other);
    }
    end.joinedCount = static_cast<int>(m_switchJoined.size()) - end.joinedFirst;
}

void TFloodNetwork::refreshSwitches() {
    const std::uint64_t changes = TLSwitchState::ChangeCount();
    if (changes == m_switchesFoundFor)
        return;
    for (size_t index = 0; index < m_switches.size(); ++index)
        m_switchActive[index] = m_switches[index]->IsAnyStateActive() ? 1 : 0;
    m_switchesFoundFor = changes;
}

void TFloodNetwork::addJoined(const TEnd& end, QList<TLElectricalConnector*>& joined) const {
    if (end.switchNumber < 0) {
        end.element->GetConnectedConnectors(end.connector, joined);
        return;
    }
    if (!m_switchActive[end.switchNumber])
        return;
    for (int index = end.joinedFirst; index < end.joinedFirst + end.joinedCount; ++index)
        joined.append(m_switchJoined[index]);
}

void TFloodNetwork::layObject(int number) {
    const auto& ends = m_objects[number]->GetConnectionEnds();
    m_ranges[number] = {static_cast<int>(m_objectEnds.size()), static_cast<int>(ends.size())};
    for (const auto& [connector, connection] : ends) {
        TElectricConnectionObject* wire = connection->AsElectric();
        m_objectEnds.push_back({connector, wire ? wireNumber(wire) : -1});
    }
}

void TFloodNetwork::ClearMarks() {
    std::fill(m_objectMarks.begin(), m_objectMarks.end(), 0);
    std::fill(m_expanded.begin(), m_expanded.end(), 0);
}

namespace {

// How many starts ahead the flood fetches what it reads first: the elements that the starts reach lie far
// apart in memory.
constexpr size_t PrefetchDistance = 8;

} // namespace

void TFloodNetwork::FloodAll() {
    for (size_t index = 0; index < m_starts.size(); ++index) {
        if (index + PrefetchDistance < m_starts.size())
            Prefetch(static_cast<int>(index + PrefetchDistance));
        Flood(static_cast<int>(index), m_starts[index].voltage);
    }
}

// What starting a step does to the wires, for the wires of the network alone: the others are not reached.
void TFloodNetwork::Reflood() {
    for (const TWire& wire : m_wires) {
        wire.state->mark = false;
        for (TPotentialState* potential : wire.state->endPotentials) {
            if (potential)
                potential->floating = true;
        }
    }
    ClearMarks();
    FloodAll();
}

// Only the elements that the flood will ask: not the start's own, nor one that joins nothing.
void TFloodNetwork::Prefetch(int start) const {
    const TWire& wire = m_wires[m_starts[start].wire];
    __builtin_prefetch(wire.state);
    for (const TEnd& end : wire.ends) {
        if (end.object != m_starts[start].object && !end.joinsNothing && end.element && end.switchNumber < 0)
            __builtin_prefetch(end.element);
    }
}

int TFloodNetwork::onwardWire(int object, const TLBaseConnector* connector) const {
    const TObjectRange range = m_ranges[object];
    for (int index = range.first; index < range.first + range.count; ++index) {
        if (m_objectEnds[index].connector == connector)
            return m_objectEnds[index].wire;
    }
    return -1;
}

void TFloodNetwork::enter(int wire, double value, size_t& depth) {
    TConnectionStepState& state = *m_wires[wire].state;
    if (state.mark)
        return;
    for (TPotentialState* potential : state.endPotentials) {
        if (potential) {
            // What the connector's own SetPotential does: the floating state ends.
            potential->potential = value;
            potential->floating = false;
        }
    }
    state.mark = true;
    if (depth == m_stack.size())
        m_stack.emplace_back();
    TFrame& frame = m_stack[depth++];
    frame.wire = wire;
    frame.end = -1;
    frame.object = -1;
    frame.joined.clear(); // keeps its capacity
    frame.next = 0;
}

// The recursive flood (a wire passes the potential to the objects at its ends, an object to the wires at the
// connectors joined to the one it was reached through) kept on a stack of its own, in the same order.
void TFloodNetwork::Flood(int start, double value) {
    refreshSwitches();
    m_objectMarks[m_starts[start].object] = 1;
    size_t depth = 0;
    enter(m_starts[start].wire, value, depth);
    while (depth > 0) {
        TFrame& top = m_stack[depth - 1];
        if (top.next < top.joined.size()) {
            const int onward = onwardWire(top.object, top.joined[top.next++]);
            if (onward >= 0)
                enter(onward, value, depth); // may grow the stack: top is not used after this
            continue;
        }
        if (++top.end > 1) {
            --depth;
            continue;
        }
        top.joined.clear();
        top.next = 0;
        const TEnd& end = m_wires[top.wire].ends[top.end];
        if (end.object < 0 || m_objectMarks[end.object] || m_expanded[end.expandKey])
            continue;
        m_expanded[end.expandKey] = 1;
        top.object = end.object;
        // What the wire asks of the element at the end.
        if (!end.joinsNothing && end.element && !m_opened[end.object])
            addJoined(end, top.joined);
    }
}
