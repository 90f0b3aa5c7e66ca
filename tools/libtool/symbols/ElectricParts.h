#pragma once

// The pieces the electrical entries are drawn from, after IEC 60617 in vertical current paths: an element
// with its part-number label, its terminals, and the switch states of a contact with the blade and the
// operator that moves with it.

#include "tools/libtool/symbols/SymbolBuilder.h"

#include "cad/shapes/Text.h"
#include "model/electric/ElectricalElement.h"

#include <QStringList>

namespace Symbols {

// Every contact and load stands on the axis x = ElectricAxis between a terminal on top and one at the
// bottom, each drawn with a stub of ElectricStub.
constexpr double ElectricAxis = 4;
constexpr double ElectricHeight = 12;
constexpr double ElectricStub = 3;
constexpr double ElectricWidth = 8;

enum class TContactKind { NormallyOpen, NormallyClosed, Changeover };

// What operates a contact, drawn beside its blade.
enum class TContactOperator {
    None,
    PushButton, // a dashed link to a push head
    Detent,     // a dashed link with a latch notch to a hand operator
    Roller,     // a lever with a roller
    Reed,       // a glass envelope around the contact
    Pressure,   // a dashed link to a "p" box
    OnDelay,    // a delay arc bulging toward the blade, braking it as it operates
    OffDelay,   // a delay arc bulging away from the blade, braking it as it returns
};

struct TContactDesign {
    TContactKind kind = TContactKind::NormallyOpen;
    TContactOperator op = TContactOperator::None;
    // The terminal marks: top then bottom; for a changeover the common, the NC and the NO terminal.
    QStringList terminals;
    // The x of the top terminal.
    double axis = ElectricAxis;
};

// The width of a contact's element: 4 mm right of its axis, 6 mm for a delay arc.
double ContactWidth(const TContactDesign& design);

// A new electrical element of class T in owner (the root when null) with its rectangle (0, 0)-(width,
// ElectricHeight) and its part-number label, its first text, right of it.
template <class T>
T* ElectricalElement(TSymbolBuilder& s, const QString& name, const QString& partNumber,
                     double width = ElectricWidth) {
    auto* element = s.Element<T>(nullptr, name, 0, 0, width, ElectricHeight);
    element->SetElementType(Cad::etElectric);
    s.Text(element, width + 1, ElectricHeight / 2 - 1.5, partNumber);
    return element;
}

// A text of class T (a TLText kind) whose top left lies at (x, y).
template <class T>
T* ClassText(TSymbolBuilder& s, TLShape* owner, double x, double y, const QString& text,
             double height = 2.5) {
    T* label = s.named(TLText::CreateAt<T>(owner, owner->GetDraft(), mm(x), mm(y)));
    label->SetTextHeight(mm(height));
    label->SetText(text);
    return label;
}

// The terminals top and bottom on the axis x (ElectricAxis unless given).
void Terminals(TSymbolBuilder& s, TLShape* element, const QString& top, const QString& bottom,
               double x = ElectricAxis);

// Gives element (a switch) its terminals and its switch states as the design says: a normally open contact
// shows its open blade at rest and the closed one when operated, a normally closed one the reverse; a
// changeover joins its common terminal by internal paths to the NC terminal at rest and to the NO terminal
// when operated.
void DrawContact(TSymbolBuilder& s, TLShape* element, const TContactDesign& design);

} // namespace Symbols
