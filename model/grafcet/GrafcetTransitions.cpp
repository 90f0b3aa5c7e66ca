/*
 * Decides in each cycle whether a transition fires, and keeps its texts and direction display in
 * place. Simulate evaluates the condition compiled in Prepare, asks the steps before it whether
 * they can be left, and flags them for deactivation. CommitState then turns the firing into the
 * cleared mark, which the steps after it read in the next cycle to become active. The condition
 * and name live in child texts, so the getters and setters translate between the stored and the
 * plain form.
 */
#include "model/grafcet/GrafcetTransitions.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Enumerations.h"
#include "model/grafcet/GrafcetSteps.h"

#include <QCoreApplication>

using namespace Elements;

namespace {

QString beforeTransitionMessage() {
    return QCoreApplication::translate(
        "Grafcet",
        "Vor einer Transition muss ein Schritt oder eine \"Synchronisierung parallele Ablaufkette\" kommen");
}
QString afterTransitionMessage() {
    return QCoreApplication::translate(
        "Grafcet",
        "Nach einer Transition muss ein Schritt oder eine \"Aktivierung parallele Ablaufkette\" kommen");
}

} // namespace

QString TLGrafcetBaseTransition::GetCondition() const {
    const TLGrafcetConditionText* text = ChildOfClass<TLGrafcetConditionText>();
    const QString stored = text ? text->GetText() : QString();
    // "*" stands in the text for an empty condition, and SetCondition writes it.
    return stored == QLatin1String("*") ? QString() : stored;
}

void TLGrafcetBaseTransition::SetCondition(const QString& value) {
    TLGrafcetConditionText* text = ChildOfClass<TLGrafcetConditionText>();
    if (!text)
        return;
    text->SetText(value.isEmpty() ? QStringLiteral("*") : value);
    // The order matters: the comment is placed from the left edge and width of the condition text,
    // which the new text and the move change.
    placeCondition();
    PlaceComment();
}

QString TLGrafcetBaseTransition::GetTransitionName() const {
    const TLGrafcetNameText* text = ChildOfClass<TLGrafcetNameText>();
    QString name = text ? text->GetText() : QString();
    // At most one bracket goes from each end, each tested by itself: "(3)" gives "3", "((a))"
    // gives "(a)", and "(a" gives "a".
    if (name.startsWith(QLatin1Char('(')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char(')')))
        name.chop(1);
    return name;
}

void TLGrafcetBaseTransition::SetTransitionName(const QString& value) {
    TLGrafcetNameText* text = ChildOfClass<TLGrafcetNameText>();
    if (!text)
        return;
    // One bracket at either end is enough to store the value as it is, so "3" becomes "(3)" but
    // "(a" stays "(a". An empty name gets no brackets.
    const bool enclosed =
        value.isEmpty() || value.startsWith(QLatin1Char('(')) || value.endsWith(QLatin1Char(')'));
    text->SetText(enclosed ? value : QLatin1Char('(') + value + QLatin1Char(')'));
    placeName();
}

void TLGrafcetBaseTransition::placeCondition() {
    TLGrafcetConditionText* text = ChildOfClass<TLGrafcetConditionText>();
    if (!text)
        return;
    // Centred on the reference point along one axis only; the other coordinate keeps its value, so
    // a shift made there survives a new text.
    if (m_orientation == Cad::orHorizontal)
        text->MoveTo(GetReferenceX() - text->GetWidth() / 2, text->GetTop());
    else
        text->MoveTo(text->GetLeft(), GetReferenceY() - text->GetHeight() / 2);
}

void TLGrafcetBaseTransition::placeName() {
    TLGrafcetNameText* text = ChildOfClass<TLGrafcetNameText>();
    if (!text)
        return;
    if (m_orientation == Cad::orHorizontal)
        text->MoveTo(GetReferenceX() - text->GetWidth() / 2, text->GetTop());
    else
        text->MoveTo(GetReferenceX() - 3 * GrafcetMillimetre - text->GetWidth(), text->GetTop());
}

TPoint TLGrafcetBaseTransition::GetCommentPosition() const {
    TPoint position = TLGrafcetSimulatableFixedElement::GetCommentPosition();
    if (const TLGrafcetConditionText* condition = ChildOfClass<TLGrafcetConditionText>()) {
        position.x = condition->GetLeft() + condition->GetWidth() + 4 * GrafcetMillimetre;
        // When vertical, y stays as the inherited position gives it; only x follows the condition.
        if (m_orientation == Cad::orHorizontal)
            position.y = condition->GetTop();
    }
    return position;
}

void TLGrafcetBaseTransition::PlaceComment() {
    TLGrafcetCommentText* text = ChildOfClass<TLGrafcetCommentText>();
    if (!text)
        return;
    const TPoint position = GetCommentPosition();
    if (m_orientation == Cad::orHorizontal)
        text->MoveTo(position.x, position.y);
    else
        PlaceTextLeftCentred(text, position);
}

bool TLGrafcetBaseTransition::CheckConnections() {
    return AllConnectorsConnected({ciTI, ciTO});
}

bool TLGrafcetBaseTransition::CheckStructure() {
    bool result = TLGrafcetSimulatableFixedElement::CheckStructure();
    RequireNeighbours(ciTI, {ciSO, ciPO}, beforeTransitionMessage(), result);
    RequireNeighbours(ciTO, {ciSI, ciPI}, afterTransitionMessage(), result);
    // A separate expression is compiled as a trial, so the check leaves m_condition alone and
    // turns a syntax error into a chart error.
    TExpression probe;
    probe.SetText(GetCondition().isEmpty() ? QStringLiteral("*") : GetCondition());
    try {
        probe.Compile();
    } catch (const EExpressionError& error) {
        AddError(QCoreApplication::translate("Grafcet", "Transitionsbedingung: ") + error.message(), result);
    }
    return result;
}

void TLGrafcetBaseTransition::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetSimulatableFixedElement::Prepare(variables);
    m_cleared = m_fired = false;
    m_condition.SetText(GetCondition().isEmpty() ? QStringLiteral("*") : GetCondition());
    m_condition.SetVariableList(variables);
    // An EExpressionError is not caught here and leaves Prepare; CheckStructure compiles the same
    // text and reports it.
    m_condition.Compile();
    m_stepsBefore.clear();
    // The walk passes through parallel bars, so a transition behind a convergence collects the
    // steps of all its branches.
    FindConnectedElements(m_stepsBefore, ciTI, &TLGrafcetBaseStep::staticMetaObject);
}

void TLGrafcetBaseTransition::Simulate() {
    TLGrafcetSimulatableFixedElement::Simulate();
    // Evaluated ahead of the step test, so the condition sees the current time in each cycle,
    // whatever state the steps are in.
    if (!m_condition.Evaluate(GetTime()))
        return;
    // Every step must be ready before any is flagged: with two branches and one still inactive,
    // neither is deactivated. Without steps before it, the condition alone decides. For a macro
    // step the virtual call asks its exit step.
    for (const TLGrafcetSimulatableElement* step : std::as_const(m_stepsBefore))
        if (!static_cast<const TLGrafcetBaseStep*>(step)->IsActiveForClearing())
            return;
    m_fired = true;
    for (TLGrafcetSimulatableElement* step : std::as_const(m_stepsBefore))
        static_cast<TLGrafcetBaseStep*>(step)->SetDeactivationPending();
}

void TLGrafcetBaseTransition::CommitState() {
    // The mark lasts one cycle unless the transition fires again. Fired in cycle 5, it is set at
    // that commit while the steps before go inactive; the steps after read it in cycle 6 and are
    // active from commit 6.
    m_cleared = m_fired;
    m_fired = false;
}

void TLGrafcetBaseTransition::EndLoad() {
    TLGrafcetSimulatableFixedElement::EndLoad();
    HookOutputLinkPoint();
}

void TLGrafcetBaseTransition::showDirection(bool visible) {
    if (TLDirectionDisplay* display = ChildOfClass<TLDirectionDisplay>())
        display->SetVisible(visible);
}

void TLGrafcetBaseTransition::HookOutputLinkPoint() {
    // Frees the handlers of an earlier link point first, so a repeated call leaves none behind.
    releaseOutputLinkPoint();
    for (TLGrafcetConnector* connector : GetGrafcetConnectors()) {
        if (connector->GetConnectIdent() != ciTO || !connector->GetLinkPoint())
            continue;
        m_outputLinkPoint = connector->GetLinkPoint();
        // The direction display shows only while nothing is attached to the output. The handlers
        // capture this, so they must be released before the transition goes.
        m_outputLinkPoint->OnAttach = [this](TLBaseShape*) { showDirection(false); };
        m_outputLinkPoint->OnDetach = [this](TLBaseShape*) { showDirection(true); };
        showDirection(!m_outputLinkPoint->IsAttached());
        return;
    }
}

void TLGrafcetBaseTransition::releaseOutputLinkPoint() {
    if (!m_outputLinkPoint)
        return;
    m_outputLinkPoint->OnAttach = nullptr;
    m_outputLinkPoint->OnDetach = nullptr;
    m_outputLinkPoint = nullptr;
}

void TLGrafcetBaseTransition::BeforeDestruction() {
    // Comes before the inherited part, while the link point can still be reached through its
    // connector.
    releaseOutputLinkPoint();
    TLGrafcetSimulatableFixedElement::BeforeDestruction();
}

void TLGrafcetBaseTransition::switchOrientation() {
    // Changes the value only; the texts stay where they are until they are next placed.
    m_orientation = m_orientation == Cad::orHorizontal ? Cad::orVertical : Cad::orHorizontal;
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareGrafcetTransitionsProperties() {
    TLDeclaredProperties::Declare<TLGrafcetBaseTransition>({
        {"Orientation", &TLGrafcetBaseTransition::GetOrientation, &TLGrafcetBaseTransition::SetOrientation,
         Cad::orHorizontal},
    });
}
