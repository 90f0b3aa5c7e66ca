#pragma once

// The property dialogs of the GRAFCET chart elements.
//
// TGrafcetSimulatableElementEditorDialogForm is their common base: the element's comment in a memo and the
// expression texts (conditions, actions, events) in rich edits, so that overlines (U+0305 after the
// character), the underlined "1" (U+0332 after it) and the edge arrows show as the chart writes them. A
// rich edit binds by its name with "EDIT" removed to a string property of the element: loading fills it
// from the property's marked text, Ok writes the marked text back, once. Each rich edit has a "Σ" button
// that opens the formula editor on it with the chart's variables, collected from the dialog's Draft
// (none without a draft; a name used twice is offered once and marks nothing).
//
// One dialog per element kind adds its fields; the partial grafcets and the parallel bars derive from the
// plain element dialog.

#include "model/grafcet/GrafcetVariables.h"
#include "ui/dialogs/ZelElementEditorDialog.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTextEdit;
class QToolButton;
class TFormatEdit;

class TGrafcetSimulatableElementEditorDialogForm : public TZelElementDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetSimulatableElementEditorDialogForm(QWidget* owner = nullptr);

    // Inherited; then the chart's variables are collected and every rich edit gets the overline face and,
    // when it binds, the marked text of its property.
    void LoadShape(TLShape* shape) override;

    // Opens the formula editor on edit's marked text with the dialog's variables; Ok writes the result
    // back into edit.
    void EditFormulaOf(QTextEdit* edit);

    // The variables of the element's chart, collected at loading.
    TLGrafcetVariableList& Variables() { return m_variables; }
    QPlainTextEdit* CommentMemo() const { return m_commentMemo; }
    // Every rich edit of the dialog, in creation order.
    const QList<QTextEdit*>& RichEdits() const { return m_richEdits; }
    // The rich edit named name; null when the dialog has none.
    QTextEdit* RichEdit(const QString& name) const;
    // The "Σ" button of the rich edit named editName; null when none.
    QToolButton* FormulaButtonOf(const QString& editName) const;

protected:
    // Inherited; then every bound rich edit writes its marked text into its property.
    void Apply() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Appends a row "caption: rich edit  Σ"; the button is named buttonName.
    QTextEdit* AddRichEditRow(const QString& name, const QString& caption, const QString& hint,
                              const QString& buttonName);
    // Appends a read-only line edit named name.
    QLineEdit* AddReadOnlyRow(const QString& name, const QString& caption);
    // Appends a line edit named name.
    QLineEdit* AddEditRow(const QString& name, const QString& caption, const QString& hint = {});

private:
    // The string property the rich edit binds to; invalid when none.
    QMetaProperty boundProperty(const QTextEdit* edit) const;

    TLGrafcetVariableList m_variables{true};
    QPlainTextEdit* m_commentMemo = nullptr;
    QList<QTextEdit*> m_richEdits;
};

// Every step kind: the name, the variable it gives the chart, whether it is active.
class TGrafcetBaseStepEditorDialogForm : public TGrafcetSimulatableElementEditorDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetBaseStepEditorDialogForm(QWidget* owner = nullptr);

    void LoadShape(TLShape* shape) override;
    // Shows the variable the step gives for the typed name: its prefix with the letter of a macro-step
    // kind ("XM12"), then the name.
    void SerialNumberTextEditChange();

    QLineEdit* VarNameEdit() const { return m_varNameEdit; }
    QLineEdit* SerialNumberTextEdit() const { return m_serialNumberTextEdit; }
    QCheckBox* ActiveStepCheckBox() const { return m_activeStepCheckBox; }
    QCheckBox* ActivationCircuitCheckBox() const { return m_activationCircuitCheckBox; }

protected:
    // Inherited; then the box "Aktiver Schritt " into Active.
    void Apply() override;

private:
    QLineEdit* m_varNameEdit = nullptr;
    QLineEdit* m_serialNumberTextEdit = nullptr;
    QCheckBox* m_activeStepCheckBox = nullptr;
    QCheckBox* m_activationCircuitCheckBox = nullptr;
};

// Every transition kind without action: its name and condition.
class TGrafcetBaseTransitionEditorDialogForm : public TGrafcetSimulatableElementEditorDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetBaseTransitionEditorDialogForm(QWidget* owner = nullptr);

    QLineEdit* TransitionNameEdit() const { return m_transitionNameEdit; }
    QTextEdit* ConditionEdit() const { return m_conditionEdit; }

private:
    QLineEdit* m_transitionNameEdit = nullptr;
    QTextEdit* m_conditionEdit = nullptr;
};

// A transition that runs an action when it clears.
class TGrafcetTransitionWithActionEditorDialogForm : public TGrafcetBaseTransitionEditorDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetTransitionWithActionEditorDialogForm(QWidget* owner = nullptr);

    QTextEdit* ActionEdit() const { return m_actionEdit; }

private:
    QTextEdit* m_actionEdit = nullptr;
};

// The continuous action: the variable it holds true.
class TGrafcetActionEditorDialogForm : public TGrafcetSimulatableElementEditorDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetActionEditorDialogForm(QWidget* owner = nullptr);

    QTextEdit* ActionEdit() const { return m_actionEdit; }

private:
    QTextEdit* m_actionEdit = nullptr;
};

// The continuous actions with a condition, time-delayed and time-limited ones included; the caption
// names the kind.
class TGrafcetActionWithConditionEditorDialogForm : public TGrafcetActionEditorDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetActionWithConditionEditorDialogForm(QWidget* owner = nullptr);

    void LoadShape(TLShape* shape) override;

    QTextEdit* ConditionEdit() const { return m_conditionEdit; }

private:
    QTextEdit* m_conditionEdit = nullptr;
};

// The stored actions (on activation, on deactivation, at the clearing); the caption names the first two.
class TGrafcetStoredActionEditorDialogForm : public TGrafcetActionEditorDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetStoredActionEditorDialogForm(QWidget* owner = nullptr);

    void LoadShape(TLShape* shape) override;
};

// The stored action on an event.
class TGrafcetActionOnEventEditorDialogForm : public TGrafcetStoredActionEditorDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetActionOnEventEditorDialogForm(QWidget* owner = nullptr);

    QTextEdit* ConditionEdit() const { return m_conditionEdit; }

private:
    QTextEdit* m_conditionEdit = nullptr;
};

// The forcing order: the partial grafcet and the situation it is forced into.
class TGrafcetActionWithForcingOrderEditorDialogForm : public TGrafcetSimulatableElementEditorDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetActionWithForcingOrderEditorDialogForm(QWidget* owner = nullptr);

    // Inherited; checks the button of the order's situation.
    void LoadShape(TLShape* shape) override;
    // Enables the defined steps exactly while "Bestimmte Situation" is checked.
    void SituationRadioButtonClick();

    QLineEdit* PartGrafcetNameEdit() const { return m_partGrafcetNameEdit; }
    QLineEdit* DefinedStepsEdit() const { return m_definedStepsEdit; }
    QLabel* SituationLabel() const { return m_situationLabel; }
    // The buttons in the order gsDefined, gsCurrent, gsEmpty, gsInit.
    const QList<QRadioButton*>& SituationRadioButtons() const { return m_situationButtons; }

protected:
    // Inherited; then the situation of the checked button (gsInit when none of the first three is).
    void Apply() override;

private:
    QLineEdit* m_partGrafcetNameEdit = nullptr;
    QGroupBox* m_situationGroup = nullptr;
    QList<QRadioButton*> m_situationButtons;
    QLabel* m_situationLabel = nullptr;
    QLineEdit* m_definedStepsEdit = nullptr;
};

// The partial grafcet: its name and the variable it gives the chart.
class TGrafcetPartEditorDialogForm : public TZelElementDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetPartEditorDialogForm(QWidget* owner = nullptr);

    // Shows the frame's variable prefix ("XG") followed by the name.
    void EnclosureIdentificationEditChange();

    QLineEdit* EnclosureIdentificationEdit() const { return m_enclosureIdentificationEdit; }
    QLineEdit* VarNameEdit() const { return m_varNameEdit; }
    QLabel* NameLabel() const { return m_nameLabel; }

private:
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_enclosureIdentificationEdit = nullptr;
    QLineEdit* m_varNameEdit = nullptr;
};

// The enclosure: as the partial grafcet, and the enclosing step that controls it.
class TGrafcetEnclosureEditorDialogForm : public TGrafcetPartEditorDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetEnclosureEditorDialogForm(QWidget* owner = nullptr);

    QLineEdit* StepSerialNumberTextEdit() const { return m_stepSerialNumberTextEdit; }

private:
    QLineEdit* m_stepSerialNumberTextEdit = nullptr;
};

// Both parallel bars: the number of branches, 2 to 20.
class TGrafcetSynchronisationEditorDialogForm : public TZelElementDialogForm {
    Q_OBJECT
public:
    explicit TGrafcetSynchronisationEditorDialogForm(QWidget* owner = nullptr);

    void LoadShape(TLShape* shape) override;

    TFormatEdit* NumberOfParallelBranchesEdit() const { return m_numberOfParallelBranchesEdit; }

private:
    TFormatEdit* m_numberOfParallelBranchesEdit = nullptr;
};
