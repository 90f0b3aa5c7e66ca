/*
 * Keeps the sensor type in the drawing itself: reading derives it from the children's visibility
 * and text, and writing changes those children, so no separate field has to be kept in step.
 */
#include "model/electric/ProximitySwitch.h"

#include "cad/shapes/PolyShape.h"
#include "model/elements/AuxiliaryElements.h"

#include <QStringList>
#include <algorithm>

namespace {

const QStringList& sensorLetters() {
    static const QStringList letters{"C", "I", "U", "R", "D", "M"};
    return letters;
}

// Looks at direct children only; the first of type T in child order wins.
template <class T> T* firstChildOf(const TLShape* shape) {
    for (TLShape* child : shape->GetChildren()) {
        if (auto* found = qobject_cast<T*>(child))
            return found;
    }
    return nullptr;
}

} // namespace

TLFixedFormatText* TLProximitySwitch::letterChild() const {
    return firstChildOf<TLFixedFormatText>(this);
}

TLPolyLine* TLProximitySwitch::symbolChild() const {
    return firstChildOf<TLPolyLine>(this);
}

int TLProximitySwitch::GetSwitchType() const {
    const TLPolyLine* symbol = symbolChild();
    if (symbol && symbol->GetVisible())
        return SymbolType;
    const TLFixedFormatText* letter = letterChild();
    if (!letter)
        return 0;
    // An unlisted text gives index -1, which is raised to 0: "R" reads as 3, "X" as 0, the same as
    // "C".
    return std::max(static_cast<int>(sensorLetters().indexOf(letter->GetText())), 0);
}

void TLProximitySwitch::SetSwitchType(int value) {
    TLPolyLine* symbol = symbolChild();
    if (symbol)
        symbol->SetVisible(value == SymbolType);
    TLFixedFormatText* letter = letterChild();
    if (!letter)
        return;
    if (value == SymbolType)
        letter->SetText(QString());
    else if (value >= 0 && value < sensorLetters().size())
        letter->SetText(sensorLetters().at(value));
}
