/*
 * Compares pipe pressures with a set threshold and acts on the result. The control valve finds its
 * ports P and A and its slide on reset, then in each step places the slide by A's level before it
 * changes the levels of both ports. The pressure switch reads its single port, keeps its state
 * between steps so that it can lag on release, and passes that state to its linked partners.
 * Thresholds are gauge pressures, while port levels are absolute, so 1 bar is added or subtracted
 * where they meet.
 */
#include "model/fluid/PressureValves.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/elements/ModelServices.h"
#include "model/fluid/Connector.h"

namespace {

// Level = 10 x absolute bar.
constexpr double LevelPerBar = 10;
// The slide's band around the target level: half open inside it, fully open above it.
constexpr double SlideBand = 0.01;
// The share of the switching pressure above which a switched pressure switch stays switched.
constexpr double SwitchReleaseShare = 0.9;

// The offset of part of a stroke along direction.
TPoint strokeOffset(Cad::TMoveDirection direction, int length) {
    switch (direction) {
    case Cad::mdLeft:
        return {-length, 0};
    case Cad::mdTop:
        return {0, -length};
    case Cad::mdRight:
        return {length, 0};
    case Cad::mdBottom:
        return {0, length};
    }
    return {0, 0};
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLValveSlide

void TLValveSlide::SetSlidePosition(int position) {
    if (position == m_position)
        return;
    m_position = position;
    const TPoint start = GetStartPosition();
    // The offset counts from the start position, not from the current place, so repeated moves do
    // not add up. Position 1 with a stroke of 4000000 gives 2000000. The product is formed in 64
    // bits because doubling a large stroke could overflow an int.
    const TPoint offset =
        strokeOffset(GetMoveDirection(), static_cast<int>(int64_t{m_simulationStroke} * position / 2));
    MoveTo(start.x + offset.x, start.y + offset.y);
}

void TLValveSlide::ResetSimulation() {
    TLMovingZelElement::ResetSimulation();
    // Without this, SetSlidePosition would take a request for the earlier position as unchanged
    // and return without moving.
    m_position = 0;
}

TLHyValveSlide::TLHyValveSlide(TLShape* owner, ILDraft* draft, const QString& name)
    : TLValveSlide(owner, draft, name) {
    SetSimulationStroke(2000000);
}

// ---------------------------------------------------------------------------------------------------------
// TLPressureControlValve

void TLPressureControlValve::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    // Cleared first because the loop fills only empty pointers: the first port of each kind wins,
    // and no port from an earlier run is kept.
    m_p = nullptr;
    m_a = nullptr;
    for (TLConnector* port : GetConnectors()) {
        if (!m_p && port->GetConnectIdent() == Elements::ciP)
            m_p = port;
        else if (!m_a && port->GetConnectIdent() == Elements::ciA)
            m_a = port;
    }
    TLShapeList slides;
    CollectShapesOfClass(slides, &TLValveSlide::staticMetaObject, true);
    m_slide = slides.isEmpty() ? nullptr : static_cast<TLValveSlide*>(slides.first());
    SetReady(m_p && m_a && m_slide);
}

// For a target of 60 the band runs from 59.4 to 60.6, so level 59 gives position 0, level 60 gives
// 1 and level 61 gives 2.
void TLPressureControlValve::moveSlide(double targetLevel) {
    const double level = m_a->GetLevel();
    int position = 0;
    if (level > (1 + SlideBand) * targetLevel)
        position = 2;
    else if (level > (1 - SlideBand) * targetLevel)
        position = 1;
    m_slide->SetSlidePosition(position);
}

void TLPressureControlValve::Simulate() {
    if (!IsReady())
        return;
    const double target = (m_responsePressure + 1) * LevelPerBar;
    moveSlide(target);
    // The mean decides whether both sides together can reach the target. With target 60, P at 70
    // and A at 40 they cannot, and both settle at 55.
    const double mean = (m_a->GetLevel() + m_p->GetLevel()) / 2;
    if (mean < target) {
        m_p->SetLevel(mean);
        m_a->SetLevel(mean);
        return;
    }
    // P pays for what A lacks: with target 60, P at 100 and A at 40, P drops to 80. As the mean is
    // at least the target here, P cannot fall below it. If A is already above the target, its
    // excess is dropped and P stays unchanged.
    if (m_a->GetLevel() < target)
        m_p->SetLevel(m_p->GetLevel() - (target - m_a->GetLevel()));
    m_a->SetLevel(target);
}

// ---------------------------------------------------------------------------------------------------------
// TLPressureSwitch

void TLPressureSwitch::AttachTo(TLBaseShape* partner) {
    // The partners a switch may link to are the electrical module's to say (it admits its contact).
    const TPartnerAcceptance& accepts = ModelServices().PressureSwitchPartners;
    // While no acceptance is installed every link is refused, and the call returns without a sign
    // of it.
    if (partner && accepts && accepts(partner))
        TlSimulateableFluidElement::AttachTo(partner);
}

void TLPressureSwitch::Attach(TLBaseShape* partner) {
    // A partner that is already linked is left out here, since unlinking its class would drop that
    // very link.
    if (partner && !HasPartner(partner))
        DetachPartnersOfClass(partner->metaObject());
    TlSimulateableFluidElement::Attach(partner);
}

void TLPressureSwitch::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    m_switched = false;
    SetReady(GetConnectors().size() == 1);
}

double TLPressureSwitch::GaugeReading(const TLConnector& port) const {
    return port.GetPressure() - 1;
}

void TLPressureSwitch::Simulate() {
    if (!IsReady())
        return;
    const double gauge = GaugeReading(*GetConnectors().first());
    // The old state takes part in the new one. With a switching pressure of 3, a reading of 2.8
    // keeps a switched element on but does not switch on one that is off; at 2.7 or less it is off
    // either way. This keeps a pressure hovering near the threshold from toggling the partners.
    m_switched =
        gauge > m_switchingPressure || (m_switched && gauge > SwitchReleaseShare * m_switchingPressure);
    for (TLZelElement* partner : GetPartners())
        partner->Operate(this, m_switched);
}

// ---------------------------------------------------------------------------------------------------------
// TLTimingElement

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclarePressureValvesProperties() {
    // The last value of each entry here equals the member's initial value in the header, so change
    // the two together.
    TLDeclaredProperties::Declare<TLValveSlide>({
        {"SimulationStroke", &TLValveSlide::GetSimulationStroke, &TLValveSlide::SetSimulationStroke, 4000000},
    });

    TLDeclaredProperties::Declare<TLPressureControlValve>({
        {"ResponsePressure", &TLPressureControlValve::GetResponsePressure,
         &TLPressureControlValve::SetResponsePressure, 5.0},
    });

    TLDeclaredProperties::Declare<TLPressureSwitch>({
        {"SwitchingPressure", &TLPressureSwitch::GetSwitchingPressure,
         &TLPressureSwitch::SetSwitchingPressure, 3.0},
    });
}
