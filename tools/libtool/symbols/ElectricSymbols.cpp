// The electrical entries of the library, drawn after IEC 60617 in vertical current paths: supply and
// ground, push buttons, the relay coil and its contacts, and the signal lamp.

#include "tools/libtool/symbols/ElectricSymbols.h"

#include "model/electric/Contacts.h"
#include "model/electric/ElectricalElement.h"
#include "model/electric/Loads.h"
#include "model/electric/Relays.h"
#include "model/electric/SwitchState.h"
#include "model/electric/Switches.h"
#include "model/electric/VoltageElements.h"

namespace Symbols {

namespace {

using namespace Cad;

// Every contact and load stands on the axis x = axis between a terminal on top and one at the bottom.
constexpr double axis = 4;
constexpr double height = 12;
constexpr double stub = 3;
constexpr double width = 8;
// Colours are stored as 0x00BBGGRR.
constexpr TColor lampRed{0x0000FFu};

enum class TContact { NormallyOpen, NormallyClosed };

template <class T> T* electrical(TSymbolBuilder& s, const QString& name, const QString& partNumber) {
    auto* element = s.Element<T>(nullptr, name, 0, 0, width, height);
    element->SetElementType(etElectric);
    s.Text(element, width + 1, height / 2 - 1.5, partNumber);
    return element;
}

void terminals(TSymbolBuilder& s, TLShape* element, const QString& top, const QString& bottom) {
    s.Port<TLElectricalConnector>(element, axis, 0, ldTop, etElectric, top, stub);
    s.Port<TLElectricalConnector>(element, axis, height, ldBottom, etElectric, bottom, stub);
}

// One drawn state of a contact: its blade from the bottom terminal, touching the top terminal when
// closed and tilted away to the left when open; a push button's head is drawn with the blade, so it moves
// in when the button is pressed.
void contactState(TSymbolBuilder& s, TLShape* element, bool closed, bool visible, double bladeTip,
                  bool pushHead) {
    auto* state = s.Element<TLSwitchState>(
        element, closed ? QStringLiteral("closed") : QStringLiteral("open"), 0, stub, width, height - stub);
    state->SetClosed(closed);
    state->SetVisible(visible);
    const double top = stub + 0.5;
    const double bottom = height - stub;
    s.Line(state, axis, bottom, bladeTip, top);
    if (!pushHead)
        return;
    // The operator: a dashed link from the blade's middle to the button's head, a bracket open to the
    // right.
    const double y = (top + bottom) / 2;
    const double middle = (axis + bladeTip) / 2;
    const double head = middle - 2.5;
    TSymbolBuilder::SetDashed(s.Line(state, head, y, middle, y));
    s.PolyLine(state, {{head + 0.8, y - 1.2}, {head, y - 1.2}, {head, y + 1.2}, {head + 0.8, y + 1.2}});
}

// A normally open contact shows its open blade at rest and the closed one when operated; a normally
// closed one the reverse, its fixed contact a hook to the right of the top terminal.
template <class T>
void contact(TSymbolBuilder& s, const QString& name, const QString& partNumber, TContact kind,
             const QString& top, const QString& bottom, bool pushHead) {
    auto* element = electrical<T>(s, name, partNumber);
    terminals(s, element, top, bottom);
    const bool normallyOpen = kind == TContact::NormallyOpen;
    if (normallyOpen) {
        contactState(s, element, false, true, axis - 2.5, pushHead);
        contactState(s, element, true, false, axis, pushHead);
        return;
    }
    s.Line(element, axis, stub, axis + 2, stub);
    contactState(s, element, true, true, axis + 2.5, pushHead);
    contactState(s, element, false, false, axis - 1.5, pushHead);
}

void supply(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLSupplyVoltage>(nullptr, name, 0, 0, 6, 6);
    element->SetElementType(etElectric);
    element->SetVoltage(24);
    s.Text(element, 7, 0, QStringLiteral("+24V"));
    s.Port<TLElectricalConnector>(element, 3, 6, ldBottom, etElectric, QString(), 4);
    // The positive supply: a terminal circle over a "+".
    s.Circle(element, 3, 1, 1);
    s.Line(element, 4.8, 1, 6, 1);
    s.Line(element, 5.4, 0.4, 5.4, 1.6);
}

void ground(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLGround>(nullptr, name, 0, 0, 6, 6);
    element->SetElementType(etElectric);
    s.Text(element, 7, 2.5, QStringLiteral("0V"));
    s.Port<TLElectricalConnector>(element, 3, 0, ldTop, etElectric, QString(), 4);
    // The earth mark: three bars growing shorter downward.
    s.Line(element, 0, 4, 6, 4);
    s.Line(element, 1, 5, 5, 5);
    s.Line(element, 2, 6, 4, 6);
}

void pushButtonNo(TSymbolBuilder& s, const QString& name) {
    contact<TLFeeler>(s, name, QStringLiteral("S1"), TContact::NormallyOpen, QStringLiteral("13"),
                      QStringLiteral("14"), true);
}
void pushButtonNc(TSymbolBuilder& s, const QString& name) {
    contact<TLFeeler>(s, name, QStringLiteral("S2"), TContact::NormallyClosed, QStringLiteral("11"),
                      QStringLiteral("12"), true);
}
// A relay's contacts read "xx" until they are linked to their relay.
void relayContactNo(TSymbolBuilder& s, const QString& name) {
    contact<TLContact>(s, name, QStringLiteral("xx"), TContact::NormallyOpen, QStringLiteral("13"),
                       QStringLiteral("14"), false);
}
void relayContactNc(TSymbolBuilder& s, const QString& name) {
    contact<TLContact>(s, name, QStringLiteral("xx"), TContact::NormallyClosed, QStringLiteral("21"),
                       QStringLiteral("22"), false);
}

// The coil: a box between A1 and A2.
void relay(TSymbolBuilder& s, const QString& name) {
    auto* element = electrical<TLRelay>(s, name, QStringLiteral("K1"));
    terminals(s, element, QStringLiteral("A1"), QStringLiteral("A2"));
    s.Rect(element, 0.5, stub, width - 0.5, height - stub);
}

// A circle with a cross; the circle is the lamp's only ellipse, which lights in the lamp's colour.
void lamp(TSymbolBuilder& s, const QString& name) {
    auto* element = electrical<TLSignalLamp>(s, name, QStringLiteral("H1"));
    element->SetLampColor(lampRed);
    terminals(s, element, QStringLiteral("X1"), QStringLiteral("X2"));
    const double radius = height / 2 - stub;
    const double c = radius * 0.7071;
    s.Circle(element, axis, height / 2, radius);
    s.Line(element, axis - c, height / 2 - c, axis + c, height / 2 + c);
    s.Line(element, axis - c, height / 2 + c, axis + c, height / 2 - c);
}

} // namespace

const TGeneratorTable& ElectricGenerators() {
    static const TGeneratorTable generators{{"E01", supply},         {"E02", ground}, {"E03", pushButtonNo},
                                            {"E04", pushButtonNc},   {"E14", relay},  {"E15", relayContactNo},
                                            {"E16", relayContactNc}, {"E24", lamp}};
    return generators;
}

} // namespace Symbols
