#include "tools/libtool/symbols/ElectricParts.h"

#include "cad/shapes/PolyShape.h"
#include "model/electric/SwitchState.h"
#include "model/elements/InternalConnection.h"

#include <cmath>

namespace Symbols {

namespace {

using namespace Cad;

// The length of an operator's link from the blade to its head.
constexpr double link = 2.5;
constexpr double arcRadius = 1.2;

// A blade from its pivot (the terminal it turns about) to its tip.
struct TBlade {
    double pivotX, pivotY, tipX, tipY;

    double middleX() const { return (pivotX + tipX) / 2; }
    double middleY() const { return (pivotY + tipY) / 2; }
    // The x of the blade at height y.
    double xAt(double y) const { return pivotX + (tipX - pivotX) * (y - pivotY) / (tipY - pivotY); }
};

// The hand operators: a dashed link from the blade's middle to a head on its left.
void pushHead(TSymbolBuilder& s, TLShape* state, double head, double y) {
    s.PolyLine(state, {{head + 0.8, y - 1.2}, {head, y - 1.2}, {head, y + 1.2}, {head + 0.8, y + 1.2}});
}

void detentHead(TSymbolBuilder& s, TLShape* state, double head, double y) {
    s.Line(state, head, y - 1.2, head, y + 1.2);
    // The latch: a notch that holds the link where it was left.
    s.PolyLine(state, {{head + 0.7, y + 1}, {head + 1.2, y}, {head + 1.7, y + 1}});
}

void pressureHead(TSymbolBuilder& s, TLShape* state, double head, double y) {
    s.Rect(state, head - 2, y - 1, head, y + 1);
    s.Text(state, head - 1.55, y - 1.15, QStringLiteral("p"), 2);
}

// A half circle of radius arcRadius whose open side lies on x = chordX, from y - arcRadius to y +
// arcRadius, bulging to the left (bulgeLeft) or to the right.
void halfCircle(TSymbolBuilder& s, TLShape* owner, double chordX, double y, bool bulgeLeft) {
    constexpr int steps = 8;
    constexpr double pi = 3.14159265358979323846;
    auto* arc = s.PolyLine(owner, {});
    QList<TPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const double angle = -pi / 2 + pi * i / steps;
        const double dx = arcRadius * std::cos(angle);
        points.append({mm(chordX + (bulgeLeft ? -dx : dx)), mm(y + arcRadius * std::sin(angle))});
    }
    arc->AddPoints(points);
}

// Two parallel arms from the blade to a delay arc on its right. The arc brakes the movement toward its
// centre, and every contact moves to the right when operated (a make contact onto its fixed contact, a
// break contact off its hook): for the delay on operating the arc bulges toward the blade, its centre to
// the right, and for the delay on returning it bulges away from the blade, its centre to the left.
void delayArc(TSymbolBuilder& s, TLShape* state, const TBlade& blade, bool onOperating) {
    const double y = blade.middleY();
    const double reach = onOperating ? 2.7 : 1.5;
    const double chord = std::max(blade.xAt(y - arcRadius), blade.xAt(y + arcRadius)) + reach;
    s.Line(state, blade.xAt(y - arcRadius), y - arcRadius, chord, y - arcRadius);
    s.Line(state, blade.xAt(y + arcRadius), y + arcRadius, chord, y + arcRadius);
    halfCircle(s, state, chord, y, onOperating);
}

void drawOperator(TSymbolBuilder& s, TLShape* state, const TBlade& blade, TContactOperator op) {
    const double x = blade.middleX();
    const double y = blade.middleY();
    const double head = x - link;
    switch (op) {
    case TContactOperator::None:
    case TContactOperator::Reed:
        return;
    case TContactOperator::OnDelay:
    case TContactOperator::OffDelay:
        delayArc(s, state, blade, op == TContactOperator::OnDelay);
        return;
    case TContactOperator::Roller:
        s.Line(state, head + 0.8, y, x, y);
        s.Circle(state, head, y, 0.8);
        return;
    case TContactOperator::PushButton:
    case TContactOperator::Detent:
    case TContactOperator::Pressure:
        break;
    }
    TSymbolBuilder::SetDashed(s.Line(state, head, y, x, y));
    if (op == TContactOperator::PushButton)
        pushHead(s, state, head, y);
    else if (op == TContactOperator::Detent)
        detentHead(s, state, head, y);
    else
        pressureHead(s, state, head, y);
}

// One drawn state of a contact, shown at rest when visible: its blade and the operator that moves with it.
TLSwitchState* contactState(TSymbolBuilder& s, TLShape* element, const QString& name, bool visible,
                            const TBlade& blade, TContactOperator op) {
    const double width = element->GetWidth() / 1e6;
    auto* state =
        s.Element<TLSwitchState>(element, name, 0, ElectricStub, width, ElectricHeight - ElectricStub);
    state->SetVisible(visible);
    s.Line(state, blade.pivotX, blade.pivotY, blade.tipX, blade.tipY);
    drawOperator(s, state, blade, op);
    return state;
}

// A state joined by the closed/open rule.
void twoTerminalState(TSymbolBuilder& s, TLShape* element, bool closed, bool visible, const TBlade& blade,
                      TContactOperator op) {
    contactState(s, element, closed ? QStringLiteral("closed") : QStringLiteral("open"), visible, blade, op)
        ->SetClosed(closed);
}

// A state that joins terminal 1 to terminal `to` by an internal path.
void pathState(TSymbolBuilder& s, TLShape* element, const QString& name, bool visible, const TBlade& blade,
               TContactOperator op, int to) {
    TLSwitchState* state = contactState(s, element, name, visible, blade, op);
    auto* path = TLBase::Create<TLInternalConnection>(state);
    path->SetFromIndex(1);
    path->SetToIndex(to);
    state->AppendInternalConnection(path);
}

TLSwitchConnector* numberedTerminal(TSymbolBuilder& s, TLShape* element, double x, double y,
                                    TLinkDirection direction, const QString& mark, int number) {
    auto* port = s.Port<TLSwitchConnector>(element, x, y, direction, etElectric, mark, ElectricStub);
    port->SetReferenceConnection(number);
    return port;
}

// The common terminal on top turns a blade that rests on the NC contact's hook at the bottom left and
// touches the NO contact at the bottom right when operated.
void changeover(TSymbolBuilder& s, TLShape* element, const TContactDesign& design) {
    const double a = design.axis;
    const double bottom = ElectricHeight - ElectricStub;
    numberedTerminal(s, element, a, 0, ldTop, design.terminals.value(0), 1);
    numberedTerminal(s, element, a - 4, ElectricHeight, ldBottom, design.terminals.value(1), 2);
    numberedTerminal(s, element, a + 4, ElectricHeight, ldBottom, design.terminals.value(2), 4);
    // The NC contact reaches up above its terminal mark and ends in a hook.
    const double hook = bottom - 1.5;
    s.PolyLine(element, {{a - 4, bottom}, {a - 4, hook}, {a - 2.5, hook}});
    pathState(s, element, QStringLiteral("rest"), true, {a, ElectricStub, a - 3.2, hook + 0.4}, design.op, 2);
    pathState(s, element, QStringLiteral("operated"), false, {a, ElectricStub, a + 4, bottom - 0.5},
              design.op, 4);
}

} // namespace

double ContactWidth(const TContactDesign& design) {
    const bool delayed = design.op == TContactOperator::OnDelay || design.op == TContactOperator::OffDelay;
    return design.axis + (delayed ? 6 : 4);
}

void Terminals(TSymbolBuilder& s, TLShape* element, const QString& top, const QString& bottom, double x) {
    s.Port<TLElectricalConnector>(element, x, 0, ldTop, etElectric, top, ElectricStub);
    s.Port<TLElectricalConnector>(element, x, ElectricHeight, ldBottom, etElectric, bottom, ElectricStub);
}

void DrawContact(TSymbolBuilder& s, TLShape* element, const TContactDesign& design) {
    if (design.kind == TContactKind::Changeover) {
        changeover(s, element, design);
        return;
    }
    const double a = design.axis;
    Terminals(s, element, design.terminals.value(0), design.terminals.value(1), a);
    // The reed contact's glass envelope: an oblong with round ends, centred on the blade's swing.
    if (design.op == TContactOperator::Reed)
        s.Outline(element, RoundedEnds(a - 3.75, 2.4, a + 1.25, ElectricHeight - 2.4), false);
    // The blade turns about the bottom terminal; closed it reaches the top terminal.
    const double pivot = ElectricHeight - ElectricStub;
    const double tip = ElectricStub + 0.5;
    if (design.kind == TContactKind::NormallyOpen) {
        twoTerminalState(s, element, false, true, {a, pivot, a - 2.5, tip}, design.op);
        twoTerminalState(s, element, true, false, {a, pivot, a, tip}, design.op);
        return;
    }
    // The NC contact's fixed contact is a hook to the right of the top terminal; the blade rests against
    // its end and, operated, moves on to the right, clear of it, as a make contact moves onto its contact.
    s.Line(element, a, ElectricStub, a + 2, ElectricStub);
    twoTerminalState(s, element, true, true, {a, pivot, a + 2.5, tip}, design.op);
    twoTerminalState(s, element, false, false, {a, pivot, a + 3.5, tip + 0.8}, design.op);
}

} // namespace Symbols
