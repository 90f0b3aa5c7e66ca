// The electrical entries of the library, drawn after IEC 60617 in vertical current paths: supply and
// ground, switches and sensors, relay coils and their contacts, the signal lamp and the solenoid coil, the
// terminal strip, the current-path frame and the I/O block.

#include "tools/libtool/symbols/ElectricSymbols.h"

#include "tools/libtool/symbols/ElectricParts.h"

#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "model/electric/Contacts.h"
#include "model/electric/CurrentPaths.h"
#include "model/electric/IOBlock.h"
#include "model/electric/Loads.h"
#include "model/electric/ProximitySwitch.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/electric/TerminalBlock.h"
#include "model/electric/VoltageElements.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/Counter.h"

namespace Symbols {

namespace {

using namespace Cad;

constexpr double axis = ElectricAxis;
constexpr double height = ElectricHeight;
constexpr double stub = ElectricStub;
constexpr double width = ElectricWidth;
// Colours are stored as 0x00BBGGRR.
constexpr TColor lampRed{0x0000FFu};

using TKind = TContactKind;
using TOp = TContactOperator;

template <class T>
void contact(TSymbolBuilder& s, const QString& name, const QString& partNumber, TContactDesign design) {
    DrawContact(s, ElectricalElement<T>(s, name, partNumber, ContactWidth(design)), design);
}

TContactDesign design(TKind kind, TOp op, const QStringList& terminals, double at = axis) {
    TContactDesign result;
    result.kind = kind;
    result.op = op;
    result.terminals = terminals;
    result.axis = at;
    return result;
}

// Changeovers and contacts whose operator reaches far to the left stand 2 mm further right.
constexpr double wideAxis = axis + 2;
const QStringList noMarks{QStringLiteral("13"), QStringLiteral("14")};
const QStringList ncMarks{QStringLiteral("11"), QStringLiteral("12")};
const QStringList coMarks{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14")};
// Time contacts are marked with the function digits 7-8 (NO) and 5-6 (NC).
const QStringList timedNoMarks{QStringLiteral("17"), QStringLiteral("18")};
const QStringList timedNcMarks{QStringLiteral("15"), QStringLiteral("16")};

// --- Supply ---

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
    // The 0 V terminal of the supply: a terminal circle like the +24 V one; earth is another symbol.
    s.Circle(element, 3, 5, 1);
}

// --- Switches and push buttons ---

void pushButtonNo(TSymbolBuilder& s, const QString& name) {
    contact<TLFeeler>(s, name, QStringLiteral("S1"), design(TKind::NormallyOpen, TOp::PushButton, noMarks));
}
void pushButtonNc(TSymbolBuilder& s, const QString& name) {
    contact<TLFeeler>(s, name, QStringLiteral("S2"), design(TKind::NormallyClosed, TOp::PushButton, ncMarks));
}
void pushButtonCo(TSymbolBuilder& s, const QString& name) {
    contact<TLFeeler>(s, name, QStringLiteral("S3"),
                      design(TKind::Changeover, TOp::PushButton, coMarks, wideAxis));
}
void latchingSwitch(TSymbolBuilder& s, const QString& name) {
    contact<TLSwitch>(s, name, QStringLiteral("S4"), design(TKind::NormallyOpen, TOp::Detent, noMarks));
}

// --- Sensors ---

void limitSwitchNo(TSymbolBuilder& s, const QString& name) {
    contact<TLPistonPositionSwitch>(s, name, QStringLiteral("1B1"),
                                    design(TKind::NormallyOpen, TOp::Roller, noMarks, wideAxis));
}
void limitSwitchNc(TSymbolBuilder& s, const QString& name) {
    contact<TLPistonPositionSwitch>(s, name, QStringLiteral("1B2"),
                                    design(TKind::NormallyClosed, TOp::Roller, ncMarks, wideAxis));
}
void limitSwitchCo(TSymbolBuilder& s, const QString& name) {
    contact<TLPistonPositionSwitch>(s, name, QStringLiteral("1B3"),
                                    design(TKind::Changeover, TOp::Roller, coMarks, wideAxis));
}
void cylinderSwitch(TSymbolBuilder& s, const QString& name) {
    contact<TLCylinderPositionSwitch>(s, name, QStringLiteral("1B4"),
                                      design(TKind::NormallyOpen, TOp::Reed, noMarks));
}

// The proximity switch is a symbol only: an open contact with its terminal marks, operated like every
// contact from the left, by the sensor's diamond, which holds the sensor-type letter or, for the magnetic
// type, a magnet drawn as a hidden horseshoe.
void proximitySwitch(TSymbolBuilder& s, const QString& name) {
    constexpr double at = 8.5;
    auto* element = ElectricalElement<TLProximitySwitch>(s, name, QStringLiteral("B7"), at + 4);
    Terminals(s, element, noMarks.value(0), noMarks.value(1), at);
    const double y = (height - stub + (stub + 0.5)) / 2;
    s.Line(element, at, height - stub, at - 2.5, stub + 0.5);
    TSymbolBuilder::SetDashed(s.Line(element, 4, y, at - 1.25, y));
    s.Polygon(element, {{0, y}, {2, y - 2}, {4, y}, {2, y + 2}}, false);
    ClassText<TLFixedFormatText>(s, element, 1.4, y - 1.25, QStringLiteral("I"));
    s.PolyLine(element, {{1.3, y - 0.9}, {1.3, y + 0.8}, {2.7, y + 0.8}, {2.7, y - 0.9}})->SetVisible(false);
}

void pressureContactNo(TSymbolBuilder& s, const QString& name) {
    contact<TLPressureSwitchContact>(s, name, TLBaseContact::UnlinkedPartNumber,
                                     design(TKind::NormallyOpen, TOp::Pressure, noMarks, wideAxis));
}
void pressureContactNc(TSymbolBuilder& s, const QString& name) {
    contact<TLPressureSwitchContact>(s, name, TLBaseContact::UnlinkedPartNumber,
                                     design(TKind::NormallyClosed, TOp::Pressure, ncMarks, wideAxis));
}

// --- Relays and contacts ---

// The coil: a box between A1 and A2.
template <class T>
T* coil(TSymbolBuilder& s, const QString& name, const QString& partNumber, double right = width) {
    auto* element = ElectricalElement<T>(s, name, partNumber, right);
    Terminals(s, element, QStringLiteral("A1"), QStringLiteral("A2"));
    s.Rect(element, 0.5, stub, width - 0.5, height - stub);
    return element;
}

void relay(TSymbolBuilder& s, const QString& name) {
    coil<TLRelay>(s, name, QStringLiteral("K1"));
}

// A time relay's coil carries a second box on its right: crossed for the delay on operating, filled for
// the delay on returning. Its count shows the delay left while the drawing runs.
template <class T>
void timeRelay(TSymbolBuilder& s, const QString& name, const QString& partNumber, bool onOperating) {
    constexpr double right = width + 4;
    T* element = coil<T>(s, name, partNumber, right);
    const double left = width - 0.5;
    const double boxRight = right - 0.5;
    if (onOperating) {
        s.Rect(element, left, stub, boxRight, height - stub);
        s.Line(element, left, stub, boxRight, height - stub);
        s.Line(element, left, height - stub, boxRight, stub);
    } else {
        s.Polygon(element, {{left, stub}, {boxRight, stub}, {boxRight, height - stub}, {left, height - stub}},
                  true);
    }
    auto* count = s.Element<TLCount>(element, QString(), right + 1, height - stub, right + 7, height);
    count->SetInitialValue(2);
    count->SetVisible(false);
    s.Text(count, right + 1, height - stub, QString(), 2);
}

void onDelayRelay(TSymbolBuilder& s, const QString& name) {
    timeRelay<TLResponseLagRelay>(s, name, QStringLiteral("K2"), true);
}
void offDelayRelay(TSymbolBuilder& s, const QString& name) {
    timeRelay<TLTimeDelayedRelay>(s, name, QStringLiteral("K3"), false);
}

// A relay's contacts read "xx" until they are linked to their relay.
template <class T>
void relayContact(TSymbolBuilder& s, const QString& name, const TContactDesign& contactDesign) {
    contact<T>(s, name, TLBaseContact::UnlinkedPartNumber, contactDesign);
}
void relayContactNo(TSymbolBuilder& s, const QString& name) {
    relayContact<TLContact>(s, name, design(TKind::NormallyOpen, TOp::None, noMarks));
}
void relayContactNc(TSymbolBuilder& s, const QString& name) {
    relayContact<TLContact>(
        s, name, design(TKind::NormallyClosed, TOp::None, {QStringLiteral("21"), QStringLiteral("22")}));
}
void relayContactCo(TSymbolBuilder& s, const QString& name) {
    relayContact<TLContact>(s, name, design(TKind::Changeover, TOp::None, coMarks, wideAxis));
}
void onDelayContactNo(TSymbolBuilder& s, const QString& name) {
    relayContact<TLResponseLagContact>(s, name, design(TKind::NormallyOpen, TOp::OnDelay, timedNoMarks));
}
void onDelayContactNc(TSymbolBuilder& s, const QString& name) {
    relayContact<TLResponseLagContact>(s, name, design(TKind::NormallyClosed, TOp::OnDelay, timedNcMarks));
}
void offDelayContactNo(TSymbolBuilder& s, const QString& name) {
    relayContact<TLTimeDelayedContact>(s, name, design(TKind::NormallyOpen, TOp::OffDelay, timedNoMarks));
}
void offDelayContactNc(TSymbolBuilder& s, const QString& name) {
    relayContact<TLTimeDelayedContact>(s, name, design(TKind::NormallyClosed, TOp::OffDelay, timedNcMarks));
}

// --- Outputs ---

// A circle with a cross; the circle is the lamp's only ellipse, which lights in the lamp's colour.
void lamp(TSymbolBuilder& s, const QString& name) {
    auto* element = ElectricalElement<TLSignalLamp>(s, name, QStringLiteral("H1"));
    element->SetLampColor(lampRed);
    Terminals(s, element, QStringLiteral("X1"), QStringLiteral("X2"));
    const double radius = height / 2 - stub;
    const double c = radius * 0.7071;
    s.Circle(element, axis, height / 2, radius);
    s.Line(element, axis - c, height / 2 - c, axis + c, height / 2 + c);
    s.Line(element, axis - c, height / 2 + c, axis + c, height / 2 - c);
}

// The coil of a valve's solenoid: a box with a diagonal; it reads "xxx" until linked to the valve.
void solenoid(TSymbolBuilder& s, const QString& name) {
    auto* element = coil<TLSolenoid>(s, name, TLSolenoid::UnlinkedPartNumber);
    s.Line(element, 0.5, height - stub, width - 0.5, stub);
}

// --- Wiring ---

// One terminal, numbered 1, in a row that grows to the right; every terminal passes its potential from
// the wire above to the one below.
void terminalStrip(TSymbolBuilder& s, const QString& name) {
    constexpr double terminalWidth = 6;
    auto* block = s.Element<TLTerminalBlock>(nullptr, name, 0, 0, terminalWidth, height);
    block->SetElementType(etElectric);
    block->SetOrientation(mdRight);
    s.Text(block, -4.5, height / 2 - 1.25, QStringLiteral("X1"));
    auto* terminal = s.Element<TLTerminalBlockPart>(block, QString(), 0, 0, terminalWidth, height);
    terminal->SetElementType(etElectric);
    s.Text(terminal, 0, 0, QString());
    Terminals(s, terminal, QString(), QString(), terminalWidth / 2);
    s.Rect(terminal, 0, stub, terminalWidth, height - stub);
    terminal->SetPartNumber(QStringLiteral("1"));
}

// The frame of the current paths: four corner brackets with 4 mm legs.
void currentPaths(TSymbolBuilder& s, const QString& name) {
    constexpr double right = 200;
    constexpr double bottom = 120;
    constexpr double leg = 4;
    auto* display = s.Element<TLCurrentPathsDisplay>(nullptr, name, 0, 0, right, bottom);
    display->SetElementType(etElectric);
    s.PolyLine(display, {{0, leg}, {0, 0}, {leg, 0}});
    s.PolyLine(display, {{right - leg, 0}, {right, 0}, {right, leg}});
    s.PolyLine(display, {{right, bottom - leg}, {right, bottom}, {right - leg, bottom}});
    s.PolyLine(display, {{leg, bottom}, {0, bottom}, {0, bottom - leg}});
}

// --- Hardware ---

constexpr double channelHeight = 5;
constexpr double channelWidth = 12;
constexpr double blockWidth = 36;
constexpr double headerHeight = 6;

// One channel row: its name ("I0"), its indicator square and the label that shows the linked element's
// part number outside the block (on the left for inputs, on the right for outputs).
template <class T> void channel(TSymbolBuilder& s, TLShape* block, bool input, int number) {
    const double top = headerHeight + number * channelHeight;
    const double left = input ? 0 : blockWidth - channelWidth;
    auto* part = s.Element<T>(block, QString(), left, top, left + channelWidth, top + channelHeight);
    part->SetElementType(etElectric);
    const QString prefix = input ? QStringLiteral("I") : QStringLiteral("O");
    const double square = input ? left + 1.5 : left + channelWidth - 3.5;
    const double text = input ? left + 5 : left + 1.5;
    s.Text(part, text, top + 1.25, prefix + QString::number(number));
    s.Rect(part, square, top + 1.5, square + 2, top + 3.5);
    ClassText<TLRegPartNumberText>(s, part, input ? -2 : blockWidth + 2, top + 1.25, QString());
}

// The block of 8 inputs and 8 outputs of a USB I/O box; its indicator in the header turns green while the
// box is open and red while the drawing runs without it.
void ioBlock(TSymbolBuilder& s, const QString& name) {
    constexpr double blockHeight = headerHeight + TLIOBlock::ChannelCount * channelHeight + 1;
    auto* block = s.Element<TLIOBlock>(nullptr, name, 0, 0, blockWidth, blockHeight);
    block->SetElementType(etElectric);
    s.Text(block, 1.5, 1.75, QStringLiteral("A1"));
    auto* indicator = TLBase::CreateWith<TLDisplayRect>(
        [](TLDisplayRect* shape) {
            shape->AddNodeAt({mm(blockWidth - 5), mm(1.5)});
            shape->AddNodeAt({mm(blockWidth - 1.5), mm(headerHeight - 1.5)});
            shape->UpdateBounds();
        },
        block, block->GetDraft(), QString());
    s.named(indicator);
    indicator->SetBrushColor(clWhite);
    indicator->SetBrushStyle(bsSolid);
    s.Rect(block, 0, 0, blockWidth, blockHeight);
    s.Line(block, 0, headerHeight, blockWidth, headerHeight);
    for (int number = 0; number < TLIOBlock::ChannelCount; ++number)
        channel<TLIOInBlockPart>(s, block, true, number);
    for (int number = 0; number < TLIOBlock::ChannelCount; ++number)
        channel<TLIOOutBlockPart>(s, block, false, number);
}

} // namespace

const TGeneratorTable& ElectricGenerators() {
    static const TGeneratorTable generators{{"E01", supply},
                                            {"E02", ground},
                                            {"E03", pushButtonNo},
                                            {"E04", pushButtonNc},
                                            {"E05", pushButtonCo},
                                            {"E06", latchingSwitch},
                                            {"E07", limitSwitchNo},
                                            {"E08", limitSwitchNc},
                                            {"E09", limitSwitchCo},
                                            {"E10", cylinderSwitch},
                                            {"E11", proximitySwitch},
                                            {"E12", pressureContactNo},
                                            {"E13", pressureContactNc},
                                            {"E14", relay},
                                            {"E15", relayContactNo},
                                            {"E16", relayContactNc},
                                            {"E17", relayContactCo},
                                            {"E18", onDelayRelay},
                                            {"E19", onDelayContactNo},
                                            {"E20", onDelayContactNc},
                                            {"E21", offDelayRelay},
                                            {"E22", offDelayContactNo},
                                            {"E23", offDelayContactNc},
                                            {"E24", lamp},
                                            {"E25", solenoid},
                                            {"E27", terminalStrip},
                                            {"E28", currentPaths},
                                            {"E29", ioBlock}};
    return generators;
}

} // namespace Symbols
