#pragma once

// The hydraulic supply and the passive hydraulic elements: the source and the pump (switched on and off with
// the mouse while running), the tank into which oil returns (TLHySink), the accumulator (TLHyTank), the
// shut-off valve, the throttle, the pass-through, the flow meter and the pressure gauge on the hydraulic
// display scale.

#include "cad/core/Types.h"
#include "model/fluid/Joints.h"
#include "model/fluid/Meters.h"
#include "model/fluid/SourcesAndSinks.h"

#include <QPointer>

class TLDrawingShape;
class TLDisplay;

// The pen colour of a drawn part that shows a run state: taken and kept when the run begins, painted while
// it runs and given back when it ends.
class TRunPenColour {
public:
    // Keeps shape (may be empty) and its pen colour.
    void Take(TLDrawingShape* shape);
    void Paint(TColor colour);
    // The kept colour back; the part is let go.
    void Restore();

private:
    QPointer<TLDrawingShape> m_shape;
    TColor m_saved;
};

// Pumps VolumeFlowRate / 10 into its pipe each step while Active; relief valves limit the pressure.
class TLHySource : public TLSource, public IManualOperable {
    Q_OBJECT
    Q_PROPERTY(bool Active READ GetActive WRITE SetActive)
    Q_PROPERTY(double VolumeFlowRate READ GetVolumeFlowRate WRITE SetVolumeFlowRate)
public:
    using TLSource::TLSource;

    bool GetActive() const { return m_active; }
    void SetActive(bool value) { m_active = value; }
    // Level units per 10 steps.
    double GetVolumeFlowRate() const { return m_volumeFlowRate; }
    void SetVolumeFlowRate(double value) { m_volumeFlowRate = value; }

    // Black while Active, blue while off.
    void ShowActiveState();

    // Inherited, then Active and the circle's pen colour are kept and the state painted.
    void BeginSimulation() override;
    // Inherited, then Active and the pen colour as they were.
    void EndSimulation() override;
    // Toggles Active while running.
    void SimulationMouseDown(int x, int y, Qt::KeyboardModifiers shift) override;
    void Simulate() override;

protected:
    // One step while Active: reports and pumps.
    virtual void Pump();

private:
    bool m_active = true;
    double m_volumeFlowRate = 0;
    bool m_activeAtBegin = true;
    TRunPenColour m_circle;
};

// Pumps from its tank port T to its pressure port P, only while the tank line is at the atmosphere.
class TLHyPump : public TLHySource {
    Q_OBJECT
public:
    using TLHySource::TLHySource;

    // Inherited; Ready with a hydraulic port P and a hydraulic port T.
    void ResetSimulation() override;

protected:
    void Pump() override;

private:
    TLConnector* m_pressurePort = nullptr;
    TLConnector* m_tankPort = nullptr;
};

// The tank into which oil returns. In a power unit the returning oil falls into it through the return joint
// of the unit's T port and its relief valve: the pipes at that joint stand at tank level as well.
class TLHySink : public TLSink {
    Q_OBJECT
public:
    using TLSink::TLSink;

    // The ports whose pipes open into this tank besides its own; kept across resets.
    void SetReturnPorts(const QList<TLConnector*>& ports);
    // Inherited, then every return port's pipe at tank level.
    void Simulate() override;

private:
    QList<QPointer<TLConnector>> m_returnPorts;
};

// The accumulator: a gas precharge (Pressure, display bar) over Volume litres takes oil from its pipe
// while the pipe's display pressure is above the gas pressure and gives back up to 3 units a step below it.
class TLHyTank : public TLTank {
    Q_OBJECT
    Q_PROPERTY(double Volume READ GetVolume WRITE SetVolume)
    Q_PROPERTY(double Pressure READ GetPressure WRITE SetPressure)
public:
    using TLTank::TLTank;

    // Litres.
    double GetVolume() const { return m_volume / 1000; }
    void SetVolume(double value) { m_volume = value * 1000; }
    double GetPressure() const { return m_pressure; }
    void SetPressure(double value) { m_pressure = value; }

    // 1.0 while empty, else the precharge's pressure x volume over the gas volume left.
    double GetGasPressure() const;
    double GetOil() const { return m_oil; }

    // Inherited; Ready with one port, a volume and a precharge above 0 (else the pipe would be drained or
    // the charge never end); empty.
    void ResetSimulation() override;
    void Simulate() override;

private:
    void charge(TLConnector& port);

    double m_volume = 1500;
    double m_pressure = 10.0;
    double m_oil = 0;
    double m_gasProduct = 0;
    TLDisplay* m_display = nullptr;
};

// A pass-through that the user closes and opens with the mouse while running.
class TLHyShutOffValve : public TLPassThrough, public IManualOperable {
    Q_OBJECT
    Q_PROPERTY(bool Closed READ GetClosed WRITE SetClosed)
public:
    using TLPassThrough::TLPassThrough;

    bool GetClosed() const { return m_closed; }
    void SetClosed(bool value) { m_closed = value; }

    // Blue while closed, black while open.
    void ShowClosedState();

    bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const override;
    // Inherited, then Closed and the line's pen colour are kept and the state painted.
    void BeginSimulation() override;
    // Inherited, then Closed and the pen colour as they were.
    void EndSimulation() override;
    // Toggles Closed while running.
    void SimulationMouseDown(int x, int y, Qt::KeyboardModifiers shift) override;
    void Simulate() override;

private:
    bool m_closed = false;
    bool m_closedAtBegin = false;
    TRunPenColour m_line;
};

// Needs more than one port (the pneumatic throttle exactly two).
class TLHyThrottleValve : public TLThrottleValve {
    Q_OBJECT
public:
    using TLThrottleValve::TLThrottleValve;

    void ResetSimulation() override;
};

class TLHyPassThrough : public TLPassThrough {
    Q_OBJECT
public:
    using TLPassThrough::TLPassThrough;
};

class TLHyFlowMeter : public TLFlowMeter {
    Q_OBJECT
public:
    using TLFlowMeter::TLFlowMeter;
};

// Shows the gauge display pressure over the scale 0 .. 60 bar, the queue starting at the atmosphere.
class TLHyPressureGauge : public TLPressureGauge {
    Q_OBJECT
public:
    using TLPressureGauge::TLPressureGauge;

    double GetScaleMax() const override { return 60; }

protected:
    void StartQueue(TLQueue& queue) const override { queue.Fill(1.0); }
    double Sample(const TLConnector& port) const override;
    double Shown(double average) const override;
    QString FormatShown(double shown) const override;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareHydraulicSupplyProperties();
