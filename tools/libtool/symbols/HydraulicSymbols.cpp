// The hydraulic entries of the library, drawn after ISO 1219-1: hydraulic energy shows as filled
// triangles, pneumatic as hollow ones. The power unit, the accumulator control block and the double
// pilot-operated check valve are assemblies: their parts step themselves, joined by pipes inside them.

#include "tools/libtool/symbols/HydraulicSymbols.h"

#include "cad/links/LinkPoint.h"
#include "cad/shapes/Arc.h"
#include "cad/shapes/PolyShape.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCartridgeValve.h"
#include "model/fluid/HydraulicCheckValves.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicMotor.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SupplyUnits.h"
#include "tools/libtool/symbols/FluidParts.h"

namespace Symbols {

namespace {

using namespace Cad;
using namespace Elements;

// Level units per 10 steps; a source at the default 0 would pump nothing.
constexpr double flowRate = 20;

// A hydraulic port whose role the element looks up, written so reading need not guess it from the label.
TLHydraulicConnector* rolePort(TSymbolBuilder& s, TLShape* owner, double x, double y,
                               TLinkDirection direction, TLConnectIdent role, const QString& label,
                               double stub = 2) {
    auto* port = s.Port<TLHydraulicConnector>(owner, x, y, direction, etHydraulic, label, stub);
    port->SetConnectIdent(role);
    return port;
}

// A directed port (oil pushing toward `action`) with its role and label.
TLDirectedConnector* directedPort(TSymbolBuilder& s, TLShape* owner, double x, double y,
                                  TLinkDirection direction, TMoveDirection action,
                                  TLConnectIdent role = ciUndefined, const QString& label = QString()) {
    auto* port = s.Port<TLDirectedConnector>(owner, x, y, direction, etHydraulic, label);
    port->SetActionDirection(action);
    if (role != ciUndefined)
        port->SetConnectIdent(role);
    return port;
}

// A port of an assembly whose link point (x, y) lies on the frame and whose stub reaches `reach` mm in to
// the part inside; its letter stands beside the link point.
TLHydraulicConnector* framePort(TSymbolBuilder& s, TLShape* owner, double x, double y, double reach,
                                TLinkDirection direction, TLConnectIdent role, const QString& label) {
    auto* port = rolePort(s, owner, x, y, direction, role, QString(), reach);
    const bool vertical = direction == ldTop || direction == ldBottom;
    s.Text(port, vertical ? x + 0.6 : x, vertical ? (direction == ldTop ? y - 0.5 : y - 2) : y - 3, label, 2);
    return port;
}

// A pipe inside an assembly between the link points of two of its parts' ports.
TLZELLinkLine* pipe(TSymbolBuilder& s, TLShape* owner, TLBaseConnector* from, TLBaseConnector* to) {
    return s.named(TLZELLinkLine::CreateBetween(owner, s.Root(), from->GetLinkPoint(), to->GetLinkPoint()));
}

// The part's index-th port in child order.
TLBaseConnector* portOf(TLShape* part, int index) {
    for (TLShape* child : part->GetChildren()) {
        if (auto* port = qobject_cast<TLBaseConnector*>(child); port && index-- == 0)
            return port;
    }
    return nullptr;
}

// The dashed frame of an assembly.
void frame(TSymbolBuilder& s, TLShape* owner, double left, double top, double right, double bottom) {
    TSymbolBuilder::SetDashed(s.Rect(owner, left, top, right, bottom));
}

// A joint of the medium at the node (x, y) with a dot; its ports are added by the caller.
template <class T> T* joint(TSymbolBuilder& s, TLShape* owner, double x, double y) {
    auto* element = s.Element<T>(owner, QString(), x - 1, y - 1, x + 1, y + 1);
    element->SetElementType(etHydraulic);
    s.Circle(element, x, y, 0.5, true);
    return element;
}

// A joint's port one millimetre from its node (x, y) toward direction.
TLHydraulicConnector* jointPort(TSymbolBuilder& s, TLShape* owner, double x, double y,
                                TLinkDirection direction) {
    const double dx = direction == ldLeft ? -1 : direction == ldRight ? 1 : 0;
    const double dy = direction == ldTop ? -1 : direction == ldBottom ? 1 : 0;
    return s.Port<TLHydraulicConnector>(owner, x + dx, y + dy, direction, etHydraulic, QString(), 1);
}

// A zig-zag spring standing upright between y1 and y2 at x.
TLPolyLine* springV(TSymbolBuilder& s, TLShape* owner, double x, double y1, double y2, int turns,
                    double amplitude) {
    const double middle = (y1 + y2) / 2;
    const double half = (y2 - y1) / 2;
    TLPolyLine* spring = s.SpringH(owner, x - half, x + half, middle, turns, amplitude);
    spring->RotateNodesRight(mm(x), mm(middle));
    return spring;
}

// --- supply ---

TLHySource* sourceAt(TSymbolBuilder& s, TLShape* owner, const QString& name, double x, double y) {
    auto* element = s.Element<TLHySource>(owner, name, x, y, x + 8, y + 10);
    element->SetElementType(etHydraulic);
    element->SetPressure(50);
    element->SetVolumeFlowRate(flowRate);
    return element;
}

void drawSource(TSymbolBuilder& s, TLShape* element, double x, double y) {
    s.Circle(element, x + 4, y + 6, 4);
    s.Triangle(element, x + 4, y + 3, ldTop, 2.4, true);
}

void source(TSymbolBuilder& s, const QString& name) {
    TLHySource* element = sourceAt(s, nullptr, name, 0, 0);
    s.Text(element, 9, 3, QStringLiteral("0P3"));
    s.Port<TLHydraulicConnector>(element, 4, 0, ldTop, etHydraulic);
    drawSource(s, element, 0, 0);
}

// The open reservoir at (x, y): a box without a lid, the pipe reaching below the oil level.
TLHySink* tankAt(TSymbolBuilder& s, TLShape* owner, const QString& name, double x, double y) {
    auto* element = s.Element<TLHySink>(owner, name, x, y, x + 8, y + 7);
    element->SetElementType(etHydraulic);
    s.Port<TLHydraulicConnector>(element, x + 4, y, ldTop, etHydraulic, QString(), 4);
    s.PolyLine(element, {{x + 0.5, y + 3}, {x + 0.5, y + 7}, {x + 7.5, y + 7}, {x + 7.5, y + 3}});
    return element;
}

void tank(TSymbolBuilder& s, const QString& name) {
    tankAt(s, nullptr, name, 0, 0);
}

void pump(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyPump>(nullptr, name, 0, 0, 16, 14);
    element->SetElementType(etHydraulic);
    element->SetPressure(50);
    element->SetVolumeFlowRate(flowRate);
    s.Text(element, 11, 1, QStringLiteral("0P2"));
    rolePort(s, element, 5, 0, ldTop, ciP, QStringLiteral("P"));
    rolePort(s, element, 5, 14, ldBottom, ciT, QStringLiteral("T"));
    s.Circle(element, 5, 7, 5);
    s.Triangle(element, 5, 2, ldTop, 2.4, true);
    // The drive shaft to the motor: a double line.
    s.Line(element, 10, 6.4, 14, 6.4);
    s.Line(element, 10, 7.6, 14, 7.6);
}

void accumulator(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyTank>(nullptr, name, 0, 0, 10, 18);
    element->SetElementType(etHydraulic);
    element->SetVolume(1.5);
    element->SetPressure(10);
    s.Text(element, 11, 1, QStringLiteral("0Z5"));
    s.Port<TLHydraulicConnector>(element, 5, 18, ldBottom, etHydraulic);
    // The gas-loaded accumulator: an upright capsule parted across, the gas charge marked above.
    s.Outline(element, RoundedEnds(1, 0, 9, 16), false);
    s.Line(element, 1, 8, 9, 8);
    s.Triangle(element, 5, 3, ldTop, 2.4, true);
    auto* display = s.Element<TLDisplay>(element, QString(), 11, 10, 21, 13);
    s.Text(display, 11, 10, QString(), 2);
}

// --- gauges and pressure valves ---

// A gauge whose circle has its centre at (cx, cy) and whose port leaves toward direction (down or
// right); its reading stands beside or below it.
TLHyPressureGauge* gaugeAt(TSymbolBuilder& s, TLShape* owner, const QString& name, double cx, double cy,
                           TLinkDirection direction) {
    const bool down = direction == ldBottom;
    auto* element = s.Element<TLHyPressureGauge>(owner, name, cx - 5, cy - 5, down ? cx + 5 : cx + 7,
                                                 down ? cy + 7 : cy + 5);
    element->SetElementType(etHydraulic);
    s.Port<TLHydraulicConnector>(element, down ? cx : cx + 7, down ? cy + 7 : cy, direction, etHydraulic);
    s.Line(element, down ? cx : cx + 4, down ? cy + 4 : cy, down ? cx : cx + 5, down ? cy + 5 : cy);
    s.Circle(element, cx, cy, 4);
    s.Line(element, cx - 2.5, cy + 2.5, cx + 2.5, cy - 2.5, asRight);
    const double left = down ? cx + 6 : cx - 6;
    const double top = down ? cy - 2 : cy + 5.5;
    auto* display = s.Element<TLDisplay>(element, QString(), left, top, left + 10, top + 3);
    s.Text(display, left, top, QString(), 2);
    return element;
}

void gauge(TSymbolBuilder& s, const QString& name) {
    s.Text(gaugeAt(s, nullptr, name, 5, 5, ldBottom), 2.5, -3.5, QStringLiteral("1Z1"));
}

// The adjustable spring of a pressure valve from (x1, y) to (x2, y) with the adjusting arrow across it.
void adjustableSpring(TSymbolBuilder& s, TLShape* owner, double x1, double x2, double y) {
    s.SpringH(owner, x1, x2, y, 2, 1.2);
    const double middle = (x1 + x2) / 2;
    s.Line(owner, middle - 2, y + 3, middle + 2, y - 3, asRight);
}

// A relief valve inside an assembly, upright: P above at (x, y), T below; the arrow stands 2 mm left of
// the P-T path until the pressure pushes it over against the spring on the right.
TLHyPressureReliefValve* uprightReliefAt(TSymbolBuilder& s, TLShape* owner, double x, double y,
                                         double response, const QString& name = QString()) {
    auto* element = s.Element<TLHyPressureReliefValve>(owner, name, x - 6, y, x + 8, y + 12);
    element->SetElementType(etHydraulic);
    element->SetResponsePressure(response);
    rolePort(s, element, x, y, ldTop, ciP, QString());
    rolePort(s, element, x, y + 12, ldBottom, ciT, QString());
    s.Rect(element, x - 4, y + 2, x + 4, y + 10);
    auto* slide = s.Element<TLHyValveSlide>(element, QString(), x - 2.5, y + 2.5, x - 1.5, y + 9.5);
    s.Line(slide, x - 2, y + 2.5, x - 2, y + 9.5, asRight);
    // The pilot from P pushes the arrow over; the spring holds it back.
    SetDashedLine(s.Line(element, x, y + 1, x - 6, y + 1));
    SetDashedLine(s.Line(element, x - 6, y + 1, x - 6, y + 6));
    s.Line(element, x - 6, y + 6, x - 4, y + 6);
    adjustableSpring(s, element, x + 4, x + 8, y + 6);
    return element;
}

// The stand-alone relief valve is drawn as the one in the power unit, with its part number and its port
// letters.
void reliefValve(TSymbolBuilder& s, const QString& name) {
    constexpr double x = 6;
    TLHyPressureReliefValve* element = uprightReliefAt(s, nullptr, x, 0, 31, name);
    s.Text(element, 15, 1, QStringLiteral("0V1"));
    s.Text(portOf(element, 0), x + 0.6, -0.5, QStringLiteral("P"), 2);
    s.Text(portOf(element, 1), x + 0.6, 10, QStringLiteral("T"), 2);
}

// Open from P (below) to A (above) at rest; when A exceeds the setting, its pilot pushes the relieving
// path left against the spring until it meets the drain T.
void reducingValve(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyPressureReducingValve>(nullptr, name, 0, 0, 18, 16);
    element->SetElementType(etHydraulic);
    element->SetResponsePressure(31);
    s.Text(element, 19, 0, QStringLiteral("0V2"));
    rolePort(s, element, 7, 16, ldBottom, ciP, QStringLiteral("P"), 4);
    rolePort(s, element, 11, 16, ldBottom, ciT, QStringLiteral("T"), 4);
    // A's letter stands left of its line, clear of the pilot tapped off to the right.
    s.Text(rolePort(s, element, 7, 0, ldTop, ciA, QString()), 5, -0.5, QStringLiteral("A"), 2);
    s.Rect(element, 4, 2, 14, 12);
    s.Line(element, 7, 12, 7, 2, asRight);
    auto* slide = s.Element<TLHyValveSlide>(element, QString(), 9, 7, 13, 11.5);
    slide->SetMoveDirection(mdLeft);
    s.PolyLine(slide, {{9, 7}, {13, 7}});
    s.Line(slide, 13, 7, 13, 11.5, asRight);
    SetDashedLine(s.Line(element, 7, 1, 16, 1));
    SetDashedLine(s.Line(element, 16, 1, 16, 7));
    s.Line(element, 16, 7, 14, 7);
    adjustableSpring(s, element, 0.5, 4, 7);
}

void pressureSwitch(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyPressureSwitch>(nullptr, name, 0, 0, 16, 14);
    element->SetElementType(etHydraulic);
    element->SetSwitchingPressure(10);
    s.Text(element, 17, 4, QStringLiteral("1B6"));
    DrawPressureSwitch(s, element, etHydraulic);
}

// --- check, shut-off and flow valves ---

template <class T> T* inline2(TSymbolBuilder& s, const QString& name, bool directed) {
    return BuildInlineValve<T, TLHydraulicConnector>(s, name, etHydraulic, directed);
}

// The part-number label above an in-line element, clear of the pipes that leave it sideways.
void labelAbove(TSymbolBuilder& s, TLShape* element, const QString& partNumber) {
    s.Text(element, 1, -3.5, partNumber);
}

void checkValve(TSymbolBuilder& s, const QString& name) {
    labelAbove(s, BuildCheckValve<TLHyNoReturnValve, TLHydraulicConnector>(s, name, etHydraulic),
               QStringLiteral("1V2"));
}

// A pilot-operated check valve, free from A (left, x) to B (right, at bRight), in a box along the line y.
// The pilot X enters the box from below (or above) under the ball and lifts it. Inside an assembly A and X
// are piped within it and go unlabelled, and B carries the assembly's number (`inner`).
TLHyPilotOperatedNoReturnValve* pilotCheckAt(TSymbolBuilder& s, TLShape* owner, const QString& name, double x,
                                             double y, double bRight, bool pilotBelow,
                                             const QString& inner = QString()) {
    const double ball = x + 7;
    const double side = pilotBelow ? 1 : -1;
    auto* element = s.Element<TLHyPilotOperatedNoReturnValve>(owner, name, x, y - 6, bRight, y + 6);
    element->SetElementType(etHydraulic);
    element->SetSwitchingPressure(15);
    const bool alone = inner.isEmpty();
    directedPort(s, element, x, y, ldLeft, mdRight, ciA, alone ? QStringLiteral("A") : QString());
    auto* b = s.Port<TLDirectedConnector>(element, bRight, y, ldRight, etHydraulic,
                                          QStringLiteral("B") + inner, bRight - x - 14);
    b->SetActionDirection(mdLeft);
    b->SetConnectIdent(ciB);
    rolePort(s, element, ball, y + side * 6, pilotBelow ? ldBottom : ldTop, ciX,
             alone ? QStringLiteral("X") : QString());
    s.Rect(element, x + 2, y - 4, x + 14, y + 4);
    s.Line(element, x + 2, y, ball - 1.6, y);
    s.Line(element, x + 11, y, x + 14, y);
    BuildCheckBall(s, element, ball, y);
    auto* spring = s.Element<TLReturnSpring>(element, QString(), ball + 1.2, y - 1, x + 11, y + 1);
    spring->SetAnchor(akRight);
    s.SpringH(spring, ball + 1.2, x + 11, y, 2, 0.8);
    SetDashedLine(s.Line(element, ball, y + side * 4, ball, y + side * 1.2));
    return element;
}

void pilotCheckValve(TSymbolBuilder& s, const QString& name) {
    s.Text(pilotCheckAt(s, nullptr, name, 0, 6, 16, true), 17, 8, QStringLiteral("1V3"));
}

// Each inlet also pilots the other valve, so that pressure on either side opens the return of both.
void doublePilotCheckValve(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyDoublePilotOperatedNoReturnValve>(nullptr, name, 0, 0, 34, 32);
    element->SetElementType(etHydraulic);
    s.Text(element, 35, 13, QStringLiteral("1V4"));
    frame(s, element, 2, 0.5, 32, 31.5);
    auto* first = pilotCheckAt(s, element, QString(), 12, 6, 34, true, QStringLiteral("1"));
    auto* second = pilotCheckAt(s, element, QString(), 16, 26, 34, false, QStringLiteral("2"));
    auto* upper = joint<TLTJoint>(s, element, 5, 6);
    framePort(s, upper, 0, 6, 5, ldLeft, ciUndefined, QStringLiteral("A1"));
    auto* upperOut = jointPort(s, upper, 5, 6, ldRight);
    auto* upperPilot = jointPort(s, upper, 5, 6, ldBottom);
    auto* lower = joint<TLTJoint>(s, element, 9, 26);
    framePort(s, lower, 0, 26, 9, ldLeft, ciUndefined, QStringLiteral("A2"));
    auto* lowerOut = jointPort(s, lower, 9, 26, ldRight);
    auto* lowerPilot = jointPort(s, lower, 9, 26, ldTop);
    pipe(s, element, upperOut, portOf(first, 0));
    pipe(s, element, lowerOut, portOf(second, 0));
    // The pilot lines cross: each inlet opens the other valve.
    TSymbolBuilder::SetDashed(pipe(s, element, upperPilot, portOf(second, 2)));
    TSymbolBuilder::SetDashed(pipe(s, element, lowerPilot, portOf(first, 2)));
}

// The shut-off valve: two triangles tip to tip across the line, its handle above.
TLHyShutOffValve* shutOffAt(TSymbolBuilder& s, TLShape* owner, const QString& name, double x, double y,
                            bool upright) {
    const auto at = [&](double along, double across) -> TMmPoint {
        return upright ? TMmPoint{x + across, y + along} : TMmPoint{x + along, y + across};
    };
    auto* element = upright ? s.Element<TLHyShutOffValve>(owner, name, x - 4, y, x + 4, y + 12)
                            : s.Element<TLHyShutOffValve>(owner, name, x, y - 4, x + 12, y + 4);
    element->SetElementType(etHydraulic);
    element->SetClosed(false);
    const TMmPoint in = at(0, 0);
    const TMmPoint out = at(12, 0);
    s.Port<TLHydraulicConnector>(element, in.first, in.second, upright ? ldTop : ldLeft, etHydraulic,
                                 QString(), 3);
    s.Port<TLHydraulicConnector>(element, out.first, out.second, upright ? ldBottom : ldRight, etHydraulic,
                                 QString(), 3);
    s.PolyLine(element, {at(3, -2), at(9, 2), at(9, -2), at(3, 2), at(3, -2)});
    const TMmPoint stem = at(6, -3.5);
    const TMmPoint handleA = at(4.5, -3.5);
    const TMmPoint handleB = at(7.5, -3.5);
    s.Line(element, at(6, 0).first, at(6, 0).second, stem.first, stem.second);
    s.Line(element, handleA.first, handleA.second, handleB.first, handleB.second);
    return element;
}

void shutOffValve(TSymbolBuilder& s, const QString& name) {
    labelAbove(s, shutOffAt(s, nullptr, name, 0, 4, false), QStringLiteral("0V3"));
}

void throttle(TSymbolBuilder& s, const QString& name) {
    auto* element = inline2<TLHyThrottleValve>(s, name, false);
    labelAbove(s, element, QStringLiteral("1V8"));
    element->SetThrottleOpening(50);
    s.Line(element, 2, 4, 10, 4);
    DrawThrottle(s, element, 6);
}

void throttleCheck(TSymbolBuilder& s, const QString& name) {
    s.Text(BuildThrottleCheckValve<TLHyThrottleCheckValve>(s, nullptr, name, etHydraulic), 15, 0,
           QStringLiteral("1V5"));
}

void flowControlValve(TSymbolBuilder& s, const QString& name) {
    s.Text(BuildThrottleCheckValve<TLHyFlowControlValve>(
               s, nullptr, name, etHydraulic, {.compensated = true, .framed = false, .inletLabel = {}}),
           15, 0, QStringLiteral("1V6"));
}

void flowMeter(TSymbolBuilder& s, const QString& name) {
    auto* element = inline2<TLHyFlowMeter>(s, name, false);
    labelAbove(s, element, QStringLiteral("1Z2"));
    DrawFlowMeter(s, element);
}

void passThrough(TSymbolBuilder& s, const QString& name) {
    DrawPassThrough(s, inline2<TLHyPassThrough>(s, name, false));
}

// The 2-way cartridge valve: the poppet sits on the seat of A below, B leaves at the side, and the
// pilot X with the spring presses the poppet down from above.
void cartridgeValve(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TlHyCartridgeValve>(nullptr, name, 0, 0, 16, 22);
    element->SetElementType(etHydraulic);
    element->SetSwitchState(ssNC);
    s.Text(element, 17, 1, QStringLiteral("1V7"));
    directedPort(s, element, 8, 22, ldBottom, mdTop, ciA, QStringLiteral("A"));
    rolePort(s, element, 16, 15, ldRight, ciB, QStringLiteral("B"), 3);
    directedPort(s, element, 8, 0, ldTop, mdBottom, ciX, QStringLiteral("X"));
    // The housing with the seat around A.
    s.PolyLine(element, {{6.5, 20}, {3, 20}, {3, 2}, {13, 2}, {13, 20}, {9.5, 20}});
    auto* poppet = s.Element<TLHyCartridgeSlide>(element, QString(), 4, 10, 12, 19.5);
    poppet->SetAreaRatio(1);
    poppet->SetOriginSlidePosition(akBottom);
    poppet->SetSimulationStroke(mm(3));
    s.Polygon(poppet, {{4, 10}, {12, 10}, {12, 15}, {8, 19.5}, {4, 15}}, false);
    auto* spring = s.Element<TLReturnSpring>(element, QString(), 7, 2, 9, 10);
    spring->SetAnchor(akTop);
    springV(s, spring, 8, 2, 10, 3, 1.2);
}

// --- directional valves ---

// The straight and the crossed paths of a 4-way position, and the centres, named as the wizard's
// switching positions with the same paths are.
const std::pair<QString, QString> parallelPaths{QStringLiteral("4-Ventil-A"),
                                                QStringLiteral("1-4,4-1,2-3,3-2")};
const std::pair<QString, QString> crossedPaths{QStringLiteral("4-Ventil-C"),
                                               QStringLiteral("1-2,2-1,4-3,3-4")};
const std::pair<QString, QString> closedCentre{QStringLiteral("4-Ventil-E"), QString()};
const std::pair<QString, QString> floatCentre{QStringLiteral("4-Ventil-F"),
                                              QStringLiteral("4-3,3-4,2-3,3-2")};

void valve43(TSymbolBuilder& s, const QString& name, const std::pair<QString, QString>& centre,
             const QList<TActuatorDesign>& left, const QList<TActuatorDesign>& right) {
    BuildValve(s, name,
               {QStringLiteral("1V1"), 4, {parallelPaths, centre, crossedPaths}, left, right, etHydraulic});
}

void valve43Lever(TSymbolBuilder& s, const QString& name) {
    valve43(s, name, closedCentre, {{TActuator::Lever, {}}, {TActuator::Spring, {}}},
            {{TActuator::Lever, {}}, {TActuator::Spring, {}}});
}

void valve43Solenoid(TSymbolBuilder& s, const QString& name, const std::pair<QString, QString>& centre) {
    valve43(s, name, centre, {{TActuator::Solenoid, QStringLiteral("1M1")}, {TActuator::Spring, {}}},
            {{TActuator::Solenoid, QStringLiteral("1M2")}, {TActuator::Spring, {}}});
}

void valve43SolenoidClosed(TSymbolBuilder& s, const QString& name) {
    valve43Solenoid(s, name, closedCentre);
}

void valve43SolenoidFloat(TSymbolBuilder& s, const QString& name) {
    valve43Solenoid(s, name, floatCentre);
}

void valve42Solenoid(TSymbolBuilder& s, const QString& name) {
    TValveDesign design{QStringLiteral("1V1"),         4,
                        {crossedPaths, parallelPaths}, {{TActuator::Solenoid, QStringLiteral("1M1")}},
                        {{TActuator::Spring, {}}},     etHydraulic};
    BuildValve(s, name, design);
}

void valve32Solenoid(TSymbolBuilder& s, const QString& name) {
    BuildValve(s, name,
               {QStringLiteral("1V2"),
                3,
                {{QStringLiteral("3-Ventil-A"), QStringLiteral("1-2,2-1")},
                 {QStringLiteral("3-Ventil-C"), QStringLiteral("2-3,3-2")}},
                {{TActuator::Solenoid, QStringLiteral("1M1")}},
                {{TActuator::Spring, {}}},
                etHydraulic});
}

// --- cylinders and motors ---

void cylinder(TSymbolBuilder& s, const QString& name, TRodPosition rod) {
    auto* element = s.Element<TLHyCylinder>(nullptr, name, 0, 0, 18, 8);
    element->SetElementType(etHydraulic);
    s.Text(element, 0, -3.5, QStringLiteral("1A1"));
    s.Port<TLDirectedConnector>(element, 2, 10, ldBottom, etHydraulic)->SetActionDirection(mdRight);
    s.Port<TLDirectedConnector>(element, 16, 10, ldBottom, etHydraulic)->SetActionDirection(mdLeft);
    s.Rect(element, 0, 0, 18, 8);
    auto* piston = s.Element<TLPiston>(element, QString(), 3, 0.5, 4.5, 7.5);
    piston->SetMoveDirection(mdRight);
    piston->SetRodPosition(rod);
    s.Rect(piston, 3, 0.5, 4.5, 7.5);
    s.Line(piston, 4.5, 4, 24, 4);
    if (rod == rpLeftRight)
        s.Line(piston, -6, 4, 3, 4);
}

void cylinderDouble(TSymbolBuilder& s, const QString& name) {
    cylinder(s, name, rpRight);
}

void cylinderThroughRod(TSymbolBuilder& s, const QString& name) {
    cylinder(s, name, rpLeftRight);
}

// A telescope stage: a tube standing in the one around it, moving up.
TLTelescopePiston* stage(TSymbolBuilder& s, TLShape* owner, double left, double top, double right,
                         double bottom, int maxStroke, double travel) {
    auto* piston = s.Element<TLTelescopePiston>(owner, QString(), left, top, right, bottom);
    piston->SetMoveDirection(mdTop);
    piston->SetRodPosition(rpTop);
    piston->SetMaxStroke(maxStroke);
    piston->SetSimulationStroke(mm(travel));
    s.Rect(piston, left, top, right, bottom);
    return piston;
}

// The single-acting telescopic cylinder, upright: oil from below pushes out the sleeve to its own stroke,
// then the rod inside it to the whole stroke.
void telescopeCylinder(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyCylinder>(nullptr, name, 0, 0, 12, 20);
    element->SetElementType(etHydraulic);
    s.Text(element, 13, 12, QStringLiteral("1A3"));
    directedPort(s, element, 6, 22, ldBottom, mdTop);
    s.PolyLine(element, {{1.5, 4}, {0, 4}, {0, 20}, {12, 20}, {12, 4}, {10.5, 4}});
    TLTelescopePiston* sleeve = stage(s, element, 2, 2, 10, 19, 100, 8);
    stage(s, sleeve, 4, 0, 8, 18, 200, 16);
}

// The motor for both directions: two filled triangles pointing in, the shaft leaving to the right, and
// the arrow that shows the turning while it runs.
void motor(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyMotor>(nullptr, name, 0, 0, 16, 20);
    element->SetElementType(etHydraulic);
    s.Text(element, 11, 1, QStringLiteral("1A2"));
    rolePort(s, element, 6, 0, ldTop, ciA, QStringLiteral("A"), 3);
    rolePort(s, element, 6, 20, ldBottom, ciB, QStringLiteral("B"), 3);
    s.Circle(element, 6, 10, 7);
    s.Triangle(element, 6, 6, ldBottom, 2.4, true);
    s.Triangle(element, 6, 14, ldTop, 2.4, true);
    s.Line(element, 13, 9.4, 16, 9.4);
    s.Line(element, 13, 10.6, 16, 10.6);
    auto* display = s.Element<TLRotationDisplay>(element, QString(), 0, 3, 4, 17);
    TLArc* arc = s.Arc(display, -4, 0, 16, 20);
    // From the lower left round the left side to the upper left, counter-clockwise on the screen.
    arc->GetNode(2)->SetPoint({mm(1), mm(17)});
    arc->GetNode(3)->SetPoint({mm(1), mm(3)});
    arc->SetArcDirection(TLArc::Clockwise);
    arc->SetArrowHeadLength(mm(1.5));
    arc->UpdateBounds();
    display->SetVisible(false);
}

// --- assemblies ---

// The power unit: the source driven by its motor, the relief valve that holds the pressure just above
// the source's, the gauge, and the tank, inside a frame with P and T on top.
void powerUnit(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHydraulicUnit>(nullptr, name, 0, 0, 48, 43);
    element->SetElementType(etHydraulic);
    s.Text(element, 25, 3, QStringLiteral("0P1"));
    frame(s, element, 0, 2, 48, 43);
    // The supply line: P leaves the frame from the joint that feeds the gauge and the relief valve.
    auto* supply = joint<TLJoint>(s, element, 20, 10);
    framePort(s, supply, 20, 0, 10, ldTop, ciP, QStringLiteral("P"));
    auto* toGauge = jointPort(s, supply, 20, 10, ldLeft);
    auto* toRelief = jointPort(s, supply, 20, 10, ldRight);
    auto* toSource = jointPort(s, supply, 20, 10, ldBottom);
    TLHySource* feed = sourceAt(s, element, QString(), 16, 28);
    auto* feedPort = s.Port<TLHydraulicConnector>(feed, 20, 28, ldTop, etHydraulic);
    drawSource(s, feed, 16, 28);
    // The pump's suction line reaches below the oil level of the tank, drawn a second time under it.
    s.Line(element, 20, 38, 20, 41.6);
    s.PolyLine(element, {{17, 39.6}, {17, 42.4}, {23, 42.4}, {23, 39.6}});
    TLHyPressureGauge* gaugeElement = gaugeAt(s, element, QString(), 8, 10, ldRight);
    TLHyPressureReliefValve* relief = uprightReliefAt(s, element, 31, 12, 51);
    // The return line: T leaves the frame from the joint that takes the relief valve's oil to the tank.
    auto* back = joint<TLTJoint>(s, element, 43, 30);
    back->SetLinkDirection(ldTop);
    framePort(s, back, 43, 0, 30, ldTop, ciT, QStringLiteral("T"));
    auto* fromRelief = jointPort(s, back, 43, 30, ldLeft);
    auto* toTank = jointPort(s, back, 43, 30, ldBottom);
    TLHySink* sink = tankAt(s, element, QString(), 39, 34);
    // The electric motor that drives the pump.
    s.Circle(element, 8, 33, 3.5);
    s.Text(element, 7, 31.6, QStringLiteral("M"), 2.5);
    s.Line(element, 11.5, 32.4, 16, 32.4);
    s.Line(element, 11.5, 33.6, 16, 33.6);
    pipe(s, element, toGauge, portOf(gaugeElement, 0));
    pipe(s, element, toRelief, portOf(relief, 0));
    pipe(s, element, toSource, feedPort);
    pipe(s, element, portOf(relief, 1), fromRelief);
    pipe(s, element, toTank, portOf(sink, 0));
}

// The accumulator control block: P fills the accumulator at A through the supply valve; the drain valve
// empties it into T; the relief valve guards it.
void accumulatorBlock(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyAccumulatorControlBlock>(nullptr, name, 0, 0, 40, 36);
    element->SetElementType(etHydraulic);
    s.Text(element, 22, 2.5, QStringLiteral("0Z6"));
    frame(s, element, 1.5, 2, 38.5, 33);
    TLHyShutOffValve* supplyValve = shutOffAt(s, element, QString(), 0, 8, false);
    TLHyShutOffValve* drainValve = shutOffAt(s, element, QString(), 34, 10, true);
    // The drain stays shut until the user opens it, or the supply would run straight back to T.
    drainValve->SetClosed(true);
    auto* p = portOf(supplyValve, 0);
    s.Text(p, 0, 5, QStringLiteral("P"), 2);
    p->SetConnectIdent(ciP);
    auto* node = joint<TLJoint>(s, element, 18, 8);
    framePort(s, node, 18, 0, 8, ldTop, ciA, QStringLiteral("A"));
    auto* fromSupply = jointPort(s, node, 18, 8, ldLeft);
    auto* toDrain = jointPort(s, node, 18, 8, ldRight);
    auto* toRelief = jointPort(s, node, 18, 8, ldBottom);
    TLHyPressureReliefValve* relief = uprightReliefAt(s, element, 18, 12, 61);
    auto* back = joint<TLTJoint>(s, element, 34, 28);
    framePort(s, back, 34, 36, 8, ldBottom, ciT, QStringLiteral("T"));
    auto* fromDrain = jointPort(s, back, 34, 28, ldTop);
    auto* fromRelief = jointPort(s, back, 34, 28, ldLeft);
    pipe(s, element, portOf(supplyValve, 1), fromSupply);
    pipe(s, element, toDrain, portOf(drainValve, 0));
    pipe(s, element, toRelief, portOf(relief, 0));
    pipe(s, element, portOf(drainValve, 1), fromDrain);
    pipe(s, element, portOf(relief, 1), fromRelief);
}

} // namespace

const TGeneratorTable& HydraulicGenerators() {
    static const TGeneratorTable generators{{"H01", powerUnit},
                                            {"H02", pump},
                                            {"H03", source},
                                            {"H04", tank},
                                            {"H05", accumulator},
                                            {"H06", accumulatorBlock},
                                            {"H07", valve43Lever},
                                            {"H08", valve43SolenoidClosed},
                                            {"H09", valve43SolenoidFloat},
                                            {"H10", valve42Solenoid},
                                            {"H11", cartridgeValve},
                                            {"H12", checkValve},
                                            {"H13", pilotCheckValve},
                                            {"H14", doublePilotCheckValve},
                                            {"H15", shutOffValve},
                                            {"H16", reliefValve},
                                            {"H17", reducingValve},
                                            {"H18", pressureSwitch},
                                            {"H19", throttle},
                                            {"H20", throttleCheck},
                                            {"H21", flowControlValve},
                                            {"H22", cylinderDouble},
                                            {"H23", cylinderThroughRod},
                                            {"H24", telescopeCylinder},
                                            {"H25", motor},
                                            {"H26", gauge},
                                            {"H27", flowMeter},
                                            {"H29", passThrough},
                                            {"H30", valve32Solenoid}};
    return generators;
}

} // namespace Symbols
