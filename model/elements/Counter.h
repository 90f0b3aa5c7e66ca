#pragma once

// TLCount: the delay display of a time relay. During a run it counts down from InitialValue seconds in
// whole tenths of wall-clock time and shows the value left on its first text child; it is shown only while
// the drawing runs.

#include "model/elements/DisplayText.h"
#include "model/elements/ZelElement.h"

class TLCount : public TLZelElement {
    Q_OBJECT
    Q_PROPERTY(double InitialValue READ GetInitialValue WRITE SetInitialValue)
public:
    using TLZelElement::TLZelElement;

    double GetInitialValue() const { return m_initialValue; }
    // A negative value becomes 0.
    void SetInitialValue(double value);

    // The value left while running, else InitialValue.
    double GetValue() const;
    // When x differs from the value: the value := x clamped to 0 .. InitialValue, shown with one decimal.
    void SetValue(double x);
    // Counting: the value := InitialValue less the whole tenths of a second since the start; else the
    // start := now and the value := InitialValue. True when the value is 0 (the delay has run out).
    bool Tick(bool counting);
    // Whether a tick with counting, now, would answer that the delay has run out; changes nothing.
    bool WouldRunOut() const;
    // Sets the display text (when there is one).
    void SetText(const QString& text);

    // Inherited; takes the display text, starts at InitialValue (shown also when it is 0) and now, and
    // shows the counter.
    void ResetSimulation() override;
    // Inherited, then hides the counter.
    void EndSimulation() override;

    // The display keeps its own font, text colour and text height.
    void ApplyFontName(const QString&) override {}
    void ApplyTextColor(TColor) override {}
    void ApplyTextHeight(int) override {}

    // Inherited, then "InitialValue".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    // InitialValue less the whole tenths of a second from the start to now, unclamped.
    double leftAt(qint64 now) const;
    // Stores x clamped to 0 .. InitialValue and shows it.
    void storeValue(double x);

    double m_initialValue = 10.0;
    double m_value = 0;
    TDisplayText m_displayText;
    qint64 m_startTime = 0;
};
