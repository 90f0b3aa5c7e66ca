#pragma once

// TLProximitySwitch: the symbol of a proximity switch. It joins nothing; its sensor type (0 .. 6) lives in
// two children: a letter (C, I, U, R, D, M for 0 .. 5) and a symbol shown instead of a letter for 6.

#include "model/electric/ElectricalElement.h"

class TLFixedFormatText;
class TLPolyLine;

class TLProximitySwitch : public TLElectricalElement {
    Q_OBJECT
public:
    // The sensor type that the symbol shows.
    static constexpr int SymbolType = 6;

    using TLElectricalElement::TLElectricalElement;

    // 6 while the symbol shows, else the letter's index; 0 without a letter or for another letter.
    int GetSwitchType() const;
    // 0 .. 5: the letter, symbol hidden; 6: symbol shown, no letter; any other value hides the symbol
    // and leaves the letter.
    void SetSwitchType(int value);

private:
    TLFixedFormatText* letterChild() const;
    TLPolyLine* symbolChild() const;
};
