#include "model/electric/VoltageElements.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"

void TLVoltageElement::SimulateAt(int time) {
    TLElectricalElement::SimulateAt(time);
    // What each terminal's SetPotential does, without a visit to the terminal.
    for (int index = 0; index < GetConnectors().size(); ++index)
        TerminalPotential(index) = {m_voltage, false};
}

TLSupplyVoltage::TLSupplyVoltage(TLShape* owner, ILDraft* draft, const QString& name)
    : TLVoltageElement(owner, draft, name) {
    SetVoltage(24);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareVoltageElementsProperties() {
    TLDeclaredProperties::Declare<TLVoltageElement>({
        {"Voltage", &TLVoltageElement::GetVoltage, &TLVoltageElement::SetVoltage, 0},
    });
}
