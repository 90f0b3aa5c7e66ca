#pragma once

// Elements that hold their terminal at a fixed potential: the source of every potential flood.

#include "model/electric/ElectricalElement.h"

class TLVoltageElement : public TLElectricalElement {
    Q_OBJECT
public:
    using TLElectricalElement::TLElectricalElement;

    // Volts.
    double GetVoltage() const { return m_voltage; }
    void SetVoltage(double value) { m_voltage = value; }

private:
    double m_voltage = 0;
};
