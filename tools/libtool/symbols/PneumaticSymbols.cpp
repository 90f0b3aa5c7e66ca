// The pneumatic entries of the library, drawn after ISO 1219-1: supply, valves, cylinders, meters and
// connections.

#include "tools/libtool/symbols/PneumaticSymbols.h"

#include "cad/links/LinkPoint.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/Counter.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/Joints.h"
#include "model/fluid/Meters.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/SupplyUnits.h"
#include "model/fluid/ValveControls.h"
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

// The receiver, an oblong with rounded ends, in owner with its left edge at x, a port at either end and
// the count that shows its pressure below it.
TLTank* reservoirPart(TSymbolBuilder& s, TLShape* owner, const QString& name, double x) {
    auto* element = s.Element<TLTank>(owner, name, x, 0, x + 16, 8);
    element->SetElementType(etPneumatic);
    if (!owner)
        s.Text(element, x + 4, -3.5, QStringLiteral("0Z3"));
    s.Port<TLPneumaticConnector>(element, x, 4, ldLeft, etPneumatic);
    s.Port<TLPneumaticConnector>(element, x + 16, 4, ldRight, etPneumatic);
    s.Outline(element, RoundedEnds(x + 2, 1, x + 14, 7), false);
    auto* count = s.Element<TLCount>(element, QString(), x + 3, 8.5, x + 13, 11);
    s.Text(count, x + 3, 8.5, QString(), 2);
    return element;
}

void reservoir(TSymbolBuilder& s, const QString& name) {
    reservoirPart(s, nullptr, name, 0);
}

TValveDesign threeTwo(const QList<TActuatorDesign>& left) {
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
    TValveDesign design = threeTwo({{TActuator::Pilot, QStringLiteral("12")}});
    design.partNumber = QStringLiteral("1V2");
    BuildValve(s, name, design);
}
void valve32Solenoid(TSymbolBuilder& s, const QString& name) {
    TValveDesign design = threeTwo({{TActuator::Solenoid, QStringLiteral("1M1")}});
    design.partNumber = QStringLiteral("1V1");
    BuildValve(s, name, design);
}
void valve52(TSymbolBuilder& s, const QString& name, const QList<TActuatorDesign>& left,
             const QList<TActuatorDesign>& right) {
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
            {{TActuator::PilotSolenoid, QStringLiteral("12/14")},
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

// The part-number label above an in-line element, clear of the pipes that leave it sideways.
void labelAbove(TSymbolBuilder& s, TLShape* element, const QString& partNumber) {
    s.Text(element, 1, -3.5, partNumber);
}

void checkValve(TSymbolBuilder& s, const QString& name) {
    labelAbove(s, BuildCheckValve<TLNoReturnValve, TLPneumaticConnector>(s, name, etPneumatic),
               QStringLiteral("1V4"));
}

void springCheckValve(TSymbolBuilder& s, const QString& name) {
    auto* element = BuildCheckValve<TLNoReturnValve, TLPneumaticConnector>(s, name, etPneumatic);
    labelAbove(s, element, QStringLiteral("1V4"));
    auto* spring = s.Element<TLReturnSpring>(element, QString(), 7.2, 3, 10, 5);
    spring->SetAnchor(akRight);
    s.SpringH(spring, 7.2, 10, 4, 2, 0.8);
}

// The throttles ship nearly open, so that a first speed-control circuit runs at a speed a trainer expects;
// the user closes them to slow the cylinder down.
constexpr int shippedThrottleOpening = 90;

void throttle(TSymbolBuilder& s, const QString& name) {
    auto* element = inline2<TLThrottleValve>(s, name, false);
    labelAbove(s, element, QStringLiteral("1V3"));
    element->SetThrottleOpening(shippedThrottleOpening);
    s.Line(element, 2, 4, 10, 4);
    DrawThrottle(s, element, 6);
}

void throttleCheck(TSymbolBuilder& s, const QString& name) {
    auto* element = BuildThrottleCheckValve<TLThrottleCheckValve>(s, nullptr, name, etPneumatic);
    s.Text(element, 15, 0, QStringLiteral("1V2"));
    element->SetThrottleOpening(shippedThrottleOpening);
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
    s.Text(element, 0.5, -3, QStringLiteral("1V3"));
    auto* slide = s.Element<TLAndSlide>(element, QString(), 4, 4, 10, 8);
    s.Rect(slide, 5, 4.5, 9, 7.5);
    s.Line(slide, 4, 6, 5, 6);
    s.Line(slide, 9, 6, 10, 6);
    s.Line(element, 7, 2, 7, 3);
}

// The ball of a shuttle or quick exhaust valve between its two seats, each drawn as a check valve's seat:
// a V opening toward the ball that rests in it. The ball rests on the left seat and crosses to the right
// one and no further.
void ballBetweenSeats(TSymbolBuilder& s, TLShape* element) {
    constexpr double y = 6;
    constexpr double radius = 1.3;
    constexpr double rest = 5;
    constexpr double stroke = 4;
    auto* slide = s.Element<TLBallSlide>(element, QString(), rest - 1.5, y - 2, rest + stroke + 1.5, y + 2);
    slide->SetOriginSlidePosition(akLeft);
    slide->SetSimulationStroke(mm(stroke));
    s.Circle(slide, rest, y, radius);
    constexpr double apex = radius + 0.45;
    constexpr double tip = radius - 0.85;
    s.PolyLine(element, {{rest - tip, y - 2}, {rest - apex, y}, {rest - tip, y + 2}});
    s.PolyLine(element,
               {{rest + stroke + tip, y - 2}, {rest + stroke + apex, y}, {rest + stroke + tip, y + 2}});
}

void orValve(TSymbolBuilder& s, const QString& name) {
    auto* element = threePort<TLOrValve>(s, name, false);
    s.Text(element, 0.5, -3, QStringLiteral("1V2"));
    s.Line(element, 7, 2, 7, 3);
    ballBetweenSeats(s, element);
}

void dumpValve(TSymbolBuilder& s, const QString& name) {
    auto* element = threePort<TLDumpValve>(s, name, true);
    s.Text(element, 4, -3, QStringLiteral("1V4"));
    ballBetweenSeats(s, element);
    s.Triangle(element, 7, 12.2, ldBottom, 1.2, false);
}

// The pressure regulator in element, its air flowing from 1 on the left to 2 on the right along the line
// y: the ports on the box, open at rest, the adjustable spring on top. The outlet pressure, taken from 2
// through the dashed control line, acts on the box from below and pushes the path up against the spring
// until it closes, which the slide shows while the drawing runs.
void regulatorBody(TSymbolBuilder& s, TLShape* element, double left, double y) {
    constexpr double size = 8;
    const double right = left + size;
    const double middle = left + size / 2;
    const double top = y - size / 2;
    const double bottom = y + size / 2;
    auto* inlet =
        s.Port<TLPneumaticConnector>(element, left - 2, y, ldLeft, etPneumatic, QStringLiteral("1"));
    inlet->SetConnectIdent(ciP);
    auto* outlet =
        s.Port<TLPneumaticConnector>(element, right + 2, y, ldRight, etPneumatic, QStringLiteral("2"));
    outlet->SetConnectIdent(ciA);
    s.Rect(element, left, top, right, bottom);
    auto* slide = s.Element<TLValveSlide>(element, QString(), left + 1, y - 1, right - 1, y + 1);
    slide->SetMoveDirection(mdTop);
    slide->SetSimulationStroke(mm(2.5));
    s.Line(slide, left + 1, y, right - 1, y, asRight);
    // The adjustable spring on the top side.
    s.PolyLine(element, {{middle, top},
                         {middle - 1.2, top - 0.7},
                         {middle + 1.2, top - 1.4},
                         {middle - 1.2, top - 2.1},
                         {middle + 1.2, top - 2.8},
                         {middle, top - 3.5}});
    s.Line(element, middle - 2.5, top - 0.5, middle + 2.5, top - 4.5, asRight);
    // The control line from 2 to the bottom side, opposite the spring.
    TSymbolBuilder::SetDashed(s.PolyLine(
        element, {{right + 1, y}, {right + 1, bottom + 2}, {middle, bottom + 2}, {middle, bottom}}));
}

void regulator(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLPressureControlValve>(nullptr, name, 0, 0, 12, 16);
    element->SetElementType(etPneumatic);
    element->SetResponsePressure(5);
    s.Text(element, 13, 0, QStringLiteral("0Z4"));
    regulatorBody(s, element, 2, 9);
}

// A diamond around (x, y), 3.5 mm to each corner: the housing of a filter or a lubricator.
void diamond(TSymbolBuilder& s, TLShape* owner, double x, double y) {
    s.Polygon(owner, {{x, y - 3.5}, {x + 3.5, y}, {x, y + 3.5}, {x - 3.5, y}}, false);
}

// The service unit in the simplified detail: filter, pressure regulator with its gauge, lubricator, in a
// dashed frame. The regulator inside owns the unit's two ports and does the work; the unit forwards its
// setting to it.
void serviceUnit(TSymbolBuilder& s, const QString& name) {
    constexpr double flow = 10; // the height of the air's path through the unit
    auto* unit = s.Element<TLServiceUnit>(nullptr, name, 0, 0, 48, 16);
    unit->SetElementType(etPneumatic);
    s.Text(unit, 2, -3.5, QStringLiteral("0Z2"));
    TSymbolBuilder::SetDashed(s.Rect(unit, 2, 0, 46, 16));
    // The filter: its element a dashed line across the path.
    diamond(s, unit, 8, flow);
    SetDashedLine(s.Line(unit, 8, flow - 3.5, 8, flow + 3.5));
    // The gauge on the regulator's outlet.
    s.Line(unit, 30, flow, 30, 6);
    s.Circle(unit, 30, 3.5, 2.5);
    s.Line(unit, 28.6, 4.9, 31.4, 2.1, asRight);
    // The lubricator: the drip tube and a falling drop.
    diamond(s, unit, 40, flow);
    s.Line(unit, 40, flow - 2.8, 40, flow + 0.5);
    s.Triangle(unit, 40, flow + 2.3, ldBottom, 1.2, true);
    const std::pair<double, double> pipes[] = {{2, 4.5}, {11.5, 16}, {24, 36.5}, {43.5, 46}};
    for (const auto& [from, to] : pipes)
        s.Line(unit, from, flow, to, flow);

    auto* regulator =
        s.Element<TLPressureControlValve>(unit, QStringLiteral("Druckregelventil"), 0, 0, 48, 16);
    regulator->SetElementType(etPneumatic);
    regulator->SetResponsePressure(5);
    s.Port<TLPneumaticConnector>(regulator, 0, flow, ldLeft, etPneumatic, QStringLiteral("1"))
        ->SetConnectIdent(ciP);
    s.Port<TLPneumaticConnector>(regulator, 48, flow, ldRight, etPneumatic, QStringLiteral("2"))
        ->SetConnectIdent(ciA);
    // The regulator: the slide's arrow in the box, the adjustable spring on top, the control line from the
    // outlet to the bottom side.
    s.Rect(regulator, 16, 6, 24, 14);
    auto* slide = s.Element<TLValveSlide>(regulator, QString(), 17, 7, 23, 13);
    slide->SetMoveDirection(mdTop);
    slide->SetSimulationStroke(mm(2.5));
    s.Line(slide, 17, flow, 23, flow, asRight);
    s.PolyLine(regulator, {{20, 6}, {18.8, 5.3}, {21.2, 4.6}, {18.8, 3.9}, {21.2, 3.2}, {20, 2.5}});
    s.Line(regulator, 17.5, 5.5, 22.5, 1, asRight);
    TSymbolBuilder::SetDashed(s.PolyLine(regulator, {{26, flow}, {26, 15}, {20, 15}, {20, 14}}));
}

// The time-delay valve, normally closed: air on the control port 12 fills the reservoir through the
// throttle; once it reaches the switching pressure the 3/2-way valve opens 1 to 2. Through the check valve
// the reservoir empties at once when the control port is vented.
void timingElement(TSymbolBuilder& s, const QString& name) {
    constexpr double valveLeft = 36;
    // Drawn in the root first, then moved into place inside the element.
    TValveDesign design = threeTwo({{TActuator::Pilot, QString()}});
    design.partNumber = QStringLiteral("1V5");
    TLValve* valve =
        BuildValve(s, QStringLiteral("3/2-Wegeventil, pneumatisch betätigt, Federrückstellung"), design);
    // Its own label would take the element's part number twice.
    valve->FindShape(&TLText::staticMetaObject, 1)->Free();
    static_cast<TLAutomaticControlElement*>(valve->FindShape(&TLAutomaticControlElement::staticMetaObject, 1))
        ->SetSwitchingPressure(3);

    auto* timer = s.Element<TLTimingElement>(nullptr, name, 0, 0, 63, 12);
    timer->SetElementType(etPneumatic);
    s.Text(timer, 64, 7, design.partNumber);
    TSymbolBuilder::SetDashed(s.Rect(timer, 2, 1, 63, 11.5));
    auto* throttle = BuildThrottleCheckValve<TLThrottleCheckValve>(
        s, timer, QStringLiteral("Drosselrückschlagventil"), etPneumatic,
        {.framed = false, .inletLabel = QStringLiteral("12")});
    // The check valve seated the other way: the reservoir fills through the throttle and empties freely.
    throttle->FindShape(&TLBallSlide::staticMetaObject, 1)->FlipHorizontal(mm(7));
    TLTank* tank = reservoirPart(s, timer, QStringLiteral("Druckluftspeicher"), 18);
    valve->MoveBy(mm(valveLeft), 0);
    timer->AddChild(valve);
    const auto port = [](TLShape* element, TLinkDirection direction) {
        for (TLShape* child : element->GetChildren()) {
            if (auto* connector = qobject_cast<TLBaseConnector*>(child);
                connector && connector->GetLinkPoint()->GetLinkDirection() == direction)
                return connector->GetLinkPoint();
        }
        return static_cast<TLLinkPoint*>(nullptr);
    };
    auto* pilot = valve->FindShape(&TLAutomaticControlElement::staticMetaObject, 1);
    s.named(TLZELLinkLine::CreateBetween(timer, s.Root(), port(throttle, ldRight), port(tank, ldLeft)));
    s.named(TLZELLinkLine::CreateBetween(timer, s.Root(), port(tank, ldRight), port(pilot, ldLeft)));
}

void pressureSwitch(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLPressureSwitch>(nullptr, name, 0, 0, 16, 14);
    element->SetElementType(etPneumatic);
    element->SetSwitchingPressure(3);
    s.Text(element, 17, 4, QStringLiteral("1B5"));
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
        // The cushioning is adjustable at both ends: an arrow across each end of the barrel.
        s.Line(element, 0.2, 7.6, 2.8, 0.4, asRight);
        s.Line(element, 15.2, 7.6, 17.8, 0.4, asRight);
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
    s.Text(element, 2.5, -3.5, QStringLiteral("1Z1"));
    s.Port<TLPneumaticConnector>(element, 5, 12, ldBottom, etPneumatic);
    s.Circle(element, 5, 5, 4);
    s.Line(element, 2.5, 7.5, 7.5, 2.5, asRight);
    auto* display = s.Element<TLDisplay>(element, QString(), 11, 3, 21, 6);
    s.Text(display, 11, 3, QString(), 2);
}

void flowMeter(TSymbolBuilder& s, const QString& name) {
    auto* element = inline2<TLFlowMeter>(s, name, false);
    labelAbove(s, element, QStringLiteral("0Z5"));
    DrawFlowMeter(s, element);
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
                                            {"P03", serviceUnit},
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
                                            {"P24", timingElement},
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
