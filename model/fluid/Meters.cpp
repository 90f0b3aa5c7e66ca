/*
 * Turns pipe state into display text. The gauge pushes one sample a step into its queue and shows
 * the average, while the flow meter passes medium like a joint and reads the flow sum of its first
 * port's pipe at intervals. Both look up their display in ResetSimulation and stay not ready
 * without one, so Simulate can use the pointer unchecked.
 */
#include "model/fluid/Meters.h"

#include "model/document/ZelLinkLine.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/Connector.h"

#include <algorithm>
#include <cmath>

namespace {

TLDisplay* findDisplay(TLShape* element) {
    return static_cast<TLDisplay*>(element->FindShape(&TLDisplay::staticMetaObject, -1));
}

} // namespace

QString FormatBar(double bar, int decimals) {
    QString text = QString::asprintf("%.*f", decimals, bar);
    // The rounded text is tested, not the number: -0.04 with one decimal gives "-0.0" and loses
    // its sign, while -0.06 gives "-0.1" and keeps it.
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0)
        text.remove(0, 1);
    return text + QStringLiteral(" bar");
}

// ---------------------------------------------------------------------------------------------------------
// TLQueue

void TLQueue::Push(double value) {
    // m_position marks the oldest slot, because it advances by one after each push and wraps
    // around.
    double& slot = m_slots[m_position];
    if (value != slot) {
        m_sum = m_sum - slot + value;
        slot = value;
    }
    m_position = (m_position + 1) % Size;
}

void TLQueue::Fill(double value) {
    m_slots.fill(value);
    m_sum = Size * value;
    m_position = 0;
}

// ---------------------------------------------------------------------------------------------------------
// TLPressureGauge

void TLPressureGauge::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    StartQueue(m_queue);
    m_display = findDisplay(this);
    SetReady(!GetConnectors().isEmpty() && m_display);
}

void TLPressureGauge::Simulate() {
    if (!IsReady())
        return;
    // After a jump from 0 to 5 bar the average is 0.25 on the first step and reaches 5 after 20
    // steps.
    m_queue.Push(Sample(*GetConnectors().first()));
    const double shown = Shown(m_queue.GetAverage());
    m_display->SetText(FormatShown(shown));
    // The display keeps the full value while the handler gets it cut: 7 bar on a scale up to 6 is
    // reported as 6.
    if (m_onStateChange)
        m_onStateChange(this, std::min(shown, GetScaleMax()));
}

double TLPressureGauge::Sample(const TLConnector& port) const {
    return port.GetPressure() - 1;
}

QString TLPressureGauge::FormatShown(double shown) const {
    return FormatBar(shown, 1);
}

// ---------------------------------------------------------------------------------------------------------
// TLFlowMeter

void TLFlowMeter::ResetSimulation() {
    TLPassThrough::ResetSimulation();
    m_display = findDisplay(this);
    m_steps = 0;
    // Replaces the joint's looser rule of more than one port, so it must come after the inherited
    // reset.
    SetReady(GetConnectors().size() == 2 && m_display);
}

void TLFlowMeter::Simulate() {
    if (!IsReady())
        return;
    TLPassThrough::Simulate();
    if (++m_steps < StepsPerReading)
        return;
    m_steps = 0;
    TLZELLinkLine* pipe = GetConnectors().first()->GetLine();
    if (!pipe)
        return;
    // The sign is dropped, so the direction of flow does not show; a sum of -123 reads 12.3.
    m_display->SetText(QString::asprintf("%.1f l/min", std::abs(pipe->GetFlowSum()) / 10));
    pipe->SetFlowSum(0);
}
