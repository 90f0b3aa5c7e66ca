#pragma once

// The transitions of a GRAFCET chart. A transition fires when its condition holds and every step before it
// is active (and not frozen); firing flags those steps for deactivation, and in the next cycle the steps
// after it see it cleared and activate. The condition is evaluated in every cycle so that its timers and
// edges keep running. While its output is free, a transition shows its direction sign.

#include "model/grafcet/GrafcetElement.h"
#include "model/grafcet/GrafcetExpression.h"

#include <QPointer>

class TLGrafcetBaseTransition : public TLGrafcetSimulatableFixedElement {
    Q_OBJECT
    Q_PROPERTY(QString Condition READ GetCondition WRITE SetCondition STORED false)
    Q_PROPERTY(QString TransitionName READ GetTransitionName WRITE SetTransitionName STORED false)
    Q_PROPERTY(Cad::TOrientation Orientation READ GetOrientation WRITE SetOrientation)
public:
    using TLGrafcetSimulatableFixedElement::TLGrafcetSimulatableFixedElement;

    // --- Published properties ---
    // The condition text; "*" reads as empty.
    QString GetCondition() const;
    // Stores "*" for empty; then places the condition and the comment.
    void SetCondition(const QString& value);
    // The name text without enclosing "(" ")".
    QString GetTransitionName() const;
    // Encloses value in "(" ")" unless it is empty or has one of them at its end already; then places it.
    void SetTransitionName(const QString& value);
    Cad::TOrientation GetOrientation() const { return m_orientation; }
    void SetOrientation(Cad::TOrientation value) { m_orientation = value; }
    // A quarter turn either way keeps the symbol where it stands and switches the orientation.
    void RotateNodesLeft(int, int) override { switchOrientation(); }
    void RotateNodesRight(int, int) override { switchOrientation(); }

    // --- Run state ---
    // It fired in the last cycle.
    bool GetCleared() const { return m_cleared; }
    // It fires in this cycle.
    bool GetFired() const { return m_fired; }
    const QList<TLGrafcetSimulatableElement*>& GetStepsBefore() const { return m_stepsBefore; }

    // --- GRAFCET and element protocol ---
    // The inputs and outputs are connected.
    bool CheckConnections() override;
    // The neighbour rules of both sides and a condition that compiles.
    bool CheckStructure() override;
    // Clears the run state, compiles the condition against variables (an error stops the start) and
    // collects the steps before it.
    void Prepare(TLGrafcetVariableList* variables) override;
    // Pass 1: evaluates the condition; fires when it holds and every step before it is active for clearing.
    void Simulate() override;
    // Right of the condition text, at its top for orHorizontal.
    TPoint GetCommentPosition() const override;
    // The comment's top at the position for orHorizontal, its centre for orVertical.
    void PlaceComment() override;
    // Inherited, then the direction sign follows the output's link point.
    void EndLoad() override;

    // Hooks the attach and detach events of the output's link point: attached hides the direction sign,
    // detached shows it; the current state is applied at once.
    void HookOutputLinkPoint();

protected:
    // Pass 2: cleared := fired; fired := false.
    void CommitState() override;
    // The events let go of the output's link point.
    void BeforeDestruction() override;

private:
    void switchOrientation();
    void placeCondition();
    void placeName();
    void showDirection(bool visible);
    void releaseOutputLinkPoint();

    Cad::TOrientation m_orientation = Cad::orHorizontal;
    QList<TLGrafcetSimulatableElement*> m_stepsBefore;
    bool m_cleared = false;
    bool m_fired = false;
    TExpression m_condition;
    QPointer<TLLinkPoint> m_outputLinkPoint;
};

class TLGrafcetTransition : public TLGrafcetBaseTransition {
    Q_OBJECT
public:
    using TLGrafcetBaseTransition::TLGrafcetBaseTransition;
};

class TLGrafcetStartTransition : public TLGrafcetBaseTransition {
    Q_OBJECT
public:
    using TLGrafcetBaseTransition::TLGrafcetBaseTransition;
};

class TLGrafcetEndTransition : public TLGrafcetBaseTransition {
    Q_OBJECT
public:
    using TLGrafcetBaseTransition::TLGrafcetBaseTransition;
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareGrafcetTransitionsProperties();
