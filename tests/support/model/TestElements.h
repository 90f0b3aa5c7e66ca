#pragma once

// Test-only elements: an I/O channel stand-in, an element that the user operates while the drawing runs,
// a connector that a drawing text can create (the connector base is not readable), and a recordable element
// that reports its state changes and records what the simulation and its partners ask of it.
// RegisterTestElements() adds them to the class registry (once per process), so a drawing text can create
// them.

#include "model/elements/BaseConnector.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"

#include <QList>
#include <QStringList>

void RegisterTestElements();

// Stands in for an I/O channel: records the link labels it is given and the part numbers set on it.
class TLTestIOChannel : public TLSimulatableElement, public IOChannelPartner {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;

    void SetLinkLabel(const QString& value) override { linkLabels.append(value); }
    bool IsInputChannel() const override { return input; }
    void SetPartNumber(const QString& value) override;

    bool input = false;
    QStringList linkLabels;
    QStringList partNumbersSet;
};

// An element that the user operates with the mouse while the drawing runs.
class TLTestManualElement : public TLSimulatableElement, public IManualOperable {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;
};

// A readable connector.
class TLTestConnector : public TLBaseConnector {
    Q_OBJECT
public:
    using TLBaseConnector::TLBaseConnector;
};

// A recordable element: reports states through its state-change callback (ReportState) and records the
// calls of its partners (Operate) and of the simulation (SimulateAt).
class TLTestRecordableElement : public TLSimulatableElement, public IStateDiagram {
    Q_OBJECT
public:
    struct Operation {
        TLBase* sender = nullptr;
        bool value = false;
    };

    using TLSimulatableElement::TLSimulatableElement;

    // --- IStateDiagram ---
    int GetStateCount() const override { return stateCount; }
    QString GetIdentification() const override { return TLSimulatableElement::GetIdentification(); }
    int GetMaxValue() const override { return maxValue; }
    int GetMinValue() const override { return minValue; }
    QString GetPartNumber() const override { return TLSimulatableElement::GetPartNumber(); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return digital; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

    // Hands value to the state-change callback, when one is set.
    void ReportState(double value);

    // The per-run step state of the base.
    bool HasStepped() const { return GetStepState(); }
    void MarkStepped() { SetStepState(true); }

    void Operate(TLBase* sender, bool value) override { operations.append({sender, value}); }
    void Simulate() override { simulatedTimes.append(GetTime()); }

    int stateCount = 1;
    int minValue = 0;
    int maxValue = 1;
    bool digital = true;
    QList<Operation> operations;
    QList<int> simulatedTimes;

private:
    TStateChangeEvent m_onStateChange;
};
