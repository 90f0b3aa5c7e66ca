#pragma once

// Test-only helpers for the recorded diagram until the circuit elements exist: a rectangle whose state the
// diagram can record (its kind and range are published, so drawing texts can set them), and a draft that
// holds a diagram the way the document's draft does. RegisterRecordableTestShapes() adds the shape class
// to the class registry (once per process).

#include "cad/shapes/Rectangle.h"
#include "cad/widgets/Draft.h"
#include "model/document/ZelDiagram.h"
#include "model/elements/ElementInterfaces.h"

#include <QString>

void RegisterRecordableTestShapes();

class TLRecordableTestShape : public TLRectangle, public IStateDiagram {
    Q_OBJECT
    Q_PROPERTY(bool Digital READ IsDigital WRITE SetDigital)
    Q_PROPERTY(int MaxValue READ GetMaxValue WRITE SetMaxValue)
public:
    using TLRectangle::TLRectangle;

    // Reports a state value as an element does during a step.
    void Report(double value);

    void SetDigital(bool value) { m_digital = value; }
    void SetMaxValue(int value) { m_maxValue = value; }

    // Inherited, then "Digital" and "MaxValue".
    void WriteProperties(TLCadWriter& writer) override;

    // --- IStateDiagram: the range 0 .. MaxValue, the name as identification, "P-" + name as part number.
    int GetStateCount() const override { return m_maxValue + 1; }
    QString GetIdentification() const override { return GetName(); }
    int GetMaxValue() const override { return m_maxValue; }
    int GetMinValue() const override { return 0; }
    QString GetPartNumber() const override { return QStringLiteral("P-") + GetName(); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return m_digital; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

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
    // A recordable shape named name in the layer "Drawing".
    TLRecordableTestShape* AddRecordable(const QString& name, bool digital = true);

private:
    // Freed before the draft's layers, as the document's draft frees it.
    TLOwned<TLZelDiagram> m_diagram;
    TLLayer* m_drawing = nullptr;
};
