#pragma once

// The passive pass-through elements: joints that equalise the pipes at their ports, and the throttle.

#include "cad/routines/Enumerations.h"
#include "model/fluid/FluidElement.h"

// Every port's level moves toward the mean of all ports (each deviation keeps 1/11).
class TLJoint : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    // Always: a joint never closes.
    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;
    // Inherited, then Ready with more than one port.
    void ResetSimulation() override;
    void Simulate() override;
};

class TLTJoint : public TLJoint {
    Q_OBJECT
    Q_PROPERTY(Cad::TLinkDirection LinkDirection READ GetLinkDirection WRITE SetLinkDirection)
public:
    using TLJoint::TLJoint;

    // The drawn direction of the branch.
    Cad::TLinkDirection GetLinkDirection() const { return m_linkDirection; }
    void SetLinkDirection(Cad::TLinkDirection value) { m_linkDirection = value; }

private:
    Cad::TLinkDirection m_linkDirection = Cad::ldLeft;
};

class TLPassThrough : public TLJoint {
    Q_OBJECT
public:
    using TLJoint::TLJoint;
};

// Passes ThrottleOpening percent of a free flow between its two ports: the difference shrinks by
// 1 / (2300 / opening) per step, fully open (100 %) like a joint.
class TLThrottleValve : public TlSimulateableFluidElement {
    Q_OBJECT
    Q_PROPERTY(double ThrottleOpening READ GetThrottleOpening WRITE SetThrottleOpening)
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    double GetThrottleOpening() const { return m_throttleOpening; }
    // Clamped to 0 .. 100.
    void SetThrottleOpening(double value);

    // Ready and open at all.
    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;
    // Inherited, then Ready with exactly two ports.
    void ResetSimulation() override;
    void Simulate() override;

    // The divisor of one throttled exchange at opening (percent, above 0): 1.1 fully open, else
    // 2300 / opening.
    static double ThrottleDivisor(double opening);
    // Moves (level of a - level of b) / divisor from a to b.
    static void ThrottledExchange(TLConnector& a, TLConnector& b, double divisor);

private:
    double m_throttleOpening = 50.0;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareJointsProperties();
