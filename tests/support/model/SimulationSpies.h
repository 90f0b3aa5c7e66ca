#pragma once

// Spies of the simulatable element classes, for the simulation engine's tests and benchmarks: each
// records the element protocol into the log of the running SpyRecording as "<Identification>.<call>" and
// can be told to raise in one call. SpyCircuit lays spies, their ports and the lines between them out on a
// layer.

#include "model/electric/ElectricalElement.h"
#include "model/electric/VoltageElements.h"
#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/grafcet/GrafcetElement.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

class TLZELLinkLine;

// While one lives, the spies append their calls to its log.
class SpyRecording {
public:
    SpyRecording();
    ~SpyRecording();
    SpyRecording(const SpyRecording&) = delete;
    SpyRecording& operator=(const SpyRecording&) = delete;

    const QStringList& Log() const { return m_log; }
    // The entries that end with "." + call, in order.
    QStringList Calls(const QString& call) const;
    void Clear() { m_log.clear(); }
    // Appends an entry of the test's own (to mark where something happened among the calls).
    static void Note(const QString& entry);
    // Whether a recording runs (the spies build no entries otherwise).
    static bool Running();

private:
    QStringList m_log;
};

// What a spy raises.
class SpyFailure : public std::runtime_error {
public:
    SpyFailure() : std::runtime_error("spy element failed") {}
};

// Records "<Identification>.<call>"; raises SpyFailure when call is the one named in raiseOn.
void RecordSpyCall(const TLZelElement* element, const QString& call, const QString& raiseOn);

// The recording part of every spy; each spy class below adds Q_OBJECT, as the framework requires.
template <class Base> class SpyOf : public Base {
public:
    using Base::Base;

    void BeginSimulation() override {
        record("BeginSimulation");
        Base::BeginSimulation();
    }
    void ResetSimulation() override {
        record("ResetSimulation");
        Base::ResetSimulation();
    }
    void Simulate() override { record("Simulate"); }
    void EndSimulation() override {
        record("EndSimulation");
        Base::EndSimulation();
    }
    void StopSimulation() override {
        record("StopSimulation");
        Base::StopSimulation();
    }

    // The call that raises SpyFailure; empty for none.
    QString raiseOn;

protected:
    void record(const char* call) const {
        if (SpyRecording::Running() || !raiseOn.isEmpty())
            RecordSpyCall(this, QString::fromLatin1(call), raiseOn);
    }
};

class TSpyPneumaticElement : public SpyOf<TlSimulateableFluidElement> {
    Q_OBJECT
public:
    using SpyOf::SpyOf;
};

class TSpyHySource : public SpyOf<TLHySource> {
    Q_OBJECT
public:
    using SpyOf::SpyOf;
};

class TSpyHySink : public SpyOf<TLHySink> {
    Q_OBJECT
public:
    using SpyOf::SpyOf;
};

class TSpyHyTank : public SpyOf<TLHyTank> {
    Q_OBJECT
public:
    using SpyOf::SpyOf;
};

// A fluid element whose ports all join each other while flowing is set.
class TSpyValve : public SpyOf<TlSimulateableFluidElement> {
    Q_OBJECT
public:
    using SpyOf::SpyOf;
    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;

    bool flowing = false;
};

// Records its special steps: "Locked(<port identifications>)" and "Differential".
class TSpyHyCylinder : public SpyOf<TLHyCylinder> {
    Q_OBJECT
public:
    using SpyOf::SpyOf;
    void SimulateWithLockedPorts(const QList<TLConnector*>& lockedConnectors) override;
    void SimulateDifferential() override;
};

// Joins the connectors of each path to each other; records "Joined(<connector>)" for every question.
class TSpySwitch : public SpyOf<TLElectricalElement> {
    Q_OBJECT
public:
    using SpyOf::SpyOf;
    void GetConnectedConnectors(TLElectricalConnector* connector,
                                QList<TLElectricalConnector*>& list) override;

    QList<QList<TLElectricalConnector*>> paths;
};

// A source of potential; records "Joined(<connector>)" for every question and joins nothing.
class TSpyVoltage : public SpyOf<TLVoltageElement> {
    Q_OBJECT
public:
    using SpyOf::SpyOf;
    void GetConnectedConnectors(TLElectricalConnector* connector,
                                QList<TLElectricalConnector*>& list) override;
};

// A chart element with settable check results; records its checks, "Prepare" and "Commit".
class TSpyGrafcetElement : public SpyOf<TLGrafcetSimulatableElement> {
    Q_OBJECT
public:
    using SpyOf::SpyOf;
    bool CheckConnections() override;
    bool CheckStructure() override;
    void Prepare(TLGrafcetVariableList* variables) override;

    bool connectionsOk = true;
    bool structureOk = true;

protected:
    void CommitState() override { record("Commit"); }
};

// Lays out spies on a layer: each port gets a link point of its own place, so lines join exactly the
// ports they are made for.
class SpyCircuit {
public:
    SpyCircuit(TLShape* layer, ILDraft* draft) : m_layer(layer), m_draft(draft) {}

    // A new element of class T under owner (the layer when empty) with its Identification and medium.
    template <class T>
    T* Element(const QString& identification, Cad::TElementType medium, TLShape* owner = nullptr) {
        T* element = TLBase::Create<T>(owner ? owner : m_layer, m_draft, QString());
        element->SetIdentification(identification);
        element->SetElementType(medium);
        return element;
    }
    // A new port of class C on element with its Identification and the element's medium.
    template <class C> C* Port(TLTypedZelElement* element, const QString& identification) {
        C* port = TLBase::Create<C>(element, m_draft, QString());
        port->SetIdentification(identification);
        port->SetElementType(element->GetElementType());
        addLinkPoint(port);
        return port;
    }
    // A line between the link points of two ports.
    TLZELLinkLine* Line(TLBaseConnector* from, TLBaseConnector* to);
    // A line from a port to a link point that belongs to no connector.
    TLZELLinkLine* OpenLine(TLBaseConnector* from);

    TLShape* Layer() const { return m_layer; }

private:
    TLLinkPoint* addLinkPoint(TLShape* owner);

    TLShape* m_layer;
    ILDraft* m_draft;
    int m_places = 0;
};
