#include "tools/libtool/samples/ElectroPneumaticSamples.h"

#include "tools/libtool/SampleBuilder.h"

#include "cad/core/ClassList.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Text.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/Switches.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/Cylinders.h"

namespace {

using Cad::ldBottom;
using Cad::ldLeft;
using Cad::ldRight;
using Cad::ldTop;
using TSample = TSampleBuilder;

constexpr TEntryHandle cylinderDouble = Entry::PneumatikZylinderDoppeltwirkend;
constexpr TEntryHandle solenoidValve = Entry::PneumatikWegeventile52MagnetFeder;
constexpr TEntryHandle source = Entry::PneumatikVersorgungDruckluftquelle;
constexpr TEntryHandle pipeJunction = Entry::PneumatikVerbindungenTVerbinder;
constexpr TEntryHandle wireJunction = Entry::ElektrikVerdrahtungAbzweig;
constexpr TEntryHandle pushButtonNo = Entry::ElektrikSchalterTasterSchliesser;

// Drawn in millimetres from an origin of the sample's own; the builder centres the circuit on the sheet.
TPoint at(double x, double y) {
    return TSample::At(x, y);
}

// --- The pneumatic part ---

// A double-acting cylinder over its 5/2-way solenoid valve and the source: the valve's port 4 feeds the
// cap side straight from below, its port 2 the rod side. The cylinder's ports lie at (x, y), the valve's top
// `valveGap` below them.
struct TPneumatics {
    TLShape* cylinder;
    TLShape* valve;
    TLLinkPoint* capSide;
    TLLinkPoint* valveCapPort;
};

TPneumatics pneumatics(TSample& sample, double x, double y, double valveGap) {
    const double valveTop = y + valveGap;
    TPneumatics part{};
    part.cylinder = sample.Drop(cylinderDouble, QStringLiteral("1A1"));
    part.capSide = TSample::PlaceAt(part.cylinder, ldBottom, x, y);
    TLLinkPoint* rodSide = TSample::Ports(part.cylinder, ldBottom).value(1);
    part.valve = sample.Drop(solenoidValve, QStringLiteral("1V1"));
    part.valveCapPort = TSample::PlaceAt(part.valve, ldTop, x, valveTop, QStringLiteral("4"));
    TSample::MoveLabel(part.valve, 0, -10);
    TLLinkPoint* inlet = TSample::Port(part.valve, ldBottom, QStringLiteral("1"));
    TLShape* air = sample.Drop(source, QStringLiteral("0Z1"));
    sample.Pipe(TSample::PlaceAt(air, ldTop, TSample::XOf(inlet), valveTop + 28), inlet);
    sample.Pipe(TSample::Port(part.valve, ldTop, QStringLiteral("2")), rodSide);
    return part;
}

// The valve's solenoid actuator linked to the coil, as the coil's dialog links them: the actuator drops its
// partners, then the coil takes the actuator's part number.
void linkCoil(TLShape* coil, TLShape* valve) {
    TLShape* actuator = valve->FindShape(&TLMagneticControlElement::staticMetaObject, -1);
    actuator->Detach();
    coil->AttachTo(actuator);
}

// A marker of the switch's kind put on the cylinder's stroke at position (percent) and linked to the
// switch, as the switch's dialog does.
void markSwitch(TLShape* positionSwitch, TLShape* cylinder, double position) {
    const TLClass& markerClass = qobject_cast<TLCylinderPositionSwitch*>(positionSwitch)
                                     ? TLClass::Of<TLCylinderSwitchMarker>()
                                     : TLClass::Of<TLPistonSwitchMarker>();
    auto* drive = static_cast<TLCylinder*>(cylinder);
    positionSwitch->AttachTo(
        TLBaseMarker::CreateOnCylinder(markerClass, drive, Elements::mtBoth, position, drive->GetDraft()));
}

// --- The electrical part ---

// Every contact and load is 12 mm tall between its terminals.
constexpr double elementHeight = 12;

// The elements down a current path at x, the first one's top terminal at top, each `pitch` below the one
// above and wired to it.
void column(TSample& sample, double x, double top, const QList<TLShape*>& elements, double pitch = 20) {
    for (qsizetype i = 0; i < elements.size(); ++i) {
        TSample::PlaceAt(elements[i], ldTop, x, top + i * pitch);
        if (i > 0)
            sample.Pipe(TSample::Port(elements[i - 1], ldBottom), TSample::Port(elements[i], ldTop));
    }
}

// A wire junction in a vertical wire at x whose branch leaves to the right, its middle at y.
TLShape* branchRight(TSample& sample, double x, double y) {
    TLShape* joint = sample.Drop(wireJunction);
    TSample::TurnLeft(joint, 3);
    TSample::PlaceAt(joint, ldTop, x, y - 1);
    return joint;
}

// A path end on a rail and the x of the rail's junction for it, which is the path's unless a wire jogs
// sideways to the end (then the path is numbered where the wire leaves the rail).
struct TRailTap {
    TLLinkPoint* end;
    double x;
};

TRailTap tap(TLLinkPoint* end) {
    return {end, TSample::XOf(end)};
}

// A rail at y that joins the path ends: +24 V (top) or 0 V at its left end, x, a junction on every path
// but the last, which the rail's corner reaches.
void rail(TSample& sample, bool top, double x, double y, const QList<TRailTap>& taps) {
    TLShape* voltage = sample.Drop(top ? Entry::ElektrikVersorgungPlus24v : Entry::ElektrikVersorgungMasse0v);
    TLLinkPoint* from = TSample::PlaceAt(voltage, top ? ldBottom : ldTop, x, top ? y - 3 : y + 3);
    for (qsizetype i = 0; i + 1 < taps.size(); ++i) {
        TLShape* joint = sample.Drop(wireJunction);
        if (top) {
            TSample::TurnLeft(joint, 2);
            sample.Pipe(TSample::PlaceAt(joint, ldBottom, taps[i].x, y + 1), taps[i].end);
        } else {
            sample.Pipe(taps[i].end, TSample::PlaceAt(joint, ldTop, taps[i].x, y - 1));
        }
        sample.Pipe(from, TSample::Port(joint, ldLeft));
        from = TSample::Port(joint, ldRight);
    }
    if (top)
        sample.Pipe(from, taps.last().end);
    else
        sample.Pipe(taps.last().end, from);
}

// The current-path frame around the rectangle (left, top)-(right, bottom), its corner dragged as a trainer
// resizes it; the builder numbers the paths inside once they are wired.
void currentPathFrame(TSample& sample, double left, double top, double right, double bottom) {
    TLShape* frame = sample.Drop(Entry::ElektrikVerdrahtungStrompfadanzeige);
    const TRect bounds = frame->GetBoundsRect();
    frame->Resize({bounds.left, bounds.top}, {bounds.right, bounds.bottom},
                  {bounds.left + at(right - left, 0).x, bounds.top + at(0, bottom - top).y});
    const TPoint corner = at(left, top);
    frame->MoveBy(corner.x - bounds.left, corner.y - bounds.top);
}

// 07: a start button energises the relay, whose contact holds it and whose second contact switches the
// valve's solenoid; the cylinder runs out until the front limit switch breaks the holding, or the stop
// button does; the lamp shows the cylinder at rest at the back.
void selfHoldingWithLimitSwitches(TSample& sample) {
    // The pneumatic part stands level with the middle of the current paths.
    const TPneumatics part = pneumatics(sample, 0, 15, 22);
    // The part number beside the body, clear of the limit switches' markers above it.
    TSample::MoveLabel(part.cylinder, -9, 5);

    const double paths[] = {65, 83, 101, 119};
    constexpr double railTop = -10;
    constexpr double railBottom = 70;
    TLShape* stop = sample.Drop(Entry::ElektrikSchalterTasterOeffner, QStringLiteral("S2"));
    TLShape* start = sample.Drop(pushButtonNo, QStringLiteral("S1"));
    TLShape* front = sample.Drop(Entry::ElektrikSensorenGrenztasterOeffner, QStringLiteral("1B2"));
    TLShape* relay = sample.Drop(Entry::ElektrikRelaisRelais, QStringLiteral("K1"));
    TSample::PlaceAt(stop, ldTop, paths[0], railTop + 4);
    TLShape* holdFrom = branchRight(sample, paths[0], 10);
    TSample::PlaceAt(start, ldTop, paths[0], 14);
    TLShape* holdTo = branchRight(sample, paths[0], 30);
    column(sample, paths[0], 34, {front, relay}, 18);
    sample.Pipe(TSample::Port(stop, ldBottom), TSample::Port(holdFrom, ldTop));
    sample.Pipe(TSample::Port(holdFrom, ldBottom), TSample::Port(start, ldTop));
    sample.Pipe(TSample::Port(start, ldBottom), TSample::Port(holdTo, ldTop));
    sample.Pipe(TSample::Port(holdTo, ldBottom), TSample::Port(front, ldTop));

    TLShape* holding = sample.Drop(Entry::ElektrikRelaisKontaktSchliesser);
    holding->AttachTo(relay);
    TSample::PlaceAt(holding, ldTop, paths[1], 14);
    sample.Pipe(TSample::Port(holdFrom, ldRight), TSample::Port(holding, ldTop));
    sample.Pipe(TSample::Port(holding, ldBottom), TSample::Port(holdTo, ldRight));

    TLShape* switching = sample.Drop(Entry::ElektrikRelaisKontaktSchliesser);
    switching->AttachTo(relay);
    // The relay's second make contact.
    TSample::NumberTerminals(switching, 2);
    TLShape* terminals = sample.Drop(Entry::ElektrikVerdrahtungKlemmleiste, QStringLiteral("X1"));
    TLShape* coil = sample.Drop(Entry::ElektrikAusgaengeMagnetspule);
    linkCoil(coil, part.valve);
    column(sample, paths[2], railTop + 4, {switching, terminals, coil});

    TLShape* back = sample.Drop(Entry::ElektrikSensorenGrenztasterSchliesser, QStringLiteral("1B1"));
    TLShape* lamp = sample.Drop(Entry::ElektrikAusgaengeSignalleuchte, QStringLiteral("H1"));
    column(sample, paths[3], railTop + 4, {back, lamp}, 40);
    markSwitch(back, part.cylinder, 0);
    markSwitch(front, part.cylinder, 100);

    rail(sample, true, paths[0] - 26, railTop,
         {tap(TSample::Port(stop, ldTop)), tap(TSample::Port(switching, ldTop)),
          tap(TSample::Port(back, ldTop))});
    rail(sample, false, paths[0] - 26, railBottom,
         {tap(TSample::Port(relay, ldBottom)), tap(TSample::Port(coil, ldBottom)),
          tap(TSample::Port(lamp, ldBottom))});
    currentPathFrame(sample, paths[0] - 12, railTop - 10, paths[3] + 14, railBottom + 17);
    sample.Pipe(part.valveCapPort, part.capSide);
    sample.SetTitle(QStringLiteral("Elektropneumatik: Selbsthaltung mit Grenztastern"));
}

// 08: an on-delay relay switches the valve's solenoid a while after its button is pressed, an off-delay
// relay keeps its lamp lit a while after its button is let go; the pressure switch on the cap-side line,
// the cylinder switch at the front end (through a relay's changeover) and a proximity switch, which is a
// symbol only, light their lamps.
void timeRelaysAndSensors(TSample& sample) {
    const TPneumatics part = pneumatics(sample, 0, 8, 24);
    // The pressure switch watches the cap-side line through a T-connector whose branch leaves left.
    TLShape* tee = sample.Drop(pipeJunction);
    TSample::TurnLeft(tee);
    TLLinkPoint* teeTop = TSample::PlaceAt(tee, ldTop, 0, 19);
    TLShape* pressureSwitch = sample.Drop(Entry::PneumatikDruckventileDruckschalter, QStringLiteral("1B5"));
    sample.Pipe(TSample::Port(tee, ldLeft), TSample::PlaceAt(pressureSwitch, ldBottom, -16, 16));
    // Left of the pilot line, clear of the cylinder's pipe right of the switch.
    TSample::PlaceLabel(pressureSwitch, -22, 5);
    sample.Pipe(teeTop, part.capSide);
    sample.Pipe(part.valveCapPort, TSample::Port(tee, ldBottom));

    constexpr double railTop = -10;
    constexpr double railBottom = 60;
    constexpr double pitch = 18;
    constexpr double first = 60;
    const auto pathX = [](int path) { return first + path * pitch; };
    const auto lamp = [&sample](int number) {
        return sample.Drop(Entry::ElektrikAusgaengeSignalleuchte, QStringLiteral("H%1").arg(number));
    };
    QList<TRailTap> tops;
    QList<TRailTap> bottoms;
    const auto path = [&](double x, const QList<TLShape*>& elements) {
        column(sample, x, railTop + 4, elements, 40);
        tops.append(tap(TSample::Port(elements.first(), ldTop)));
        bottoms.append(tap(TSample::Port(elements.last(), ldBottom)));
    };

    TLShape* onDelay = sample.Drop(Entry::ElektrikRelaisRelaisAnzugsverzoegert, QStringLiteral("K1"));
    path(pathX(0), {sample.Drop(pushButtonNo, QStringLiteral("S1")), onDelay});
    TLShape* onDelayContact = sample.Drop(Entry::ElektrikRelaisKontaktAnzugsverzoegertSchliesser);
    onDelayContact->AttachTo(onDelay);
    TLShape* coil = sample.Drop(Entry::ElektrikAusgaengeMagnetspule);
    linkCoil(coil, part.valve);
    path(pathX(1), {onDelayContact, coil});

    TLShape* offDelay = sample.Drop(Entry::ElektrikRelaisRelaisAbfallverzoegert, QStringLiteral("K2"));
    path(pathX(2), {sample.Drop(pushButtonNo, QStringLiteral("S2")), offDelay});
    TLShape* offDelayContact = sample.Drop(Entry::ElektrikRelaisKontaktAbfallverzoegertSchliesser);
    offDelayContact->AttachTo(offDelay);
    path(pathX(3), {offDelayContact, lamp(1)});

    TLShape* pressureContact = sample.Drop(Entry::ElektrikSensorenDruckschalterkontaktSchliesser);
    pressureContact->AttachTo(pressureSwitch);
    path(pathX(4), {pressureContact, lamp(2)});

    TLShape* cylinderSwitch = sample.Drop(Entry::ElektrikSensorenZylinderschalter, QStringLiteral("1B4"));
    markSwitch(cylinderSwitch, part.cylinder, 100);
    TLShape* relay = sample.Drop(Entry::ElektrikRelaisRelais, QStringLiteral("K3"));
    path(pathX(5), {cylinderSwitch, relay});

    // The changeover's resting side lights H3, its working side H4 lower down; its common is fed from above
    // its resting side, so the two sides are the paths the frame numbers. It stands a little further right
    // than the pitch, so that H3's number, left of its lamp, is read with its own path and not with K3's.
    TLShape* changeover = sample.Drop(Entry::ElektrikRelaisKontaktWechsler);
    changeover->AttachTo(relay);
    TSample::PlaceAt(changeover, ldTop, pathX(6) + 6, railTop + 4);
    const QList<TLLinkPoint*> sides = TSample::Ports(changeover, ldBottom);
    tops.append({TSample::Port(changeover, ldTop), TSample::XOf(sides.value(0))});
    TLShape* resting = lamp(3);
    TLShape* working = lamp(4);
    sample.Pipe(sides.value(0), TSample::PlaceAt(resting, ldTop, TSample::XOf(sides.value(0)), railTop + 24));
    sample.Pipe(sides.value(1), TSample::PlaceAt(working, ldTop, TSample::XOf(sides.value(1)), railTop + 44));
    TSample::PlaceLabel(resting, TSample::XOf(sides.value(0)) - 8.5, railTop + 28.5);
    bottoms.append(tap(TSample::Port(resting, ldBottom)));
    bottoms.append(tap(TSample::Port(working, ldBottom)));

    TLShape* proximity = sample.Drop(Entry::ElektrikSensorenNaeherungsschalter, QStringLiteral("B7"));
    const double proximityX = TSample::XOf(sides.value(1)) + pitch;
    path(proximityX, {proximity, lamp(5)});

    rail(sample, true, first - 26, railTop, tops);
    rail(sample, false, first - 26, railBottom, bottoms);
    currentPathFrame(sample, first - 12, railTop - 10, proximityX + 16, railBottom + 14);
    sample.SetTitle(QStringLiteral("Zeitrelais, Druckschalter, Zylinderschalter"));
}

} // namespace

QList<TSampleRecipe> ElectroPneumaticSamples() {
    return {
        {"07-elektropneumatik-selbsthaltung", selfHoldingWithLimitSwitches},
        {"08-zeitrelais-druckschalter-zylinderschalter", timeRelaysAndSensors},
    };
}
