#pragma once

// TLMagneticControlElement: the solenoid actuator of a valve. Its solenoid coil (or an output channel, or
// a GRAFCET chart when no coil drives it) operates it; while operated it pushes the valve with a force of
// 6. Its part number is its first text and is shared with the linked solenoid.

#include "model/elements/ControlElements.h"

class TLSolenoid;

class TLMagneticControlElement : public TLControlElement,
                                 public IGrafcetVariableProvider,
                                 public IIOOutputElement {
    Q_OBJECT
    Q_PROPERTY(QString PartNumber READ GetPartNumber WRITE SetPartNumber)
public:
    // The force while operated.
    static constexpr double OperatedForce = 6.0;

    using TLControlElement::TLControlElement;

    bool GetOperated() const { return m_operated; }
    // The text of the first TLText of the subtree; empty when there is none.
    QString GetPartNumber() const override;
    // Sets that text and passes the value on to the linked solenoid.
    void SetPartNumber(const QString& value);
    // The first linked solenoid; empty when none.
    TLSolenoid* GetSolenoid() const;

    // Operated := value; an output channel linked to the actuator takes the value at once.
    void Operate(TLBase* sender, bool value) override;
    // OperatedForce while operated, else 0.
    double GetForce() override;
    // Inherited, then not operated.
    void ResetSimulation() override;

    // Only a solenoid or an output channel; the link to another of its class is dropped first.
    void Attach(TLBaseShape* partner) override;
    // Inherited, then the reference "#Solenoid" when a solenoid is linked.
    void WriteCustomProperties(TLCadWriter& writer) override;

    // --- IGrafcetVariableProvider: Operated, named by the part number; set only without a solenoid ---
    bool GetBoolValue() const override { return m_operated; }
    int GetIntValue() const override { return m_operated ? 1 : 0; }
    QString GetPreName() const override { return {}; }
    QString GetVarName() const override { return GetPartNumber(); }
    // Operates the actuator when it has no solenoid.
    void SetBoolValue(bool value) override;
    // Sets the Boolean value when it has no partner at all.
    void SetIntValue(int value) override;

    // --- IIOOutputElement ---
    TLZelElement* GetIOBlockPart() const override { return TLControlElement::GetIOBlockPart(); }
    TLZelElement* GetElement() override { return this; }

private:
    bool m_operated = false;
    bool m_settingPartNumber = false;
};
