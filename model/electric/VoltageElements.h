#pragma once

// Elements that hold their terminals at a fixed potential: the sources of every potential flood (the
// supply at 24 V, the ground at 0 V).

#include "model/electric/ElectricalElement.h"

class TLVoltageElement : public TLElectricalElement {
    Q_OBJECT
    Q_PROPERTY(double Voltage READ GetVoltage WRITE SetVoltage)
public:
    using TLElectricalElement::TLElectricalElement;

    // Volts.
    double GetVoltage() const { return m_voltage; }
    void SetVoltage(double value) { m_voltage = value; }

    // Inherited, then every terminal takes the voltage as its potential (and is no longer floating).
    void SimulateAt(int time) override;

private:
    double m_voltage = 0;
};

class TLSupplyVoltage : public TLVoltageElement {
    Q_OBJECT
public:
    // 24 V.
    TLSupplyVoltage(TLShape* owner, ILDraft* draft, const QString& name);
};

class TLGround : public TLVoltageElement {
    Q_OBJECT
public:
    using TLVoltageElement::TLVoltageElement;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareVoltageElementsProperties();
