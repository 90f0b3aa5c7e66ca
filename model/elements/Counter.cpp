/*
 * Counts a delay down by the clock and shows what is left. Tick either measures the time since
 * m_startTime or, while not counting, moves that start along, so each count begins at the full
 * InitialValue. ResetSimulation must run first to find the display text.
 */
#include "model/elements/Counter.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Enumerations.h"
#include "model/elements/MillisecondClock.h"

#include <algorithm>

void TLCount::SetInitialValue(double value) {
    m_initialValue = std::max(value, 0.0);
}

double TLCount::GetValue() const {
    return GetRunning() ? m_value : m_initialValue;
}

void TLCount::SetValue(double x) {
    if (x != m_value)
        storeValue(x);
}

double TLCount::leftAt(qint64 now) const {
    // The integer division drops part tenths: 1990 ms give 19, thus 1.9 s, and an InitialValue of
    // 10 leaves 8.1.
    return m_initialValue - double((now - m_startTime) / 100) / 10;
}

bool TLCount::Tick(bool counting) {
    const qint64 now = MillisecondsNow();
    double value = m_initialValue;
    if (counting)
        value = leftAt(now);
    else
        m_startTime = now;
    SetValue(value);
    // The exact comparison works because storeValue clamps an overrun to exactly 0.
    return m_value == 0;
}

bool TLCount::WouldRunOut() const {
    return leftAt(MillisecondsNow()) <= 0;
}

void TLCount::SetText(const QString& text) {
    m_displayText.SetText(text);
}

void TLCount::ResetSimulation() {
    TLZelElement::ResetSimulation();
    m_displayText.Find(this);
    // Stored directly: SetValue would skip an InitialValue of 0 and leave the text of an earlier run.
    storeValue(m_initialValue);
    m_startTime = MillisecondsNow();
    SetVisible(true);
}

void TLCount::EndSimulation() {
    TLZelElement::EndSimulation();
    SetVisible(false);
}

void TLCount::WriteCustomProperties(TLCadWriter& writer) {
    TLZelElement::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("InitialValue"));
    writer.WriteFloat(m_initialValue);
}

void TLCount::storeValue(double x) {
    // The clamp needs an upper bound of at least 0, which SetInitialValue ensures.
    m_value = std::clamp(x, 0.0, m_initialValue);
    // The drawing's fixed number format: '.' whatever the user's locale.
    m_displayText.SetText(InitCadFormatSettings().toString(m_value, 'f', 1));
}
