#include "tools/libtool/samples/IoAndElectroHydraulicSamples.h"

#include "cad/core/Errors.h"
#include "cad/links/LinkPoint.h"
#include "model/electric/IOBlock.h"
#include "model/electric/MagneticControlElement.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "tools/libtool/SampleBuilder.h"

namespace {

using Cad::ldBottom;
using Cad::ldLeft;
using Cad::ldRight;
using Cad::ldTop;
using TSample = TSampleBuilder;

constexpr TEntryHandle pushButton = Entry::ElektrikSchalterTasterSchliesser;
constexpr TEntryHandle relay = Entry::ElektrikRelaisRelais;
constexpr TEntryHandle relayContact = Entry::ElektrikRelaisKontaktSchliesser;
constexpr TEntryHandle solenoidCoil = Entry::ElektrikAusgaengeMagnetspule;
constexpr TEntryHandle lamp = Entry::ElektrikAusgaengeSignalleuchte;
constexpr TEntryHandle wireJunction = Entry::ElektrikVerdrahtungAbzweig;
constexpr TEntryHandle pipeJunction = Entry::HydraulikVerbindungenTVerbinder;

// The valve's solenoid actuator with that part number.
TLMagneticControlElement* solenoidOf(TLShape* valve, const QString& partNumber) {
    TLShapeList actuators;
    valve->CollectShapesOfClass(actuators, &TLMagneticControlElement::staticMetaObject, true);
    for (TLShape* shape : actuators) {
        auto* actuator = static_cast<TLMagneticControlElement*>(shape);
        if (actuator->GetPartNumber() == partNumber)
            return actuator;
    }
    throw ELibToolError(QStringLiteral("Elektromagnet %1 fehlt").arg(partNumber));
}

// The coil linked to the valve's actuator as the solenoid dialog links it; it then shows the actuator's
// part number.
void linkCoil(TLShape* coil, TLMagneticControlElement* actuator) {
    actuator->Detach();
    coil->AttachTo(actuator);
}

// --- Current paths ---

// One current path of a circuit diagram: its elements from the +24 V rail down to the 0 V rail.
struct TCurrentPath {
    double x;
    QList<TLShape*> elements;
};

constexpr double wireGap = 6;

// The path's elements stacked at its x: the switching elements from the top rail down, the last one (the
// load) standing just above the bottom rail, each wired to the next.
void stackPath(TSample& sample, const TCurrentPath& path, double top, double bottom) {
    TLLinkPoint* above = nullptr;
    for (qsizetype i = 0; i < path.elements.size(); ++i) {
        TLShape* element = path.elements[i];
        if (i > 0 && i == path.elements.size() - 1)
            TSample::PlaceAt(element, ldBottom, path.x, bottom - wireGap);
        else if (above)
            TSample::PlaceBeside(element, ldTop, above, 0, wireGap);
        else
            TSample::PlaceAt(element, ldTop, path.x, top + wireGap);
        if (above)
            sample.Pipe(above, TSample::Port(element, ldTop));
        above = TSample::Port(element, ldBottom);
    }
}

// A rail along y through the ends of the paths (the ports given, from left to right), fed from its left
// end by the supply or ground: a wire junction below (top rail) or above (bottom rail) each path but the
// last, whose end the rail reaches round a corner.
void rail(TSample& sample, TLShape* feed, const QList<TLLinkPoint*>& ends, double y, bool top) {
    const Cad::TLinkDirection toPath = top ? ldBottom : ldTop;
    TLLinkPoint* previous = TSample::Port(feed, toPath);
    for (qsizetype i = 0; i + 1 < ends.size(); ++i) {
        TLShape* joint = sample.Drop(wireJunction);
        if (top)
            TSample::TurnLeft(joint, 2);
        const double x = ends[i]->GetPosition().x / double(TSample::At(1, 0).x);
        // The junction's centre, 1 mm from its port, on the rail.
        TSample::PlaceAt(joint, toPath, x, top ? y + 1 : y - 1);
        sample.Pipe(previous, TSample::Port(joint, ldLeft));
        sample.Pipe(TSample::Port(joint, toPath), ends[i]);
        previous = TSample::Port(joint, ldRight);
    }
    sample.Pipe(previous, ends.last());
}

// The paths wired between the +24 V rail at top and the 0 V rail at bottom; the supply stands above the
// rail's left end and the ground below it.
void currentPaths(TSample& sample, const QList<TCurrentPath>& paths, double top, double bottom) {
    QList<TLLinkPoint*> upper;
    QList<TLLinkPoint*> lower;
    for (const TCurrentPath& path : paths) {
        stackPath(sample, path, top, bottom);
        upper.append(TSample::Port(path.elements.first(), ldTop));
        lower.append(TSample::Port(path.elements.last(), ldBottom));
    }
    const double left = paths.first().x - 12;
    TLShape* supply = sample.Drop(Entry::ElektrikVersorgungPlus24v);
    TSample::PlaceAt(supply, ldBottom, left, top - 6);
    TLShape* ground = sample.Drop(Entry::ElektrikVersorgungMasse0v);
    TSample::PlaceAt(ground, ldTop, left, bottom + 6);
    rail(sample, supply, upper, top, true);
    rail(sample, ground, lower, bottom, false);
}

// --- 11: the I/O block ---

// 11: an I/O block bound to the first unit of the first I/O driver. Its inputs operate the push buttons,
// so a real button on the box closes S1 or S2 in the drawing; its outputs report the relay, the lamp and
// the valve's solenoid, so the box's outputs follow the circuit. Without the box the block shows red and
// the drawing runs all the same.
void ioBlock(TSample& sample) {
    TLShape* start = sample.Drop(pushButton, QStringLiteral("S1"));
    TLShape* signal = sample.Drop(pushButton, QStringLiteral("S2"));
    TLShape* coil = sample.Drop(relay, QStringLiteral("K1"));
    TLShape* light = sample.Drop(lamp, QStringLiteral("H1"));
    TLShape* contact = sample.Drop(relayContact);
    TLShape* solenoid = sample.Drop(solenoidCoil);
    currentPaths(sample, {{0, {start, coil}}, {22, {signal, light}}, {44, {contact, solenoid}}}, 0, 60);
    contact->AttachTo(coil);

    TLShape* cylinder = sample.Drop(Entry::PneumatikZylinderDoppeltwirkend, QStringLiteral("1A1"));
    TLLinkPoint* capSide = TSample::PlaceAt(cylinder, ldBottom, 80, 8);
    TLLinkPoint* rodSide = TSample::Ports(cylinder, ldBottom).value(1);
    TLShape* valve = sample.Drop(Entry::PneumatikWegeventile52MagnetFeder, QStringLiteral("1V1"));
    TSample::PlaceAt(valve, ldTop, 80, 24, QStringLiteral("4"));
    TLShape* air = sample.Drop(Entry::PneumatikVersorgungDruckluftquelle, QStringLiteral("0Z1"));
    TLLinkPoint* inlet = TSample::Port(valve, ldBottom, QStringLiteral("1"));
    sample.Pipe(TSample::PlaceBeside(air, ldTop, inlet, 0, 12), inlet);
    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("4")), capSide);
    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("2")), rodSide);
    TLMagneticControlElement* actuator = solenoidOf(valve, QStringLiteral("1M1"));
    linkCoil(solenoid, actuator);

    auto* block = static_cast<TLIOBlock*>(sample.Drop(Entry::ElektrikHardwareEaBaustein));
    block->SetDriverName(QString::fromLatin1(SampleIODriverName));
    block->SetDeviceName(QString::fromLatin1(SampleIOUnitName));
    TSample::MoveTo(block, -80, 4);
    block->FindChannel(true, 0)->AttachTo(start);
    block->FindChannel(true, 1)->AttachTo(signal);
    block->FindChannel(false, 0)->AttachTo(coil);
    block->FindChannel(false, 1)->AttachTo(light);
    block->FindChannel(false, 2)->AttachTo(actuator);
    sample.SetTitle(QStringLiteral("E/A-Baustein"));
}

// --- 12: the tipping device ---

// The load the device tips, set on the top of the innermost stage so that it rides with it.
void loadOnTop(TSample& sample, TLShape* cylinder, double weight) {
    TLShapeList stages;
    cylinder->CollectShapesOfClass(stages, &TLTelescopePiston::staticMetaObject, true);
    TLShape* inner = stages.last();
    auto* load = static_cast<TLWeight*>(
        sample.DropInto(inner, Entry::TeileCwMasse, {inner->GetLeft(), inner->GetTop()}));
    load->SetWeight(weight);
    const TRect stage = inner->GetBoundsRect();
    const TRect box = load->GetBoundsRect();
    load->MoveBy((stage.left + stage.right) / 2 - (box.left + box.right) / 2, stage.top - box.bottom);
}

// 12: a telescopic cylinder tips a load out while S1 is held and back while S2 is held, through relays
// and the 4/3-way valve's solenoids; each relay's break contact keeps the other relay off, so the two
// solenoids are never energised together. The pilot-operated check valve holds the load wherever the
// buttons are let go; lowering, the pressure in the valve's line B opens it through its pilot X. The
// cartridge valve, its pilot X joined to B, keeps the oil from flowing back into the pump line. At the end
// of the stroke the pressure rises and the pressure switch lights H1.
void tippingDevice(TSample& sample) {
    // The check valve's inlet A on the left, the cylinder line leaving B to the right.
    TLShape* check =
        sample.Drop(Entry::HydraulikSperrventileRueckschlagventilEntsperrbar, QStringLiteral("1V2"));
    TLLinkPoint* inlet = TSample::PlaceAt(check, ldLeft, 0, 0, QStringLiteral("A"));
    TLLinkPoint* outlet = TSample::Port(check, ldRight, QStringLiteral("B"));
    TLLinkPoint* checkPilot = TSample::Port(check, ldBottom, QStringLiteral("X"));
    TLShape* gaugeJoint = sample.Drop(pipeJunction);
    TSample::PlaceBeside(gaugeJoint, ldLeft, outlet, 6, 0);
    TLShape* gauge = sample.Drop(Entry::HydraulikMessgeraeteManometer, QStringLiteral("1Z1"));
    TLLinkPoint* gaugePort = TSample::PlaceBeside(gauge, ldBottom, TSample::Port(gaugeJoint, ldTop), 0, -4);
    TLShape* joint = sample.Drop(pipeJunction);
    TSample::PlaceBeside(joint, ldLeft, TSample::Port(gaugeJoint, ldRight), 16, 0);
    auto* pressureSwitch = static_cast<TLHyPressureSwitch*>(
        sample.Drop(Entry::HydraulikDruckventileDruckschalter, QStringLiteral("1B1")));
    // Above the pressure that carries the load, below the one the pump builds up at the end of the stroke.
    pressureSwitch->SetSwitchingPressure(22);
    TLLinkPoint* switchPort =
        TSample::PlaceBeside(pressureSwitch, ldBottom, TSample::Port(joint, ldTop), 0, -4);
    // Left of the switch's pilot line: on its right stands the cylinder.
    TSample::PlaceLabel(pressureSwitch, TSample::XOf(switchPort) - 9, TSample::YOf(switchPort) - 12);
    TLShape* cylinder = sample.Drop(Entry::HydraulikZylinderTeleskop, QStringLiteral("1A1"));
    TLLinkPoint* cylinderPort =
        TSample::PlaceBeside(cylinder, ldBottom, TSample::Port(joint, ldRight), 22, -3);
    loadOnTop(sample, cylinder, 400);

    // The valve below and left of the check valve: A to its inlet, B (the lowering line) to its pilot.
    TLShape* valve = sample.Drop(Entry::HydraulikWegeventile43MagnetGesperrt, QStringLiteral("1V1"));
    TLLinkPoint* valveA = TSample::PlaceBeside(valve, ldTop, inlet, -14, 20, QStringLiteral("A"));
    TLLinkPoint* valveB = TSample::Port(valve, ldTop, QStringLiteral("B"));
    TLLinkPoint* valveP = TSample::Port(valve, ldBottom, QStringLiteral("P"));
    TLLinkPoint* valveT = TSample::Port(valve, ldBottom, QStringLiteral("T"));

    // The cartridge valve stands below the valve's P line, B up to it, its pilot X joined to B; the power
    // unit beside it feeds A from the right.
    TLShape* pilotJoint = sample.Drop(pipeJunction);
    TSample::TurnLeft(pilotJoint);
    TSample::PlaceBeside(pilotJoint, ldTop, valveP, 0, 4);
    TLShape* cartridge = sample.Drop(Entry::HydraulikWegeventileEinbauventil, QStringLiteral("1V3"));
    TSample::TurnLeft(cartridge);
    TSample::PlaceBeside(cartridge, ldTop, TSample::Port(pilotJoint, ldBottom), 0, 3, QStringLiteral("B"));
    TLLinkPoint* cartridgeA = TSample::Port(cartridge, ldRight, QStringLiteral("A"));
    TLLinkPoint* pilot = TSample::Port(cartridge, ldLeft, QStringLiteral("X"));
    // Below the valve, off its pilot line.
    TSample::PlaceLabel(cartridge, -30, 56);
    TLShape* unit = sample.Drop(Entry::HydraulikVersorgungHydraulikaggregat, QStringLiteral("0P1"));
    TSample::PlaceBeside(unit, ldTop, cartridgeA, 10, 3, QStringLiteral("P"));

    sample.Pipe(outlet, TSample::Port(gaugeJoint, ldLeft));
    sample.Pipe(TSample::Port(gaugeJoint, ldTop), gaugePort);
    sample.Pipe(TSample::Port(gaugeJoint, ldRight), TSample::Port(joint, ldLeft));
    sample.Pipe(TSample::Port(joint, ldRight), cylinderPort);
    sample.Pipe(TSample::Port(joint, ldTop), switchPort);
    sample.Pipe(valveA, inlet);
    sample.PilotPipe(valveB, checkPilot);
    sample.Pipe(TSample::Port(pilotJoint, ldTop), valveP);
    sample.Pipe(TSample::Port(pilotJoint, ldLeft), pilot);
    sample.Pipe(TSample::Port(cartridge, ldTop, QStringLiteral("B")), TSample::Port(pilotJoint, ldBottom));
    sample.Pipe(TSample::Port(unit, ldTop, QStringLiteral("P")), cartridgeA);
    sample.Pipe(TSample::Port(unit, ldTop, QStringLiteral("T")), valveT);

    TLShape* out = sample.Drop(pushButton, QStringLiteral("S1"));
    TLShape* back = sample.Drop(pushButton, QStringLiteral("S2"));
    TLShape* outRelay = sample.Drop(relay, QStringLiteral("K1"));
    TLShape* backRelay = sample.Drop(relay, QStringLiteral("K2"));
    TLShape* outContact = sample.Drop(relayContact);
    TLShape* backContact = sample.Drop(relayContact);
    TLShape* outCoil = sample.Drop(solenoidCoil);
    TLShape* backCoil = sample.Drop(solenoidCoil);
    TLShape* switchContact = sample.Drop(Entry::ElektrikSensorenDruckschalterkontaktSchliesser);
    TLShape* light = sample.Drop(lamp, QStringLiteral("H1"));
    TLShape* outLock = sample.Drop(Entry::ElektrikRelaisKontaktOeffner);
    TLShape* backLock = sample.Drop(Entry::ElektrikRelaisKontaktOeffner);
    currentPaths(sample,
                 {{90, {out, backLock, outRelay}},
                  {110, {back, outLock, backRelay}},
                  {130, {outContact, outCoil}},
                  {150, {backContact, backCoil}},
                  {170, {switchContact, light}}},
                 -14, 62);
    outContact->AttachTo(outRelay);
    backContact->AttachTo(backRelay);
    outLock->AttachTo(outRelay);
    backLock->AttachTo(backRelay);
    switchContact->AttachTo(pressureSwitch);
    linkCoil(outCoil, solenoidOf(valve, QStringLiteral("1M1")));
    linkCoil(backCoil, solenoidOf(valve, QStringLiteral("1M2")));
    sample.SetTitle(QStringLiteral("Elektrohydraulik: Kippvorrichtung"));
}

} // namespace

QList<TSampleRecipe> IoAndElectroHydraulicSamples() {
    return {
        {"11-ea-baustein", ioBlock},
        {"12-elektrohydraulik-kippvorrichtung", tippingDevice},
    };
}
