#pragma once

// Test-only helpers for the recorded diagram and the run: an element whose state the diagram can record
// (its kind and range are published, so drawing texts can set them) and that records what the simulation
// and its partners ask of it, and a draft that holds a diagram the way the document's draft does.
// RegisterRecordableTestShapes() adds the element class to the class registry (once per process).

#include "cad/widgets/Draft.h"
#include "model/document/ZelDiagram.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"

#include <QList>
#include <QString>

void RegisterRecordableTestShapes();

// Reports states through its state-change callback (Report) and records the calls of its partners
// (Operate) and of the simulation (SimulateAt).
class TLRecordableTestShape : public TLSimulatableElement, public IStateDiagram {
    Q_OBJECT
    Q_PROPERTY(bool Digital READ IsDigital WRITE SetDigital)
    Q_PROPERTY(int MaxValue READ GetMaxValue WRITE SetMaxValue)
public:
    struct Operation {
        TLBase* sender = nullptr;
        bool value = false;
    };

    using TLSimulatableElement::TLSimulatableElement;

    // Reports a state value as an element does during a step.
    void Report(double value);

    void SetDigital(bool value) { m_digital = value; }
    void SetMaxValue(int value) { m_maxValue = value; }

    // Inherited, then "Digital" and "MaxValue".
    void WriteCustomProperties(TLCadWriter& writer) override;

    // --- IStateDiagram: the range 0 .. MaxValue; identification and part number are the element's.
    int GetStateCount() const override { return m_maxValue + 1; }
    QString GetIdentification() const override { return TLSimulatableElement::GetIdentification(); }
    int GetMaxValue() const override { return m_maxValue; }
    int GetMinValue() const override { return 0; }
    QString GetPartNumber() const override { return TLSimulatableElement::GetPartNumber(); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return m_digital; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

    // The per-run step state of the base.
    bool HasStepped() const { return GetStepState(); }
    void MarkStepped() { SetStepState(true); }

    void Operate(TLBase* sender, bool value) override { operations.append({sender, value}); }
    void Simulate() override { simulatedTimes.append(GetTime()); }

    QList<Operation> operations;
    QList<int> simulatedTimes;

private:
    TStateChangeEvent m_onStateChange;
    bool m_digital = true;
    int m_maxValue = 1;
};

// A draft at 96 DPI with a layer "Drawing" and a diagram published as "Diagram", as the document's draft
// holds them.
class TLDiagramTestDraft : public TLDraft {
    Q_OBJECT
    Q_PROPERTY(TLZelDiagram* Diagram READ GetDiagram)
public:
    TLDiagramTestDraft();

    TLZelDiagram* GetDiagram() const { return m_diagram.get(); }
    TLLayer* GetDrawing() const { return m_drawing; }
    // A recordable element named name, identified by the same name, in the layer "Drawing".
    TLRecordableTestShape* AddRecordable(const QString& name, bool digital = true);

private:
    // Freed before the draft's layers, as the document's draft frees it.
    TLOwned<TLZelDiagram> m_diagram;
    TLLayer* m_drawing = nullptr;
};
