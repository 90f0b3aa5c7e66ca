/*
 * Works out what a valve's actuators contribute: whether they act and with what force. A click on
 * the manual element sets a one-time pulse and steps the owner at once; GetForce hands the pulse
 * out, and from then on IsActuated reports the held or latched state. The spring derives its force
 * from its position alone.
 */
#include "model/elements/ControlElements.h"

#include "cad/drawingtext/CadWriter.h"

// ---------------------------------------------------------------------------------------------------------
// TLControlElement

bool TLControlElement::IsActuated() const {
    return false;
}

double TLControlElement::GetForce() {
    return 0;
}

void TLControlElement::WriteCustomProperties(TLCadWriter& writer) {
    TLMovingZelElement::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("ControlType"));
    writer.WriteIdent(ControlTypeToStr(m_controlType));
    writer.WritePropName(QStringLiteral("ControlElementType"));
    writer.WriteIdent(FluidElementTypeToStr(m_controlElementType));
}

// ---------------------------------------------------------------------------------------------------------
// TLManualControlElement

double TLManualControlElement::GetForce() {
    // Reading the force uses up the pulse: the first call after a click returns PulseForce, the
    // next one 0. A caller must therefore ask once per step and keep the result.
    if (!m_pulse)
        return 0;
    m_pulse = false;
    return PulseForce;
}

bool TLManualControlElement::IsActuated() const {
    return !m_pulse && (m_pressed || m_latched);
}

void TLManualControlElement::SimulationMouseDown(int, int, Qt::KeyboardModifiers shift) {
    if (m_pressed) {
        m_pressed = false;
        m_latched = false;
    } else {
        m_pressed = true;
        m_pulse = true;
        // After a click with Shift, the release clears m_pressed but the latch keeps IsActuated
        // true. The next press without Shift overwrites the latch with false, so its release ends
        // the actuation.
        m_latched = shift.testFlag(Qt::ShiftModifier);
    }
    simulateOwner();
}

void TLManualControlElement::SimulationMouseUp() {
    if (!m_pressed)
        return;
    m_pressed = false;
    simulateOwner();
}

void TLManualControlElement::EndSimulation() {
    TLControlElement::EndSimulation();
    m_pressed = false;
    m_pulse = false;
    m_latched = false;
}

void TLManualControlElement::simulateOwner() {
    if (auto* element = qobject_cast<TLSimulatableElement*>(GetOwner()))
        element->Simulate();
}

// ---------------------------------------------------------------------------------------------------------
// TLSpringControlElement

TLSpringControlElement::TLSpringControlElement(TLShape* owner, ILDraft* draft, const QString& name)
    : TLControlElement(owner, draft, name) {
    SetMoveDirection(Cad::mdLeft);
}

double TLSpringControlElement::GetForce() {
    return isPushedOut() ? 0 : m_force;
}

bool TLSpringControlElement::isPushedOut() const {
    const TPoint start = GetStartPosition();
    // The start position itself does not count as pushed out. For mdLeft with start.x at 1000, a
    // left of 990 gives force 0, while 1000 gives the full m_force.
    switch (GetMoveDirection()) {
    case Cad::mdLeft:
        return GetLeft() < start.x;
    case Cad::mdTop:
        return GetTop() < start.y;
    case Cad::mdRight:
        return GetLeft() > start.x;
    case Cad::mdBottom:
        return GetTop() > start.y;
    }
    return false;
}

void TLSpringControlElement::WriteCustomProperties(TLCadWriter& writer) {
    TLControlElement::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("Force"));
    writer.WriteFloat(m_force);
}
