// The pneumatic entries of the library, drawn after ISO 1219-1: supply, valves, cylinders, meters and
// connections.

#include "tools/libtool/symbols/PneumaticSymbols.h"

#include "model/elements/AuxiliaryElements.h"
#include "model/elements/Counter.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/Joints.h"
#include "model/fluid/Meters.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/Valves.h"
#include "tools/libtool/symbols/FluidParts.h"

namespace Symbols {

namespace {

using namespace Cad;
using namespace Elements;

using TBuild = void (*)(TSymbolBuilder&, const QString&);

void source(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLSource>(nullptr, name, 0, 0, 8, 10);
    element->SetElementType(etPneumatic);
    element->SetPressure(6);
    s.Text(element, 9, 3, QStringLiteral("0Z1"));
    s.Port<TLPneumaticConnector>(element, 4, 0, ldTop, etPneumatic);
    s.Circle(element, 4, 6, 4);
    s.Triangle(element, 4, 3, ldTop, 2.4, false);
}

void exhaust(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLSink>(nullptr, name, 0, 0, 6, 7);
    element->SetElementType(etPneumatic);
    s.Port<TLPneumaticConnector>(element, 3, 0, ldTop, etPneumatic, QString(), 3);
    // The silencer: an open triangle pointing down into a small box.
    s.Triangle(element, 3, 6, ldBottom, 3, false);
    s.Rect(element, 1.5, 6, 4.5, 7);
}

void reservoir(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLTank>(nullptr, name, 0, 0, 16, 8);
    element->SetElementType(etPneumatic);
    s.Text(element, 4, -3.5, QStringLiteral("0Z3"));
    s.Port<TLPneumaticConnector>(element, 0, 4, ldLeft, etPneumatic);
    s.Port<TLPneumaticConnector>(element, 16, 4, ldRight, etPneumatic);
    // The receiver: an oblong with rounded ends.
    s.Outline(element, RoundedEnds(2, 1, 14, 7), false);
    auto* count = s.Element<TLCount>(element, QString(), 3, 8.5, 13, 11);
    s.Text(count, 3, 8.5, QString(), 2);
}

TValveSpec threeTwo(const QList<TActuatorSpec>& left) {
    return {QStringLiteral("1S1"),
            3,
            {{QStringLiteral("3-Ventil-A"), QStringLiteral("1-2,2-1")},
             {QStringLiteral("3-Ventil-C"), QStringLiteral("2-3,3-2")}},
            left,
            {{TActuator::Spring, {}}}};
}

const std::pair<QString, QString> fiveTwoActuated{QStringLiteral("5-Ventil-D"),
                                                  QStringLiteral("1-4,4-1,2-3,3-2")};
const std::pair<QString, QString> fiveTwoRest{QStringLiteral("5-Ventil-B"),
                                              QStringLiteral("1-2,2-1,4-5,5-4")};

void valve32Button(TSymbolBuilder& s, const QString& name) {
    BuildValve(s, name, threeTwo({{TActuator::PushButton, {}}}));
}
void valve32Roller(TSymbolBuilder& s, const QString& name) {
    BuildValve(s, name, threeTwo({{TActuator::Roller, {}}}));
}
void valve32IdleRoller(TSymbolBuilder& s, const QString& name) {
    BuildValve(s, name, threeTwo({{TActuator::IdleRoller, {}}}));
}
void valve32Pilot(TSymbolBuilder& s, const QString& name) {
    TValveSpec spec = threeTwo({{TActuator::Pilot, QStringLiteral("12")}});
    spec.partNumber = QStringLiteral("1V2");
    BuildValve(s, name, spec);
}
void valve32Solenoid(TSymbolBuilder& s, const QString& name) {
    TValveSpec spec = threeTwo({{TActuator::Solenoid, QStringLiteral("1M1")}});
    spec.partNumber = QStringLiteral("1V1");
    BuildValve(s, name, spec);
}
void valve52(TSymbolBuilder& s, const QString& name, const QList<TActuatorSpec>& left,
             const QList<TActuatorSpec>& right) {
    BuildValve(s, name, {QStringLiteral("1V1"), 5, {fiveTwoActuated, fiveTwoRest}, left, right});
}
void valve52Solenoid(TSymbolBuilder& s, const QString& name) {
    valve52(s, name, {{TActuator::Solenoid, QStringLiteral("1M1")}}, {{TActuator::Spring, {}}});
}
void valve52DoubleSolenoid(TSymbolBuilder& s, const QString& name) {
    valve52(s, name, {{TActuator::Solenoid, QStringLiteral("1M1")}},
            {{TActuator::Solenoid, QStringLiteral("1M2")}});
}
void valve52DoublePilot(TSymbolBuilder& s, const QString& name) {
    valve52(s, name, {{TActuator::Pilot, QStringLiteral("14")}}, {{TActuator::Pilot, QStringLiteral("12")}});
}
void valve52PilotSolenoid(TSymbolBuilder& s, const QString& name) {
    valve52(s, name,
            {{TActuator::PilotSolenoid, QStringLiteral("X")},
             {TActuator::Solenoid, QStringLiteral("1M1")},
             {TActuator::PushButton, {}}},
            {{TActuator::Spring, {}}});
}
void valve53(TSymbolBuilder& s, const QString& name) {
    BuildValve(s, name,
               {QStringLiteral("1V1"),
                5,
                {{QStringLiteral("5-Ventil-C"), QStringLiteral("1-4,4-1,2-3,3-2")},
                 {QStringLiteral("5-Ventil-H"), QString()},
                 {QStringLiteral("5-Ventil-A"), QStringLiteral("1-2,2-1,4-5,5-4")}},
                {{TActuator::Solenoid, QStringLiteral("1M1")}, {TActuator::Spring, {}}},
                {{TActuator::Solenoid, QStringLiteral("1M2")}, {TActuator::Spring, {}}}});
}

template <class T> T* inline2(TSymbolBuilder& s, const QString& name, bool directed) {
    return BuildInlineValve<T, TLPneumaticConnector>(s, name, etPneumatic, directed);
}

void checkValve(TSymbolBuilder& s, const QString& name) {
    auto* element = inline2<TLNoReturnValve>(s, name, true);
    s.Line(element, 2, 4, 4.4, 4);
    s.Line(element, 7.2, 4, 10, 4);
    BuildCheckBall(s, element, 6, 4);
}

void springCheckValve(TSymbolBuilder& s, const QString& name) {
    auto* element = inline2<TLNoReturnValve>(s, name, true);
    s.Line(element, 2, 4, 4.4, 4);
    s.Line(element, 7.2, 4, 10, 4);
    BuildCheckBall(s, element, 6, 4);
    auto* spring = s.Element<TLReturnSpring>(element, QString(), 7.2, 3, 10, 5);
    spring->SetAnchor(akRight);
    s.SpringH(spring, 7.2, 10, 4, 2, 0.8);
}

void throttle(TSymbolBuilder& s, const QString& name) {
    auto* element = inline2<TLThrottleValve>(s, name, false);
    element->SetThrottleOpening(50);
    s.Line(element, 2, 4, 10, 4);
    DrawThrottle(s, element, 6);
}

void throttleCheck(TSymbolBuilder& s, const QString& name) {
    BuildThrottleCheckValve<TLThrottleCheckValve>(s, name, etPneumatic, false);
}

template <class T> T* threePort(TSymbolBuilder& s, const QString& name, bool dump) {
    auto* element = s.Element<T>(nullptr, name, 0, 0, 14, 10);
    element->SetElementType(etPneumatic);
    const QString one = QStringLiteral("1");
    s.Port<TLDirectedConnector>(element, 0, 6, ldLeft, etPneumatic, one)->SetActionDirection(mdRight);
    if (dump) {
        // A longer stub keeps the label clear of the exhaust triangle under the link point.
        s.Port<TLDirectedConnector>(element, 7, 11, ldBottom, etPneumatic, QStringLiteral("3"), 3)
            ->SetActionDirection(mdLeft);
        s.Port<TLPneumaticConnector>(element, 14, 6, ldRight, etPneumatic, QStringLiteral("2"));
    } else {
        s.Port<TLDirectedConnector>(element, 14, 6, ldRight, etPneumatic, one)->SetActionDirection(mdLeft);
        s.Port<TLPneumaticConnector>(element, 7, 0, ldTop, etPneumatic, QStringLiteral("2"));
    }
    s.Rect(element, 2, 3, 12, 9);
    return element;
}

void andValve(TSymbolBuilder& s, const QString& name) {
    auto* element = threePort<TLAndValve>(s, name, false);
    auto* slide = s.Element<TLAndSlide>(element, QString(), 4, 4, 10, 8);
    s.Rect(slide, 5, 4.5, 9, 7.5);
    s.Line(slide, 4, 6, 5, 6);
    s.Line(slide, 9, 6, 10, 6);
    s.Line(element, 7, 2, 7, 3);
}

void orValve(TSymbolBuilder& s, const QString& name) {
    auto* element = threePort<TLOrValve>(s, name, false);
    s.Line(element, 7, 2, 7, 3);
    auto* slide = s.Element<TLBallSlide>(element, QString(), 3.5, 4, 10.5, 8);
    slide->SetOriginSlidePosition(akLeft);
    // The ball crosses from one seat to the other and no further.
    slide->SetSimulationStroke(mm(4.2));
    s.Circle(slide, 5, 6, 1.3);
    s.PolyLine(element, {{2.2, 4}, {3.5, 6}, {2.2, 8}});
    s.PolyLine(element, {{11.8, 4}, {10.5, 6}, {11.8, 8}});
}

void dumpValve(TSymbolBuilder& s, const QString& name) {
    auto* element = threePort<TLDumpValve>(s, name, true);
    auto* slide = s.Element<TLBallSlide>(element, QString(), 3.5, 4, 10.5, 8);
    slide->SetOriginSlidePosition(akLeft);
    // The ball crosses from one seat to the other and no further.
    slide->SetSimulationStroke(mm(4.2));
    s.Circle(slide, 5, 6, 1.3);
    s.Triangle(element, 7, 12.2, ldBottom, 1.2, false);
}

void regulatorBody(TSymbolBuilder& s, TLShape* element, double x) {
    s.Rect(element, x - 4, 1, x + 4, 9);
    auto* slide = s.Element<TLValveSlide>(element, QString(), x - 3, 2, x + 3, 8);
    s.Line(slide, x - 3, 5, x + 3, 5, asRight);
    s.SpringH(element, x + 4, x + 8, 5, 2, 1.2);
    s.Line(element, x + 7, 8, x + 9, 2, asRight);
}

void regulator(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLPressureControlValve>(nullptr, name, 0, 0, 20, 10);
    element->SetElementType(etPneumatic);
    element->SetResponsePressure(5);
    s.Text(element, 4, -3.5, QStringLiteral("0Z4"));
    auto* inlet = s.Port<TLPneumaticConnector>(element, 0, 5, ldLeft, etPneumatic, QStringLiteral("1"));
    inlet->SetConnectIdent(ciP);
    auto* outlet = s.Port<TLPneumaticConnector>(element, 20, 5, ldRight, etPneumatic, QStringLiteral("2"));
    outlet->SetConnectIdent(ciA);
    regulatorBody(s, element, 8);
}

void pressureSwitch(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLPressureSwitch>(nullptr, name, 0, 0, 10, 12);
    element->SetElementType(etPneumatic);
    element->SetSwitchingPressure(3);
    s.Text(element, 11, 2, QStringLiteral("1B5"));
    DrawPressureSwitch(s, element, etPneumatic);
}

TLCylinder* cylinder(TSymbolBuilder& s, const QString& name, TRodPosition rod, bool doubleActing,
                     bool cushions) {
    auto* element = s.Element<TLCylinder>(nullptr, name, 0, 0, 18, 8);
    element->SetElementType(etPneumatic);
    s.Text(element, 0, -3.5, QStringLiteral("1A1"));
    s.Port<TLDirectedConnector>(element, 2, 10, ldBottom, etPneumatic)->SetActionDirection(mdRight);
    if (doubleActing)
        s.Port<TLDirectedConnector>(element, 16, 10, ldBottom, etPneumatic)->SetActionDirection(mdLeft);
    s.Rect(element, 0, 0, 18, 8);
    auto* piston = s.Element<TLPiston>(element, QString(), 3, 0.5, 4.5, 7.5);
    piston->SetMoveDirection(mdRight);
    piston->SetRodPosition(rod);
    s.Rect(piston, 3, 0.5, 4.5, 7.5);
    s.Line(piston, 4.5, 4, 24, 4);
    if (rod == rpLeftRight)
        s.Line(piston, -6, 4, 3, 4);
    if (cushions) {
        piston->SetShockAbsorptionLeft(true);
        piston->SetShockAbsorptionRight(true);
        s.Rect(piston, 1.5, 3, 3, 5);
        s.Rect(piston, 4.5, 3, 6, 5);
    }
    if (!doubleActing) {
        auto* spring = s.Element<TLReturnSpring>(element, QString(), 4.5, 1, 18, 7);
        spring->SetAnchor(akRight);
        spring->SetForce(50);
        s.SpringH(spring, 4.5, 18, 2.5, 4, 1.2);
    }
    return element;
}

void cylinderSingle(TSymbolBuilder& s, const QString& name) {
    cylinder(s, name, rpRight, false, false);
}
void cylinderDouble(TSymbolBuilder& s, const QString& name) {
    cylinder(s, name, rpRight, true, false);
}
void cylinderCushioned(TSymbolBuilder& s, const QString& name) {
    cylinder(s, name, rpRight, true, true);
}
void cylinderThroughRod(TSymbolBuilder& s, const QString& name) {
    cylinder(s, name, rpLeftRight, true, false);
}

void gauge(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLPressureGauge>(nullptr, name, 0, 0, 10, 12);
    element->SetElementType(etPneumatic);
    s.Port<TLPneumaticConnector>(element, 5, 12, ldBottom, etPneumatic);
    s.Circle(element, 5, 5, 4);
    s.Line(element, 2.5, 7.5, 7.5, 2.5, asRight);
    auto* display = s.Element<TLDisplay>(element, QString(), 11, 3, 21, 6);
    s.Text(display, 11, 3, QString(), 2);
}

void flowMeter(TSymbolBuilder& s, const QString& name) {
    DrawFlowMeter(s, inline2<TLFlowMeter>(s, name, false));
}

void manifold(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLJoint>(nullptr, name, 0, 0, 8, 8);
    element->SetElementType(etPneumatic);
    s.Port<TLPneumaticConnector>(element, 0, 4, ldLeft, etPneumatic);
    s.Port<TLPneumaticConnector>(element, 8, 4, ldRight, etPneumatic);
    s.Port<TLPneumaticConnector>(element, 4, 0, ldTop, etPneumatic);
    s.Port<TLPneumaticConnector>(element, 4, 8, ldBottom, etPneumatic);
    s.Rect(element, 2, 2, 6, 6);
    s.Circle(element, 4, 4, 0.6, true);
}

void passThrough(TSymbolBuilder& s, const QString& name) {
    DrawPassThrough(s, inline2<TLPassThrough>(s, name, false));
}

} // namespace

const TGeneratorTable& PneumaticGenerators() {
    static const TGeneratorTable generators{{"P01", source},
                                            {"P02", exhaust},
                                            {"P04", reservoir},
                                            {"P05", valve32Button},
                                            {"P06", valve32Roller},
                                            {"P07", valve32IdleRoller},
                                            {"P08", valve32Pilot},
                                            {"P09", valve32Solenoid},
                                            {"P10", valve52Solenoid},
                                            {"P11", valve52DoubleSolenoid},
                                            {"P12", valve52DoublePilot},
                                            {"P13", valve52PilotSolenoid},
                                            {"P14", valve53},
                                            {"P15", checkValve},
                                            {"P16", springCheckValve},
                                            {"P17", throttle},
                                            {"P18", throttleCheck},
                                            {"P19", andValve},
                                            {"P20", orValve},
                                            {"P21", dumpValve},
                                            {"P22", regulator},
                                            {"P23", pressureSwitch},
                                            {"P25", cylinderSingle},
                                            {"P26", cylinderDouble},
                                            {"P27", cylinderCushioned},
                                            {"P28", cylinderThroughRod},
                                            {"P29", gauge},
                                            {"P30", flowMeter},
                                            {"P32", manifold},
                                            {"P33", passThrough}};
    return generators;
}

} // namespace Symbols
