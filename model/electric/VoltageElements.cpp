#include "model/electric/VoltageElements.h"

#include "cad/drawingtext/CadWriter.h"

void TLVoltageElement::SimulateAt(int time) {
    TLElectricalElement::SimulateAt(time);
    for (TLElectricalConnector* terminal : GetConnectors())
        terminal->SetPotential(m_voltage);
}

void TLVoltageElement::WriteProperties(TLCadWriter& writer) {
    TLElectricalElement::WriteProperties(writer);
    writer.WritePropName(QStringLiteral("Voltage"));
    writer.WriteFloat(m_voltage);
}

TLSupplyVoltage::TLSupplyVoltage(TLShape* owner, ILDraft* draft, const QString& name)
    : TLVoltageElement(owner, draft, name) {
    SetVoltage(24);
}
