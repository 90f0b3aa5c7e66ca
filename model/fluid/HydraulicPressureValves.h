#pragma once

// The hydraulic elements that act on a pressure: the relief valve, which drains its P line into T above
// its response pressure; the reducing valve, which holds its A line near its response pressure, fed from P
// and relieved into T; and the pressure switch, which compares the absolute display pressure. Response and
// switching pressures are display pressures in bar absolute.

#include "model/fluid/FluidElement.h"
#include "model/fluid/PressureValves.h"

class TLConnector;
class TLHyValveSlide;

class TLHyPressureReliefValve : public TlSimulateableFluidElement {
    Q_OBJECT
    Q_PROPERTY(double ResponsePressure READ GetResponsePressure WRITE SetResponsePressure)
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    double GetResponsePressure() const { return m_responsePressure; }
    void SetResponsePressure(double value) { m_responsePressure = value; }

    // From P into T while Ready and the slide stands open.
    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;
    // Inherited, then Ready with hydraulic ports P and T as the first two and a hydraulic slide below.
    void ResetSimulation() override;
    // Above the response pressure P drains into T (at least 0.5 a step while P is above 10.5) and the
    // slide opens; else the slide closes. The valve opens further while the pressure keeps standing above
    // its setting, so that the pipes behind P settle at the setting and not above it by the pump's flow.
    void Simulate() override;

private:
    double m_responsePressure = 30.0;
    TLConnector* m_p = nullptr;
    TLConnector* m_t = nullptr;
    TLHyValveSlide* m_slide = nullptr;
    // How far below the setting the open valve drains P (level units): half the sum of the excesses it met.
    double m_opening = 0;
};

class TLHyPressureReducingValve : public TlSimulateableFluidElement {
    Q_OBJECT
    Q_PROPERTY(double ResponsePressure READ GetResponsePressure WRITE SetResponsePressure)
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    double GetResponsePressure() const { return m_responsePressure; }
    // Values below 1 become 1.
    void SetResponsePressure(double value) { m_responsePressure = value < 1 ? 1.0 : value; }

    // A to P always; A to T too while the slide stands open.
    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;
    // Inherited, then Ready with hydraulic ports P, T and A as the first three and a hydraulic slide below.
    void ResetSimulation() override;
    // Below the response pressure A takes oil from P, at most up to the response pressure, with the slide
    // closed; at or above it P is shut off and A's excess goes into T with the slide open.
    void Simulate() override;

private:
    double m_responsePressure = 30.0;
    TLConnector* m_a = nullptr;
    TLConnector* m_p = nullptr;
    TLConnector* m_t = nullptr;
    TLHyValveSlide* m_slide = nullptr;
};

// Switches on above its switching pressure (display bar absolute) and off at 90 % of it.
class TLHyPressureSwitch : public TLPressureSwitch {
    Q_OBJECT
public:
    TLHyPressureSwitch(TLShape* owner, ILDraft* draft, const QString& name);

protected:
    // The absolute display pressure.
    double GaugeReading(const TLConnector& port) const override;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareHydraulicPressureValvesProperties();
