#include "model/electric/VoltageElements.h"

#include "cad/drawingtext/CadWriter.h"

void TLVoltageElement::SimulateAt(int time) {
    TLElectricalElement::SimulateAt(time);
    // What each terminal's SetPotential does, without a visit to the terminal.
    for (int index = 0; index < GetConnectors().size(); ++index)
        TerminalPotential(index) = {m_voltage, false};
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
