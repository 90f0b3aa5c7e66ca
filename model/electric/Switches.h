#pragma once

// The switching elements. TLBaseSwitch joins its connectors by the switch states that show: states with
// internal paths join the connectors their paths name, states without join all connectors while one of
// them is active. Its step shows the states of the operated or the resting switch. The kinds: the
// latching hand switch, the push button and the position switch that a marker on a cylinder operates;
// the contacts operated by a partner are in Contacts.h.

#include "model/electric/ElectricalElement.h"
#include "model/electric/SwitchState.h"

class TLBaseSwitch : public TLElectricalElement, public IStateDiagram {
    Q_OBJECT
public:
    using TLElectricalElement::TLElectricalElement;

    // The request to switch (mouse, partner, I/O input).
    bool GetOperated() const { return m_operated; }
    void SetOperated(bool value) { m_operated = value; }
    // Some switch state was active after the last step.
    bool GetActive() const { return m_active; }
    // The direct states show the operated switch (set in a step of the switch; not after a reset).
    bool GetStatesOperated() const { return m_appliedValue; }
    // Every switch state of the subtree as of the last reset, children before their owner.
    const QList<TLSwitchState*>& GetStates() const { return m_states; }
    bool GetUsesInternalConnections() const { return m_usesInternalConnections; }

    // 2 for three electrical connectors (changeover), else 1 when normally closed, else 0; counted now.
    int GetContactType() const;
    // Some direct switch state is closed at rest; judged from the children now.
    bool IsNormallyClosed() const;

    // A partner operates the switch: Operated := value; the states follow in the next step.
    void Operate(TLBase* sender, bool value) override;
    // The connectors that the showing states join to connector (see the file comment). Final, as a run
    // may answer it for a switch without paths from JoinsAllWhileActive and IsAnyStateActive.
    void GetConnectedConnectors(TLElectricalConnector* connector, QList<TLElectricalConnector*>& list) final;
    // The switch has no paths, so that while some state is active it joins each connector to all others.
    bool JoinsAllWhileActive() const { return !m_usesInternalConnections; }
    // Some state of the subtree is active; asked of the states only after some switch state changed.
    bool IsAnyStateActive() const;
    // Inherited, then the states of the subtree, whether their paths are used, and the paths bound.
    void ResetSimulation() override;
    // The direct states follow the operating value (an I/O channel's state, else Operated); Active; the
    // state-change callback.
    void Simulate() override;
    // Inherited (the states return to rest), then not operated.
    void EndSimulation() override;

    // --- IStateDiagram: two digital states 0 and 1 ---
    int GetStateCount() const override { return 2; }
    QString GetIdentification() const override { return TLElectricalElement::GetIdentification(); }
    int GetMaxValue() const override { return 1; }
    int GetMinValue() const override { return 0; }
    QString GetPartNumber() const override { return TLElectricalElement::GetPartNumber(); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return true; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

private:
    // The direct children that are switch states.
    QList<TLSwitchState*> directStates() const;
    // Every state has a path and every connector is a switch connector.
    static bool usesInternalConnections(const QList<TLSwitchState*>& states,
                                        const QList<TLElectricalConnector*>& connectors);
    void addJoinedByPaths(TLElectricalConnector* connector, QList<TLElectricalConnector*>& list) const;
    void addJoinedByActiveState(TLElectricalConnector* connector, QList<TLElectricalConnector*>& list) const;
    // The state of a linked I/O channel, else Operated.
    bool operatingValue() const;

    bool m_operated = false;
    bool m_active = false;
    bool m_usesInternalConnections = false;
    // The operating value the direct states were last set to and the count of state changes after it:
    // while neither changes, setting them again would change nothing.
    bool m_appliedValue = false;
    quint64 m_appliedFor = ~quint64(0);
    QList<TLSwitchState*> m_states;
    // The direct children among them, as of the last reset.
    QList<TLSwitchState*> m_directStates;
    // The last answer of IsAnyStateActive and the count of state changes it was found at.
    mutable bool m_anyStateActive = false;
    mutable quint64 m_anyStateActiveFor = ~quint64(0);
    TStateChangeEvent m_onStateChange;
};

// A switch that a GRAFCET chart reads (read-only) and an input channel can drive.
class TLBaseGrafcetSwitch : public TLBaseSwitch, public IIOInputElement, public IGrafcetVariableProvider {
    Q_OBJECT
public:
    using TLBaseSwitch::TLBaseSwitch;

    // --- IIOInputElement ---
    TLZelElement* GetIOBlockPart() const override { return TLBaseSwitch::GetIOBlockPart(); }
    QString GetPartNumber() const override { return TLBaseSwitch::GetPartNumber(); }
    TLZelElement* GetElement() override { return this; }

    // --- IGrafcetVariableProvider: Active, named by the part number ---
    bool GetBoolValue() const override { return GetActive(); }
    int GetIntValue() const override { return GetActive() ? 1 : 0; }
    QString GetPreName() const override { return {}; }
    QString GetVarName() const override { return GetPartNumber(); }
    void SetBoolValue(bool) override {}
    void SetIntValue(int) override {}
};

// The latching hand switch: each click toggles it.
class TLSwitch : public TLBaseGrafcetSwitch, public IManualOperable {
    Q_OBJECT
public:
    using TLBaseGrafcetSwitch::TLBaseGrafcetSwitch;

    // Toggles Operated and steps at once, so the drawing follows before the next step.
    void SimulationMouseDown(int x, int y, Qt::KeyboardModifiers shift) override;
};

// The push button: operated while held; a press with Shift latches it until the next press.
class TLFeeler : public TLBaseGrafcetSwitch, public IManualOperable {
    Q_OBJECT
public:
    using TLBaseGrafcetSwitch::TLBaseGrafcetSwitch;

    bool GetLatched() const { return m_latched; }

    // An operated button is released (and unlatched); else it is operated, latched when Shift is held.
    // Steps at once.
    void SimulationMouseDown(int x, int y, Qt::KeyboardModifiers shift) override;
    // Releases a button that is not latched; steps at once.
    void SimulationMouseUp() override;
    // Inherited, then not latched.
    void EndSimulation() override;

private:
    bool m_latched = false;
};

// A limit switch that an electrical marker on a cylinder operates as the piston passes it.
class TLPositionSwitch : public TLBaseGrafcetSwitch {
    Q_OBJECT
public:
    using TLBaseGrafcetSwitch::TLBaseGrafcetSwitch;

    // The first partner that is an electrical marker; empty when none.
    TLZelElement* GetMarker() const;

    // Inherited, then the reference "#ElectricalMarker" when a marker is linked.
    void WriteCustomProperties(TLCadWriter& writer) override;

protected:
    // The marker goes with its switch.
    void BeforeDestruction() override;
};

class TLPistonPositionSwitch : public TLPositionSwitch {
    Q_OBJECT
public:
    using TLPositionSwitch::TLPositionSwitch;
};

class TLCylinderPositionSwitch : public TLPositionSwitch {
    Q_OBJECT
public:
    using TLPositionSwitch::TLPositionSwitch;
};
