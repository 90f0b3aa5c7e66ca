#pragma once

// Fluid-power drawing pieces after ISO 1219-1 that more than one entry uses: the switching positions and
// actuators of directional valves, and the checking ball of non-return valves.

#include "model/elements/ElementEnumerations.h"
#include "model/fluid/Connector.h"
#include "tools/libtool/symbols/SymbolBuilder.h"

class TLShape;
class TLLine;
class TLControlElement;
class TLValve;

class TLBallSlide;

namespace Symbols {

// The kinds of valve actuator a ready valve is assembled from.
enum class TActuator { PushButton, Lever, Spring, Roller, IdleRoller, Pilot, Solenoid, PilotSolenoid };

struct TActuatorDesign {
    TActuator kind;
    QString label; // the solenoid's part number or the pilot port's text
    // The medium of a pilot: hydraulic pilots are the hydraulic control classes.
    Cad::TElementType medium = Cad::etPneumatic;
};

struct TValveDesign {
    QString partNumber;
    int ports = 3; // 3, 4 or 5
    // Switching positions from the left: identification and their paths ("1-2,2-1").
    QList<std::pair<QString, QString>> positions;
    QList<TActuatorDesign> left;
    QList<TActuatorDesign> right;
    // A hydraulic valve pipes its tank port T like any other port; a pneumatic one exhausts into the air.
    Cad::TElementType medium = Cad::etPneumatic;
};

// A valve with one port on each side, 12 by 8 mm, its flow from left to right: directed ports, or plain
// ports of the class PlainPort, of the given medium.
template <class T, class PlainPort>
T* BuildInlineValve(TSymbolBuilder& s, const QString& name, Cad::TElementType medium, bool directed) {
    auto* element = s.Element<T>(nullptr, name, 0, 0, 12, 8);
    element->SetElementType(medium);
    if (directed) {
        s.Port<TLDirectedConnector>(element, 0, 4, Cad::ldLeft, medium)->SetActionDirection(Cad::mdRight);
        s.Port<TLDirectedConnector>(element, 12, 4, Cad::ldRight, medium)->SetActionDirection(Cad::mdLeft);
    } else {
        s.Port<PlainPort>(element, 0, 4, Cad::ldLeft, medium);
        s.Port<PlainPort>(element, 12, 4, Cad::ldRight, medium);
    }
    return element;
}

// How a one-way flow control valve is drawn: a pressure-compensated one is the flow control valve's box
// (throttle and compensator arrow) with the check valve beside it; a one-way throttle of its own is framed,
// one inside an assembly is not; the inlet may carry a label.
struct TThrottleCheckLook {
    bool compensated = false;
    bool framed = true;
    QString inletLabel;
};

// The one-way flow control valve in element, 14 by 12 mm: two directed ports of the medium (free flow from
// left to right), the throttle on the line, the check valve in the bypass below it.
void DrawThrottleCheckValve(TSymbolBuilder& symbols, TLShape* element, Cad::TElementType medium,
                            const TThrottleCheckLook& look);

template <class T>
T* BuildThrottleCheckValve(TSymbolBuilder& s, TLShape* owner, const QString& name, Cad::TElementType medium,
                           const TThrottleCheckLook& look = {}) {
    auto* element = s.Element<T>(owner, name, 0, 0, 14, 12);
    element->SetElementType(medium);
    element->SetThrottleOpening(50);
    DrawThrottleCheckValve(s, element, medium, look);
    return element;
}

// An adjustable throttle at x on the middle line (y 4) of an in-line valve: two arcs narrowing the line
// and the adjusting arrow across them.
void DrawThrottle(TSymbolBuilder& symbols, TLShape* owner, double x);
// The flow meter's circle with its arrow on the line of an in-line valve, and its reading below.
void DrawFlowMeter(TSymbolBuilder& symbols, TLShape* element);
// The pressure switch's port and body in element (16 by 14 mm): the pressure acting through a dashed line
// on the body, its triangle filled for oil, hollow for air, against the adjustable spring, and the
// switching element it operates on top.
void DrawPressureSwitch(TSymbolBuilder& symbols, TLShape* element, Cad::TElementType medium);
// The pass-through's line through a wall.
void DrawPassThrough(TSymbolBuilder& symbols, TLShape* element);

// A horizontal directional valve in the root at (0, 0): positions of 8 (3 or 4 ports) or 12 mm (5 ports)
// by 8 mm side by side, the ports under and over the rest position, actuators stacked outward on
// either side.
TLValve* BuildValve(TSymbolBuilder& symbols, const QString& identification, const TValveDesign& design);

// An actuator in owner whose inner edge (toward the valve) lies at x = inner and which reaches out to the
// left (outward -1, pushing right) or right (+1, pushing left), beside a position box from y = 2 to 10 mm.
// An actuator whose outer end another one continues (`joined`) reaches right up to it.
TLControlElement* BuildActuator(TSymbolBuilder& symbols, TLShape* owner, const TActuatorDesign& design,
                                double inner, int outward, bool joined = false);
// The paths ("1-2,2-1") and blocked ports of a switching position with `ports` ports (2 to 6), drawn in
// part as a box from x = left, `width` wide, y = 2 to 10 mm.
void DrawPosition(TSymbolBuilder& symbols, TLShape* part, double left, double width, int ports,
                  const QString& paths);

// A ball in a seat, drawn in owner: the ball at (x, y), the seat's V opening toward `open`.
// Draws line dashed.
void SetDashedLine(TLLine* line);

void DrawCheckBall(TSymbolBuilder& symbols, TLShape* owner, double x, double y, Cad::TLinkDirection open);
// A check ball at (x, y) in owner as the slide that moves it: seated on its left, it lifts toward the right
// by `lift` mm, just clear of its seat for a check valve, across to the far seat for a shuttle.
TLBallSlide* BuildCheckBall(TSymbolBuilder& symbols, TLShape* owner, double x, double y, double lift = 1.2);

// A check valve of the medium on the middle line of an in-line valve, free from left to right.
template <class T, class PlainPort>
T* BuildCheckValve(TSymbolBuilder& s, const QString& name, Cad::TElementType medium) {
    auto* element = BuildInlineValve<T, PlainPort>(s, name, medium, true);
    s.Line(element, 2, 4, 4.4, 4);
    s.Line(element, 7.2, 4, 10, 4);
    BuildCheckBall(s, element, 6, 4);
    return element;
}

} // namespace Symbols
