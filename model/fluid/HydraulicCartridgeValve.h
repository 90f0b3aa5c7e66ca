#pragma once

// The cartridge valve: a poppet between the main ports A and B that the pressure at A lifts off its seat
// and the pilot pressure at X (times the poppet's area ratio) presses back onto it, helped or opposed by a
// spring. Normally closed, it passes oil between A and B while the poppet stands off its seat; normally
// open, while it rests on it. The valve may carry switching positions; they pass flow as in every valve.

#include "model/elements/ElementEnumerations.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/Valves.h"

class TLConnector;
class TLDirectedConnector;
class TLReturnSpring;

class TLHyCartridgeSlide : public TLOneWaySlide {
    Q_OBJECT
    Q_PROPERTY(double AreaRatio READ GetAreaRatio WRITE SetAreaRatio)
public:
    TLHyCartridgeSlide(TLShape* owner, ILDraft* draft, const QString& name);

    // The pilot side's area over the A side's.
    double GetAreaRatio() const { return m_areaRatio; }
    void SetAreaRatio(double value) { m_areaRatio = value; }

private:
    double m_areaRatio = 1.0;
};

class TlHyCartridgeValve : public TLHyValve {
    Q_OBJECT
    Q_PROPERTY(Elements::TSwitchState SwitchState READ GetSwitchState WRITE SetSwitchState)
public:
    using TLHyValve::TLHyValve;

    Elements::TSwitchState GetSwitchState() const { return m_switchState; }
    void SetSwitchState(Elements::TSwitchState value) { m_switchState = value; }

    // Whether oil passes between A and B now.
    bool IsOpen() const;

    // Only between A and B, while open.
    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;
    // The valve's reset, then Ready with the directed ports A and X and the hydraulic port B among the
    // first three ports (no port of another kind or role there) and the poppet; switching positions are
    // not needed.
    void ResetSimulation() override;
    // The poppet follows the balance of A and X, the open valve passes oil between A and B, and the
    // diagram gets 1 while the poppet is off its seat.
    void Simulate() override;

private:
    // Sorts a port into A, B or X; false for a port that the valve cannot take.
    bool takePort(TLConnector* port);
    // +1 when the spring pushes with A, -1 against it, 0 without a spring.
    double springBias() const;

    Elements::TSwitchState m_switchState = Elements::ssNC;
    TLDirectedConnector* m_a = nullptr;
    TLConnector* m_b = nullptr;
    TLDirectedConnector* m_x = nullptr;
    TLHyCartridgeSlide* m_poppet = nullptr;
    TLReturnSpring* m_spring = nullptr;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareHydraulicCartridgeValveProperties();
