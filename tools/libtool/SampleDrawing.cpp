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

namespace {

using Cad::ldBottom;
using Cad::ldLeft;
using Cad::ldRight;
using Cad::ldTop;
using TSample = TSampleBuilder;

const QString cylinderSingle = QStringLiteral("Einfachwirkender Zylinder, Federrückstellung");
const QString cylinderDouble = QStringLiteral("Doppeltwirkender Zylinder");
const QString pushButtonValve = QStringLiteral("3/2-Wegeventil, Drucktaster, Federrückstellung");
const QString impulseValve = QStringLiteral("5/2-Wegeventil, beidseitig pneumatisch");
const QString source = QStringLiteral("Druckluftquelle");
const QString junction = QStringLiteral("T-Verbinder pneumatisch");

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
    TLShape* gauge = sample.Drop(QStringLiteral("Manometer"));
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
        TLShape* throttle = sample.Drop(QStringLiteral("Drosselrückschlagventil"));
        TSample::TurnLeft(throttle);
        TSample::PlaceAt(throttle, ldTop, x, 8);
        // Opened further than the entry's default, for a stroke of a few seconds.
        static_cast<TLThrottleCheckValve*>(throttle)->SetThrottleOpening(80);
        throttles.append(throttle);
    }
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

// 03: a cylinder extended through a pilot-operated valve by both buttons of a two-hand control (AND) or by
// a third button (OR); the quick exhaust valve lets it retract at once.
void twoHandControl(TSample& sample) {
    TLShape* cylinder = sample.Drop(cylinderSingle, QStringLiteral("1A1"));
    TLLinkPoint* cylinderPort = TSample::PlaceAt(cylinder, ldBottom, 0, 0);
    TLShape* quickExhaust = sample.Drop(QStringLiteral("Schnellentlüftungsventil"));
    TSample::TurnLeft(quickExhaust);
    TSample::PlaceAt(quickExhaust, ldTop, 0, 10);
    TLShape* silencer = sample.Drop(QStringLiteral("Abluft, Schalldämpfer"));
    TLLinkPoint* exhaust = TSample::Port(quickExhaust, ldRight);
    TSample::PlaceBeside(silencer, ldTop, exhaust, 8, 6);
    TLShape* valve = sample.Drop(QStringLiteral("3/2-Wegeventil, pneumatisch betätigt, Federrückstellung"),
                                 QStringLiteral("1V1"));
    TSample::PlaceAt(valve, ldTop, 0, 30, QStringLiteral("2"));
    TLShape* check = sample.Drop(QStringLiteral("Rückschlagventil"));
    TSample::TurnLeft(check);
    TSample::PlaceAt(check, ldTop, 0, 48);
    TLShape* orValve = sample.Drop(QStringLiteral("Wechselventil"));
    TSample::PlaceAt(orValve, ldTop, -40, 46);
    TLShape* andValve = sample.Drop(QStringLiteral("Zweidruckventil"));
    TSample::PlaceAt(andValve, ldTop, -80, 58);
    QList<TLShape*> buttons;
    QList<TLShape*> joints;
    const double buttonX[] = {-105, -63, -25};
    for (int i = 0; i < 3; ++i) {
        TLShape* button = sample.Drop(pushButtonValve, QStringLiteral("1S%1").arg(i + 1));
        TSample::PlaceAt(button, ldTop, buttonX[i], 74, QStringLiteral("2"));
        buttons.append(button);
        joints.append(supplyJunction(sample, buttonX[i], 93));
        sample.Pipe(TSample::Port(joints.last(), ldTop),
                    TSample::Port(button, ldBottom, QStringLiteral("1")));
    }
    supplyLine(sample, -125, 94, joints);

    sample.Pipe(TSample::Port(quickExhaust, ldTop), cylinderPort);
    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("2")), TSample::Port(quickExhaust, ldBottom));
    sample.Pipe(exhaust, TSample::Port(silencer, ldTop));
    sample.Pipe(TSample::Port(orValve, ldTop), TSample::Port(valve, ldLeft));
    sample.Pipe(TSample::Port(check, ldTop), TSample::Port(valve, ldBottom, QStringLiteral("1")));
    sample.Pipe(TSample::Port(andValve, ldTop), TSample::Port(orValve, ldLeft));
    sample.Pipe(TSample::Port(buttons[2], ldTop, QStringLiteral("2")), TSample::Port(orValve, ldRight));
    sample.Pipe(TSample::Port(buttons[0], ldTop, QStringLiteral("2")), TSample::Port(andValve, ldLeft));
    sample.Pipe(TSample::Port(buttons[1], ldTop, QStringLiteral("2")), TSample::Port(andValve, ldRight));
    sample.Pipe(TSample::Port(joints.last(), ldRight), TSample::Port(check, ldBottom));
    sample.SetTitle(QStringLiteral("Zweihandschaltung, ODER-Verknüpfung, Schnellentlüftung"));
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
    TLShape* timer = sample.Drop(QStringLiteral("Zeitglied, Ruhestellung gesperrt"), QStringLiteral("1V2"));
    TSample::PlaceAt(timer, ldTop, -40, 36);
    // A delay of a few seconds: the reservoir switches the valve at a lower pressure than the entry's.
    static_cast<TLThrottleCheckValve*>(timer->FindShape(&TLThrottleCheckValve::staticMetaObject, -1))
        ->SetThrottleOpening(90);
    static_cast<TLAutomaticControlElement*>(
        timer->FindShape(&TLAutomaticControlElement::staticMetaObject, -1))
        ->SetSwitchingPressure(1.5);
    TLShape* back =
        sample.Drop(QStringLiteral("3/2-Wegeventil, Rollenhebel, Federrückstellung"), QStringLiteral("1S1"));
    TSample::PlaceAt(back, ldTop, -105, 46, QStringLiteral("2"));
    TLShape* front = sample.Drop(QStringLiteral("3/2-Wegeventil, Leerlaufrolle, Federrückstellung"),
                                 QStringLiteral("1S2"));
    TSample::PlaceAt(front, ldTop, 40, 36, QStringLiteral("2"));
    markRoller(back, cylinder, Elements::mtBoth, 0);
    markRoller(front, cylinder, Elements::mtForward, 100);

    TLShape* left = supplyJunction(sample, -40, 65);
    TLShape* right = supplyJunction(sample, 4, 65);
    // The air enters the line from below, through the flow meter.
    TLShape* feed = sample.Drop(junction);
    TSample::TurnLeft(feed, 2);
    TSample::PlaceAt(feed, ldBottom, -18, 67);
    TLShape* meter = sample.Drop(QStringLiteral("Durchflussmesser"));
    TSample::TurnLeft(meter);
    TSample::PlaceAt(meter, ldTop, -18, 74);
    TLShape* reservoir = sample.Drop(QStringLiteral("Druckluftspeicher"), QStringLiteral("0Z3"));
    TSample::PlaceAt(reservoir, ldRight, -32, 94);
    TLShape* unit = sample.Drop(QStringLiteral("Wartungseinheit"), QStringLiteral("0Z2"));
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
