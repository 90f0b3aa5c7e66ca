// The GRAFCET entries of the library. Each element places its own texts by its layout rules when they are
// written (the step name, a transition's condition and name, an action's text, a frame's names, every
// comment), so the generators only put the texts into their boxes and then write them through the
// element; the reference points are chosen so that those rules keep the texts where IEC 60848 shows them.

#include "tools/libtool/symbols/GrafcetSymbols.h"

#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/SupportingFramePolyline.h"
#include "model/document/ZelHelpShape.h"
#include "model/grafcet/GrafcetActions.h"
#include "model/grafcet/GrafcetPartial.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetTransitions.h"
#include "model/grafcet/GrafcetVariableDisplay.h"

namespace Symbols {

namespace {

using namespace Cad;
using namespace Elements;

constexpr double nameHeight = 3.5;
constexpr double textHeight = 2.5;
// Colours are stored as 0x00BBGGRR.
constexpr TColor activeRed{0x0000FFu};

template <class T>
T* chartText(TSymbolBuilder& s, TLShape* owner, double x, double y, const QString& text,
             double height = textHeight) {
    T* label = s.named(TLText::CreateAt<T>(owner, s.Root(), mm(x), mm(y)));
    label->SetTextHeight(mm(height));
    label->SetText(text);
    return label;
}

template <class L>
L* chartLine(TSymbolBuilder& s, TLShape* owner, double x1, double y1, double x2, double y2) {
    return s.named(TLBase::CreateWith<L>(
        [&](L* line) {
            line->AddNodeAt({mm(x1), mm(y1)});
            line->AddNodeAt({mm(x2), mm(y2)});
            line->UpdateBounds();
        },
        owner, s.Root(), QString()));
}

// A connector of role kind whose link point lies at (x, y), with a link of `stub` mm drawn back from it.
template <class C = TLGrafcetConnector>
C* link(TSymbolBuilder& s, TLShape* owner, double x, double y, TLinkDirection direction, TLConnectIdent kind,
        double stub, double across = 1) {
    C* port = s.Port<C>(owner, x, y, direction, etGrafcet, QString(), stub, across);
    port->SetConnectIdent(kind);
    return port;
}

// --- Steps: a 10 mm square with a link above and below and the action side to the right ---

constexpr double squareLeft = 3;
constexpr double squareTop = 2;
constexpr double square = 10;
constexpr double squareRight = squareLeft + square;
constexpr double squareBottom = squareTop + square;
constexpr double axis = squareLeft + square / 2;
constexpr double stepWidth = squareRight + 2;
constexpr double stepHeight = squareBottom + 2;

// What marks a step kind inside its square.
enum class TStepMark { Plain, Initial, Enclosing, InitialEnclosing, Macro, Entry, Exit };

void stepMarks(TSymbolBuilder& s, TLShape* step, TStepMark mark) {
    constexpr double inset = 0.8;
    if (mark == TStepMark::Initial || mark == TStepMark::InitialEnclosing)
        s.Rect(step, squareLeft + inset, squareTop + inset, squareRight - inset, squareBottom - inset);
    // An enclosing step cuts each corner of its square with a short slanting stroke.
    if (mark == TStepMark::Enclosing || mark == TStepMark::InitialEnclosing) {
        constexpr double cut = 2.2;
        s.Line(step, squareLeft, squareTop + cut, squareLeft + cut, squareTop);
        s.Line(step, squareRight - cut, squareTop, squareRight, squareTop + cut);
        s.Line(step, squareLeft, squareBottom - cut, squareLeft + cut, squareBottom);
        s.Line(step, squareRight - cut, squareBottom, squareRight, squareBottom - cut);
    }
    // A macro step doubles its top and bottom side, its entry step the top and its exit step the bottom.
    if (mark == TStepMark::Macro || mark == TStepMark::Entry)
        s.Line(step, squareLeft, squareTop + inset, squareRight, squareTop + inset);
    if (mark == TStepMark::Macro || mark == TStepMark::Exit)
        s.Line(step, squareLeft, squareBottom - inset, squareRight, squareBottom - inset);
}

// The name text's left edge lies 5 mm right of ReferenceX less half the element's width, and the comment is
// centred 5 mm below ReferenceY with its left edge 14 mm right of ReferenceX. So ReferenceX is where the
// name starts 3 mm into the square (room for three digits), and ReferenceY puts the comment just below the
// square's bottom, under an action that stands level with the square rather than across its text.
template <class T> void step(TSymbolBuilder& s, const QString& name, TStepMark mark) {
    auto* element = s.Element<T>(nullptr, name, 0, 0, stepWidth, stepHeight);
    element->SetReferenceX(mm(squareLeft + 3 - 5 + stepWidth / 2));
    element->SetReferenceY(mm(squareBottom + textHeight / 2 + 0.3 - 5));
    s.Rect(element, squareLeft, squareTop, squareRight, squareBottom);
    stepMarks(s, element, mark);
    chartText<TLGrafcetSerialNumberText>(s, element, squareLeft + 3, squareTop + (square - nameHeight) / 2,
                                         QStringLiteral("*"), nameHeight);
    chartText<TLGrafcetCommentText>(s, element, 0, 0, QString());
    // The sign of a step that its enclosure activates, left of the square.
    chartText<TLGrafcetActivationDisplay>(s, element, 0.5, squareTop, QStringLiteral("*"))->SetVisible(false);
    auto* dot = s.Shape<TLGrafcetActionDisplay>(element, axis - 0.6, squareBottom - 3.1, axis + 0.6,
                                                squareBottom - 1.9);
    dot->SetPenColor(activeRed);
    dot->SetBrushColor(activeRed);
    dot->SetBrushStyle(bsSolid);
    dot->SetVisible(false);
    link(s, element, axis, 0, ldTop, ciSI, squareTop);
    link(s, element, axis, stepHeight, ldBottom, ciSO, stepHeight - squareBottom);
    link(s, element, stepWidth, squareTop + square / 2, ldRight, ciSA, stepWidth - squareRight);
    element->SetSerialNumberText(QString());
    element->SetComment(QString());
}

void initialStep(TSymbolBuilder& s, const QString& name) {
    step<TLGrafcetInitialStep>(s, name, TStepMark::Initial);
}
void plainStep(TSymbolBuilder& s, const QString& name) {
    step<TLGrafcetStep>(s, name, TStepMark::Plain);
}
void enclosingStep(TSymbolBuilder& s, const QString& name) {
    step<TLGrafcetEnclosingStep>(s, name, TStepMark::Enclosing);
}
void initialEnclosingStep(TSymbolBuilder& s, const QString& name) {
    step<TLGrafcetInitialEnclosingStep>(s, name, TStepMark::InitialEnclosing);
}
void macroStep(TSymbolBuilder& s, const QString& name) {
    step<TLGrafcetMacroStep>(s, name, TStepMark::Macro);
}
void entryStep(TSymbolBuilder& s, const QString& name) {
    step<TLGrafcetEnterMacroStep>(s, name, TStepMark::Entry);
}
void exitStep(TSymbolBuilder& s, const QString& name) {
    step<TLGrafcetExitMacroStep>(s, name, TStepMark::Exit);
}

// --- Transitions: a bar across a vertical link, the condition to its right ---

constexpr double linkAxis = 3;
constexpr double barHalfWidth = 3;
constexpr double barHalfHeight = 0.4;

enum class TLinks { Both, OutputOnly, InputOnly };

// Where a transition's parts go: the bar's height on the link at x = linkAxis, the element's size, and
// ReferenceX with the tops of the condition and the name, which the transition centres on ReferenceX.
struct TTransitionLayout {
    double bar;
    double width;
    double height;
    double referenceX;
    double conditionTop;
    double nameTop;
};

// A plain transition's condition stands beside the bar, centred 10 mm right of the link, so that it grows
// to both sides without reaching the bar until it is about 14 mm wide; the name stands above it and the
// comment follows it.
constexpr TTransitionLayout plainLayout{5, linkAxis + 14, 10, linkAxis + 10, 5 - textHeight / 2, 0.5};

template <class T>
T* transition(TSymbolBuilder& s, const QString& name, TLinks links, const TTransitionLayout& at) {
    auto* element = s.Element<T>(nullptr, name, 0, 0, at.width, at.height);
    element->SetReferenceX(mm(at.referenceX));
    element->SetReferenceY(mm(at.bar));
    const double top = at.bar - barHalfHeight;
    const double bottom = at.bar + barHalfHeight;
    s.Polygon(element,
              {{linkAxis - barHalfWidth, top},
               {linkAxis + barHalfWidth, top},
               {linkAxis + barHalfWidth, bottom},
               {linkAxis - barHalfWidth, bottom}},
              true);
    chartText<TLGrafcetConditionText>(s, element, at.referenceX, at.conditionTop, QStringLiteral("*"));
    chartText<TLGrafcetNameText>(s, element, at.referenceX, at.nameTop, QString());
    if (links != TLinks::OutputOnly)
        link(s, element, linkAxis, 0, ldTop, ciTI, top);
    if (links != TLinks::InputOnly) {
        link(s, element, linkAxis, at.height, ldBottom, ciTO, at.height - bottom);
        // The flow sign on the output link, shown while nothing is attached below.
        auto* sign = chartLine<TLDirectionDisplay>(s, element, linkAxis, bottom + 1.5, linkAxis, at.height);
        sign->SetArrowHeadLength(mm(1.5));
        sign->SetArrowStyle(asRight);
    }
    element->SetCondition(QString());
    element->SetTransitionName(QString());
    return element;
}

template <class T> void plainTransition(TSymbolBuilder& s, const QString& name, TLinks links) {
    auto* element = transition<T>(s, name, links, plainLayout);
    chartText<TLGrafcetCommentText>(s, element, 0, 0, QString());
    element->SetComment(QString());
}

void normalTransition(TSymbolBuilder& s, const QString& name) {
    plainTransition<TLGrafcetTransition>(s, name, TLinks::Both);
}
void sourceTransition(TSymbolBuilder& s, const QString& name) {
    plainTransition<TLGrafcetStartTransition>(s, name, TLinks::OutputOnly);
}
void sinkTransition(TSymbolBuilder& s, const QString& name) {
    plainTransition<TLGrafcetEndTransition>(s, name, TLinks::InputOnly);
}

// The action at the clearing: a box joined to the bar's right end, holding the assignment, with the
// condition above it. The action's text is centred 5 mm below the action's ReferenceY, the bar's height,
// and its comment follows the box, so nothing it places lands on the bar.
void transitionWithAction(TSymbolBuilder& s, const QString& name) {
    constexpr double boxLeft = linkAxis + barHalfWidth + 2;
    constexpr double boxRight = boxLeft + 14;
    constexpr double bar = 9;
    constexpr TTransitionLayout layout{bar, boxRight, bar + 5, (boxLeft + boxRight) / 2, 1.5, bar + 4.5};
    auto* element = transition<TLGrafcetTransitionWithAction>(s, name, TLinks::Both, layout);
    auto* action =
        s.Element<TLGrafcetActionAtTheClearing>(element, QString(), boxLeft, bar - 4, boxRight, bar + 4);
    action->SetReferenceY(mm(bar - 5));
    s.Rect(action, boxLeft, bar - 4, boxRight, bar + 4);
    s.Line(action, linkAxis + barHalfWidth, bar, boxLeft, bar);
    chartText<TLGrafcetActionText>(s, action, boxLeft + 1.5, 0, QStringLiteral("*:=#"));
    chartText<TLGrafcetCommentText>(s, action, 0, 0, QString());
    action->SetAction(QString());
    action->SetComment(QString());
}

// --- Actions: a 10 mm box right of the step, joined on both sides so that actions can be chained ---

constexpr double boxLeft = 2;
constexpr double boxRight = 22;
constexpr double boxHeight = 10;
constexpr double actionWidth = boxRight + 2;
// What an action shows above its box: a stroke with the condition (with a bar over it for a time limit),
// an arrow up for the activation and down for the deactivation, or nothing.
enum class TQualifier { None, Condition, NegatedCondition, OnActivation, OnDeactivation, Forcing };
constexpr double strokeX = boxLeft + 4;

void qualifier(TSymbolBuilder& s, TLShape* action, TQualifier kind, double top) {
    switch (kind) {
    case TQualifier::Condition:
    case TQualifier::NegatedCondition:
        s.Line(action, strokeX, 1, strokeX, top);
        chartText<TLGrafcetConditionText>(s, action, strokeX + 1.5, 1.1, QStringLiteral("*"));
        if (kind == TQualifier::NegatedCondition)
            chartLine<TLNegationLine>(s, action, strokeX + 1.5, 0.6, strokeX + 2.5, 0.6);
        return;
    case TQualifier::OnActivation:
        s.Line(action, strokeX, top, strokeX, 0.5, asRight);
        return;
    case TQualifier::OnDeactivation:
        s.Line(action, strokeX, 0.5, strokeX, top, asRight);
        return;
    case TQualifier::Forcing:
        // A forcing order's box has doubled sides.
        s.Line(action, boxLeft + 0.8, top, boxLeft + 0.8, top + boxHeight);
        s.Line(action, boxRight - 0.8, top, boxRight - 0.8, top + boxHeight);
        return;
    case TQualifier::None:
        break;
    }
}

bool hasSomethingAbove(TQualifier kind) {
    return kind != TQualifier::None && kind != TQualifier::Forcing;
}

// The action text's centre lies 5 mm below ReferenceY, so the reference is the box's top; the comment
// follows the box at its middle. An action without a qualifier above has the margins of a step, so that
// its box stands level with the step's square when both are placed at the same height.
template <class T> T* action(TSymbolBuilder& s, const QString& name, TQualifier kind, const QString& text) {
    const double top = hasSomethingAbove(kind) ? 5 : squareTop;
    const double bottom = top + boxHeight + (hasSomethingAbove(kind) ? 0 : stepHeight - squareBottom);
    auto* element = s.Element<T>(nullptr, name, 0, 0, actionWidth, bottom);
    element->SetReferenceX(mm(boxLeft));
    element->SetReferenceY(mm(top));
    s.Rect(element, boxLeft, top, boxRight, top + boxHeight);
    qualifier(s, element, kind, top);
    chartText<TLGrafcetActionText>(s, element, boxLeft + (kind == TQualifier::Forcing ? 2.5 : 2), top, text);
    chartText<TLGrafcetCommentText>(s, element, 0, 0, QString());
    link(s, element, 0, top + boxHeight / 2, ldLeft, ciAC, boxLeft);
    link(s, element, actionWidth, top + boxHeight / 2, ldRight, ciAC, actionWidth - boxRight);
    element->SetAction(QString());
    if (hasSomethingAbove(kind) && kind != TQualifier::OnActivation && kind != TQualifier::OnDeactivation)
        element->SetCondition(QString());
    element->SetComment(QString());
    return element;
}

const QString variableTemplate = QStringLiteral("*");
const QString assignmentTemplate = QStringLiteral("*:=#");

void continuousAction(TSymbolBuilder& s, const QString& name) {
    action<TLGrafcetContinuousAction>(s, name, TQualifier::None, variableTemplate);
}
void conditionalAction(TSymbolBuilder& s, const QString& name) {
    action<TLGrafcetContinuousActionWithCondition>(s, name, TQualifier::Condition, variableTemplate);
}
void delayedAction(TSymbolBuilder& s, const QString& name) {
    action<TLGrafcetActionTimeDelayed>(s, name, TQualifier::Condition, variableTemplate);
}
void limitedAction(TSymbolBuilder& s, const QString& name) {
    action<TLGrafcetActionTimeLimited>(s, name, TQualifier::NegatedCondition, variableTemplate);
}
void activationAction(TSymbolBuilder& s, const QString& name) {
    action<TLGrafcetActionOnActivation>(s, name, TQualifier::OnActivation, assignmentTemplate);
}
void deactivationAction(TSymbolBuilder& s, const QString& name) {
    action<TLGrafcetActionOnDeactivation>(s, name, TQualifier::OnDeactivation, assignmentTemplate);
}
void eventAction(TSymbolBuilder& s, const QString& name) {
    action<TLGrafcetActionOnEvent>(s, name, TQualifier::Condition, assignmentTemplate);
}
void forcingOrder(TSymbolBuilder& s, const QString& name) {
    auto* element =
        action<TLGrafcetActionWithForcingOrder>(s, name, TQualifier::Forcing, QStringLiteral("G*{*}"));
    element->SetSituation(gsDefined);
}

// --- Parallel bars: a double line; the branch connectors are as wide as a branch's pitch less 2 mm, so
// that a branch added by the bar's dialog lands a step's width beside the last ---

constexpr double branchPitch = 20;
constexpr double barWidth = 2 * branchPitch;
constexpr double parallelHeight = 5;

template <class T> void parallelBar(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<T>(nullptr, name, 0, 0, barWidth, parallelHeight);
    const bool divergence = element->GetLinkKind() == ciPO;
    s.Line(element, 0, 2, barWidth, 2);
    s.Line(element, 0, 3, barWidth, 3);
    if (divergence)
        link(s, element, barWidth / 2, 0, ldTop, ciPI, 2);
    else
        link(s, element, barWidth / 2, parallelHeight, ldBottom, ciPO, 2);
    for (int branch = 0; branch < 2; ++branch) {
        const double x = branchPitch / 2 + branch * branchPitch;
        link<TLGrafcetParallelConnector>(s, element, x, divergence ? parallelHeight : 0,
                                         divergence ? ldBottom : ldTop, element->GetLinkKind(), 2,
                                         branchPitch - 2);
    }
}

void divergence(TSymbolBuilder& s, const QString& name) {
    parallelBar<TLGrafcetParallelActivation>(s, name);
}
void convergence(TSymbolBuilder& s, const QString& name) {
    parallelBar<TLGrafcetParallelSynchronisation>(s, name);
}

// --- Frames: the name sits on the bottom edge at the left and the edge starts right of it; an enclosure
// has the name of its enclosing step on the top edge in the same way ---

constexpr double frameWidth = 60;
constexpr double frameHeight = 50;
constexpr double frameTextLeft = 3;

template <class T> T* frame(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<T>(nullptr, name, 0, 0, frameWidth, frameHeight);
    element->SetReferenceX(0);
    element->SetReferenceY(0);
    return element;
}

TLSupportingFramePolyline* frameLine(TSymbolBuilder& s, TLShape* owner, const QList<TMmPoint>& points) {
    auto* line = s.named(TLBase::Create<TLSupportingFramePolyline>(owner, s.Root(), QString()));
    QList<TPoint> nodes;
    for (const TMmPoint& point : points)
        nodes.append({mm(point.first), mm(point.second)});
    line->AddPoints(nodes);
    return line;
}

TLText* edgeText(TSymbolBuilder& s, TLShape* owner, double edge, const QString& text) {
    return s.Text(owner, frameTextLeft, edge - nameHeight / 2, text, nameHeight);
}

// A partial grafcet is framed with a dashed line.
void partialGrafcet(TSymbolBuilder& s, const QString& name) {
    auto* element = frame<TLGrafcetPart>(s, name);
    edgeText(s, element, frameHeight, QStringLiteral("G#"));
    TSymbolBuilder::SetDashed(frameLine(s, element,
                                        {{frameTextLeft + 5, frameHeight},
                                         {frameWidth, frameHeight},
                                         {frameWidth, 0},
                                         {0, 0},
                                         {0, frameHeight},
                                         {frameTextLeft - 1, frameHeight}}));
    element->SetEnclosureIdentification(QString());
}

void enclosure(TSymbolBuilder& s, const QString& name) {
    auto* element = frame<TLGrafcetEnclosure>(s, name);
    edgeText(s, element, 0, QStringLiteral("*"));
    edgeText(s, element, frameHeight, QStringLiteral("G#"));
    frameLine(s, element,
              {{frameTextLeft - 1, 0}, {0, 0}, {0, frameHeight}, {frameTextLeft - 1, frameHeight}});
    frameLine(s, element,
              {{frameTextLeft + 5, 0},
               {frameWidth, 0},
               {frameWidth, frameHeight},
               {frameTextLeft + 5, frameHeight}});
    element->SetStepSerialNumberText(QString());
    element->SetEnclosureIdentification(QString());
}

// --- The variable display: its number in a box, its name (the part number) beside it, free to grow ---

void variableDisplay(TSymbolBuilder& s, const QString& name) {
    constexpr double width = 12;
    constexpr double height = 7;
    auto* element = s.Element<TLGrafcetVariableDisplay>(nullptr, name, 0, 0, width, height);
    element->SetElementType(etGrafcet);
    s.Text(element, width + 1, (height - textHeight) / 2, QStringLiteral("Z1"));
    auto* number = chartText<TLFixedFormatText>(s, element, width / 2, (height - nameHeight) / 2,
                                                QStringLiteral("0"), nameHeight);
    number->MoveTo(mm(width / 2) - number->GetWidth() / 2, number->GetTop());
    s.Rect(element, 0, 0, width, height);
}

} // namespace

const TGeneratorTable& GrafcetGenerators() {
    static const TGeneratorTable generators{{"G01", initialStep},
                                            {"G02", plainStep},
                                            {"G03", enclosingStep},
                                            {"G04", initialEnclosingStep},
                                            {"G05", macroStep},
                                            {"G06", entryStep},
                                            {"G07", exitStep},
                                            {"G08", normalTransition},
                                            {"G09", sourceTransition},
                                            {"G10", sinkTransition},
                                            {"G11", transitionWithAction},
                                            {"G12", continuousAction},
                                            {"G13", conditionalAction},
                                            {"G14", delayedAction},
                                            {"G15", limitedAction},
                                            {"G16", activationAction},
                                            {"G17", deactivationAction},
                                            {"G18", eventAction},
                                            {"G19", forcingOrder},
                                            {"G21", divergence},
                                            {"G22", convergence},
                                            {"G23", partialGrafcet},
                                            {"G24", enclosure},
                                            {"G25", variableDisplay}};
    return generators;
}

} // namespace Symbols
