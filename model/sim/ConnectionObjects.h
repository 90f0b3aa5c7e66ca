#pragma once

// The run-time view of the lines of a drawing: one connection object per pipe or wire line, made when a run
// is prepared and freed when it stops. A connection object knows the connectors at both ends of its line
// and the simulation objects bound there; it carries the per-step marks of the potential flood and of the
// hydraulic trace, readies and restores its line around a run and colours it after every step. Its class
// follows the medium of the line: pneumatic (also for GRAFCET lines, which therefore stay black), hydraulic
// or electric.

#include "cad/core/Types.h"

#include <QHash>
#include <QList>
#include <array>
#include <memory>
#include <vector>

class TElectricConnectionObject;
class THydraulicConnectionObject;
class TLBaseConnector;
class TLElectricalConnector;
class TLElectricalElement;
class TLShape;
class TLZELLinkLine;
class TLZelCAD;
class THydraulicSimulationObject;
struct TPotentialState;
class TSimulationObject;
struct THydraulicTraceRecord;

// What a connection object changes in every step. A prepared list keeps these side by side in list order,
// so that starting a step and colouring the wires read little memory; an object of no prepared list keeps
// its own.
struct TConnectionStepState {
    // Where the electrical end connectors hold their potentials (empty for another end).
    std::array<TPotentialState*, 2> endPotentials{};
    int traceMark = -1;
    bool mark = false;
    // The object is a wire, and each of its end connectors is electrical or missing: its step starts
    // without a visit to the connectors.
    bool plainWire = false;
    bool colored = false;
    // The colour that the object gave the line last in the run: the live colour or black.
    bool colorShown = false;
    bool shownLive = false;
};

class TConnectionObject {
public:
    // Finds both end connectors; no end objects, marks cleared. medium is the class's own (etPneumatic,
    // etHydraulic or etElectric), fixed here so that a step tells the kinds apart without a type test.
    TConnectionObject(TLZELLinkLine* line, int medium);
    virtual ~TConnectionObject() = default;
    TConnectionObject(const TConnectionObject&) = delete;
    TConnectionObject& operator=(const TConnectionObject&) = delete;

    TLZELLinkLine* GetLine() const { return m_line; }
    // The connector owning the link point at the line's start (0) or end (1); empty when none.
    TLBaseConnector* GetEndConnector(int end) const { return m_endConnectors[end]; }
    TSimulationObject* GetEndObject(int end) const { return m_endObjects[end]; }
    void SetEndObject(int end, TSimulationObject* object) { m_endObjects[end] = object; }
    bool GetMark() const { return m_step->mark; }
    void SetMark(bool value) { m_step->mark = value; }
    int GetTraceMark() const { return m_step->traceMark; }
    void SetTraceMark(int value) { m_step->traceMark = value; }
    // Where the step state is now.
    TConnectionStepState& GetStepState() const { return *m_step; }
    // Moves the step state to place, where it stays; its own place again when place is empty.
    void MoveStepState(TConnectionStepState* place);
    // Whether Prepare was called in this run (a failed preparation finishes only those).
    bool WasPrepared() const { return m_prepared; }
    // The medium of the object's class.
    int GetMedium() const { return m_medium; }
    // This object when it is a wire; empty for a pipe.
    TElectricConnectionObject* AsElectric();
    // This object when it is a hydraulic pipe; empty otherwise.
    THydraulicConnectionObject* AsHydraulic();

    // The colour of the line while it is live.
    virtual TColor GetLineColor() const = 0;
    // Resets the line's simulation values and both end connectors, then saves the line's pen colour.
    virtual void Prepare();
    // Restores the line's pen colour.
    virtual void Finish();
    // Both end objects are bound.
    virtual bool IsConnected() const;
    // Clears the marks, then BeginStepConnectors.
    virtual void BeginStep();
    // BeginStep of each end connector.
    virtual void BeginStepConnectors();
    // Nothing.
    virtual void UpdateLineColor();

    // The end whose connector is connector; -1 when neither.
    int FindEnd(const TLBaseConnector* connector) const;

private:
    TLZELLinkLine* m_line;
    std::array<TLBaseConnector*, 2> m_endConnectors{};
    std::array<TSimulationObject*, 2> m_endObjects{};
    int m_medium;
    bool m_prepared = false;
    TConnectionStepState m_ownStep;
    TConnectionStepState* m_step = &m_ownStep;
};

class TFluidConnectionObject : public TConnectionObject {
public:
    // Lines at this absolute pressure (bar) or below are drawn black.
    static constexpr double AtmosphereLimit = 1.1;

    using TConnectionObject::TConnectionObject;

    // Inherited, then the auxiliary value of the line at each fluid end connector is cleared.
    void Finish() override;
    // Black at AtmosphereLimit or below, else the medium's colour.
    void UpdateLineColor() override;
};

class TPneumaticConnectionObject : public TFluidConnectionObject {
public:
    explicit TPneumaticConnectionObject(TLZELLinkLine* line);
    // Blue.
    TColor GetLineColor() const override { return TColor(0xFF0000u); }
};

class THydraulicConnectionObject : public TFluidConnectionObject {
public:
    explicit THydraulicConnectionObject(TLZELLinkLine* line);
    // Green.
    TColor GetLineColor() const override { return TColor(0x33BB33u); }

    // Passes the trace on to the hydraulic objects at the line's ends other than caller, once per trace
    // identifier; walks the circuit with a stack of its own, in the order of the recursive walk.
    void Trace(TSimulationObject* caller, THydraulicTraceRecord& record);
    // One step of the walk: marks the line for the record's trace and answers the hydraulic end objects
    // other than caller, in end order; none when this trace passed the line before.
    QList<THydraulicSimulationObject*> EnterTrace(const TSimulationObject* caller,
                                                  const THydraulicTraceRecord& record);
};

class TElectricConnectionObject : public TConnectionObject {
public:
    // Also finds which ends are electrical connectors and the electrical elements that own them.
    explicit TElectricConnectionObject(TLZELLinkLine* line);
    // Red.
    TColor GetLineColor() const override { return TColor(0x0000FFu); }

    // Always: a wire with an open end is no fault.
    bool IsConnected() const override { return true; }
    // Inherited, then not yet coloured; for a plain wire BeginPlainStep.
    void BeginStep() override;
    // What BeginStep does for a plain wire, done on its step state alone: marks cleared, every electrical
    // end floats, not yet coloured.
    static void BeginPlainStep(TConnectionStepState& state);
    // Every electrical end floats; the other end connectors are told.
    void BeginStepConnectors() override;
    // Inherited, then no colour shown yet in this run.
    void Prepare() override;
    // Inherited, then every electrical end connector floats again at potential 0.
    void Finish() override;
    // Once per step: red when both ends are electrical, neither floats and both carry the same potential
    // above 0; black for two electrical ends otherwise; a line with another end keeps its colour. Only
    // the lines must be told whose colour differs from the one this object gave them last in the run
    // (nothing else colours a line while the drawing runs).
    void UpdateLineColor() override;
    // Every electrical end connector takes value and stops floating.
    void SetPotential(double value);
    // The connector at end 0 or 1 when it is an electrical one; empty otherwise.
    TLElectricalConnector* GetElectricalEnd(int end) const { return m_electricalEnds[end]; }
    // The electrical element owning the electrical connector at end; empty when none.
    TLElectricalElement* GetEndElement(int end) const { return m_endElements[end]; }
    // Whether the element at end joins nothing, so that the flood need not ask it.
    bool EndJoinsNothing(int end) const { return m_endJoinsNothing[end]; }
    // The connectors joined now to the electrical connector at end, by the electrical element that owns
    // it (what the connector itself answers); list untouched when there is no such element. Kept here so
    // that the flood does not visit the connector first.
    void GetConnectedConnectors(int end, QList<TLElectricalConnector*>& list) const;
    // Looks up again where the electrical end connectors hold their potentials.
    void FollowPotentials();
    // The first part of UpdateLineColor, on the object's step state: whether the line must be told its
    // colour now (ShowColor).
    static bool TakeColor(TConnectionStepState& state);
    // Tells the line the colour taken last.
    void ShowColor();

private:
    std::array<TLElectricalConnector*, 2> m_electricalEnds{};
    std::array<TLElectricalElement*, 2> m_endElements{};
    // The element at the end joins nothing, so the flood need not ask it.
    std::array<bool, 2> m_endJoinsNothing{};
};

// The medium of a line: the ElementType of its start connector when that has one, else that of its end
// connector, else etNone.
int LineMedium(const TLZELLinkLine* line);

// The connection objects of one document, in the order of the drawing.
class TConnectionObjectList {
public:
    // The error text of a line with an unattached end.
    static const char* const OpenLineText;

    // document may be empty: the list then stays empty.
    explicit TConnectionObjectList(TLZelCAD* document);
    ~TConnectionObjectList();
    TConnectionObjectList(const TConnectionObjectList&) = delete;
    TConnectionObjectList& operator=(const TConnectionObjectList&) = delete;

    TLZelCAD* GetDocument() const { return m_document; }
    int Count() const { return static_cast<int>(m_objects.size()); }
    TConnectionObject* At(int index) const { return m_objects.at(index).get(); }

    // Frees all objects, then makes one for every link line of every layer, depth first through the
    // children of every shape.
    void Build();
    // Marks every line that is not connected with "Offene Leitung"; whether all are connected.
    bool CheckLines();
    // Prepare of every object; then the electrical end connectors of the wires keep their potentials in
    // this list, side by side in wire order, until the objects are freed.
    void PrepareAll();
    // BeginStep of every object (done here for the plain wires).
    void BeginStepAll();
    // UpdateLineColor of every object (done here for the wires up to telling a line its colour).
    void UpdateColors();
    // Finish of every object, then frees them all.
    void FinishAll();
    // Finish of the objects that were prepared, then frees them all (the undoing of a failed preparation).
    void FinishPrepared();
    // Frees every object.
    void Clear();
    // The first object (in list order) with connector at one of its ends; empty when none.
    TConnectionObject* FindConnection(const TLBaseConnector* connector) const;
    // Counts the changes of the objects and of the places of their step states, so that what was laid out
    // for the objects can tell when it must be laid out again.
    int GetLayout() const { return m_layout; }

private:
    void addLinesBelow(TLShape* shape);
    void add(TLZELLinkLine* line);
    void sharePotentials();
    void releasePotentials();
    void gatherStepStates();

    TLZelCAD* m_document;
    std::vector<std::unique_ptr<TConnectionObject>> m_objects;
    // The first object of each end connector, so that binding a drawing is not quadratic in its lines.
    QHash<const TLBaseConnector*, TConnectionObject*> m_byConnector;
    // The potentials of the wires' electrical end connectors while the run holds them, and those connectors.
    std::vector<TPotentialState> m_potentials;
    std::vector<TLElectricalConnector*> m_sharing;
    // The objects' step states while prepared, in list order.
    std::vector<TConnectionStepState> m_steps;
    int m_layout = 0;
};
