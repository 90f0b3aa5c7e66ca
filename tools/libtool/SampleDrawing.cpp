#include "tools/libtool/SampleDrawing.h"

#include "cad/core/Errors.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Text.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/StrokeMarkers.h"
#include "model/fluid/ValveControls.h"
#include "tools/libtool/SampleBuilder.h"
#include "tools/libtool/samples/ElectroPneumaticSamples.h"
#include "tools/libtool/samples/GrafcetSamples.h"
#include "tools/libtool/samples/HydraulicSamples.h"
#include "tools/libtool/samples/IoAndElectroHydraulicSamples.h"

#include <QImage>

#include <algorithm>

namespace {

using Cad::ldBottom;
using Cad::ldLeft;
using Cad::ldRight;
using Cad::ldTop;
using TSample = TSampleBuilder;

constexpr TEntryHandle cylinderSingle = Entry::PneumatikZylinderEinfachwirkendFeder;
constexpr TEntryHandle cylinderDouble = Entry::PneumatikZylinderDoppeltwirkend;
constexpr TEntryHandle pushButtonValve = Entry::PneumatikWegeventile32DrucktasterFeder;
constexpr TEntryHandle impulseValve = Entry::PneumatikWegeventile52PneumatischPneumatisch;
constexpr TEntryHandle source = Entry::PneumatikVersorgungDruckluftquelle;
constexpr TEntryHandle junction = Entry::PneumatikVerbindungenTVerbinder;

// A T-connector in a horizontal supply line whose branch rises at x to a port at y above the line.
TLShape* supplyJunction(TSample& sample, double x, double y) {
    TLShape* joint = sample.Drop(junction);
    TSample::PlaceAt(joint, ldTop, x, y);
    return joint;
}

// The supply: a source below the left end of the line, which runs right at lineY through the given
// T-connectors.
void supplyLine(TSample& sample, double sourceX, double lineY, const QList<TLShape*>& joints) {
    TLShape* air = sample.Drop(source, QStringLiteral("0Z1"));
    sample.Pipe(TSample::PlaceAt(air, ldTop, sourceX, lineY + 10), TSample::Port(joints.first(), ldLeft));
    for (qsizetype i = 1; i < joints.size(); ++i)
        sample.Pipe(TSample::Port(joints[i - 1], ldRight), TSample::Port(joints[i], ldLeft));
}

// 01: a single-acting cylinder driven directly by a 3/2-way push-button valve, the gauge on its line.
void singleActingCylinder(TSample& sample) {
    TLShape* cylinder = sample.Drop(cylinderSingle, QStringLiteral("1A1"));
    TLLinkPoint* cylinderPort = TSample::PlaceAt(cylinder, ldBottom, 0, 0);
    // The T-connector stands in the vertical line, its branch to the right.
    TLShape* joint = sample.Drop(junction);
    TSample::TurnLeft(joint, 3);
    TLLinkPoint* jointTop = TSample::PlaceAt(joint, ldTop, 0, 14);
    TLShape* gauge = sample.Drop(Entry::PneumatikMessgeraeteManometer, QStringLiteral("1Z1"));
    TLLinkPoint* jointBranch = TSample::Port(joint, ldRight);
    TLLinkPoint* gaugePort = TSample::PlaceAt(gauge, ldBottom, 30, 12);
    TLShape* valve = sample.Drop(pushButtonValve, QStringLiteral("1S1"));
    TLLinkPoint* valveWork = TSample::PlaceAt(valve, ldTop, 0, 30, QStringLiteral("2"));
    TLShape* air = sample.Drop(source, QStringLiteral("0Z1"));
    TLLinkPoint* sourcePort = TSample::PlaceAt(air, ldTop, 0, 56);

    sample.Pipe(jointTop, cylinderPort);
    sample.Pipe(jointBranch, gaugePort);
    sample.Pipe(valveWork, TSample::Port(joint, ldBottom));
    sample.Pipe(sourcePort, TSample::Port(valve, ldBottom, QStringLiteral("1")));
    sample.SetTitle(QStringLiteral("Einfachwirkender Zylinder, direkt"));
}

// 02: a double-acting cylinder switched by an impulse valve that two push buttons pilot; one-way flow
// control valves throttle the air leaving the cylinder.
void doubleActingCylinderWithImpulseValve(TSample& sample) {
    TLShape* cylinder = sample.Drop(cylinderDouble, QStringLiteral("1A1"));
    TLLinkPoint* capSide = TSample::PlaceAt(cylinder, ldBottom, 0, 0);
    TLLinkPoint* rodSide = TSample::Ports(cylinder, ldBottom).value(1);
    // Free flow toward the cylinder, throttled on the way out.
    QList<TLShape*> throttles;
    for (const double x : {0.0, 14.0}) {
        TLShape* throttle = sample.Drop(Entry::PneumatikSperrventileDrosselrueckschlagventil,
                                        QStringLiteral("1V%1").arg(throttles.size() + 2));
        TSample::TurnLeft(throttle);
        TSample::PlaceAt(throttle, ldTop, x, 8);
        // Opened further than the entry's default, for a stroke of a few seconds.
        static_cast<TLThrottleCheckValve*>(throttle)->SetThrottleOpening(80);
        throttles.append(throttle);
    }
    // The numbers outside the pair, off the pipes that run up to the cylinder.
    TSample::PlaceLabel(throttles[0], -8.5, 12.5);
    TSample::PlaceLabel(throttles[1], 22.5, 12.5);
    TLShape* valve = sample.Drop(impulseValve, QStringLiteral("1V1"));
    TSample::PlaceAt(valve, ldTop, 3, 32, QStringLiteral("4"));
    TSample::MoveLabel(valve, 0, -10);
    TLShape* start = sample.Drop(pushButtonValve, QStringLiteral("1S1"));
    TSample::PlaceAt(start, ldTop, -38, 55, QStringLiteral("2"));
    TLShape* back = sample.Drop(pushButtonValve, QStringLiteral("1S2"));
    TSample::PlaceAt(back, ldTop, 42, 55, QStringLiteral("2"));
    const QList<TLShape*> joints{supplyJunction(sample, -38, 76), supplyJunction(sample, 7, 76)};
    supplyLine(sample, -58, 77, joints);

    sample.Pipe(TSample::Port(throttles[0], ldTop), capSide);
    sample.Pipe(TSample::Port(throttles[1], ldTop), rodSide);
    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("4")), TSample::Port(throttles[0], ldBottom));
    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("2")), TSample::Port(throttles[1], ldBottom));
    sample.Pipe(TSample::Port(start, ldTop, QStringLiteral("2")), TSample::Port(valve, ldLeft));
    sample.Pipe(TSample::Port(back, ldTop, QStringLiteral("2")), TSample::Port(valve, ldRight));
    sample.Pipe(TSample::Port(joints[0], ldTop), TSample::Port(start, ldBottom, QStringLiteral("1")));
    sample.Pipe(TSample::Port(joints[1], ldTop), TSample::Port(valve, ldBottom, QStringLiteral("1")));
    sample.Pipe(TSample::Port(joints[1], ldRight), TSample::Port(back, ldBottom, QStringLiteral("1")));
    sample.SetTitle(QStringLiteral("Doppeltwirkender Zylinder, indirekt mit Impulsventil"));
}

// The ports of the pilot-operated valve that drives a cylinder: its pilot port 12 and its inlet 1.
struct TPilotedValve {
    TLLinkPoint* pilot;
    TLLinkPoint* inlet;
};

// A single-acting cylinder over the pilot-operated 3/2-way valve that drives it (with the quick exhaust
// valve between them, if asked), the valve's pilot port facing left.
TPilotedValve pilotedCylinder(TSample& sample, bool quickExhaust) {
    TLShape* cylinder = sample.Drop(cylinderSingle, QStringLiteral("1A1"));
    TLLinkPoint* cylinderPort = TSample::PlaceAt(cylinder, ldBottom, 0, 0);
    TLShape* valve = sample.Drop(Entry::PneumatikWegeventile32PneumatischFeder, QStringLiteral("1V1"));
    TLLinkPoint* valveWork = TSample::PlaceAt(valve, ldTop, 0, 30, QStringLiteral("2"));
    if (quickExhaust) {
        TLShape* exhaustValve =
            sample.Drop(Entry::PneumatikSperrventileSchnellentlueftungsventil, QStringLiteral("1V3"));
        TSample::TurnLeft(exhaustValve);
        TSample::PlaceAt(exhaustValve, ldTop, 0, 10);
        TSample::PlaceLabel(exhaustValve, -12, 11);
        TLShape* silencer = sample.Drop(Entry::PneumatikVersorgungAbluft);
        TLLinkPoint* exhaust = TSample::Port(exhaustValve, ldRight);
        TSample::PlaceBeside(silencer, ldTop, exhaust, 8, 6);
        sample.Pipe(TSample::Port(exhaustValve, ldTop), cylinderPort);
        sample.Pipe(valveWork, TSample::Port(exhaustValve, ldBottom));
        sample.Pipe(exhaust, TSample::Port(silencer, ldTop));
    } else {
        sample.Pipe(valveWork, cylinderPort);
    }
    return {TSample::Port(valve, ldLeft), TSample::Port(valve, ldBottom, QStringLiteral("1"))};
}

// Two push-button valves side by side at x, fed from the supply line below them; answers their outlets 2.
QList<TLLinkPoint*> pushButtons(TSample& sample, const QList<double>& xs, double lineY,
                                QList<TLShape*>& joints) {
    QList<TLLinkPoint*> outlets;
    for (qsizetype i = 0; i < xs.size(); ++i) {
        TLShape* button = sample.Drop(pushButtonValve, QStringLiteral("1S%1").arg(i + 1));
        outlets.append(TSample::PlaceAt(button, ldTop, xs[i], lineY - 19, QStringLiteral("2")));
        joints.append(supplyJunction(sample, xs[i], lineY - 1));
        sample.Pipe(TSample::Port(joints.last(), ldTop),
                    TSample::Port(button, ldBottom, QStringLiteral("1")));
    }
    return outlets;
}

// 03: the cylinder runs out only while both buttons are pressed (the two-pressure valve's AND); the quick
// exhaust valve lets it retract at once when either is let go. The check valve keeps the air in the
// valve's line when the supply drops.
void twoHandControl(TSample& sample) {
    const TPilotedValve valve = pilotedCylinder(sample, true);
    TLShape* check = sample.Drop(Entry::PneumatikSperrventileRueckschlagventil, QStringLiteral("1V4"));
    TSample::TurnLeft(check);
    TSample::PlaceAt(check, ldTop, 0, 48);
    TSample::PlaceLabel(check, 4, 53);
    TLShape* andValve = sample.Drop(Entry::PneumatikSperrventileZweidruckventil, QStringLiteral("1V2"));
    TSample::PlaceAt(andValve, ldTop, -40, 46);
    QList<TLShape*> joints;
    const QList<TLLinkPoint*> outlets = pushButtons(sample, {-63, -17}, 94, joints);
    supplyLine(sample, -85, 94, joints);

    sample.Pipe(TSample::Port(andValve, ldTop), valve.pilot);
    sample.Pipe(TSample::Port(check, ldTop), valve.inlet);
    sample.Pipe(outlets[0], TSample::Port(andValve, ldLeft));
    sample.Pipe(outlets[1], TSample::Port(andValve, ldRight));
    sample.Pipe(TSample::Port(joints.last(), ldRight), TSample::Port(check, ldBottom));
    sample.SetTitle(QStringLiteral("Zweihandschaltung (UND-Verknüpfung), Schnellentlüftung"));
}

// 13: either of two buttons, at two places of a machine, runs the cylinder out through the shuttle valve
// (OR), whose ball keeps the air from escaping through the other button.
void operationFromTwoPlaces(TSample& sample) {
    const TPilotedValve valve = pilotedCylinder(sample, false);
    TLShape* orValve = sample.Drop(Entry::PneumatikSperrventileWechselventil, QStringLiteral("1V2"));
    TSample::PlaceAt(orValve, ldTop, -40, 46);
    QList<TLShape*> joints;
    const QList<TLLinkPoint*> outlets = pushButtons(sample, {-63, -17}, 94, joints);
    supplyLine(sample, -85, 94, joints);

    sample.Pipe(TSample::Port(orValve, ldTop), valve.pilot);
    sample.Pipe(outlets[0], TSample::Port(orValve, ldLeft));
    sample.Pipe(outlets[1], TSample::Port(orValve, ldRight));
    sample.Pipe(TSample::Port(joints.last(), ldRight), valve.inlet);
    sample.SetTitle(QStringLiteral("ODER-Verknüpfung: Betätigung von zwei Stellen"));
}

// The roller of the valve linked to a new marker on the cylinder's stroke.
void markRoller(TLShape* valve, TLShape* cylinder, Elements::TMarkerType type, double position) {
    auto* roller =
        static_cast<TLRollerControlElement*>(valve->FindShape(&TLRollerControlElement::staticMetaObject, -1));
    auto* drive = static_cast<TLCylinder*>(cylinder);
    roller->AttachTo(TLBaseMarker::CreateOnCylinder(TLClass::Of<TLControlElementMarker>(), drive, type,
                                                    position, drive->GetDraft()));
}

// 04: a double-acting cylinder that runs to and fro between two roller valves on its own, resting at the
// back end for the time-delay valve's delay; the air comes through the service unit, a reservoir and a
// flow meter.
void oscillatingCylinder(TSample& sample) {
    TLShape* cylinder = sample.Drop(cylinderDouble, QStringLiteral("1A1"));
    TLLinkPoint* capSide = TSample::PlaceAt(cylinder, ldBottom, 0, 0);
    TLLinkPoint* rodSide = TSample::Ports(cylinder, ldBottom).value(1);
    TLShape* valve = sample.Drop(impulseValve, QStringLiteral("1V1"));
    TSample::PlaceAt(valve, ldTop, 0, 14, QStringLiteral("4"));
    TSample::MoveLabel(valve, 0, -10);
    // The part number beside the body, clear of the markers above it.
    TSample::MoveLabel(cylinder, -9, 5);
    TLShape* timer = sample.Drop(Entry::PneumatikDruckventileZeitglied, QStringLiteral("1V2"));
    TSample::PlaceAt(timer, ldTop, -40, 36);
    // A delay of a few seconds: the reservoir switches the valve at a lower pressure than the entry's.
    static_cast<TLThrottleCheckValve*>(timer->FindShape(&TLThrottleCheckValve::staticMetaObject, -1))
        ->SetThrottleOpening(90);
    static_cast<TLAutomaticControlElement*>(
        timer->FindShape(&TLAutomaticControlElement::staticMetaObject, -1))
        ->SetSwitchingPressure(1.5);
    TLShape* back = sample.Drop(Entry::PneumatikWegeventile32RollenhebelFeder, QStringLiteral("1S1"));
    TSample::PlaceAt(back, ldTop, -105, 46, QStringLiteral("2"));
    TLShape* front = sample.Drop(Entry::PneumatikWegeventile32LeerlaufrolleFeder, QStringLiteral("1S2"));
    TSample::PlaceAt(front, ldTop, 40, 36, QStringLiteral("2"));
    markRoller(back, cylinder, Elements::mtBoth, 0);
    markRoller(front, cylinder, Elements::mtForward, 100);

    TLShape* left = supplyJunction(sample, -40, 65);
    TLShape* right = supplyJunction(sample, 4, 65);
    // The air enters the line from below, through the flow meter.
    TLShape* feed = sample.Drop(junction);
    TSample::TurnLeft(feed, 2);
    TSample::PlaceAt(feed, ldBottom, -18, 67);
    TLShape* meter = sample.Drop(Entry::PneumatikMessgeraeteDurchflussmesser, QStringLiteral("0Z4"));
    TSample::TurnLeft(meter);
    TSample::PlaceAt(meter, ldTop, -18, 74);
    TLShape* reservoir = sample.Drop(Entry::PneumatikVersorgungSpeicher, QStringLiteral("0Z3"));
    TSample::PlaceAt(reservoir, ldRight, -32, 94);
    TLShape* unit = sample.Drop(Entry::PneumatikVersorgungWartungseinheit, QStringLiteral("0Z2"));
    TSample::PlaceAt(unit, ldRight, -52, 94);
    TLShape* air = sample.Drop(source, QStringLiteral("0Z1"));
    TSample::PlaceAt(air, ldTop, -110, 104);

    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("4")), capSide);
    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("2")), rodSide);
    sample.Pipe(TSample::Port(timer, ldTop), TSample::Port(valve, ldLeft));
    sample.Pipe(TSample::Port(front, ldTop, QStringLiteral("2")), TSample::Port(valve, ldRight));
    sample.Pipe(TSample::Port(back, ldTop, QStringLiteral("2")), TSample::Port(timer, ldLeft));
    sample.Pipe(TSample::Port(left, ldTop), TSample::Port(timer, ldBottom, QStringLiteral("1")));
    sample.Pipe(TSample::Port(right, ldTop), TSample::Port(valve, ldBottom, QStringLiteral("1")));
    sample.Pipe(TSample::Port(left, ldLeft), TSample::Port(back, ldBottom, QStringLiteral("1")));
    sample.Pipe(TSample::Port(right, ldRight), TSample::Port(front, ldBottom, QStringLiteral("1")));
    sample.Pipe(TSample::Port(feed, ldLeft), TSample::Port(left, ldRight));
    sample.Pipe(TSample::Port(feed, ldRight), TSample::Port(right, ldLeft));
    sample.Pipe(TSample::Port(meter, ldTop), TSample::Port(feed, ldBottom));
    sample.Pipe(TSample::Port(reservoir, ldRight), TSample::Port(meter, ldBottom));
    sample.Pipe(TSample::Port(unit, ldRight), TSample::Port(reservoir, ldLeft));
    sample.Pipe(TSample::Port(air, ldTop), TSample::Port(unit, ldLeft));
    sample.SetTitle(QStringLiteral("Pendelzylinder mit Rollenventilen, Zeitglied, Wartungseinheit"));
}

const QList<TSampleRecipe>& recipes() {
    static const QList<TSampleRecipe> samples = [] {
        QList<TSampleRecipe> all{
            {"01-einfachwirkender-zylinder", singleActingCylinder},
            {"02-doppeltwirkender-zylinder-impulsventil", doubleActingCylinderWithImpulseValve},
            {"03-zweihandschaltung-schnellentlueftung", twoHandControl},
            {"04-pendelzylinder-zeitglied", oscillatingCylinder},
        };
        all += HydraulicSampleRecipes();
        all += ElectroPneumaticSamples();
        all += GrafcetSampleRecipes();
        all += IoAndElectroHydraulicSamples();
        all.append({"13-oder-verknuepfung-zwei-stellen", operationFromTwoPlaces});
        std::sort(all.begin(), all.end(),
                  [](const TSampleRecipe& a, const TSampleRecipe& b) { return qstrcmp(a.name, b.name) < 0; });
        return all;
    }();
    return samples;
}

} // namespace

QStringList SampleNames() {
    QStringList names;
    for (const TSampleRecipe& recipe : recipes())
        names.append(QString::fromLatin1(recipe.name));
    return names;
}

QByteArray MakeSample(const TManifest& manifest, const QString& name, QImage* picture) {
    for (const TSampleRecipe& recipe : recipes()) {
        if (name != QLatin1String(recipe.name))
            continue;
        TSampleBuilder sample(manifest);
        recipe.draw(sample);
        if (picture)
            *picture = sample.Picture();
        return sample.Save();
    }
    throw ELibToolError(QStringLiteral("Unbekanntes Beispiel \"%1\" (bekannt: %2)")
                            .arg(name, SampleNames().join(QStringLiteral(", "))));
}
