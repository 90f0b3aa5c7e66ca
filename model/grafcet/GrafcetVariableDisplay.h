#pragma once

// TLGrafcetVariableDisplay: a number on the sheet that a GRAFCET chart reads and writes as the variable
// named by the display's part number. While the drawing runs the number is its first TLFixedFormatText;
// each new number stays centred where the text was at the start of the run, and the text of before the
// run comes back when the run ends.

#include "cad/core/Types.h"
#include "cad/shapes/Text.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"

#include <QPointer>

class TLGrafcetVariableDisplay : public TLSimulatableElement, public IGrafcetVariableProvider {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;

    // --- IGrafcetVariableProvider ---
    // The shown number is not 0.
    bool GetBoolValue() const override;
    // The shown text as a decimal Integer; 0 when it is none or there is no number text.
    int GetIntValue() const override;
    // Empty: the name is the part number alone.
    QString GetPreName() const override { return QString(); }
    QString GetVarName() const override { return GetPartNumber(); }
    // Shows 1 or 0.
    void SetBoolValue(bool value) override;
    // Shows the number, centred on the text's place at the start of the run: horizontally for a text in
    // the normal direction, vertically for an upward one.
    void SetIntValue(int value) override;

    // --- Element protocol ---
    // Inherited, then the number text is looked up and its text and centre are remembered. The lookup is
    // done here as well as at the reset, which comes after the begin, so that the first run remembers too.
    void BeginSimulation() override;
    // Inherited, then the number text is looked up.
    void ResetSimulation() override;
    // Inherited, then the remembered text comes back, centred on the remembered centre both ways.
    void EndSimulation() override;

    // The number text found last; empty when none.
    TLText* GetNumberText() const { return m_numberText.data(); }

private:
    void findNumberText();
    void showText(const QString& text, bool horizontally, bool vertically);

    QPointer<TLText> m_numberText;
    QString m_textAtStart;
    TPoint m_centreAtStart;
    bool m_started = false;
};
