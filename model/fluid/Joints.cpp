#include "model/fluid/Joints.h"

#include "cad/drawingtext/CadWriter.h"
#include "model/fluid/Connector.h"
#include "model/fluid/LevelExchange.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// TLJoint

bool TLJoint::HasFlowPath(const TLConnector*, const TLConnector*) const {
    return true;
}

void TLJoint::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    SetReady(GetConnectors().size() > 1);
}

void TLJoint::Simulate() {
    if (IsReady())
        LevelExchange::RelaxTowardMean(GetConnectors());
}

// ---------------------------------------------------------------------------------------------------------
// TLTJoint

void TLTJoint::WriteProperties(TLCadWriter& writer) {
    TLJoint::WriteProperties(writer);
    writer.WritePropName(QStringLiteral("LinkDirection"));
    writer.WriteIdent(LinkDirectionToStr(m_linkDirection));
}

// ---------------------------------------------------------------------------------------------------------
// TLThrottleValve

void TLThrottleValve::SetThrottleOpening(double value) {
    m_throttleOpening = std::clamp(value, 0.0, 100.0);
}

bool TLThrottleValve::HasFlowPath(const TLConnector*, const TLConnector*) const {
    return IsReady() && m_throttleOpening > 0;
}

void TLThrottleValve::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    SetReady(GetConnectors().size() == 2);
}

void TLThrottleValve::Simulate() {
    if (!IsReady() || m_throttleOpening <= 0)
        return;
    ThrottledExchange(*GetConnectors().at(0), *GetConnectors().at(1), ThrottleDivisor(m_throttleOpening));
}

void TLThrottleValve::WriteProperties(TLCadWriter& writer) {
    TlSimulateableFluidElement::WriteProperties(writer);
    writer.WritePropName(QStringLiteral("ThrottleOpening"));
    writer.WriteFloat(m_throttleOpening);
}

double TLThrottleValve::ThrottleDivisor(double opening) {
    // Fully open is a free exchange, not the 23 that the throttle formula gives at 100 %.
    return opening == 100 ? LevelExchange::Divisor : 2300 / opening;
}

void TLThrottleValve::ThrottledExchange(TLConnector& a, TLConnector& b, double divisor) {
    const double d = (a.GetLevel() - b.GetLevel()) / divisor;
    a.SetLevel(a.GetLevel() - d);
    b.SetLevel(b.GetLevel() + d);
}
