/*
 * Simulates a cartridge valve whose poppet opens or closes the way between ports A and B. Reset
 * sorts the ports into A, B and X and finds the poppet and an optional spring; without the
 * required parts the valve stays not Ready. Each step weighs X against A, moves the poppet and
 * then lets A and B exchange level if the way is open. HasFlowPath reads the same poppet position.
 */
#include "model/fluid/HydraulicCartridgeValve.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/Connector.h"
#include "model/fluid/LevelExchange.h"
#include "model/fluid/ShapeSearch.h"

namespace {

// The number of ports among which the valve looks for A, B and X.
constexpr int RolePorts = 3;

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLHyCartridgeSlide

TLHyCartridgeSlide::TLHyCartridgeSlide(TLShape* owner, ILDraft* draft, const QString& name)
    : TLOneWaySlide(owner, draft, name) {
    SetSimulationStroke(30000000);
}

// ---------------------------------------------------------------------------------------------------------
// TlHyCartridgeValve

bool TlHyCartridgeValve::IsOpen() const {
    if (!m_poppet)
        return false;
    // With ssNC the valve is open while the poppet is moved; with another switch state it is open
    // while the poppet is at rest.
    return (m_switchState == Elements::ssNC) == m_poppet->IsMoved();
}

bool TlHyCartridgeValve::HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const {
    const bool mainPorts =
        (connectorA == m_a && connectorB == m_b) || (connectorA == m_b && connectorB == m_a);
    return IsReady() && mainPorts && IsOpen();
}

bool TlHyCartridgeValve::takePort(TLConnector* port) {
    if (qobject_cast<TLHydraulicConnector*>(port)) {
        if (port->GetConnectIdent() != Elements::ciB)
            return false;
        m_b = port;
        return true;
    }
    auto* directed = qobject_cast<TLDirectedConnector*>(port);
    if (!directed)
        return false;
    if (directed->GetConnectIdent() == Elements::ciA)
        m_a = directed;
    else if (directed->GetConnectIdent() == Elements::ciX)
        m_x = directed;
    // A directed port that is neither A nor X is accepted without filling a role; the null checks
    // in the reset then keep the valve from becoming Ready.
    return true;
}

void TlHyCartridgeValve::ResetSimulation() {
    TLHyValve::ResetSimulation();
    m_a = nullptr;
    m_b = nullptr;
    m_x = nullptr;
    m_poppet = nullptr;
    m_spring = nullptr;
    const QList<TLConnector*>& ports = GetConnectors();
    bool ready = ports.size() >= RolePorts;
    for (int i = 0; ready && i < RolePorts; ++i)
        ready = takePort(ports.at(i));
    ready = ready && m_a && m_b && m_x;
    if (ready) {
        m_poppet = FirstBelow<TLHyCartridgeSlide>(this);
        m_spring = FirstBelow<TLReturnSpring>(this);
    }
    SetReady(ready && m_poppet);
}

double TlHyCartridgeValve::springBias() const {
    if (!m_spring)
        return 0;
    return m_spring->GetPushDirection() == m_a->GetActionDirection() ? 1 : -1;
}

void TlHyCartridgeValve::Simulate() {
    if (!IsReady())
        return;
    // With A at 100, an area ratio of 0.5 and a spring pushing the same way as A, X must exceed 51
    // to hold the poppet; at exactly 51, A wins.
    const bool pilotHolds = m_x->GetLevel() > m_a->GetLevel() * m_poppet->GetAreaRatio() + springBias();
    const TPoint offset =
        m_poppet->MoveToward(pilotHolds ? m_x->GetActionDirection() : m_a->GetActionDirection());
    // Asked after the move, so the exchange follows the new poppet position.
    if (IsOpen()) {
        // A loses what B gains, so their sum stays the same; a negative d carries level from B to
        // A.
        const double d = (m_a->GetLevel() - m_b->GetLevel()) / 2 / LevelExchange::Divisor;
        m_a->SetLevel(m_a->GetLevel() - d);
        m_b->SetLevel(m_b->GetLevel() + d);
    }
    if (m_spring)
        m_spring->Stretch(offset.x, offset.y);
    ReportState(m_poppet->IsMoved() ? 1.0 : 0.0);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareHydraulicCartridgeValveProperties() {
    TLDeclaredProperties::Declare<TLHyCartridgeSlide>({
        {"AreaRatio", &TLHyCartridgeSlide::GetAreaRatio, &TLHyCartridgeSlide::SetAreaRatio, 1.0},
    });

    TLDeclaredProperties::Declare<TlHyCartridgeValve>({
        {"SwitchState", &TlHyCartridgeValve::GetSwitchState, &TlHyCartridgeValve::SetSwitchState,
         Elements::ssNC},
    });
}
