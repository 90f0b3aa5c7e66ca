#pragma once

// The actions of a GRAFCET chart: they hang from a step (through its action side, possibly one after the
// other) and write variables in pass 1 of the cycle, so later elements of the same pass see what they
// wrote. Continuous actions hold a variable true while their step is active (under a condition, after a
// delay or for a limited time); stored actions run an assignment at one moment: the activation or the
// deactivation of their step, an event, or the clearing of the transition that carries them.

#include "model/grafcet/GrafcetExpression.h"
#include "model/grafcet/GrafcetPartial.h"
#include "model/grafcet/GrafcetTransitions.h"

#include <QPointer>

class TLGrafcetBaseStep;
class TLGrafcetVariable;

class TLGrafcetBaseAction : public TLGrafcetSimulatableFixedElement {
    Q_OBJECT
    Q_PROPERTY(QString Action READ GetAction WRITE SetAction STORED false)
    Q_PROPERTY(QString Condition READ GetCondition WRITE SetCondition STORED false)
public:
    using TLGrafcetSimulatableFixedElement::TLGrafcetSimulatableFixedElement;

    // The action text; empty when it is the template.
    QString GetAction() const;
    // Stores the template for empty, else value trimmed; the text's centre goes 5 mm below ReferenceY.
    void SetAction(const QString& value);
    // The condition text; empty when it is the template.
    QString GetCondition() const;

    // --- Action protocol ---
    virtual QString GetActionTemplate() const { return QStringLiteral("*"); }
    virtual QString GetConditionTemplate() const { return QStringLiteral("*"); }
    // Stores the condition template for empty, else value.
    virtual void SetCondition(const QString& value);

    // The step the action hangs from, found at the check and at Prepare; empty when none or several.
    TLGrafcetBaseStep* GetStep() const;

    // --- GRAFCET protocol ---
    // A step is reached along the lines.
    bool CheckConnections() override;
    // The action hangs from a step.
    bool CheckStructure() override;
    // Inherited, then finds its step.
    void Prepare(TLGrafcetVariableList* variables) override;
    // (Left + Width + 4 mm, ReferenceY + 5 mm).
    TPoint GetCommentPosition() const override;

protected:
    bool PassesWalks() const override { return true; }
    TLGrafcetBaseStep* findStep();
    // Compiles text into expression without variables; an error becomes a finding with prefix.
    void CheckCompiles(TExpression& expression, const QString& text, const QString& prefix, bool& result);

private:
    QPointer<TLGrafcetBaseStep> m_step;
};

class TLGrafcetContinuousAction : public TLGrafcetBaseAction {
    Q_OBJECT
public:
    using TLGrafcetBaseAction::TLGrafcetBaseAction;

    // Inherited; the action names a variable.
    bool CheckStructure() override;
    // Inherited, then binds the variable; not assigned.
    void Prepare(TLGrafcetVariableList* variables) override;
    // True while the step is active past its rising edge; false on the step's falling edge.
    void Simulate() override;

    TLGrafcetVariable* GetVariable() const { return m_variable; }

protected:
    // Holds the variable true.
    void Assign();
    // Lets go of the variable: false when no other action still holds it.
    void Unassign();
    bool IsAssigned() const { return m_assigned; }

private:
    TLGrafcetVariable* m_variable = nullptr;
    bool m_assigned = false;
};

class TLGrafcetContinuousActionWithCondition : public TLGrafcetContinuousAction {
    Q_OBJECT
public:
    using TLGrafcetContinuousAction::TLGrafcetContinuousAction;

    // Inherited; the condition compiles.
    bool CheckStructure() override;
    // Inherited, then the condition compiled against variables.
    void Prepare(TLGrafcetVariableList* variables) override;
    // The condition every cycle; true or false while the step is active past its rising edge.
    void Simulate() override;

    virtual void CompileCondition(TLGrafcetVariableList* variables);

protected:
    // The text compiled: the condition ("*" when empty).
    virtual QString CompiledCondition() const;
    TExpression& Expression() { return m_condition; }

private:
    TExpression m_condition;
};

class TLGrafcetActionWithTimeCondition : public TLGrafcetContinuousActionWithCondition {
    Q_OBJECT
public:
    using TLGrafcetContinuousActionWithCondition::TLGrafcetContinuousActionWithCondition;

    QString GetConditionTemplate() const override { return QStringLiteral("t1/X*"); }
    // Inherited; the condition is the own step's variable with a delay.
    bool CheckStructure() override;
};

class TLGrafcetActionTimeDelayed : public TLGrafcetActionWithTimeCondition {
    Q_OBJECT
public:
    using TLGrafcetActionWithTimeCondition::TLGrafcetActionWithTimeCondition;
};

// True from the step's start until the delay has passed: the condition is used negated.
class TLGrafcetActionTimeLimited : public TLGrafcetActionWithTimeCondition {
    Q_OBJECT
public:
    using TLGrafcetActionWithTimeCondition::TLGrafcetActionWithTimeCondition;

    // Inherited; the negation line then spans the condition text, from its own left and top.
    void SetCondition(const QString& value) override;

protected:
    QString CompiledCondition() const override;
};

class TLGrafcetStoredAction : public TLGrafcetBaseAction {
    Q_OBJECT
public:
    using TLGrafcetBaseAction::TLGrafcetBaseAction;

    QString GetActionTemplate() const override { return QStringLiteral("*:=#"); }
    // Inherited; the assignment parses.
    bool CheckStructure() override;
    // Inherited, then the assignment parsed against variables.
    void Prepare(TLGrafcetVariableList* variables) override;

protected:
    void Execute() { m_assignment.Execute(); }

private:
    TAssignment m_assignment;
};

class TLGrafcetActionOnActivation : public TLGrafcetStoredAction {
    Q_OBJECT
public:
    using TLGrafcetStoredAction::TLGrafcetStoredAction;

    // Runs on the step's rising edge.
    void Simulate() override;
};

class TLGrafcetActionOnDeactivation : public TLGrafcetStoredAction {
    Q_OBJECT
public:
    using TLGrafcetStoredAction::TLGrafcetStoredAction;

    // Runs on the step's falling edge.
    void Simulate() override;
};

class TLGrafcetActionOnEvent : public TLGrafcetStoredAction {
    Q_OBJECT
public:
    using TLGrafcetStoredAction::TLGrafcetStoredAction;

    // Inherited; the event compiles.
    bool CheckStructure() override;
    // Inherited, then the event compiled against variables.
    void Prepare(TLGrafcetVariableList* variables) override;
    // The event every cycle; runs while it holds and the step is active.
    void Simulate() override;

private:
    TExpression m_event;
};

class TLGrafcetActionAtTheClearing : public TLGrafcetStoredAction {
    Q_OBJECT
public:
    using TLGrafcetStoredAction::TLGrafcetStoredAction;

    // Needs no step.
    bool CheckConnections() override { return true; }
    // Inherited; its findings go to its transition as well.
    bool CheckStructure() override;
    // Inherited, then its transition is its owner when that carries actions.
    void Prepare(TLGrafcetVariableList* variables) override;
    // Runs while its transition is cleared.
    void Simulate() override;

private:
    QPointer<TLGrafcetBaseTransition> m_transition;
};

// Puts a partial grafcet into a situation when its step becomes active and holds it there (frozen) until
// the step ends.
class TLGrafcetActionWithForcingOrder : public TLGrafcetBaseAction {
    Q_OBJECT
    Q_PROPERTY(QString PartGrafcetName READ GetPartGrafcetName WRITE SetPartGrafcetName)
    Q_PROPERTY(Elements::TLGrafcetSituation Situation READ GetSituation WRITE SetSituation)
    Q_PROPERTY(QString DefinedSteps READ GetDefinedSteps WRITE SetDefinedSteps)
public:
    using TLGrafcetBaseAction::TLGrafcetBaseAction;

    QString GetActionTemplate() const override { return QStringLiteral("G*{*}"); }
    // Each writer builds the action text anew: "G" + name + "{steps}", "{*}", "{}" or "{INIT}" by the
    // situation; empty without a name.
    QString GetPartGrafcetName() const { return m_partGrafcetName; }
    void SetPartGrafcetName(const QString& value);
    Elements::TLGrafcetSituation GetSituation() const { return m_situation; }
    void SetSituation(Elements::TLGrafcetSituation value);
    QString GetDefinedSteps() const { return m_definedSteps; }
    void SetDefinedSteps(const QString& value);

    // Inherited; the partial grafcet exists and a defined situation names its steps.
    bool CheckStructure() override;
    // Inherited, then finds its partial grafcet.
    void Prepare(TLGrafcetVariableList* variables) override;
    // On the step's rising edge: freezes the partial grafcet and applies the situation; on its falling
    // edge: releases it.
    void Simulate() override;

private:
    void buildAction();
    TLGrafcetPart* findPart() const;

    QString m_partGrafcetName;
    Elements::TLGrafcetSituation m_situation = Elements::gsDefined;
    QString m_definedSteps;
    QPointer<TLGrafcetPart> m_part;
};

// A transition that runs an action when it clears.
class TLGrafcetTransitionWithAction : public TLGrafcetBaseTransition {
    Q_OBJECT
    Q_PROPERTY(QString Action READ GetAction WRITE SetAction STORED false)
    Q_PROPERTY(QString Comment READ GetComment WRITE SetComment STORED false)
public:
    using TLGrafcetBaseTransition::TLGrafcetBaseTransition;

    // Those of its action, empty without one.
    QString GetAction() const;
    void SetAction(const QString& value);
    QString GetComment() const override;
    void SetComment(const QString& value) override;
    // Its action places its own comment.
    void PlaceComment() override {}

    TLGrafcetActionAtTheClearing* GetClearingAction() const {
        return ChildOfClass<TLGrafcetActionAtTheClearing>();
    }
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareGrafcetActionsProperties();
