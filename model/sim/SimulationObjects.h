#pragma once

// The run-time view of the simulatable elements: one simulation object per element, bound to the
// connection objects at the element's connectors. It checks the element's ports, forwards the element
// protocol and, for a hydraulic cylinder, traces the circuit at both ports to choose the cylinder's step.
// Its kind is the element's medium: pneumatic, hydraulic, electric or GRAFCET.

#include <QList>
#include <QVarLengthArray>
#include <memory>
#include <utility>

class TConnectionObject;
class TConnectionObjectList;
class THydraulicConnectionObject;
class TLBaseConnector;
class TLConnector;
class TLGrafcetSimulatableElement;
class TLGrafcetVariableList;
class TLHyCylinder;
class TLSimulatableElement;
class TlSimulateableFluidElement;
class TSimulationObject;

// What one trace from a cylinder port found.
struct THydraulicTraceRecord {
    const TSimulationObject* origin = nullptr;
    int identifier = 0;
    bool originReached = false;
    bool sourceFound = false;
    bool sinkFound = false;
    bool tankFound = false;
    // Bar, absolute: the pressure at the source found last.
    double sourcePressure = 0;
};

class TSimulationObject {
public:
    // The error text of a connector without a line.
    static const char* const OpenPortsText;

    explicit TSimulationObject(TLSimulatableElement* element) : m_element(element) {}
    virtual ~TSimulationObject() = default;
    TSimulationObject(const TSimulationObject&) = delete;
    TSimulationObject& operator=(const TSimulationObject&) = delete;

    // By the element's medium, or for an element without one by the medium of the first connector below
    // it; empty when neither gives a medium.
    static std::unique_ptr<TSimulationObject> CreateFor(TLSimulatableElement* element);

    TLSimulatableElement* GetElement() const { return m_element; }
    // The connection objects at the element's connectors, in the order of its connectors.
    const QList<TConnectionObject*>& GetConnections() const { return m_connections; }
    // The end connectors of the connections with their connection, in connection and end order.
    const auto& GetConnectionEnds() const { return m_connectionEnds; }

    // 1 pneumatic, 2 hydraulic, 3 electric, 4 GRAFCET (the element media).
    virtual int GetKind() const = 0;
    // Marks every connector below the element without a line (sink connectors need none) with
    // "Offene Anschlüsse"; whether there was none.
    virtual bool CheckConnections();
    virtual void BeginSimulation();
    virtual void ResetSimulation();
    // The element's SimulateAt (time); counter numbers the traces of one step.
    virtual void Step(int& counter, int time);
    // The element's EndSimulation, then its StopSimulation.
    void Stop();
    // The undoing of a failed preparation: EndSimulation when BeginSimulation was called, then
    // StopSimulation when ResetSimulation was called.
    void StopPrepared();

    // Appends the connection object at each connector below the element and binds this object to the ends
    // that lie inside the element.
    void Bind(const TConnectionObjectList& connections);
    // The object's connection with connector at an end; empty when none.
    TConnectionObject* FindConnection(const TLBaseConnector* connector) const;
    // The fluid connector of this element at connection: the first end bound to this object.
    TLConnector* OwnConnectorAt(const TConnectionObject* connection) const;

protected:
    void NoteBegun() { m_begun = true; }
    void NoteReset() { m_reset = true; }

private:
    TLSimulatableElement* m_element;
    QList<TConnectionObject*> m_connections;
    // The end connectors of the connections with their connection, in connection and end order, so that
    // finding a connection in a step compares pointers held here.
    QVarLengthArray<std::pair<const TLBaseConnector*, TConnectionObject*>, 6> m_connectionEnds;
    bool m_begun = false;
    bool m_reset = false;
};

class TFluidSimulationObject : public TSimulationObject {
public:
    using TSimulationObject::TSimulationObject;
};

class TPneumaticSimulationObject : public TFluidSimulationObject {
public:
    using TFluidSimulationObject::TFluidSimulationObject;
    int GetKind() const override { return 1; }
};

class THydraulicSimulationObject : public TFluidSimulationObject {
public:
    // Also finds once what the element is, for the traces of every step.
    explicit THydraulicSimulationObject(TLSimulatableElement* element);
    int GetKind() const override { return 2; }

    // A cylinder with two connections traces both ports and then takes the step the circuit allows: none
    // when both ports circulate, the differential step, the step with locked ports, or the normal step.
    void Step(int& counter, int time) override;
    // A trace reached this object through connection: notes what the element is, then answers the other
    // hydraulic connections that the element lets medium through to, in connection order.
    QList<THydraulicConnectionObject*> Visit(THydraulicConnectionObject* connection,
                                             THydraulicTraceRecord& record);

private:
    // What a trace notes when it reaches the element.
    enum class TTraceRole { Other, Source, Sink, Tank };

    bool stepCylinder(int& counter);

    TLHyCylinder* m_cylinder;
    TlSimulateableFluidElement* m_fluidElement;
    TTraceRole m_role = TTraceRole::Other;
};

class TElectricSimulationObject : public TSimulationObject {
public:
    using TSimulationObject::TSimulationObject;
    int GetKind() const override { return 3; }
    bool CheckConnections() override { return true; }
};

class TGrafcetSimulationObject : public TSimulationObject {
public:
    // Also finds once whether the element is a chart element.
    explicit TGrafcetSimulationObject(TLSimulatableElement* element);
    int GetKind() const override { return 4; }

    // A chart element's own check, marking the element with "Offene Anschlüsse" when it fails; true for
    // other elements.
    bool CheckConnections() override;
    // A chart element's own check; true for other elements.
    bool CheckStructure();
    // A chart element is prepared with the chart's variables, any other element reset.
    void PrepareGrafcet(TLGrafcetVariableList* variables);
    // A chart element takes over the state it evaluated.
    void Commit();

private:
    TLGrafcetSimulatableElement* m_chartElement;
};
