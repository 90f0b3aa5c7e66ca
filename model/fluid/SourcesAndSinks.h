#pragma once

// The ends of a fluid circuit: sources that feed a pipe, sinks that vent it and tanks that store medium.

#include "model/elements/ElementInterfaces.h"
#include "model/fluid/FluidElement.h"

class TLCount;
class TLConnector;

// Keeps the pipe at its one port at least at Pressure (gauge bar); it never lowers it.
class TLSource : public TlSimulateableFluidElement, public IStateDiagram {
    Q_OBJECT
    Q_PROPERTY(double Pressure READ GetPressure WRITE SetPressure)
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    double GetPressure() const { return m_pressure; }
    // A negative value becomes 0.
    virtual void SetPressure(double value);

    // Inherited, then Ready when the element has exactly one port.
    void ResetSimulation() override;
    // Reports the pipe's gauge pressure, then raises the pipe to Pressure + 1 bar absolute when it is below.
    void Simulate() override;

    // --- IStateDiagram: analogue, 0 .. Pressure rounded.
    int GetStateCount() const override { return 0; }
    QString GetIdentification() const override { return TlSimulateableFluidElement::GetIdentification(); }
    int GetMaxValue() const override;
    int GetMinValue() const override { return 0; }
    QString GetPartNumber() const override { return TlSimulateableFluidElement::GetPartNumber(); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return false; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

protected:
    // The state-change callback gets value, when it is set.
    void ReportState(double value);
    TLConnector* Port() const;

private:
    double m_pressure = 6.0;
    TStateChangeEvent m_onStateChange;
};

// Vents every pipe at its ports to the atmosphere (level 10) every step.
class TLSink : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    // The level a sink holds its port at: atmosphere, or the tank.
    static constexpr double SinkLevel = 10;

    // Inherited, then Ready when the element has exactly one port.
    void ResetSimulation() override;
    void Simulate() override;
};

// The air reservoir: a volume of 300 (its amount at 1 bar absolute) mixed with the pipes at its first two
// ports; its counter shows the gauge pressure of the stored air.
class TLTank : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    // The amount stored (1 bar absolute: the volume).
    double GetAmount() const { return m_amount; }

    // Inherited; Ready with more than one port and a counter below; the store starts at 1 bar absolute.
    void ResetSimulation() override;
    void Simulate() override;

private:
    static constexpr double Volume = 300;

    double m_amount = Volume;
    TLCount* m_count = nullptr;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareSourcesAndSinksProperties();
