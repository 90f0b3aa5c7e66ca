#pragma once

// Small elements that other element models are built from: TLWeight, a load on a piston; TLDisplay, which
// shows a value text during a run; TLDisplayRect, the status indicator of the I/O block; and
// TLFixedFormatText, a text that the style commands leave as it is.

#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/elements/DisplayText.h"
#include "model/elements/MovableElements.h"

class TLWeight : public TLMoveAbleZelElement {
    Q_OBJECT
    Q_PROPERTY(double Weight READ GetWeight WRITE SetWeight)
public:
    using TLMoveAbleZelElement::TLMoveAbleZelElement;

    double GetWeight() const { return m_weight; }
    // 0 or a negative value becomes 0.
    void SetWeight(double value);

    // The weight keeps its own font, text colour and text height.
    void ApplyFontName(const QString&) override {}
    void ApplyTextColor(TColor) override {}
    void ApplyTextHeight(int) override {}

    // Inherited, then "Weight".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    double m_weight = 1.0;
};

class TLDisplay : public TLZelElement {
    Q_OBJECT
public:
    using TLZelElement::TLZelElement;

    // Sets the display text (when there is one).
    void SetText(const QString& text);

    // Inherited; takes the display text, empties and shows it.
    void ResetSimulation() override;
    // Inherited; hides and empties the display text.
    void EndSimulation() override;

private:
    TDisplayText m_displayText;
};

class TLDisplayRect : public TLRectangle {
    Q_OBJECT
public:
    using TLRectangle::TLRectangle;
};

class TLFixedFormatText : public TLText {
    Q_OBJECT
public:
    using TLText::TLText;

    // The text keeps its font name, text colour and text height whatever style is applied.
    void ApplyFontName(const QString&) override {}
    void ApplyTextColor(TColor) override {}
    void ApplyTextHeight(int) override {}
};
