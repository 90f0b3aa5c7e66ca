#pragma once

// The pneumatic elements with a threshold: the pressure control valve with its slide (holds its A side at
// the response pressure), the pressure switch that operates an electrical contact, and the timing element
// (a composite whose parts simulate themselves). The hydraulic slide has two places only.

#include "model/elements/ElementInterfaces.h"
#include "model/elements/MovableElements.h"
#include "model/fluid/FluidElement.h"

#include <functional>

class TLConnector;

class TLValveSlide : public TLMovingZelElement {
    Q_OBJECT
    Q_PROPERTY(int SimulationStroke READ GetSimulationStroke WRITE SetSimulationStroke)
public:
    using TLMovingZelElement::TLMovingZelElement;

    int GetSimulationStroke() const { return m_simulationStroke; }
    void SetSimulationStroke(int value) { m_simulationStroke = value; }
    int GetSlidePosition() const { return m_position; }
    // 0 at the start, 1 half the stroke and 2 the full stroke along MoveDirection; nothing when unchanged.
    void SetSlidePosition(int position);
    // Inherited, then at the start.
    void ResetSimulation() override;

private:
    int m_simulationStroke = 4000000;
    int m_position = 0;
};

class TLHyValveSlide : public TLValveSlide {
    Q_OBJECT
public:
    TLHyValveSlide(TLShape* owner, ILDraft* draft, const QString& name);

    bool IsOpen() const { return GetSlidePosition() == FullStroke; }
    // The full stroke (true) or the start (false); nothing when unchanged.
    void SetSlideOpen(bool value) { SetSlidePosition(value ? FullStroke : 0); }

private:
    static constexpr int FullStroke = 2;
};

class TLPressureControlValve : public TlSimulateableFluidElement {
    Q_OBJECT
    Q_PROPERTY(double ResponsePressure READ GetResponsePressure WRITE SetResponsePressure)
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    double GetResponsePressure() const { return m_responsePressure; }
    // Values below 1 become 1.
    void SetResponsePressure(double value) { m_responsePressure = value < 1 ? 1.0 : value; }

    // Ready when the ports P and A and the slide exist.
    void ResetSimulation() override;
    // Holds A at the level of the response pressure, fed from P and relieving the excess.
    void Simulate() override;

private:
    void moveSlide(double targetLevel);

    double m_responsePressure = 5.0;
    TLConnector* m_p = nullptr;
    TLConnector* m_a = nullptr;
    TLValveSlide* m_slide = nullptr;
};

class TLPressureSwitch : public TlSimulateableFluidElement, public IGrafcetVariableProvider {
    Q_OBJECT
    Q_PROPERTY(double SwitchingPressure READ GetSwitchingPressure WRITE SetSwitchingPressure)
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    double GetSwitchingPressure() const { return m_switchingPressure; }
    void SetSwitchingPressure(double value) { m_switchingPressure = value; }
    bool GetSwitched() const { return m_switched; }

    // Only partners that the acceptance admits.
    void AttachTo(TLBaseShape* partner) override;
    // At most one partner of each class: the partner's class is unlinked first.
    void Attach(TLBaseShape* partner) override;
    // Ready with exactly one port; not switched.
    void ResetSimulation() override;
    // Switches on above SwitchingPressure gauge and off at 90 % of it; every partner is operated every step.
    void Simulate() override;

    // --- IGrafcetVariableProvider ---
    bool GetBoolValue() const override { return m_switched; }
    int GetIntValue() const override { return m_switched ? 1 : 0; }
    QString GetPreName() const override { return {}; }
    QString GetVarName() const override { return GetPartNumber(); }
    void SetBoolValue(bool) override {}
    void SetIntValue(int) override {}

protected:
    // The gauge reading compared with the switching pressure.
    virtual double GaugeReading(const TLConnector& port) const;

private:
    double m_switchingPressure = 3.0;
    bool m_switched = false;
};

class TLTimingElement : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclarePressureValvesProperties();
