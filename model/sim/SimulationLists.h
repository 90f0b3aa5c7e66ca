#pragma once

// The simulation objects of one document, one list per medium (pneumatic, hydraulic, electric, GRAFCET),
// kept and walked in that order. The lists build the objects from the drawing, check them, ready and step
// the elements; the electric list also spreads the potentials of the voltage elements through the wires,
// and the GRAFCET list evaluates its whole chart before it commits it.

#include "model/sim/FloodNetwork.h"
#include "model/sim/RelayPullIn.h"
#include "model/sim/SimulationObjects.h"

#include <QList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TConnectionObjectList;
class TElectricConnectionObject;
class TLElectricalConnector;
class TLVoltageElement;
class TLShape;
class TLZelCAD;

class TSimulationObjectList {
public:
    TSimulationObjectList(TLZelCAD* document, TConnectionObjectList* connections);
    virtual ~TSimulationObjectList();
    TSimulationObjectList(const TSimulationObjectList&) = delete;
    TSimulationObjectList& operator=(const TSimulationObjectList&) = delete;

    // The kind of the objects the list takes.
    virtual int GetKind() const = 0;
    // Takes object over when its kind is the list's and answers its index; else leaves it and answers -1.
    int Add(std::unique_ptr<TSimulationObject>& object);
    // Frees every object.
    virtual void Clear();
    virtual void BeginSimulation();
    virtual void ResetSimulation();
    // Forgets the marks of the last step (only the electric list keeps any).
    virtual void ClearStepMarks() {}
    // Steps every object in list order, all sharing one trace counter that starts at 0.
    virtual void Step(int time);
    // Every object's CheckConnections (all are called); whether all passed.
    bool CheckAll();
    void BindAll(const TConnectionObjectList& connections);
    // Stop of every object.
    void StopAll();
    // The undoing of a failed preparation, object by object.
    void StopPrepared();

    int Count() const { return static_cast<int>(m_objects.size()); }
    TSimulationObject* At(int index) const { return m_objects.at(index).get(); }

protected:
    TLZelCAD* GetDocument() const { return m_document; }
    TConnectionObjectList* GetConnectionList() const { return m_connections; }

private:
    static bool stepsElementOnly(const TSimulationObject& object);

    TLZelCAD* m_document;
    TConnectionObjectList* m_connections;
    std::vector<std::unique_ptr<TSimulationObject>> m_objects;
    // The objects' elements in list order, so that a step fetches them ahead without visiting the objects.
    std::vector<TLSimulatableElement*> m_elements;
    // Per object: its step is its element's SimulateAt alone.
    std::vector<std::uint8_t> m_stepsElementOnly;
};

class TFluidSimulationObjectList : public TSimulationObjectList {
public:
    using TSimulationObjectList::TSimulationObjectList;
};

class TPneumaticSimulationObjectList : public TFluidSimulationObjectList {
public:
    using TFluidSimulationObjectList::TFluidSimulationObjectList;
    int GetKind() const override { return 1; }
};

class THydraulicSimulationObjectList : public TFluidSimulationObjectList {
public:
    using TFluidSimulationObjectList::TFluidSimulationObjectList;
    int GetKind() const override { return 2; }
};

class TElectricSimulationObjectList : public TSimulationObjectList {
public:
    using TSimulationObjectList::TSimulationObjectList;
    int GetKind() const override { return 3; }

    // The flood's marks, and the stepped flag.
    void ClearStepMarks() override;
    // Once per step.
    void Step(int time) override;
    // Floods the potential of every voltage element with exactly one electric connection, in list order.
    // A wire takes the first potential that reaches it; an element passes a potential on once per
    // connector through which one reached it; the voltage element that starts a flood never passes on.
    // Then the relays about to pull in are judged (see TRelayPullIn).
    void PropagatePotentials();
    // Also forgets the voltage elements found among the objects, the flood network and the relays.
    void Clear() override;

private:
    // The starts of the flood network (a voltage element with exactly one connection, a wire, in list
    // order, with its voltage, which cannot be edited while the drawing runs) and the relays with their
    // contacts, found once for the objects' run, as the objects and their connections stay the same
    // through it.
    void layOut();

    bool m_stepped = false;
    // The number of objects and the layout of the connections the network was laid out for; -1 before.
    int m_laidOutFor = -1;
    int m_laidOutLayout = -1;
    TFloodNetwork m_network;
    TRelayPullIn m_pullIn;
};

class TGrafcetSimulationObjectList : public TSimulationObjectList {
public:
    TGrafcetSimulationObjectList(TLZelCAD* document, TConnectionObjectList* connections);
    ~TGrafcetSimulationObjectList() override;
    int GetKind() const override { return 4; }

    // Also clears the variable list.
    void Clear() override;
    // Prepares every object with the chart's variables.
    void ResetSimulation() override;
    // The evaluation pass of every object, then the commit pass.
    void Step(int time) override;
    // Collects the chart's variables from the draft, then every object's CheckStructure (all are called);
    // whether both passed.
    bool CheckStructure();

    TLGrafcetVariableList* GetVariables() const { return m_variables.get(); }

private:
    std::unique_ptr<TLGrafcetVariableList> m_variables;
};

class TSimulationLists {
public:
    // The error text of a shape that no list takes.
    static const char* const NotSimulatableText;

    TSimulationLists(TLZelCAD* document, TConnectionObjectList* connections);
    ~TSimulationLists();
    TSimulationLists(const TSimulationLists&) = delete;
    TSimulationLists& operator=(const TSimulationLists&) = delete;

    TPneumaticSimulationObjectList& Pneumatic() const { return *m_pneumatic; }
    THydraulicSimulationObjectList& Hydraulic() const { return *m_hydraulic; }
    TElectricSimulationObjectList& Electric() const { return *m_electric; }
    TGrafcetSimulationObjectList& Grafcet() const { return *m_grafcet; }

    // Clears the lists, makes an object for every simulatable element of the drawing (layers in order, a
    // shape before its children) and binds them all; whether no shape was refused.
    bool Build();
    bool CheckAll();
    // The chart's structure when there is a chart; true otherwise.
    bool CheckGrafcet();
    // BeginSimulation of every object of every list, then ResetSimulation of every object.
    void PrepareAll();
    void ClearStepMarks();
    void Step(int time);
    void PropagatePotentials();
    // Stop of every object of every list, then the lists are cleared.
    void StopAll();
    // The undoing of a failed preparation, then the lists are cleared.
    void StopPrepared();
    // From the last list to the first.
    void Clear();

private:
    bool addElementsBelow(TLShape* shape);
    bool addElement(TLShape* shape);
    template <class Operation> void forEachList(Operation operation) const;

    TLZelCAD* m_document;
    TConnectionObjectList* m_connections;
    std::unique_ptr<TPneumaticSimulationObjectList> m_pneumatic;
    std::unique_ptr<THydraulicSimulationObjectList> m_hydraulic;
    std::unique_ptr<TElectricSimulationObjectList> m_electric;
    std::unique_ptr<TGrafcetSimulationObjectList> m_grafcet;
};
