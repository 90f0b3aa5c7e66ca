#include "tools/libtool/symbols/FluidParts.h"

#include "cad/shapes/Line.h"
#include "model/electric/MagneticControlElement.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/Connector.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"

#include <QMap>
#include <QSet>

namespace Symbols {

namespace {

using namespace Cad;
using namespace Elements;

constexpr double boxTop = 2;
constexpr double boxBottom = 10;
constexpr double boxMiddle = (boxTop + boxBottom) / 2;
constexpr double slotWidth = 5;
constexpr double solenoidWidth = 3;

// How far an actuator reaches out from the box side it sits on; the next one starts flush at its end.
double actuatorWidth(TActuator kind) {
    return kind == TActuator::Solenoid ? solenoidWidth : slotWidth;
}

struct TPortPlace {
    double x; // from the position box's left edge
    bool top;
};

// Where each port meets a position box: 1 and the exhausts below, the working ports above.
QMap<int, TPortPlace> portPlaces(int ports) {
    if (ports == 6)
        return {{1, {6, false}}, {2, {10, true}}, {3, {10, false}},
                {4, {6, true}},  {5, {2, false}}, {6, {2, true}}};
    if (ports == 5)
        return {{1, {6, false}}, {2, {10, true}}, {3, {10, false}}, {4, {2, true}}, {5, {2, false}}};
    if (ports == 4)
        return {{1, {2, false}}, {2, {6, true}}, {3, {6, false}}, {4, {2, true}}};
    if (ports == 2)
        return {{1, {4, false}}, {2, {4, true}}};
    return {{1, {2, false}}, {2, {2, true}}, {3, {6, false}}};
}

} // namespace

void DrawPosition(TSymbolBuilder& symbols, TLShape* part, double left, double width, int ports,
                  const QString& paths) {
    symbols.Rect(part, left, boxTop, left + width, boxBottom);
    const QMap<int, TPortPlace> places = portPlaces(ports);
    QSet<int> used;
    QSet<QPair<int, int>> drawn;
    for (const QString& path : paths.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int from = path.section(QLatin1Char('-'), 0, 0).toInt();
        const int to = path.section(QLatin1Char('-'), 1, 1).toInt();
        used << from << to;
        if (drawn.contains({to, from}) || drawn.contains({from, to}))
            continue;
        drawn.insert({from, to});
        const TPortPlace a = places.value(from);
        const TPortPlace b = places.value(to);
        symbols.Line(part, left + a.x, a.top ? boxTop + 0.8 : boxBottom - 0.8, left + b.x,
                     b.top ? boxTop + 0.8 : boxBottom - 0.8, asRight);
    }
    for (auto place = places.cbegin(); place != places.cend(); ++place) {
        if (used.contains(place.key()))
            continue;
        const double x = left + place->x;
        const double edge = place->top ? boxTop : boxBottom;
        const double end = place->top ? boxTop + 2 : boxBottom - 2;
        symbols.Line(part, x, edge, x, end);
        symbols.Line(part, x - 1, end, x + 1, end);
    }
}

namespace {

// A semicircle of radius r around (x, y) bulging toward `outward` (-1 left, +1 right), as a polyline.
void drawButtonHead(TSymbolBuilder& symbols, TLShape* owner, double x, double y, double r, int outward) {
    const double c = 0.7071 * r;
    symbols.PolyLine(
        owner,
        {{x, y - r}, {x + outward * c, y - c}, {x + outward * r, y}, {x + outward * c, y + c}, {x, y + r}});
    symbols.Line(owner, x, y - r, x, y + r);
}

// A pressure actuator (its pilot port outward) or the pilot stage of a pilot-operated solenoid (its external
// supply port below, "12/14" on a pneumatic valve), of the medium the design names: the hydraulic kinds draw
// a filled triangle and set a hydraulic pressure, their ports stay pneumatic connectors where the pilot stage
// looks for one.
TLControlElement* buildPilot(TSymbolBuilder& symbols, TLShape* valve, const TActuatorDesign& design,
                             double inner, int outward) {
    const double outer = inner + outward * actuatorWidth(design.kind);
    const double left = std::min(inner, outer);
    const double right = std::max(inner, outer);
    const bool internal = design.kind == TActuator::PilotSolenoid;
    const bool hydraulic = design.medium == etHydraulic;
    TLControlElement* control = nullptr;
    if (internal) {
        auto* pilot =
            hydraulic
                ? symbols.Element<TLHyPilotControlElement>(valve, QString(), left, boxTop, right, boxBottom)
                : symbols.Element<TLPilotControlElement>(valve, QString(), left, boxTop, right, boxBottom);
        pilot->SetSwitchingPressure(hydraulic ? 15 : 2);
        control = pilot;
    } else {
        auto* pilot = hydraulic ? symbols.Element<TLHyAutomaticControlElement>(valve, QString(), left, boxTop,
                                                                               right, boxBottom)
                                : symbols.Element<TLAutomaticControlElement>(valve, QString(), left, boxTop,
                                                                             right, boxBottom);
        pilot->SetSwitchingPressure(hydraulic ? 15 : 2);
        control = pilot;
    }
    control->SetControlType(ctFluid);
    control->SetControlElementType(hydraulic ? ceHydraulic : cePneumatic);
    // The pilot line ends in a triangle at the valve: hollow for air, filled for oil (ISO 1219-1).
    SetDashedLine(symbols.Line(control, outer, boxMiddle, inner + outward * 2, boxMiddle));
    symbols.Triangle(control, inner, boxMiddle, outward < 0 ? ldRight : ldLeft, 2, hydraulic);
    if (internal) {
        // The pilot supply port below, fed through a dashed line from the pilot; its role is written, as
        // reading would take it from the label.
        const double middle = (left + right) / 2;
        SetDashedLine(symbols.Line(control, middle, boxMiddle, middle, boxBottom + 1));
        auto* supply = symbols.Port<TLPneumaticConnector>(control, middle, boxBottom + 4, ldBottom,
                                                          design.medium, QString(), 3);
        supply->SetConnectIdent(ciX);
        symbols.Text(supply, middle + 0.8, boxBottom + 1.2, design.label);
    } else if (hydraulic) {
        symbols.Port<TLHydraulicConnector>(control, outer, boxMiddle, outward < 0 ? ldLeft : ldRight,
                                           etHydraulic, design.label, 1);
    } else {
        symbols.Port<TLPneumaticConnector>(control, outer, boxMiddle, outward < 0 ? ldLeft : ldRight,
                                           etPneumatic, design.label, 1);
    }
    return control;
}

} // namespace

TLControlElement* BuildActuator(TSymbolBuilder& symbols, TLShape* valve, const TActuatorDesign& design,
                                double inner, int outward, bool joined) {
    const double outer = inner + outward * actuatorWidth(design.kind);
    const double left = std::min(inner, outer);
    const double right = std::max(inner, outer);
    const TMoveDirection direction = outward < 0 ? mdRight : mdLeft;
    TLControlElement* control = nullptr;
    switch (design.kind) {
    case TActuator::PushButton:
        control = symbols.Element<TLManualControlElement>(valve, QString(), left, boxTop, right, boxBottom);
        control->SetControlType(ctManual);
        symbols.Line(control, inner, boxMiddle, inner + outward * 3.5, boxMiddle);
        drawButtonHead(symbols, control, inner + outward * 3.5, boxMiddle, 1.5, outward);
        break;
    case TActuator::Lever:
        control = symbols.Element<TLManualControlElement>(valve, QString(), left, boxTop, right, boxBottom);
        control->SetControlType(ctManual);
        // A short stem and the hand lever slanting up from it.
        symbols.Line(control, inner, boxMiddle, inner + outward * 1.5, boxMiddle);
        symbols.Line(control, inner + outward * 1.5, boxMiddle, inner + outward * 4, boxTop + 0.5);
        break;
    case TActuator::Spring: {
        auto* spring =
            symbols.Element<TLSpringControlElement>(valve, QString(), left, boxTop, right, boxBottom);
        spring->SetControlType(ctMechanic);
        spring->SetSpringForce(1);
        symbols.SpringH(spring, inner, inner + outward * (joined ? slotWidth : 4.5), boxMiddle, 3, 1.5);
        control = spring;
        break;
    }
    case TActuator::Roller:
    case TActuator::IdleRoller: {
        const bool idle = design.kind == TActuator::IdleRoller;
        control = idle ? static_cast<TLControlElement*>(symbols.Element<TLRollerLeverControlElement>(
                             valve, QString(), left, boxTop, right, boxBottom))
                       : symbols.Element<TLRollerShaftControlElement>(valve, QString(), left, boxTop, right,
                                                                      boxBottom);
        control->SetControlType(ctMechanic);
        const double hub = inner + outward * 3.2;
        symbols.Line(control, inner, boxMiddle, hub, boxMiddle);
        TLZelElement* roller =
            idle ? static_cast<TLZelElement*>(
                       symbols.Element<TLRollerLever>(control, QString(), std::min(hub, outer) - 0.3, boxTop,
                                                      std::max(hub, outer) + 0.3, boxMiddle))
                 : symbols.Element<TLRollerShaft>(control, QString(), std::min(hub, outer) - 0.3,
                                                  boxMiddle - 1.6, std::max(hub, outer) + 0.3,
                                                  boxMiddle + 1.6);
        if (idle) {
            // The lever kinks upward to the roller, which gives way in the return stroke.
            symbols.Line(roller, hub, boxMiddle, hub + outward * 1.2, boxTop + 1.4);
            symbols.Circle(roller, hub + outward * 1.2, boxTop + 1.4, 1.1);
        } else {
            symbols.Circle(roller, hub + outward * 1.1, boxMiddle, 1.3);
        }
        auto* wall =
            symbols.Element<TLWall>(control, QString(), left, boxBottom - 0.5, right, boxBottom + 0.5);
        symbols.Line(wall, left, boxBottom + 0.3, right, boxBottom + 0.3);
        wall->SetVisible(false);
        break;
    }
    case TActuator::Pilot:
    case TActuator::PilotSolenoid:
        control = buildPilot(symbols, valve, design, inner, outward);
        break;
    case TActuator::Solenoid: {
        auto* magnet =
            symbols.Element<TLMagneticControlElement>(valve, QString(), left, boxTop, right, boxBottom);
        magnet->SetControlType(ctMagnetic);
        const double far = inner + outward * solenoidWidth;
        symbols.Text(magnet, left, boxTop - 3.2, design.label, 2);
        symbols.Rect(magnet, std::min(inner, far), boxMiddle - 2.5, std::max(inner, far), boxMiddle + 2.5);
        symbols.Line(magnet, std::min(inner, far), boxMiddle + 2.5, std::max(inner, far), boxMiddle - 2.5);
        magnet->SetPartNumber(design.label);
        control = magnet;
        break;
    }
    }
    control->SetMoveDirection(direction);
    return control;
}

namespace {

// Hydraulic valves name their ports by letter (P 1, B 2, T 3, A 4; a 3-way valve's one working port 2 is
// A); reading gives a lettered port that role, so it is written with it.
struct THydraulicPort {
    QString label;
    TLConnectIdent role;
};
THydraulicPort hydraulicPort(int port, int ports) {
    if (ports == 3 && port == 2)
        return {QStringLiteral("A"), ciA};
    static const QList<THydraulicPort> letters{{QStringLiteral("P"), ciP},
                                               {QStringLiteral("B"), ciB},
                                               {QStringLiteral("T"), ciT},
                                               {QStringLiteral("A"), ciA}};
    return letters.at(port - 1);
}

// A spring sits against the box it pushes; the other actuators of its side stack outward beyond it.
QList<TActuatorDesign> springFirst(const QList<TActuatorDesign>& actuators) {
    QList<TActuatorDesign> ordered;
    for (const TActuatorDesign& actuator : actuators)
        if (actuator.kind == TActuator::Spring)
            ordered.append(actuator);
    for (const TActuatorDesign& actuator : actuators)
        if (actuator.kind != TActuator::Spring)
            ordered.append(actuator);
    return ordered;
}

// The actuators of one side from the box edge `inner` outward (-1 left, +1 right).
void buildSide(TSymbolBuilder& symbols, TLValve* valve, const QList<TActuatorDesign>& actuators, double inner,
               int outward) {
    const QList<TActuatorDesign> ordered = springFirst(actuators);
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        BuildActuator(symbols, valve, ordered[i], inner, outward, i + 1 < ordered.size());
        inner += outward * actuatorWidth(ordered[i].kind);
    }
}

double actuatorsWidth(const QList<TActuatorDesign>& actuators) {
    double width = 0;
    for (const TActuatorDesign& actuator : actuators)
        width += actuatorWidth(actuator.kind);
    return width;
}

} // namespace

void SetDashedLine(TLLine* line) {
    TSymbolBuilder::SetDashed(line);
}

TLValve* BuildValve(TSymbolBuilder& symbols, const QString& identification, const TValveDesign& design) {
    const double width = design.ports == 5 ? 12 : 8;
    const double boxesLeft = actuatorsWidth(design.left);
    const double boxesRight = boxesLeft + width * design.positions.size();
    const double total = boxesRight + actuatorsWidth(design.right);
    const bool hydraulic = design.medium == etHydraulic;
    TLValve* valve = hydraulic
                         ? symbols.Element<TLHyValve>(nullptr, identification, 0, 0, total, boxBottom + 2)
                         : symbols.Element<TLValve>(nullptr, identification, 0, 0, total, boxBottom + 2);
    valve->SetElementType(design.medium);
    valve->SetOrientation(orHorizontal);
    // Beside the box, below the middle, where no pilot port label or solenoid number sits.
    symbols.Text(valve, total + 1, boxMiddle + 1, design.partNumber);
    const int positions = int(design.positions.size());
    const int rest = positions == 3 ? 1 : positions - 1;
    for (int i = 0; i < positions; ++i) {
        const double left = boxesLeft + i * width;
        auto* part = symbols.Element<TLValvePart>(valve, design.positions[i].first, left, boxTop,
                                                  left + width, boxBottom);
        part->SetPortCount(design.ports);
        part->SetFluidElementType(hydraulic ? ceHydraulic : design.ports == 5 ? cePneumatic : ceFluid);
        part->SetPartNumberValue(rest - i);
        part->AddInternalConnections(design.positions[i].second);
        DrawPosition(symbols, part, left, width, design.ports, design.positions[i].second);
    }
    const double restLeft = boxesLeft + rest * width;
    const QMap<int, TPortPlace> places = portPlaces(design.ports);
    for (auto place = places.cbegin(); place != places.cend(); ++place) {
        const bool exhaust = !hydraulic && (place.key() == 3 || place.key() == 5);
        const double x = restLeft + place->x;
        const double y = place->top ? 0 : boxBottom + 2;
        const QString label =
            hydraulic ? hydraulicPort(place.key(), design.ports).label : QString::number(place.key());
        TLValveConnector* port =
            exhaust ? symbols.Port<TLSinkConnector>(valve, x, y, place->top ? ldTop : ldBottom, design.medium,
                                                    label)
                    : symbols.Port<TLValveConnector>(valve, x, y, place->top ? ldTop : ldBottom,
                                                     design.medium, label);
        port->SetReferenceConnection(place.key());
        if (hydraulic)
            port->SetConnectIdent(hydraulicPort(place.key(), design.ports).role);
        if (exhaust)
            symbols.Triangle(port, x, y + 1.2, ldBottom, 1.2, false);
    }
    buildSide(symbols, valve, design.left, boxesLeft, -1);
    buildSide(symbols, valve, design.right, boxesRight, +1);
    return valve;
}

void DrawThrottle(TSymbolBuilder& symbols, TLShape* owner, double x) {
    symbols.PolyLine(owner, {{x - 2, 2.4}, {x, 3.3}, {x + 2, 2.4}});
    symbols.PolyLine(owner, {{x - 2, 5.6}, {x, 4.7}, {x + 2, 5.6}});
    symbols.Line(owner, x - 2.5, 7, x + 2.5, 1, asRight);
}

void DrawThrottleCheckValve(TSymbolBuilder& symbols, TLShape* element, TElementType medium,
                            const TThrottleCheckLook& look) {
    symbols.Port<TLDirectedConnector>(element, 0, 4, ldLeft, medium, look.inletLabel)
        ->SetActionDirection(mdRight);
    symbols.Port<TLDirectedConnector>(element, 14, 4, ldRight, medium)->SetActionDirection(mdLeft);
    symbols.Line(element, 2, 4, 12, 4);
    if (look.compensated) {
        // The flow control valve is a box of its own: the compensator, which keeps the flow whatever the
        // load, its arrow standing across the flow, and the adjustable throttle.
        symbols.Rect(element, 3, 0.3, 12, 7.1);
        symbols.Line(element, 4.6, 6.5, 4.6, 0.9, asRight);
        symbols.PolyLine(element, {{6.5, 2.4}, {8.5, 3.3}, {10.5, 2.4}});
        symbols.PolyLine(element, {{6.5, 5.6}, {8.5, 4.7}, {10.5, 5.6}});
        symbols.Line(element, 6.3, 6.6, 10.7, 0.8, asRight);
    } else {
        DrawThrottle(symbols, element, 7);
    }
    // The bypass with its check valve below the throttle; beside the flow control valve's box.
    const double bypassLeft = look.compensated ? 2 : 3;
    const double bypassRight = look.compensated ? 12.8 : 11;
    symbols.PolyLine(element, {{bypassLeft, 4}, {bypassLeft, 9.5}, {5.8, 9.5}});
    symbols.PolyLine(element, {{8.4, 9.5}, {bypassRight, 9.5}, {bypassRight, 4}});
    auto* slide = symbols.Element<TLBallSlide>(element, QString(), 5.4, 7.5, 8.2, 11.5);
    slide->SetOriginSlidePosition(akLeft);
    // Lifted just clear of its seat, the ball stays inside the bypass.
    slide->SetSimulationStroke(mm(1.2));
    DrawCheckBall(symbols, slide, 7, 9.5, ldRight);
    if (look.framed)
        TSymbolBuilder::SetDashed(symbols.Rect(element, 1.5, 0.5, 12.5, 11.5));
}

void DrawFlowMeter(TSymbolBuilder& symbols, TLShape* element) {
    symbols.Line(element, 2, 4, 3, 4);
    symbols.Line(element, 9, 4, 10, 4);
    symbols.Circle(element, 6, 4, 3);
    symbols.Line(element, 4, 4, 8, 4, asRight);
    auto* display = symbols.Element<TLDisplay>(element, QString(), 1, 8.5, 11, 11.5);
    symbols.Text(display, 1, 8.5, QString(), 2);
}

void DrawPressureSwitch(TSymbolBuilder& symbols, TLShape* element, TElementType medium) {
    const bool hydraulic = medium == etHydraulic;
    if (hydraulic)
        symbols.Port<TLHydraulicConnector>(element, 3, 14, ldBottom, medium);
    else
        symbols.Port<TLPneumaticConnector>(element, 3, 14, ldBottom, medium);
    constexpr double y = 8;
    symbols.Rect(element, 6, 5, 12, 11);
    // The pressure acts from the left through the control line, the adjustable spring from the right.
    SetDashedLine(symbols.Line(element, 3, 12, 3, y));
    SetDashedLine(symbols.Line(element, 3, y, 4.4, y));
    symbols.Triangle(element, 6, y, ldRight, 1.6, hydraulic);
    symbols.SpringH(element, 12, 16, y, 2, 1.2);
    symbols.Line(element, 12.5, y + 2.5, 15.5, y - 2.5, asRight);
    // The switching element on top, moved by the plunger: a make contact from its terminal on the left.
    symbols.Line(element, 5, 3, 7, 3);
    symbols.Line(element, 7, 3, 11.5, 1);
    symbols.Line(element, 11, 3, 13, 3);
    symbols.Line(element, 9, 5, 9, 2.1);
}

void DrawPassThrough(TSymbolBuilder& symbols, TLShape* element) {
    symbols.Line(element, 2, 4, 10, 4);
    symbols.Line(element, 5, 1, 5, 7);
    symbols.Line(element, 7, 1, 7, 7);
}

void DrawCheckBall(TSymbolBuilder& symbols, TLShape* owner, double x, double y, Cad::TLinkDirection open) {
    symbols.Circle(owner, x, y, 1.2);
    // The seat: a V whose tips touch the ball on the side the flow comes from.
    const double side = open == ldRight ? 1 : -1;
    symbols.PolyLine(owner, {{x - side * 0.4, y - 2}, {x - side * 1.6, y}, {x - side * 0.4, y + 2}});
}

TLBallSlide* BuildCheckBall(TSymbolBuilder& symbols, TLShape* owner, double x, double y, double lift) {
    auto* slide = symbols.Element<TLBallSlide>(owner, QString(), x - 1.6, y - 2, x + 1.2, y + 2);
    slide->SetOriginSlidePosition(akLeft);
    slide->SetSimulationStroke(mm(lift));
    DrawCheckBall(symbols, slide, x, y, ldRight);
    return slide;
}

} // namespace Symbols
