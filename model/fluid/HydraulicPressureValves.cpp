#include "model/fluid/HydraulicPressureValves.h"

#include "cad/drawingtext/CadWriter.h"
#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicPressureScale.h"
#include "model/fluid/LevelExchange.h"
#include "model/fluid/ShapeSearch.h"

#include <algorithm>

namespace {

// The least a relief valve drains in a step while its P line is above this level.
constexpr double MinDrain = 0.5;
constexpr double MinDrainAboveLevel = 10.5;

// The hydraulic port with role among the first count ports; empty when none.
TLConnector* hydraulicPort(const QList<TLConnector*>& ports, int count, Elements::TLConnectIdent role) {
    for (int i = 0; i < std::min<int>(count, ports.size()); ++i) {
        TLConnector* port = ports.at(i);
        if (qobject_cast<TLHydraulicConnector*>(port) && port->GetConnectIdent() == role)
            return port;
    }
    return nullptr;
}

bool joins(const TLConnector* a, const TLConnector* b, const TLConnector* first, const TLConnector* second) {
    return (a == first && b == second) || (a == second && b == first);
}

void writeResponsePressure(TLCadWriter& writer, double value) {
    writer.WritePropName(QStringLiteral("ResponsePressure"));
    writer.WriteFloat(value);
}

double displayPressure(double level) {
    return HydraulicPressureToDisplay(level / 10);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLHyPressureReliefValve

bool TLHyPressureReliefValve::HasFlowPath(const TLConnector*, const TLConnector*) const {
    return IsReady() && m_slide->IsOpen();
}

void TLHyPressureReliefValve::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    m_p = hydraulicPort(GetConnectors(), 2, Elements::ciP);
    m_t = hydraulicPort(GetConnectors(), 2, Elements::ciT);
    m_slide = FirstBelow<TLHyValveSlide>(this);
    SetReady(m_p && m_t && m_slide);
}

void TLHyPressureReliefValve::Simulate() {
    if (!IsReady())
        return;
    const double p = m_p->GetLevel();
    const double t = m_t->GetLevel();
    const bool opens = displayPressure(p) > m_responsePressure && p > t;
    if (opens) {
        double d = std::min(p - DisplayPressureToLevel(m_responsePressure), (p - t) / 2);
        if (d < MinDrain && p > MinDrainAboveLevel)
            d = MinDrain;
        m_t->SetLevel(t + d);
        m_p->SetLevel(p - d);
    }
    m_slide->SetSlideOpen(opens);
}

QString TLHyPressureReliefValve::GetEditorDialogClass() const {
    return QStringLiteral("TSpecialPressureValveDialogForm");
}

void TLHyPressureReliefValve::WriteProperties(TLCadWriter& writer) {
    TlSimulateableFluidElement::WriteProperties(writer);
    writeResponsePressure(writer, m_responsePressure);
}

// ---------------------------------------------------------------------------------------------------------
// TLHyPressureReducingValve

bool TLHyPressureReducingValve::HasFlowPath(const TLConnector* connectorA,
                                            const TLConnector* connectorB) const {
    if (!IsReady())
        return false;
    return joins(connectorA, connectorB, m_a, m_p) ||
           (m_slide->IsOpen() && joins(connectorA, connectorB, m_a, m_t));
}

void TLHyPressureReducingValve::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    m_a = hydraulicPort(GetConnectors(), 3, Elements::ciA);
    m_p = hydraulicPort(GetConnectors(), 3, Elements::ciP);
    m_t = hydraulicPort(GetConnectors(), 3, Elements::ciT);
    m_slide = FirstBelow<TLHyValveSlide>(this);
    SetReady(m_a && m_p && m_t && m_slide);
}

TLHyPressureReducingValve::TReduction TLHyPressureReducingValve::reduction() const {
    const double a = m_a->GetLevel();
    const double p = m_p->GetLevel();
    const double t = m_t->GetLevel();
    const double mean = (a + p + t) / 3;
    if (displayPressure(mean) > m_responsePressure)
        return {a - mean, p - mean, t - mean};
    const double target = DisplayPressureToLevel(m_responsePressure);
    TReduction e{a - target, p - target, 0};
    e.t = -(e.a + e.p);
    // T takes no more than brings it to the response level.
    if (t + e.t > target) {
        const double scale = target / (t + e.t);
        e = {e.a * scale, e.p * scale, e.t * scale};
    }
    return e;
}

void TLHyPressureReducingValve::Simulate() {
    if (!IsReady())
        return;
    const double mean = (m_a->GetLevel() + m_p->GetLevel()) / 2;
    if (displayPressure(mean) > m_responsePressure && m_t->GetLevel() < mean) {
        const TReduction e = reduction();
        m_a->SetLevel(m_a->GetLevel() - e.a / LevelExchange::Divisor);
        m_p->SetLevel(m_p->GetLevel() - e.p / LevelExchange::Divisor);
        m_t->SetLevel(m_t->GetLevel() - e.t / LevelExchange::Divisor);
        m_slide->SetSlideOpen(true);
        return;
    }
    LevelExchange::RelaxTowardMean({m_a, m_p});
    m_slide->SetSlideOpen(false);
}

QString TLHyPressureReducingValve::GetEditorDialogClass() const {
    return QStringLiteral("TSpecialPressureValveDialogForm");
}

void TLHyPressureReducingValve::WriteProperties(TLCadWriter& writer) {
    TlSimulateableFluidElement::WriteProperties(writer);
    writeResponsePressure(writer, m_responsePressure);
}

// ---------------------------------------------------------------------------------------------------------
// TLHyPressureSwitch

TLHyPressureSwitch::TLHyPressureSwitch(TLShape* owner, ILDraft* draft, const QString& name)
    : TLPressureSwitch(owner, draft, name) {
    SetSwitchingPressure(10.0);
}

double TLHyPressureSwitch::GaugeReading(const TLConnector& port) const {
    return HydraulicPressureToDisplay(port.GetPressure());
}
