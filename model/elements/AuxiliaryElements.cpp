/*
 * Limits and writes a load's weight, and takes a value text through a simulation run. TLDisplay
 * works on the text that ResetSimulation looks up, so SetText has a target only after that call.
 */
#include "model/elements/AuxiliaryElements.h"

#include "cad/drawingtext/CadWriter.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// TLWeight

void TLWeight::SetWeight(double value) {
    m_weight = std::max(value, 0.0);
}

void TLWeight::WriteCustomProperties(TLCadWriter& writer) {
    TLMoveAbleZelElement::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("Weight"));
    writer.WriteFloat(m_weight);
}

// ---------------------------------------------------------------------------------------------------------
// TLDisplay

void TLDisplay::SetText(const QString& text) {
    m_displayText.SetText(text);
}

void TLDisplay::ResetSimulation() {
    TLZelElement::ResetSimulation();
    // The search comes first, because emptying and showing act on the text it finds.
    m_displayText.Find(this);
    m_displayText.SetText(QString());
    m_displayText.SetVisible(true);
}

void TLDisplay::EndSimulation() {
    TLZelElement::EndSimulation();
    m_displayText.SetVisible(false);
    m_displayText.SetText(QString());
}
