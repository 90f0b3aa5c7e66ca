#include "model/fluid/HydraulicPressureValves.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicPressureScale.h"
#include "model/fluid/LevelExchange.h"
#include "model/fluid/ShapeSearch.h"

#include <algorithm>

namespace {

// The least a relief valve drains in a step while its P line is above this level.
constexpr double MinDrain = 0.5;
constexpr double MinDrainAboveLevel = 10.5;
// The share of its excess by which a relief valve opens further in a step.
constexpr double OpeningGain = 0.5;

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

double displayPressure(double level) {
    return HydraulicPressureToDisplay(level / 10);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLHyPressureReliefValve

bool TLHyPressureReliefValve::HasFlowPath(const TLConnector* connectorA,
                                          const TLConnector* connectorB) const {
    // Oil passes a relief valve only from P into T: a line reached through the tank line does not reach
    // the pump through it.
    return IsReady() && m_slide->IsOpen() && connectorA == m_p && connectorB == m_t;
}

void TLHyPressureReliefValve::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    m_p = hydraulicPort(GetConnectors(), 2, Elements::ciP);
    m_t = hydraulicPort(GetConnectors(), 2, Elements::ciT);
    m_slide = FirstBelow<TLHyValveSlide>(this);
    m_opening = 0;
    SetReady(m_p && m_t && m_slide);
}

void TLHyPressureReliefValve::Simulate() {
    if (!IsReady())
        return;
    const double p = m_p->GetLevel();
    const double t = m_t->GetLevel();
    const double setting = DisplayPressureToLevel(m_responsePressure);
    const bool opens = displayPressure(p) > m_responsePressure && p > t;
    if (opens) {
        double d = std::min(p - (setting - m_opening), (p - t) / 2);
        if (d < MinDrain && p > MinDrainAboveLevel)
            d = MinDrain;
        m_t->SetLevel(t + d);
        m_p->SetLevel(p - d);
    }
    // The pump's flow has to pass the pipes before P on its way here, so P alone at the setting leaves
    // them above it: the valve opens further by half of every excess it meets and closes again as the
    // pressure falls below the setting.
    m_opening = std::max(0.0, m_opening + OpeningGain * (p - setting));
    m_slide->SetSlideOpen(opens);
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

void TLHyPressureReducingValve::Simulate() {
    if (!IsReady())
        return;
    const double setting = DisplayPressureToLevel(m_responsePressure);
    const double a = m_a->GetLevel();
    if (a < setting) {
        // Open from P: A takes oil from P (or gives it back while P is lower), but never more than brings
        // A to the setting; P loses only what A gains, so the pump line keeps its own pressure.
        const double d = std::min((m_p->GetLevel() - a) / LevelExchange::Divisor, setting - a);
        m_p->SetLevel(m_p->GetLevel() - d);
        m_a->SetLevel(a + d);
        m_slide->SetSlideOpen(false);
        return;
    }
    // At or above the setting P is shut off; oil above the setting is relieved from A into T.
    const double t = m_t->GetLevel();
    if (a > t) {
        const double d = std::min(a - setting, (a - t) / LevelExchange::Divisor);
        m_a->SetLevel(a - d);
        m_t->SetLevel(t + d);
    }
    m_slide->SetSlideOpen(true);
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

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareHydraulicPressureValvesProperties() {
    TLDeclaredProperties::Declare<TLHyPressureReliefValve>({
        {"ResponsePressure", &TLHyPressureReliefValve::GetResponsePressure,
         &TLHyPressureReliefValve::SetResponsePressure, 30.0},
    });

    TLDeclaredProperties::Declare<TLHyPressureReducingValve>({
        {"ResponsePressure", &TLHyPressureReducingValve::GetResponsePressure,
         &TLHyPressureReducingValve::SetResponsePressure, 30.0},
    });
}
