/*
 * Shows a chart variable's number in a text shape and reads it back from there, so the shown text
 * is itself the value and no separate number is kept. Beginning a run remembers the text and its
 * centre, each write during the run recentres the new text on that point, and the end of the run
 * puts the old text back the same way.
 */
#include "model/grafcet/GrafcetVariableDisplay.h"

#include "model/elements/AuxiliaryElements.h"

namespace {

TPoint centreOf(const TLShape& shape) {
    return {shape.GetLeft() + shape.GetWidth() / 2, shape.GetTop() + shape.GetHeight() / 2};
}

} // namespace

bool TLGrafcetVariableDisplay::GetBoolValue() const {
    return GetIntValue() != 0;
}

int TLGrafcetVariableDisplay::GetIntValue() const {
    if (!m_numberText)
        return 0;
    // Text such as 3.5, or a number too large for an int, fails to convert and counts as 0.
    bool converted = false;
    const int value = m_numberText->GetText().toInt(&converted);
    return converted ? value : 0;
}

void TLGrafcetVariableDisplay::SetBoolValue(bool value) {
    SetIntValue(value ? 1 : 0);
}

void TLGrafcetVariableDisplay::SetIntValue(int value) {
    const bool horizontal = m_numberText && m_numberText->GetTextDirection() == Cad::tdLeftRight;
    showText(QString::number(value), horizontal, !horizontal);
}

void TLGrafcetVariableDisplay::showText(const QString& text, bool horizontally, bool vertically) {
    if (!m_numberText)
        return;
    m_numberText->SetText(text);
    if (!m_started)
        return;
    // Measured after SetText, since the new number may be wider or narrower. With a remembered x
    // of 50 and a new centre at 53, dx is -3.
    const TPoint centre = centreOf(*m_numberText);
    const int dx = horizontally ? m_centreAtStart.x - centre.x : 0;
    const int dy = vertically ? m_centreAtStart.y - centre.y : 0;
    if (dx != 0 || dy != 0)
        m_numberText->MoveBy(dx, dy);
}

void TLGrafcetVariableDisplay::findNumberText() {
    m_numberText = qobject_cast<TLText*>(FindShape(&TLFixedFormatText::staticMetaObject, -1));
}

void TLGrafcetVariableDisplay::BeginSimulation() {
    TLSimulatableElement::BeginSimulation();
    findNumberText();
    m_started = m_numberText != nullptr;
    if (!m_started)
        return;
    m_textAtStart = m_numberText->GetText();
    m_centreAtStart = centreOf(*m_numberText);
}

void TLGrafcetVariableDisplay::ResetSimulation() {
    TLSimulatableElement::ResetSimulation();
    findNumberText();
}

void TLGrafcetVariableDisplay::EndSimulation() {
    TLSimulatableElement::EndSimulation();
    // m_started must still be set here, or showText would put the text back without centring it.
    if (m_started)
        showText(m_textAtStart, true, true);
    m_started = false;
}
