#pragma once

// The electrical base classes. A TLElectricalConnector carries a potential in volts for the current step
// and is floating until some potential reaches it; a TLElectricalElement answers which of its connectors
// are joined to a given one at the moment, which is how the potential flood passes through it. Beside
// them: the switch connector that the internal paths of switch states address by number, and the
// junctions (a plain joint and one terminal of a terminal block), which join all their connectors.

#include "model/elements/BaseConnector.h"
#include "model/elements/ElementInterfaces.h"

#include <QList>
#include <QVarLengthArray>

class TLElectricalElement;

// The potential of a connector in the current step and whether any reached it.
struct TPotentialState {
    double potential = 0;
    bool floating = true;
};

class TLElectricalConnector : public TLBaseConnector {
    Q_OBJECT
public:
    using TLBaseConnector::TLBaseConnector;

    double GetPotential() const { return state().potential; }
    // Assigning a potential ends the floating state.
    void SetPotential(double value);
    // No potential reached the connector in this step.
    bool IsFloating() const { return state().floating; }
    void SetFloating(bool value) { state().floating = value; }
    // The connectors of the owning element joined to this one now; the list is left alone when the owner
    // (as of the last reset) is no electrical element.
    void GetConnectedConnectors(QList<TLElectricalConnector*>& list);
    // Where the connector's potential is held now.
    TPotentialState& PotentialState() { return state(); }
    // Moves the potential into shared, where it is held until the connector takes it back (shared empty).
    // A run keeps the potentials of its wires side by side, so that a step reads and writes them without
    // visiting every connector.
    void SharePotential(TPotentialState* shared);

    // Every step starts floating.
    void BeginStep() override;
    // Inherited, then the owner is looked up once for the steps of the run.
    void ResetSimulation() override;

private:
    const TPotentialState& state() const { return m_shared ? *m_shared : m_own; }
    TPotentialState& state() { return m_shared ? *m_shared : m_own; }

    TLElectricalElement* m_ownerElement = nullptr;
    TPotentialState m_own;
    TPotentialState* m_shared = nullptr;
};

class TLSwitchConnector : public TLElectricalConnector, public IReferenceConnector {
    Q_OBJECT
    Q_PROPERTY(int ReferenceConnection READ GetReferenceConnection WRITE SetReferenceConnection)
public:
    using TLElectricalConnector::TLElectricalConnector;

    int GetReferenceConnection() const override { return m_referenceConnection; }
    void SetReferenceConnection(int value) override { m_referenceConnection = value; }
    TLBaseConnector* GetConnector() override { return this; }

private:
    int m_referenceConnection = -1;
};

class TLElectricalElement : public TLSimulatableElement {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;

    // The direct children that are electrical connectors, in child order, as of the last reset.
    const QList<TLElectricalConnector*>& GetConnectors() const { return m_connectors; }
    // The same list counted now (for questions asked outside a run).
    QList<TLElectricalConnector*> CollectConnectors() const;
    // Where the connector at index of that list holds its potential now. Kept for the steps, which read
    // and write the potentials of the terminals without visiting the connectors; looked up again after a
    // reset and after any connector moved its potential.
    TPotentialState& TerminalPotential(int index) const;

    // Empties list, then adds the connectors joined to connector now; none in the base.
    virtual void GetConnectedConnectors(TLElectricalConnector* connector,
                                        QList<TLElectricalConnector*>& list);
    // Whether the element joins none of its connectors to another, whatever its state, so that a run need
    // not ask it; false here, as a class that answers GetConnectedConnectors may join.
    virtual bool JoinsNothing() const { return false; }

    // Inherited, then the connector list is rebuilt.
    void ResetSimulation() override;

protected:
    // Tells every partner, in link order, the operated state value.
    void OperatePartners(bool value);

private:
    QList<TLElectricalConnector*> m_connectors;
    mutable QVarLengthArray<TPotentialState*, 3> m_terminalPotentials;
    // The count of moved potentials the places were looked up for; none yet when it is the largest value.
    mutable quint64 m_terminalPotentialsFor = ~quint64(0);
};

// A junction: every connector is joined to all the others.
class TLElectricalJoint : public TLElectricalElement {
    Q_OBJECT
public:
    using TLElectricalElement::TLElectricalElement;

    void GetConnectedConnectors(TLElectricalConnector* connector,
                                QList<TLElectricalConnector*>& list) override;
};

// One terminal of a terminal block; its part number is its terminal number.
class TLTerminalBlockPart : public TLElectricalJoint {
    Q_OBJECT
public:
    using TLElectricalJoint::TLElectricalJoint;

    // Inherited, then the label centred in the terminal.
    void SetPartNumber(const QString& value) override;
    // Terminal numbers are never framed.
    void SetPartNumberFramed(bool) override {}
};

// --- Partner rules shared by the electrical elements and the solenoid actuator ---

// The element's class or one of its bases is named className (for classes of other modules that this
// one must recognise without depending on them).
bool InheritsClassNamed(const QObject* object, const char* className);
// element is an I/O channel; an output channel when output, else any channel.
bool IsIOChannel(const TLZelElement* element, bool output = false);
// Before self links partner: breaks every link of self to an element of partner's class (derived classes
// included), so that self keeps one partner of each such class. Nothing when partner is linked already.
void DropPartnersOfSameClass(TLZelElement* self, const TLZelElement* partner);
// Shows text on the element's part-number label only, without passing it to the partners.
void ShowPartNumberOnly(TLSimulatableElement* element, const QString& text);

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareElectricalElementProperties();
