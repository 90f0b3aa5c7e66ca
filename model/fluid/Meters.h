#pragma once

// The elements that show what flows: the pressure gauge, which smooths its pipe's pressure over the last 20
// steps, and the flow meter, which shows the flow through its pipe once a simulated second.

#include "model/elements/ElementInterfaces.h"
#include "model/fluid/Joints.h"

#include <array>

// A pressure as the displays show it, "<value> bar" with the given decimals; a value that rounds to zero
// shows without a sign, so a line a hair below the atmosphere reads "0.0 bar", not "-0.0 bar".
QString FormatBar(double bar, int decimals);

class TLDisplay;

// The last 20 values with their running sum.
class TLQueue {
public:
    static constexpr int Size = 20;

    // Replaces the oldest value (the sum changes only when the value differs).
    void Push(double value);
    double GetAverage() const { return m_sum / Size; }
    // Every slot 0.
    void Clear() { Fill(0); }
    // Every slot value.
    void Fill(double value);

private:
    std::array<double, Size> m_slots{};
    int m_position = 0;
    double m_sum = 0;
};

class TLPressureGauge : public TlSimulateableFluidElement, public IStateDiagram {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;

    virtual double GetScaleMin() const { return 0; }
    virtual double GetScaleMax() const { return 6; }

    // Inherited; Ready with a port and a display below; the queue starts anew.
    void ResetSimulation() override;
    // Shows the averaged pressure and reports it, at most the scale end.
    void Simulate() override;

    // --- IStateDiagram: analogue, over the scale.
    int GetStateCount() const override { return 0; }
    QString GetIdentification() const override { return TlSimulateableFluidElement::GetIdentification(); }
    int GetMaxValue() const override { return static_cast<int>(GetScaleMax()); }
    int GetMinValue() const override { return static_cast<int>(GetScaleMin()); }
    QString GetPartNumber() const override { return TlSimulateableFluidElement::GetPartNumber(); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return false; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

protected:
    // The queue as a run starts: empty.
    virtual void StartQueue(TLQueue& queue) const { queue.Clear(); }
    // The value pushed each step: the gauge pressure.
    virtual double Sample(const TLConnector& port) const;
    // The shown pressure of the averaged samples.
    virtual double Shown(double average) const { return average; }
    virtual QString FormatShown(double shown) const;

private:
    TLQueue m_queue;
    TLDisplay* m_display = nullptr;
    TStateChangeEvent m_onStateChange;
};

// A pass-through between two ports that shows, once a simulated second, the flow counted on the pipe at its
// first port in l/min, and starts that count anew.
class TLFlowMeter : public TLPassThrough {
    Q_OBJECT
public:
    using TLPassThrough::TLPassThrough;

    // Inherited; Ready with exactly two ports and a display below; the step counter starts at 0.
    void ResetSimulation() override;
    void Simulate() override;

private:
    static constexpr int StepsPerReading = 100;

    TLDisplay* m_display = nullptr;
    int m_steps = 0;
};
