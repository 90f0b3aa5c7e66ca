/*
 * Carries the actions of a chart through checking and simulation. The texts live in child shapes,
 * and the getters turn a placeholder template back into an empty string. CheckStructure looks up
 * the step and gathers findings through AddError; Prepare looks the step up again and binds the
 * texts to a variable, an expression or an assignment; Simulate then reacts to the step's active
 * state and edges, or to the owning transition being cleared. Prepare has to come before Simulate,
 * which works on what was bound there. Continuous actions on the same variable share it through
 * Hold, Release and IsHeld.
 */
#include "model/grafcet/GrafcetActions.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetVariables.h"

#include <QCoreApplication>

using namespace Elements;

namespace {

constexpr int mm = GrafcetMillimetre;

// Only ASCII letters, digits and the underscore pass; QChar::isLetter would let umlauts through as
// well.
bool isNameCharacter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}

// Whether a step is reached from element along any attached line, through every element met.
bool reachesStep(TLGrafcetSimulatableElement* element, QSet<const TLShape*>& visited) {
    // Marking the element before its lines are followed ends the recursion on charts with loops.
    // It also rules out the line end that leads back to the element itself, so both ends can be
    // tried below.
    visited.insert(element);
    for (TLGrafcetConnector* connector : element->GetGrafcetConnectors()) {
        TLLinkLine* line = connector->GetConnectedLine();
        if (!line)
            continue;
        for (bool atStart : {true, false}) {
            TLGrafcetSimulatableElement* other =
                TLGrafcetSimulatableElement::OwnerOf(line->GetLinkPoint(atStart));
            if (!other || visited.contains(other))
                continue;
            // The first step met ends the search. Other elements are passed through whatever their
            // class, which is wider than findStep, where PassesWalks decides.
            if (qobject_cast<TLGrafcetBaseStep*>(other) || reachesStep(other, visited))
                return true;
        }
    }
    return false;
}

} // namespace

// --- TLGrafcetBaseAction ---

QString TLGrafcetBaseAction::GetAction() const {
    const TLGrafcetActionText* text = ChildOfClass<TLGrafcetActionText>();
    const QString stored = text ? text->GetText() : QString();
    // An untouched template and a missing text both read as empty, so callers need only test
    // isEmpty(). For a stored action the text "*:=#" gives an empty string.
    return stored == GetActionTemplate() ? QString() : stored;
}

void TLGrafcetBaseAction::SetAction(const QString& value) {
    TLGrafcetActionText* text = ChildOfClass<TLGrafcetActionText>();
    if (!text)
        return;
    text->SetText(value.isEmpty() ? GetActionTemplate() : value.trimmed());
    // Placed after SetText so that the height is that of the new text. With a height of 4 mm the
    // top goes to ReferenceY + 3 mm, which puts the centre at ReferenceY + 5 mm.
    text->MoveTo(text->GetLeft(), GetReferenceY() + 5 * mm - text->GetHeight() / 2);
}

QString TLGrafcetBaseAction::GetCondition() const {
    const TLGrafcetConditionText* text = ChildOfClass<TLGrafcetConditionText>();
    const QString stored = text ? text->GetText() : QString();
    return stored == GetConditionTemplate() ? QString() : stored;
}

void TLGrafcetBaseAction::SetCondition(const QString& value) {
    // Unlike in SetAction, the value is stored untrimmed and the text is not moved.
    if (TLGrafcetConditionText* text = ChildOfClass<TLGrafcetConditionText>())
        text->SetText(value.isEmpty() ? GetConditionTemplate() : value);
}

TLGrafcetBaseStep* TLGrafcetBaseAction::GetStep() const {
    return m_step;
}

TLGrafcetBaseStep* TLGrafcetBaseAction::findStep() {
    // The walk passes through other actions, because PassesWalks is true for them, so an action
    // further along a chain finds the same step as the first. The cast holds because only elements
    // inheriting TLGrafcetBaseStep are returned, or null.
    m_step =
        static_cast<TLGrafcetBaseStep*>(FindConnectedElement(ciAC, &TLGrafcetBaseStep::staticMetaObject));
    return m_step;
}

bool TLGrafcetBaseAction::CheckConnections() {
    QSet<const TLShape*> visited;
    return reachesStep(this, visited);
}

bool TLGrafcetBaseAction::CheckStructure() {
    bool result = TLGrafcetSimulatableFixedElement::CheckStructure();
    // findStep must run for its side effect even where no step is required: derived checks read
    // GetStep() after this one. The class is compared exactly, so a class derived from
    // TLGrafcetActionAtTheClearing would need a step again.
    if (!findStep() && metaObject() != &TLGrafcetActionAtTheClearing::staticMetaObject)
        AddError(QCoreApplication::translate("Grafcet", "Eine Aktion muss mit einem Schritt verbunden sein"),
                 result);
    return result;
}

void TLGrafcetBaseAction::CheckCompiles(TExpression& expression, const QString& text, const QString& prefix,
                                        bool& result) {
    expression.SetText(text);
    // The check runs without variables, so it judges the text alone and creates no entries in a
    // variable list.
    expression.SetVariableList(nullptr);
    try {
        expression.Compile();
    } catch (const EExpressionError& error) {
        AddError(prefix + error.message(), result);
    }
}

void TLGrafcetBaseAction::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetSimulatableFixedElement::Prepare(variables);
    findStep();
}

TPoint TLGrafcetBaseAction::GetCommentPosition() const {
    // The same 5 mm as in SetAction, which puts the comment level with the centre of the action
    // text.
    return {GetLeft() + GetWidth() + 4 * mm, GetReferenceY() + 5 * mm};
}

// --- TLGrafcetContinuousAction ---

bool TLGrafcetContinuousAction::CheckStructure() {
    bool result = TLGrafcetBaseAction::CheckStructure();
    const QString action = GetAction();
    if (action.isEmpty()) {
        // An empty name leaves no characters to test, so this is the sole finding added here.
        AddError(QCoreApplication::translate("Grafcet", "Aktion ist leer"), result);
        return result;
    }
    for (QChar c : action)
        if (!isNameCharacter(c)) {
            AddError(QCoreApplication::translate("Grafcet", "Ungültiges Zeichen \"%1\" in Aktion \"%2\"")
                         .arg(c)
                         .arg(action),
                     result);
            // One finding is enough for a name; further bad characters are not reported.
            break;
        }
    return result;
}

void TLGrafcetContinuousAction::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetBaseAction::Prepare(variables);
    // Without a variable list or an action text the variable stays null, and Simulate then does
    // nothing.
    m_variable = variables && !GetAction().isEmpty() ? variables->FindOrAdd(GetAction()) : nullptr;
    m_assigned = false;
}

void TLGrafcetContinuousAction::Assign() {
    // Hold is taken once per assignment although this runs every cycle while the step is active.
    // It has to pair with the single Release in Unassign, or the variable would stay held. The
    // value itself is written anew each time.
    if (!m_assigned)
        m_variable->Hold();
    m_assigned = true;
    m_variable->SetBoolValue(true);
}

void TLGrafcetContinuousAction::Unassign() {
    if (!m_assigned)
        return;
    m_assigned = false;
    m_variable->Release();
    // With two actions on one variable, the first to let go finds it still held and leaves it
    // true; the second finds it free and sets it to false. Release therefore has to come before
    // the test.
    if (!m_variable->IsHeld())
        m_variable->SetBoolValue(false);
}

void TLGrafcetContinuousAction::Simulate() {
    TLGrafcetBaseAction::Simulate();
    const TLGrafcetBaseStep* step = GetStep();
    if (!step || !m_variable)
        return;
    // In the cycle of the rising edge nothing is assigned yet; the variable becomes true in the
    // first later cycle that finds the step active without that edge.
    if (step->GetActive() && !step->GetRisingEdge())
        Assign();
    // Tested last and without else, so a falling edge wins even if the step still counted as
    // active above.
    if (step->GetFallingEdge())
        Unassign();
}

// --- TLGrafcetContinuousActionWithCondition ---

QString TLGrafcetContinuousActionWithCondition::CompiledCondition() const {
    // Both the check and CompileCondition take their text from here, so an override changes what
    // is checked and what is run together.
    return GetCondition().isEmpty() ? QStringLiteral("*") : GetCondition();
}

bool TLGrafcetContinuousActionWithCondition::CheckStructure() {
    bool result = TLGrafcetContinuousAction::CheckStructure();
    TExpression probe;
    CheckCompiles(probe, CompiledCondition(), QCoreApplication::translate("Grafcet", "Zuweisungsbedingung: "),
                  result);
    return result;
}

void TLGrafcetContinuousActionWithCondition::CompileCondition(TLGrafcetVariableList* variables) {
    m_condition.SetText(CompiledCondition());
    m_condition.SetVariableList(variables);
    // A faulty text makes Compile throw EExpressionError, which is passed on to the caller here,
    // whereas CheckCompiles turns it into a finding.
    m_condition.Compile();
}

void TLGrafcetContinuousActionWithCondition::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetContinuousAction::Prepare(variables);
    CompileCondition(variables);
}

void TLGrafcetContinuousActionWithCondition::Simulate() {
    // Calls the base action directly: TLGrafcetContinuousAction::Simulate would assign the
    // variable without asking the condition.
    TLGrafcetBaseAction::Simulate();
    const TLGrafcetBaseStep* step = GetStep();
    if (!step || !GetVariable())
        return;
    // Evaluated before the step's state is looked at, so the expression is also run in cycles
    // where the step is inactive.
    const bool condition = m_condition.Evaluate(GetTime());
    if (step->GetActive() && !step->GetRisingEdge()) {
        if (condition)
            Assign();
        else
            Unassign();
    }
    if (step->GetFallingEdge())
        Unassign();
}

// --- TLGrafcetActionWithTimeCondition ---

bool TLGrafcetActionWithTimeCondition::CheckStructure() {
    bool result = TLGrafcetContinuousActionWithCondition::CheckStructure();
    TExpression probe;
    // Takes the plain condition, not CompiledCondition(): the time-limited action wraps the latter
    // in a negation, while the rule here is about the delay the user entered.
    probe.SetText(GetCondition());
    QString name;
    bool hasDelay = false;
    bool hasHold = false;
    bool single = false;
    try {
        probe.Compile();
        single = probe.GetTimedVariable(name, hasDelay, hasHold);
    } catch (const EExpressionError&) {
        single = false;
    }
    if (!single || !hasDelay || hasHold)
        AddError(QCoreApplication::translate(
                     "Grafcet", "Als Bedingung ist nur eine Schrittvariable mit Verzögerungszeit möglich"),
                 result);
    // Without a single timed variable, name holds nothing that could be compared with the step
    // below.
    if (!single)
        return result;
    RequireNeighbours(
        ciAC, {ciSA, ciAC},
        QCoreApplication::translate(
            "Grafcet", "Eine Aktion darf nur mit anderen Aktionen und einem Schritt verbunden sein"),
        result);
    // The inherited check has already looked up the step. If there is none, that is reported there
    // and the comparison is skipped.
    if (const TLGrafcetBaseStep* step = GetStep(); step && name != step->GetVarName())
        AddError(QCoreApplication::translate(
                     "Grafcet", "Die Verzögerung muss sich auf den verbundenen Schritt \"%1\" beziehen")
                     .arg(step->GetVarName()),
                 result);
    return result;
}

void TLGrafcetActionTimeLimited::SetCondition(const QString& value) {
    TLGrafcetActionWithTimeCondition::SetCondition(value);
    const TLGrafcetConditionText* text = ChildOfClass<TLGrafcetConditionText>();
    TLNegationLine* bar = ChildOfClass<TLNegationLine>();
    if (!text || !bar)
        return;
    const TRect bounds = bar->GetBoundsRect();
    // Only the right edge follows the text: with the bar's left at 10 and a text width of 30 it
    // goes to 40. The width is read after the inherited call has stored the new text.
    bar->SetBoundsRect({bounds.left, bounds.top, bounds.left + text->GetWidth(), bounds.bottom});
}

QString TLGrafcetActionTimeLimited::CompiledCondition() const {
    // The brackets make the negation cover the whole condition: "5s/X1" becomes "!(5s/X1)", which
    // is true until X1 has been active for 5 s and false afterwards.
    return QStringLiteral("!(") + TLGrafcetActionWithTimeCondition::CompiledCondition() + QLatin1Char(')');
}

// --- Stored actions ---

bool TLGrafcetStoredAction::CheckStructure() {
    bool result = TLGrafcetBaseAction::CheckStructure();
    TAssignment probe;
    // An empty action is parsed as its template, just as in Prepare, so the check judges the very
    // text that will be run.
    probe.SetText(GetAction().isEmpty() ? GetActionTemplate() : GetAction());
    try {
        probe.Parse();
    } catch (const EExpressionError& error) {
        AddError(QCoreApplication::translate("Grafcet", "Zuweisung: ") + error.message(), result);
    }
    return result;
}

void TLGrafcetStoredAction::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetBaseAction::Prepare(variables);
    m_assignment.SetText(GetAction().isEmpty() ? GetActionTemplate() : GetAction());
    m_assignment.SetVariableList(variables);
    m_assignment.Parse();
}

void TLGrafcetActionOnActivation::Simulate() {
    TLGrafcetStoredAction::Simulate();
    if (GetStep() && GetStep()->GetRisingEdge())
        Execute();
}

void TLGrafcetActionOnDeactivation::Simulate() {
    TLGrafcetStoredAction::Simulate();
    if (GetStep() && GetStep()->GetFallingEdge())
        Execute();
}

bool TLGrafcetActionOnEvent::CheckStructure() {
    bool result = TLGrafcetStoredAction::CheckStructure();
    TExpression probe;
    CheckCompiles(probe, GetCondition().isEmpty() ? GetConditionTemplate() : GetCondition(),
                  QCoreApplication::translate("Grafcet", "Ereignis: "), result);
    return result;
}

void TLGrafcetActionOnEvent::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetStoredAction::Prepare(variables);
    m_event.SetText(GetCondition().isEmpty() ? GetConditionTemplate() : GetCondition());
    m_event.SetVariableList(variables);
    m_event.Compile();
}

void TLGrafcetActionOnEvent::Simulate() {
    TLGrafcetStoredAction::Simulate();
    if (!GetStep())
        return;
    // The event stands first because && stops at a false left side: with the operands swapped it
    // would not be evaluated in cycles where the step is inactive.
    if (m_event.Evaluate(GetTime()) && GetStep()->GetActive())
        Execute();
}

bool TLGrafcetActionAtTheClearing::CheckStructure() {
    const bool result = TLGrafcetStoredAction::CheckStructure();
    if (auto* transition = qobject_cast<TLGrafcetTransitionWithAction*>(GetOwner());
        transition && GetErrorMarked()) {
        // AddError needs a flag to clear, but the failure already reaches the caller through
        // result, so this one is thrown away. The call is made to mark the transition and give it
        // the text.
        bool transitionResult = true;
        transition->AddError(GetErrorText(), transitionResult);
    }
    return result;
}

void TLGrafcetActionAtTheClearing::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetStoredAction::Prepare(variables);
    m_transition = qobject_cast<TLGrafcetTransitionWithAction*>(GetOwner());
}

void TLGrafcetActionAtTheClearing::Simulate() {
    TLGrafcetStoredAction::Simulate();
    if (m_transition && m_transition->GetCleared())
        Execute();
}

// --- TLGrafcetActionWithForcingOrder ---

void TLGrafcetActionWithForcingOrder::SetPartGrafcetName(const QString& value) {
    m_partGrafcetName = value;
    buildAction();
}

void TLGrafcetActionWithForcingOrder::SetSituation(TLGrafcetSituation value) {
    m_situation = value;
    buildAction();
}

void TLGrafcetActionWithForcingOrder::SetDefinedSteps(const QString& value) {
    m_definedSteps = value;
    buildAction();
}

void TLGrafcetActionWithForcingOrder::buildAction() {
    // Every setter ends here and the text is built from all three fields, so the order in which
    // they are set does not affect the final text. Without a name the template is shown.
    if (m_partGrafcetName.isEmpty()) {
        SetAction(QString());
        return;
    }
    static const char* const situations[] = {nullptr, "{*}", "{}", "{INIT}"};
    // For the name "2" and the steps "1,3" a defined situation gives "G2{1,3}". The other texts
    // are picked by the enumeration's value, so the table's order has to follow
    // TLGrafcetSituation.
    const QString situation = m_situation == gsDefined ? QLatin1Char('{') + m_definedSteps + QLatin1Char('}')
                                                       : QString::fromLatin1(situations[m_situation]);
    SetAction(QLatin1Char('G') + m_partGrafcetName + situation);
}

TLGrafcetPart* TLGrafcetActionWithForcingOrder::findPart() const {
    TLShapeList parts;
    if (TLLayer* layer = GetLayer())
        layer->CollectShapesOfClass(parts, &TLGrafcetPart::staticMetaObject, true);
    // The name is compared without the "G" that buildAction puts in front. If several parts bear
    // the same name, the first one collected is taken; without a layer the list is empty and the
    // result null.
    for (TLShape* shape : std::as_const(parts))
        if (static_cast<TLGrafcetPart*>(shape)->GetEnclosureIdentification() == m_partGrafcetName)
            return static_cast<TLGrafcetPart*>(shape);
    return nullptr;
}

bool TLGrafcetActionWithForcingOrder::CheckStructure() {
    bool result = TLGrafcetBaseAction::CheckStructure();
    TLGrafcetPart* part = findPart();
    bool found = part != nullptr;
    if (!part)
        AddError(QCoreApplication::translate("Grafcet", "Teilgrafcet \"G%1\" nicht gefunden")
                     .arg(m_partGrafcetName),
                 result);
    if (m_situation != gsDefined)
        return result;
    for (QChar c : std::as_const(m_definedSteps))
        if (!isNameCharacter(c) && c != QLatin1Char(',')) {
            // No break here, unlike in the continuous action: each bad character gives its own
            // finding.
            AddError(QCoreApplication::translate("Grafcet", "Ungültiges Zeichen \"%1\" in Situation \"%2\"")
                         .arg(c)
                         .arg(m_definedSteps),
                     result);
            found = false;
        }
    // Guards against a null part and keeps a step list with bad characters from being looked up.
    if (found)
        part->CheckSituationSteps(this, m_definedSteps, result);
    return result;
}

void TLGrafcetActionWithForcingOrder::Prepare(TLGrafcetVariableList* variables) {
    TLGrafcetBaseAction::Prepare(variables);
    m_part = findPart();
}

void TLGrafcetActionWithForcingOrder::Simulate() {
    TLGrafcetBaseAction::Simulate();
    const TLGrafcetBaseStep* step = GetStep();
    if (!step || !m_part)
        return;
    // Acts on the edges alone: the situation is applied once, and between the edges the part is
    // left as it is, frozen.
    if (step->GetRisingEdge()) {
        m_part->SetFrozen(true);
        m_part->ApplySituation(m_situation, m_definedSteps);
    } else if (step->GetFallingEdge()) {
        m_part->SetFrozen(false);
    }
}

// --- TLGrafcetTransitionWithAction ---

QString TLGrafcetTransitionWithAction::GetAction() const {
    const TLGrafcetActionAtTheClearing* action = GetClearingAction();
    return action ? action->GetAction() : QString();
}

void TLGrafcetTransitionWithAction::SetAction(const QString& value) {
    // Action and comment belong to the child action. Without such a child the setters drop the
    // value and the getters return an empty string.
    if (TLGrafcetActionAtTheClearing* action = GetClearingAction())
        action->SetAction(value);
}

QString TLGrafcetTransitionWithAction::GetComment() const {
    const TLGrafcetActionAtTheClearing* action = GetClearingAction();
    return action ? action->GetComment() : QString();
}

void TLGrafcetTransitionWithAction::SetComment(const QString& value) {
    if (TLGrafcetActionAtTheClearing* action = GetClearingAction())
        action->SetComment(value);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareGrafcetActionsProperties() {
    // The action text is not among these properties, since buildAction restores it from the three.
    // The last item of each entry equals the field's initial value in the class.
    TLDeclaredProperties::Declare<TLGrafcetActionWithForcingOrder>({
        {"PartGrafcetName", &TLGrafcetActionWithForcingOrder::GetPartGrafcetName,
         &TLGrafcetActionWithForcingOrder::SetPartGrafcetName, QString()},
        {"Situation", &TLGrafcetActionWithForcingOrder::GetSituation,
         &TLGrafcetActionWithForcingOrder::SetSituation, Elements::gsDefined},
        {"DefinedSteps", &TLGrafcetActionWithForcingOrder::GetDefinedSteps,
         &TLGrafcetActionWithForcingOrder::SetDefinedSteps, QString()},
    });
}
