#pragma once

// The actuators of a valve: TLControlElement is their base (whether it acts on the valve now and with what
// force), TLManualControlElement the push button or lever that the user clicks during a run, and
// TLSpringControlElement the spring that pushes the valve back as long as it is not pushed out.

#include "model/elements/ElementEnumerations.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/MovableElements.h"

class TLControlElement : public TLMovingZelElement {
    Q_OBJECT
    Q_PROPERTY(Elements::TControlType ControlType READ GetControlType WRITE SetControlType)
    Q_PROPERTY(
        Elements::TFluidElementType ControlElementType READ GetControlElementType WRITE SetControlElementType)
public:
    using TLMovingZelElement::TLMovingZelElement;

    Elements::TControlType GetControlType() const { return m_controlType; }
    void SetControlType(Elements::TControlType value) { m_controlType = value; }
    Elements::TFluidElementType GetControlElementType() const { return m_controlElementType; }
    void SetControlElementType(Elements::TFluidElementType value) { m_controlElementType = value; }

    // Whether the actuator acts on its valve now; false here.
    virtual bool IsActuated() const;
    // The force with which it acts (the valve sums these per side); 0 here.
    virtual double GetForce();

    // Inherited, then "ControlType", "ControlElementType".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    Elements::TControlType m_controlType = Elements::ctManual;
    Elements::TFluidElementType m_controlElementType = Elements::ceFluid;
};

class TLManualControlElement : public TLControlElement, public IManualOperable {
    Q_OBJECT
public:
    // The force of one click: large enough to switch the valve whatever else acts on it.
    static constexpr double PulseForce = 2147483647.0;

    using TLControlElement::TLControlElement;

    bool GetPressed() const { return m_pressed; }
    bool GetPulse() const { return m_pulse; }
    bool GetLatched() const { return m_latched; }

    // PulseForce once per click (taking the pulse), else 0.
    double GetForce() override;
    // False while the click's pulse waits to be taken; then pressed or latched.
    bool IsActuated() const override;

    // A press while pressed releases the button and a latch; any other press presses it with a pulse, and
    // latches it when Shift is held. The owning element is stepped at once.
    void SimulationMouseDown(int x, int y, Qt::KeyboardModifiers shift) override;
    // Releases a pressed button (a latch stays) and steps the owning element at once.
    void SimulationMouseUp() override;
    // Inherited, then not pressed, no pulse, not latched.
    void EndSimulation() override;

private:
    // The owner's Simulate, when the owner is a simulatable element.
    void simulateOwner();

    bool m_pressed = false;
    bool m_pulse = false;
    bool m_latched = false;
};

class TLSpringControlElement : public TLControlElement {
    Q_OBJECT
    Q_PROPERTY(double Force READ GetSpringForce WRITE SetSpringForce)
public:
    // The control element moving to the left.
    TLSpringControlElement(TLShape* owner, ILDraft* draft, const QString& name);

    double GetSpringForce() const { return m_force; }
    void SetSpringForce(double value) { m_force = value; }

    // Force while the element has not been pushed out of its start position in its own direction, else 0.
    double GetForce() override;

    // Inherited, then "Force".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    bool isPushedOut() const;

    double m_force = 1.0;
};
