#pragma once

// The steps of a GRAFCET chart. A step becomes active when a transition before it was cleared in the last
// cycle and inactive when a transition after it fires; both take effect at the commit of a cycle, so the
// chart switches as one. Macro steps hand their activation to their entry step and are left through their
// exit step; enclosing steps activate and deactivate the enclosures that carry their name. A step offers
// itself as the chart variable "X" + its name and to the recorded diagram.

#include "model/elements/ElementInterfaces.h"
#include "model/grafcet/GrafcetElement.h"

#include <QPointer>

class TLGrafcetBaseTransition;
class TLGrafcetPart;
class TLGrafcetEnclosure;

class TLGrafcetBaseStep : public TLGrafcetSimulatableFixedElement,
                          public IStateDiagram,
                          public IShapeCommands,
                          public IGrafcetVariableProvider {
    Q_OBJECT
    Q_PROPERTY(bool Active READ GetActive WRITE SetActive STORED false)
    Q_PROPERTY(bool ActivationCircuit READ GetActivationCircuit WRITE SetActivationCircuit STORED false)
    Q_PROPERTY(QString SerialNumberText READ GetSerialNumberText WRITE SetSerialNumberText STORED false)
    Q_PROPERTY(QString VarName READ GetVarName STORED false)
    Q_PROPERTY(QString PreName READ GetPreName STORED false)
public:
    using TLGrafcetSimulatableFixedElement::TLGrafcetSimulatableFixedElement;

    // --- Step protocol ---
    // The step name: the text without the kind's letter; "*" reads as empty.
    virtual QString GetSerialNumberText() const;
    // "X" + the kind's letter + the step name.
    QString GetVarName() const override;
    // Active and not frozen.
    virtual bool IsActiveForClearing() const;
    virtual void SetActivationPending();
    // Sets the rising edge when value turns the step on, the falling edge when it turns it off; the action
    // display shows while active.
    virtual void SetActive(bool value);
    virtual void SetDeactivationPending();
    // Stores the name with the kind's letter in front ("*" for empty) and places the text.
    virtual void SetSerialNumberText(const QString& value);

    bool GetActive() const { return m_activation.IsActive(); }
    bool GetActivationCircuit() const;
    void SetActivationCircuit(bool value);
    bool GetActivationPending() const { return m_activation.IsActivationPending(); }
    bool GetDeactivationPending() const { return m_activation.IsDeactivationPending(); }
    bool GetRisingEdge() const { return m_activation.HasRisingEdge(); }
    bool GetFallingEdge() const { return m_activation.HasFallingEdge(); }
    bool GetFrozen() const { return m_frozen; }
    void SetFrozen(bool value) { m_frozen = value; }
    // The partial grafcet the step lies in, from its Prepare to the end of the run.
    TLGrafcetPart* GetPartialGrafcet() const;
    void SetPartialGrafcet(TLGrafcetPart* part);
    const QList<TLGrafcetSimulatableElement*>& GetTransitionsBefore() const { return m_transitionsBefore; }

    // --- IGrafcetVariableProvider: active; the setters do nothing ---
    bool GetBoolValue() const override { return GetActive(); }
    int GetIntValue() const override { return GetActive() ? 1 : 0; }
    QString GetPreName() const override { return QStringLiteral("X"); }
    void SetBoolValue(bool) override {}
    void SetIntValue(int) override {}

    // --- IStateDiagram: two digital states 0 and 1, named by the variable ---
    int GetStateCount() const override { return 2; }
    QString GetIdentification() const override { return TLZelElement::GetIdentification(); }
    int GetMaxValue() const override { return 1; }
    int GetMinValue() const override { return 0; }
    QString GetPartNumber() const override { return GetVarName(); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return true; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

    // --- IShapeCommands: no command offered; command 0 renumbers the layer's steps ---
    int GetCommandCount() const override { return 0; }
    void GetCommandCaption(int index, QString& caption) const override;
    void ExecuteCommand(INamedObjectProvider* provider, int index, int x, int y) override;

    // --- GRAFCET and element protocol ---
    // Either side fully connected.
    bool CheckConnections() override;
    // The neighbour rules of the step's three sides.
    bool CheckStructure() override;
    // Inactive with every flag cleared; collects the transitions before it.
    void Prepare(TLGrafcetVariableList* variables) override;
    // Pass 1: flags itself for activation when a transition before it was cleared; then reports its state.
    void Simulate() override;
    // Inactive; forgets its partial grafcet.
    void EndSimulation() override;
    // (ReferenceX + 14 mm, ReferenceY + 5 mm).
    TPoint GetCommentPosition() const override;

protected:
    // The letter in front of the step name of this kind; none for plain steps.
    virtual QChar NameLetter() const { return QChar(); }
    // Sets active with the rising edge (the initial steps at Prepare).
    void StartActive();
    // Pass 2: edges cleared, then a pending activation, then a pending deactivation applied.
    void CommitState() override;

private:
    GrafcetActivation m_activation;
    bool m_frozen = false;
    QPointer<TLGrafcetPart> m_partialGrafcet;
    QList<TLGrafcetSimulatableElement*> m_transitionsBefore;
    TStateChangeEvent m_onStateChange;
};

class TLGrafcetStep : public TLGrafcetBaseStep {
    Q_OBJECT
public:
    using TLGrafcetBaseStep::TLGrafcetBaseStep;
};

// Active from the start of a run.
class TLGrafcetInitialStep : public TLGrafcetBaseStep {
    Q_OBJECT
public:
    using TLGrafcetBaseStep::TLGrafcetBaseStep;

    void Prepare(TLGrafcetVariableList* variables) override;
};

// Activates the enclosures whose step text is its name while it is active.
class TLGrafcetEnclosingStep : public TLGrafcetBaseStep {
    Q_OBJECT
public:
    using TLGrafcetBaseStep::TLGrafcetBaseStep;

    // Inherited; then its edges flag its enclosures.
    void SetActive(bool value) override;
    // Inherited, then collects its enclosures.
    void Prepare(TLGrafcetVariableList* variables) override;
    // Inherited, then forgets its enclosures.
    void EndSimulation() override;
    // Inherited; an enclosure of its name must exist.
    bool CheckStructure() override;

    // The enclosures of the layer whose step text is this step's name.
    QList<TLGrafcetEnclosure*> FindEnclosures() const;
    const QList<QPointer<TLGrafcetEnclosure>>& GetEnclosures() const { return m_enclosures; }

protected:
    // Flags every enclosure for activation.
    void FlagEnclosuresForActivation();

private:
    QList<QPointer<TLGrafcetEnclosure>> m_enclosures;
};

class TLGrafcetInitialEnclosingStep : public TLGrafcetEnclosingStep {
    Q_OBJECT
public:
    using TLGrafcetEnclosingStep::TLGrafcetEnclosingStep;

    // Inherited, then active and its enclosures flagged.
    void Prepare(TLGrafcetVariableList* variables) override;
};

class TLGrafcetBaseMacroStep : public TLGrafcetBaseStep {
    Q_OBJECT
public:
    using TLGrafcetBaseStep::TLGrafcetBaseStep;

protected:
    // The step of class stepClass and this step's name among the shapes of the owner; empty when none.
    TLGrafcetBaseStep* FindPartner(const QMetaObject* stepClass) const;
    // Inherited, plus the message when no step of stepClass with this name exists.
    bool RequirePartner(const QMetaObject* stepClass, QChar letter, const char* pattern, bool result);
};

// Stands for its expansion: activating it activates its entry step, and it is left through its exit step.
class TLGrafcetMacroStep : public TLGrafcetBaseMacroStep {
    Q_OBJECT
public:
    using TLGrafcetBaseMacroStep::TLGrafcetBaseMacroStep;

    // The exit step is active and not frozen; false without exit step.
    bool IsActiveForClearing() const override;
    // Inherited, and the entry step too.
    void SetActivationPending() override;
    // Inherited, and the exit step too.
    void SetDeactivationPending() override;
    // Inherited, then finds its entry and exit step.
    void Prepare(TLGrafcetVariableList* variables) override;
    // Inherited; the entry and the exit step must exist.
    bool CheckStructure() override;

protected:
    QChar NameLetter() const override { return QLatin1Char('M'); }

private:
    QPointer<TLGrafcetBaseStep> m_enterStep;
    QPointer<TLGrafcetBaseStep> m_exitStep;
};

class TLGrafcetStructureStep : public TLGrafcetBaseMacroStep {
    Q_OBJECT
public:
    using TLGrafcetBaseMacroStep::TLGrafcetBaseMacroStep;

    // Inherited; its macro step must exist.
    bool CheckStructure() override;
};

class TLGrafcetEnterMacroStep : public TLGrafcetStructureStep {
    Q_OBJECT
public:
    using TLGrafcetStructureStep::TLGrafcetStructureStep;

protected:
    QChar NameLetter() const override { return QLatin1Char('E'); }
};

class TLGrafcetExitMacroStep : public TLGrafcetStructureStep {
    Q_OBJECT
public:
    using TLGrafcetStructureStep::TLGrafcetStructureStep;

protected:
    QChar NameLetter() const override { return QLatin1Char('S'); }
};
