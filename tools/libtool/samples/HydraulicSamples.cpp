#include "tools/libtool/samples/HydraulicSamples.h"

#include "cad/links/LinkPoint.h"
#include "model/electric/MagneticControlElement.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/PressureValves.h"
#include "tools/libtool/SampleBuilder.h"

#include <algorithm>

namespace {

using Cad::ldBottom;
using Cad::ldLeft;
using Cad::ldRight;
using Cad::ldTop;
using TSample = TSampleBuilder;

constexpr TEntryHandle junction = Entry::HydraulikVerbindungenTVerbinder;
constexpr TEntryHandle tank = Entry::HydraulikVersorgungTank;

TLLinkPoint* port(TLShape* element, Cad::TLinkDirection direction, const QString& text = {}) {
    return TSample::Port(element, direction, text);
}

// A T-connector whose through line runs up and down, its branch toward the side (left or right).
TLShape* uprightJunction(TSample& sample, Cad::TLinkDirection branch, double x, double y) {
    TLShape* joint = sample.Drop(junction);
    TSample::TurnLeft(joint, branch == ldLeft ? 1 : 3);
    TSample::PlaceAt(joint, branch, x + (branch == ldLeft ? -1 : 1), y);
    return joint;
}

// A T-connector in a horizontal line whose branch rises at x to a port at y above the line.
TLShape* lineJunction(TSample& sample, double x, double y) {
    TLShape* joint = sample.Drop(junction);
    TSample::PlaceAt(joint, ldTop, x, y);
    return joint;
}

// A tank whose pipe comes down to (x, y).
TLLinkPoint* tankAt(TSample& sample, double x, double y) {
    return TSample::PlaceAt(sample.Drop(tank), ldTop, x, y);
}

// A two-port element turned upright, its left port below: oil passing it freely upward.
TLShape* upright(TSample& sample, TEntryHandle entry, double x, double bottom,
                 const QString& partNumber = {}) {
    TLShape* element = sample.Drop(entry, partNumber);
    TSample::TurnLeft(element);
    TSample::PlaceAt(element, ldBottom, x, bottom);
    return element;
}

// 05: a vertical cylinder lifts its load when the lever is pushed one way and lowers it the other way; in
// the centre position the pilot-operated check valve holds it where it is. The flow control valve limits
// the lowering speed, the one-way flow control valve the lifting speed, and at either end the gauge shows
// the pressure the relief valve of the power unit allows.
void cylinderWithLoadHolding(TSample& sample) {
    TLShape* cylinder = sample.Drop(Entry::HydraulikZylinderDoppeltwirkend, QStringLiteral("1A1"));
    // Turned, the rod leaves the cylinder upward and both ports face right, the cap side below.
    TSample::TurnLeft(cylinder);
    sample.CarryLoad(cylinder);
    TLLinkPoint* capSide = TSample::PlaceAt(cylinder, ldRight, 0, 0);
    TLLinkPoint* rodSide = TSample::Ports(cylinder, ldRight).value(1);

    TLShape* check = upright(sample, Entry::HydraulikSperrventileRueckschlagventilEntsperrbar, 12, 19,
                             QStringLiteral("1V3"));
    TLShape* pilotJoint = uprightJunction(sample, ldLeft, 36, 12);
    TLShape* flowControl =
        upright(sample, Entry::HydraulikStromventileStromregelventil, 12, 35, QStringLiteral("1V2"));
    TLShape* throttle =
        upright(sample, Entry::HydraulikStromventileDrosselrueckschlagventil, 36, 35, QStringLiteral("1V4"));
    // The numbers beside the valves, clear of their ports and of the pipes between them.
    TSample::PlaceLabel(check, 17.5, 6);
    TSample::PlaceLabel(flowControl, 20.5, 26);
    TSample::PlaceLabel(throttle, 44, 26);
    TLShape* valve = sample.Drop(Entry::HydraulikWegeventile43HandhebelGesperrt, QStringLiteral("1V1"));
    TSample::PlaceAt(valve, ldTop, 20, 38, QStringLiteral("A"));
    TLShape* gaugeJoint = uprightJunction(sample, ldLeft, 20, 53);
    TLShape* gauge = sample.Drop(Entry::HydraulikMessgeraeteManometer, QStringLiteral("0Z1"));
    TSample::PlaceAt(gauge, ldBottom, -4, 51);
    TLShape* unit = sample.Drop(Entry::HydraulikVersorgungHydraulikaggregat, QStringLiteral("0P1"));
    TSample::PlaceAt(unit, ldTop, 20, 57, QStringLiteral("P"));

    sample.Pipe(port(check, ldTop), capSide);
    sample.Pipe(port(pilotJoint, ldTop), rodSide);
    sample.PilotPipe(port(check, ldRight), port(pilotJoint, ldLeft));
    sample.Pipe(port(flowControl, ldTop), port(check, ldBottom));
    sample.Pipe(port(throttle, ldTop), port(pilotJoint, ldBottom));
    sample.Pipe(port(valve, ldTop, QStringLiteral("A")), port(flowControl, ldBottom));
    sample.Pipe(port(valve, ldTop, QStringLiteral("B")), port(throttle, ldBottom));
    sample.Pipe(port(gaugeJoint, ldTop), port(valve, ldBottom, QStringLiteral("P")));
    sample.Pipe(port(gaugeJoint, ldLeft), port(gauge, ldBottom));
    sample.Pipe(port(unit, ldTop, QStringLiteral("P")), port(gaugeJoint, ldBottom));
    sample.Pipe(port(unit, ldTop, QStringLiteral("T")), port(valve, ldBottom, QStringLiteral("T")));
    sample.SetTitle(QStringLiteral("Hydraulikzylinder mit 4/3-Wegeventil und Lasthaltung"));
}

// A wire junction in a vertical wire, its branch to the right.
TLShape* wireJunction(TSample& sample, double x, double y) {
    TLShape* joint = sample.Drop(Entry::ElektrikVerdrahtungAbzweig);
    TSample::TurnLeft(joint, 3);
    TSample::PlaceAt(joint, ldRight, x + 1, y);
    return joint;
}

// An element of a current path whose top terminal lies at (x, y).
TLShape* inPath(TSample& sample, TEntryHandle entry, double x, double y, const QString& partNumber = {}) {
    TLShape* element = sample.Drop(entry, partNumber);
    TSample::PlaceAt(element, ldTop, x, y);
    return element;
}

// The two current paths between +24 V at the top and 0 V at the bottom: the push button S1 drives the
// valve's solenoid coil, and the pressure switch's contact lights the lamp.
void drawControl(TSample& sample, TLShape* valve, TLShape* pressureSwitch, double x, double y) {
    const double second = x + 24;
    TLShape* plus = sample.Drop(Entry::ElektrikVersorgungPlus24v);
    TLLinkPoint* plusPort = TSample::PlaceAt(plus, ldBottom, x, y);
    TLShape* top = wireJunction(sample, x, y + 6);
    TLShape* button =
        inPath(sample, Entry::ElektrikSchalterTasterSchliesser, x, y + 14, QStringLiteral("S1"));
    TLShape* coil = inPath(sample, Entry::ElektrikAusgaengeMagnetspule, x, y + 34);
    coil->AttachTo(valve->FindShape(&TLMagneticControlElement::staticMetaObject, -1));
    TLShape* contact = inPath(sample, Entry::ElektrikSensorenDruckschalterkontaktSchliesser, second, y + 14);
    contact->AttachTo(pressureSwitch);
    TLShape* lamp =
        inPath(sample, Entry::ElektrikAusgaengeSignalleuchte, second, y + 34, QStringLiteral("H1"));
    TLShape* bottom = wireJunction(sample, x, y + 54);
    TLShape* minus = sample.Drop(Entry::ElektrikVersorgungMasse0v);
    TLLinkPoint* minusPort = TSample::PlaceAt(minus, ldTop, x, y + 62);

    sample.Pipe(plusPort, port(top, ldTop));
    sample.Pipe(port(top, ldBottom), port(button, ldTop));
    sample.Pipe(port(top, ldRight), port(contact, ldTop));
    sample.Pipe(port(button, ldBottom), port(coil, ldTop));
    sample.Pipe(port(contact, ldBottom), port(lamp, ldTop));
    sample.Pipe(port(coil, ldBottom), port(bottom, ldTop));
    sample.Pipe(port(lamp, ldBottom), port(bottom, ldRight));
    sample.Pipe(port(bottom, ldBottom), minusPort);
}

// The supply of a hydraulic sample: the pump draws from its tank at the bottom, its line rises at x through
// a T-connector to the relief valve, whose tank stands right of it; answers the T-connector's top port,
// where the pump line continues at y.
TLLinkPoint* pumpWithRelief(TSample& sample, double x, double y) {
    TLShape* pump = sample.Drop(Entry::HydraulikVersorgungHydropumpe, QStringLiteral("0P1"));
    TLLinkPoint* pumpOut = TSample::PlaceAt(pump, ldTop, x, y + 28, QStringLiteral("P"));
    TLLinkPoint* suction = tankAt(sample, x, y + 46);
    TLShape* reliefJoint = uprightJunction(sample, ldRight, x, y + 22);
    TLShape* relief = sample.Drop(Entry::HydraulikDruckventileDruckbegrenzungsventil, QStringLiteral("0V1"));
    TSample::PlaceAt(relief, ldTop, x + 20, y + 10, QStringLiteral("P"));
    // Right of the valve beyond its adjusting arrow, clear of the pipe that comes up left of it.
    TSample::PlaceLabel(relief, x + 29, y + 14);
    TLLinkPoint* reliefTank = tankAt(sample, x + 20, y + 26);
    sample.Pipe(pumpOut, port(reliefJoint, ldBottom));
    sample.Pipe(port(pump, ldBottom, QStringLiteral("T")), suction);
    sample.Pipe(port(reliefJoint, ldRight), port(relief, ldTop, QStringLiteral("P")));
    sample.Pipe(port(relief, ldBottom, QStringLiteral("T")), reliefTank);
    return port(reliefJoint, ldTop);
}

// 06: the 3/2-way valve switches the cylinder's cap side between the pump line and the tank while its rod
// side stays on the pump line: switched, the oil the rod side pushes out joins the pump's and the cylinder
// runs out fast. The pressure switch on the pump line lights the lamp once the line reaches its pressure.
void differentialCircuit(TSample& sample) {
    const double lineY = 84;
    TLLinkPoint* pumpLine = pumpWithRelief(sample, 0, lineY);
    TLShape* toValve = lineJunction(sample, 30, lineY - 1);
    TLShape* toRodSide = lineJunction(sample, 56, lineY - 1);

    TLShape* valve = sample.Drop(Entry::HydraulikWegeventile32MagnetFeder, QStringLiteral("1V1"));
    TSample::PlaceAt(valve, ldBottom, 30, 70, QStringLiteral("P"));
    // Below the solenoid, clear of the tank line and the rod side's pipe.
    TSample::PlaceLabel(valve, 19, 72);
    TLLinkPoint* valveTank = tankAt(sample, 42, 73);
    TLShape* cylinder = sample.Drop(Entry::HydraulikZylinderDoppeltwirkend, QStringLiteral("1A1"));
    TLLinkPoint* capSide = TSample::PlaceAt(cylinder, ldBottom, 30, 46);
    TLLinkPoint* rodSide = TSample::Ports(cylinder, ldBottom).value(1);

    TLShape* pressureSwitch = sample.Drop(Entry::HydraulikDruckventileDruckschalter, QStringLiteral("1B1"));
    TLLinkPoint* switchPort = TSample::PlaceAt(pressureSwitch, ldBottom, 76, 74);
    // The lamp lights only once the line has nearly reached the relief valve's pressure.
    static_cast<TLHyPressureSwitch*>(pressureSwitch)->SetSwitchingPressure(20);

    sample.Pipe(pumpLine, port(toValve, ldLeft));
    sample.Pipe(port(toValve, ldRight), port(toRodSide, ldLeft));
    sample.Pipe(port(toValve, ldTop), port(valve, ldBottom, QStringLiteral("P")));
    sample.Pipe(port(valve, ldBottom, QStringLiteral("T")), valveTank);
    sample.Pipe(port(valve, ldTop, QStringLiteral("A")), capSide);
    sample.Pipe(port(toRodSide, ldTop), rodSide);
    sample.Pipe(port(toRodSide, ldRight), switchPort);

    drawControl(sample, valve, pressureSwitch, 100, 40);
    sample.SetTitle(QStringLiteral("Eilgang-Differentialschaltung"));
}

// 14: the accumulator charges through its control block from the pump line, and the check valve keeps it
// from driving the pump backward; the motor runs from a reduced pressure through a throttle while the
// shut-off valve is open, and the flow meter shows the oil it takes.
void accumulatorAndMotor(TSample& sample) {
    const double lineY = 84;
    TLLinkPoint* pumpLine = pumpWithRelief(sample, 0, lineY);
    TLShape* check = sample.Drop(Entry::HydraulikSperrventileRueckschlagventil, QStringLiteral("0V2"));
    TSample::PlaceAt(check, ldLeft, 6, lineY);
    TLShape* toBlock = lineJunction(sample, 30, lineY - 1);

    TLShape* block = sample.Drop(Entry::HydraulikVersorgungSpeichersteuerblock, QStringLiteral("0Z2"));
    TSample::PlaceAt(block, ldLeft, 36, 44);
    TLShape* accumulator = sample.Drop(Entry::HydraulikVersorgungHydrospeicher, QStringLiteral("0Z1"));
    TSample::PlaceAt(accumulator, ldBottom, 54, 34);
    TLLinkPoint* blockTank = tankAt(sample, 70, 74);

    TLShape* shutOff = sample.Drop(Entry::HydraulikSperrventileAbsperrventil, QStringLiteral("1V1"));
    TSample::PlaceAt(shutOff, ldLeft, 80, lineY);
    TLShape* reducing = sample.Drop(Entry::HydraulikDruckventileDruckminderventil, QStringLiteral("1V2"));
    TSample::PlaceAt(reducing, ldBottom, 102, 80, QStringLiteral("P"));
    // The motor runs at a pressure below the pump line's.
    static_cast<TLHyPressureReducingValve*>(reducing)->SetResponsePressure(21);
    // Left of the valve beyond its adjusting arrow, clear of its tank on the right.
    TSample::PlaceLabel(reducing, 88, 72);
    TLLinkPoint* reducingTank = tankAt(sample, 114, 84);
    TLShape* throttle =
        upright(sample, Entry::HydraulikStromventileDrosselventil, 102, 61, QStringLiteral("1V3"));
    TLShape* meter =
        upright(sample, Entry::HydraulikMessgeraeteDurchflussmesser, 102, 46, QStringLiteral("1Z1"));
    TLShape* motor = sample.Drop(Entry::HydraulikZylinderHydromotor, QStringLiteral("1A1"));
    TSample::PlaceAt(motor, ldTop, 120, 34, QStringLiteral("A"));
    TLLinkPoint* motorTank = tankAt(sample, 120, 58);

    sample.Pipe(pumpLine, port(check, ldLeft));
    sample.Pipe(port(check, ldRight), port(toBlock, ldLeft));
    sample.Pipe(port(toBlock, ldRight), port(shutOff, ldLeft));
    sample.Pipe(port(toBlock, ldTop), port(block, ldLeft));
    sample.Pipe(port(block, ldTop), port(accumulator, ldBottom));
    sample.Pipe(port(block, ldBottom), blockTank);
    sample.Pipe(port(shutOff, ldRight), port(reducing, ldBottom, QStringLiteral("P")));
    sample.Pipe(port(reducing, ldBottom, QStringLiteral("T")), reducingTank);
    sample.Pipe(port(reducing, ldTop), port(throttle, ldBottom));
    sample.Pipe(port(throttle, ldTop), port(meter, ldBottom));
    sample.Pipe(port(meter, ldTop), port(motor, ldTop, QStringLiteral("A")));
    sample.Pipe(port(motor, ldBottom, QStringLiteral("B")), motorTank);
    sample.SetTitle(QStringLiteral("Hydrospeicher und Hydromotor"));
}

} // namespace

QList<TSampleRecipe> HydraulicSampleRecipes() {
    return {
        {"05-hydraulikzylinder-lasthaltung", cylinderWithLoadHolding},
        {"06-eilgang-differentialschaltung", differentialCircuit},
        {"14-hydrospeicher-hydromotor", accumulatorAndMotor},
    };
}
