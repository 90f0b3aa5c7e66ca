/*
 * Lets the ends of a fluid circuit act on the pipes at their ports, one Simulate step at a time.
 * ResetSimulation decides readiness from the ports and counter it finds, and Simulate relies on
 * that check instead of repeating it. Levels are absolute, with 10 standing for 1 bar, while the
 * pressures set, reported and displayed are gauge, hence the 1 added or subtracted.
 */
#include "model/fluid/SourcesAndSinks.h"

#include "cad/core/Types.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/elements/Counter.h"
#include "model/fluid/Connector.h"
#include "model/fluid/LevelExchange.h"
#include "model/fluid/Meters.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// TLSource

void TLSource::SetPressure(double value) {
    m_pressure = std::max(value, 0.0);
}

void TLSource::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    SetReady(GetConnectors().size() == 1);
}

void TLSource::Simulate() {
    if (!IsReady())
        return;
    TLConnector* port = Port();
    // Reported before the pipe is raised, so the handler sees the pressure the rest of the circuit
    // left behind, not the one restored below.
    ReportState(port->GetPressure() - 1);
    if (port->GetPressure() < m_pressure + 1)
        port->SetLevel(TLConnector::LevelFromPressure(m_pressure + 1));
}

int TLSource::GetMaxValue() const {
    return static_cast<int>(roundHalfEven(m_pressure));
}

void TLSource::ReportState(double value) {
    if (m_onStateChange)
        m_onStateChange(this, value);
}

TLConnector* TLSource::Port() const {
    return GetConnectors().first();
}

// ---------------------------------------------------------------------------------------------------------
// TLSink

void TLSink::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    SetReady(GetConnectors().size() == 1);
}

void TLSink::Simulate() {
    if (!IsReady())
        return;
    for (TLConnector* port : GetConnectors())
        port->SetLevel(SinkLevel);
}

// ---------------------------------------------------------------------------------------------------------
// TLTank

void TLTank::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    m_count = static_cast<TLCount*>(FindShape(&TLCount::staticMetaObject, -1));
    m_amount = Volume;
    SetReady(GetConnectors().size() > 1 && m_count);
}

void TLTank::Simulate() {
    if (!IsReady())
        return;
    TLConnector* first = GetConnectors().at(0);
    TLConnector* second = GetConnectors().at(1);
    // The common absolute pressure if all three stores mixed fully; each pipe holds 10 per bar,
    // hence the 20. Levels 70 and 10 with amount 300 give 380 / 320 = 1.1875.
    const double pressure = (first->GetLevel() + second->GetLevel() + m_amount) / (Volume + 20);
    for (TLConnector* port : {first, second})
        port->SetLevel(port->GetLevel() - (port->GetLevel() - 10 * pressure) / LevelExchange::Divisor);
    // The same pressure and divisor as for the pipes, so the three changes add up to zero and
    // mixing neither creates nor loses medium.
    m_amount -= (m_amount - pressure * Volume) / LevelExchange::Divisor;
    m_count->SetText(FormatBar(m_amount / Volume - 1, 1));
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareSourcesAndSinksProperties() {
    TLDeclaredProperties::Declare<TLSource>({
        {"Pressure", &TLSource::GetPressure, &TLSource::SetPressure, 6.0},
    });
}
