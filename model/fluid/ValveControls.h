#pragma once

// The actuators of this module that push a valve: pressure-operated (its force is the gauge pressure at its
// port, with a hysteresis), pilot (cancels its side while its supply is below the switching pressure) and
// roller (operated by a marker on a cylinder rod), with their hydraulic kinds; the drawn details of roller
// actuators; and the control order in which a valve sums its actuators' forces.

#include "model/elements/ControlElements.h"

#include <functional>
#include <optional>

class TLConnector;
class TLControlElementMarker;

// The kinds of the control order, first acting first.
enum class TControlRank { Magnetic, Manual, Pilot, Spring, Automatic, Roller, Other };

// The rank of control; the kinds of other modules are ranked by ModelServices().ControlRank.
TControlRank ControlRankOf(const TLControlElement& control);
// Sorts by rank; elements of one rank keep their order.
void SortControlElements(QList<TLControlElement*>& controls);
// The force that control adds to a side whose forces so far sum to sideSum.
double ForceOnSide(TLControlElement& control, double sideSum);
// Whether control is a plain pressure-operated actuator that is engaged now: two of them on opposite
// sides make a memory that keeps the valve where the first signal put it.
bool HoldsAsMemory(const TLControlElement& control);

class TLAutomaticControlElement : public TLControlElement {
    Q_OBJECT
    Q_PROPERTY(double SwitchingPressure READ GetSwitchingPressure WRITE SetSwitchingPressure)
    Q_PROPERTY(
        Elements::TLDifferentialType DifferentialType READ GetDifferentialType WRITE SetDifferentialType)
public:
    using TLControlElement::TLControlElement;

    double GetSwitchingPressure() const { return m_switchingPressure; }
    void SetSwitchingPressure(double value) { m_switchingPressure = value; }
    Elements::TLDifferentialType GetDifferentialType() const { return m_differentialType; }
    void SetDifferentialType(Elements::TLDifferentialType value) { m_differentialType = value; }
    bool GetLatched() const { return m_latched; }

    // The ConnectionText of the element's own port, when it has one.
    void SetConnectionText(const QString& text);
    // The gauge pressure at the port (doubled for the big side of a differential actuator) while engaged,
    // else 0. It engages at SwitchingPressure and stays engaged down to 80 % of it.
    double GetForce() override;
    // Inherited, then not latched.
    void ResetSimulation() override;

protected:
    // The first port within one level; empty when none.
    TLConnector* OwnPort() const;
    // The hysteresis: engaged from threshold on, and from 80 % of it while engaged before.
    bool Engages(double reading);

private:
    double m_switchingPressure = 2.0;
    Elements::TLDifferentialType m_differentialType = Elements::dtNone;
    bool m_latched = false;
};

class TLPilotControlElement : public TLControlElement {
    Q_OBJECT
    Q_PROPERTY(double SwitchingPressure READ GetSwitchingPressure WRITE SetSwitchingPressure)
public:
    using TLControlElement::TLControlElement;

    double GetSwitchingPressure() const { return m_switchingPressure; }
    void SetSwitchingPressure(double value) { m_switchingPressure = value; }

    // -sideSum while the absolute pressure at the pilot port is below SwitchingPressure, else 0.
    double GetForceAgainst(double sideSum) const;
    // Inherited, then the pilot port := the first pneumatic port at any depth.
    void ResetSimulation() override;

private:
    double m_switchingPressure = 2.0;
    TLConnector* m_port = nullptr;
};

class TLRollerControlElement : public TLControlElement {
    Q_OBJECT
public:
    // The force while operated: large enough to switch the valve whatever else acts on it.
    static constexpr double OperatedForce = 2147483647.0;

    using TLControlElement::TLControlElement;

    bool GetOperated() const { return m_operated; }
    // The first partner that is a control-element marker; empty when none.
    TLControlElementMarker* GetMarker() const;
    // Only a control-element marker is linked.
    void AttachTo(TLBaseShape* partner) override;
    // Operated := value, and the wall shows it.
    void Operate(TLBase* sender, bool value) override;
    double GetForce() override;
    // Inherited, then the wall's visibility is remembered.
    void BeginSimulation() override;
    // Inherited, then not operated and the wall as it was.
    void EndSimulation() override;
    // Inherited, then the reference "#ControlElementMarker" when a marker is linked.
    void WriteCustomProperties(TLCadWriter& writer) override;

protected:
    // The roller's marker goes with it.
    void BeforeDestruction() override;

private:
    void setWallVisible(bool value);

    bool m_operated = false;
    bool m_wallVisibleAtBegin = false;
};

class TLRollerShaftControlElement : public TLRollerControlElement {
    Q_OBJECT
public:
    using TLRollerControlElement::TLRollerControlElement;
};

// A one-way roller: its marker acts on it in one direction of the rod only.
class TLRollerLeverControlElement : public TLRollerControlElement {
    Q_OBJECT
public:
    using TLRollerControlElement::TLRollerControlElement;
};

// Drawn details of roller actuators; the wall shows while the roller is operated.
class TLWall : public TLZelElement {
    Q_OBJECT
public:
    using TLZelElement::TLZelElement;
};

class TLRollerShaft : public TLZelElement {
    Q_OBJECT
public:
    using TLZelElement::TLZelElement;
};

class TLRollerLever : public TLZelElement {
    Q_OBJECT
public:
    using TLZelElement::TLZelElement;
};

// Engages by the display pressure of the gauge pressure (SwitchingPressure in display bar); its force is the
// internal gauge pressure, never doubled.
class TLHyAutomaticControlElement : public TLAutomaticControlElement {
    Q_OBJECT
public:
    TLHyAutomaticControlElement(TLShape* owner, ILDraft* draft, const QString& name);

    double GetForce() override;
};

class TLHyPilotControlElement : public TLPilotControlElement {
    Q_OBJECT
public:
    using TLPilotControlElement::TLPilotControlElement;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareValveControlsProperties();
