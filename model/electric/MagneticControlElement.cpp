/*
 * Carries the state of a solenoid coil or chart to the valve and to a linked output channel.
 * Operate is the common entry: it stores the state that GetForce turns into a push, then forwards
 * it to the channel. The part number lives in the drawing's text and is kept equal on actuator and
 * solenoid.
 */
#include "model/electric/MagneticControlElement.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/shapes/Text.h"
#include "model/electric/Loads.h"

namespace {

// The first text below shape, in tree order.
TLText* firstText(const TLShape* shape) {
    for (TLShape* child : shape->GetChildren()) {
        if (auto* text = qobject_cast<TLText*>(child))
            return text;
        // Searched before the next sibling, so a text nested in an earlier child wins over a later
        // direct child.
        if (TLText* below = firstText(child))
            return below;
    }
    return nullptr;
}

} // namespace

QString TLMagneticControlElement::GetPartNumber() const {
    const TLText* text = firstText(this);
    return text ? text->GetText() : QString();
}

void TLMagneticControlElement::SetPartNumber(const QString& value) {
    // The solenoid passes the number back; that call ends here.
    if (m_settingPartNumber)
        return;
    m_settingPartNumber = true;
    if (TLText* text = firstText(this))
        text->SetText(value);
    if (TLSolenoid* solenoid = GetSolenoid())
        solenoid->SetPartNumber(value);
    m_settingPartNumber = false;
}

TLSolenoid* TLMagneticControlElement::GetSolenoid() const {
    return FindPartner<TLSolenoid>();
}

void TLMagneticControlElement::Operate(TLBase*, bool value) {
    m_operated = value;
    TLZelElement* channel = TLControlElement::GetIOBlockPart();
    if (IsIOChannel(channel, true)) {
        // An output channel ignores a value equal to its current state, so repeating the same
        // value in each step costs little.
        if (auto* output = dynamic_cast<IGrafcetVariableProvider*>(channel))
            output->SetBoolValue(value);
    }
}

double TLMagneticControlElement::GetForce() {
    return m_operated ? OperatedForce : 0.0;
}

void TLMagneticControlElement::ResetSimulation() {
    TLControlElement::ResetSimulation();
    // Cleared directly, not through Operate, so the linked channel isn't told; an output channel
    // clears its own state at its reset.
    m_operated = false;
}

void TLMagneticControlElement::Attach(TLBaseShape* partner) {
    auto* element = qobject_cast<TLZelElement*>(partner);
    if (!element || !(qobject_cast<TLSolenoid*>(element) || IsIOChannel(element, true)))
        return;
    // Only a partner of the same class gives way, so one solenoid and one output channel can be
    // linked together.
    DropPartnersOfSameClass(this, element);
    TLControlElement::Attach(partner);
}

void TLMagneticControlElement::WriteCustomProperties(TLCadWriter& writer) {
    TLControlElement::WriteCustomProperties(writer);
    if (TLSolenoid* solenoid = GetSolenoid()) {
        writer.WritePropName(QStringLiteral("#Solenoid"));
        writer.WriteReference(solenoid);
    }
}

void TLMagneticControlElement::SetBoolValue(bool value) {
    // A linked coil operates the actuator in each of its steps and would overwrite a value set by
    // the chart.
    if (!GetSolenoid())
        Operate(nullptr, value);
}

void TLMagneticControlElement::SetIntValue(int value) {
    if (!IsAttached())
        SetBoolValue(value != 0);
}
