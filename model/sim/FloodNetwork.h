#pragma once

// The wires and simulation objects that the potential flood of one run walks, laid out once per run in
// arrays indexed by numbers given when the network is built: the marks of the wires' steps, the end objects
// of every wire, the connection ends of every object and the per-step marks of the objects. A step then
// follows indices through a few arrays instead of pointers through objects spread over memory. What changes
// while the drawing runs (the connectors an element joins now) is still asked of the elements, except of a
// switch without paths: it joins each connector to all its others while some state is active, so the
// network keeps those connectors and whether each such switch is active, found again for all of them
// after some switch state changed.

#include <QHash>
#include <QList>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class TElectricConnectionObject;
class TLBaseSwitch;
class TLBaseConnector;
class TLElectricalConnector;
class TLElectricalElement;
class TSimulationObject;
struct TConnectionStepState;

class TFloodNetwork {
public:
    // Forgets every wire and object.
    void Clear();
    // Takes start (a voltage element) and wire (its only connection) as a start of the flood with the
    // start's voltage, with everything the flood can reach from there; answers the start's number.
    int AddStart(TSimulationObject* start, TElectricConnectionObject* wire, double voltage);
    // Forgets the marks of the last step.
    void ClearMarks();
    // Floods from every start in the order they were added, each with its voltage (see Flood).
    void FloodAll();
    // Every wire of the network floats again and the marks are forgotten, then FloodAll: the step's flood
    // once more, for what the objects opened since change.
    void Reflood();
    // Marks the start object and floods its wire with value: a wire takes the first potential that reaches
    // it; an element passes a potential on once per connector through which one reached it, to the wires at
    // the connectors joined to it, unless its object is opened.
    void Flood(int start, double value);
    // Fetches ahead what the flood from start reads first.
    void Prefetch(int start) const;
    // The number of the object in the network; -1 when the flood cannot reach it.
    int FindObject(const TSimulationObject* object) const;
    // An opened object passes no potential on in the floods that follow, whatever its element joins.
    void SetOpened(int object, bool opened) { m_opened[object] = opened ? 1 : 0; }

private:
    // One end of a wire: the object bound there and what the flood asks for the connectors joined to it.
    struct TEnd {
        int object = -1;
        // The number of the pair of object and end connector whose passing on is marked.
        int expandKey = -1;
        TLElectricalConnector* connector = nullptr;
        TLElectricalElement* element = nullptr;
        bool joinsNothing = false;
        // For a switch without paths: its number among m_switches and its connectors other than the one
        // here, a range of m_switchJoined; else -1, and the element is asked.
        int switchNumber = -1;
        int joinedFirst = 0;
        int joinedCount = 0;
    };
    struct TWire {
        TConnectionStepState* state = nullptr;
        std::array<TEnd, 2> ends;
    };
    // An end connector of one of an object's connections and the wire there; -1 for another line.
    struct TObjectEnd {
        const TLBaseConnector* connector = nullptr;
        int wire = -1;
    };
    // The object's connection ends, a range of m_objectEnds.
    struct TObjectRange {
        int first = 0;
        int count = 0;
    };
    struct TStart {
        int object = -1;
        int wire = -1;
        double voltage = 0;
    };
    // One wire being flooded: the end it has reached, the object there and the connectors joined to the one
    // it was reached through.
    struct TFrame {
        int wire = -1;
        int end = -1;
        int object = -1;
        QList<TLElectricalConnector*> joined;
        int next = 0;
    };

    int objectNumber(TSimulationObject* object);
    int wireNumber(TElectricConnectionObject* wire);
    void laySeen();
    void layWire(int number);
    void layObject(int number);
    // The wire at connector among the object's connection ends (the first one there); -1 when none is a
    // wire.
    int onwardWire(int object, const TLBaseConnector* connector) const;
    void enter(int wire, double value, size_t& depth);
    // Lays out the end when its element is a switch without paths.
    void laySwitchEnd(TEnd& end);
    // The connectors joined to the end's connector now, into joined (empty before).
    void addJoined(const TEnd& end, QList<TLElectricalConnector*>& joined) const;
    // Asks every switch again whether some state is active when some switch state changed since.
    void refreshSwitches();

    QHash<TSimulationObject*, int> m_objectNumbers;
    QHash<TElectricConnectionObject*, int> m_wireNumbers;
    QHash<std::pair<int, const TLBaseConnector*>, int> m_expandKeys;
    std::vector<TSimulationObject*> m_objects;
    std::vector<TElectricConnectionObject*> m_wireObjects;
    size_t m_laidObjects = 0;
    size_t m_laidWires = 0;

    std::vector<TWire> m_wires;
    std::vector<TObjectRange> m_ranges;
    std::vector<TObjectEnd> m_objectEnds;
    std::vector<TStart> m_starts;
    QHash<TLBaseSwitch*, int> m_switchNumbers;
    std::vector<TLBaseSwitch*> m_switches;
    std::vector<std::uint8_t> m_switchActive;
    // The count of switch state changes that m_switchActive was found at.
    std::uint64_t m_switchesFoundFor = ~std::uint64_t(0);
    std::vector<TLElectricalConnector*> m_switchJoined;
    std::vector<std::uint8_t> m_objectMarks;
    std::vector<std::uint8_t> m_opened;
    std::vector<std::uint8_t> m_expanded;
    // The flood's stack, kept with its lists from step to step so that a step allocates nothing.
    std::vector<TFrame> m_stack;
};
