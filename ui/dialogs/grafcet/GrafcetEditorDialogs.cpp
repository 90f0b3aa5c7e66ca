/*
 * Builds the property dialogs of the GRAFCET elements and moves values between their controls and
 * the shape. Steps, transitions and actions share a base that adds the comment field and the
 * formula rows. It binds a formula field to a string property of the shape by the field's object
 * name, so that many derived dialogs just add rows. LoadShape and Apply run the inherited part
 * first and then handle what this binding does not cover, such as the active flag, the forced
 * situation and the window title. The dialogs for partial grafcets, enclosures and parallel
 * branches stand directly on the general element dialog and have no formula rows.
 */
#include "ui/dialogs/grafcet/GrafcetEditorDialogs.h"

#include "cad/drawingtext/CadReader.h"
#include "cad/routines/TextRoutines.h"
#include "cad/widgets/FormatEdit.h"
#include "model/document/ZelDraft.h"
#include "model/elements/ElementInterfaces.h"
#include "model/grafcet/GrafcetActions.h"
#include "model/grafcet/GrafcetPartial.h"
#include "model/grafcet/GrafcetSteps.h"
#include "ui/dialogs/grafcet/FormulaEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

namespace {

constexpr int richEditHeight = 48;

// Unlike a disabled field, a read-only one still lets its text be selected and copied. The button
// colour as background shows that it takes no input.
void showReadOnly(QLineEdit* edit) {
    edit->setReadOnly(true);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edit->setPalette(palette);
}

QString twoLineHint(const QString& first, const QString& second) {
    return first + QLatin1Char('\n') + second;
}

// The variable name a provider gives for a name: its prefix (fallback when shape offers none) and name.
QString prefixedName(const TLShape* shape, const QString& fallback, const QString& name) {
    // A null shape gives a null provider, so the fallback also serves a dialog that has no shape
    // yet.
    const auto* provider = dynamic_cast<const IGrafcetVariableProvider*>(shape);
    return (provider ? provider->GetPreName() : fallback) + name;
}

// What a step puts before its name in its variable: the prefix and, for the macro-step kinds, their
// letter ("XM" for a macro step), so the dialog shows the variable the chart really offers.
QString stepVariablePrefix(const TLShape* shape) {
    const auto* step = qobject_cast<const TLGrafcetBaseStep*>(shape);
    if (!step)
        return prefixedName(shape, QStringLiteral("X"), QString());
    // The prefix is what remains when the length of the step's stored name is cut from the end of
    // its variable: "XM3" with the name "3" leaves 3 - 1 = 2 characters, "XM". This relies on the
    // variable ending in that name.
    const QString variable = step->GetVarName();
    return variable.left(variable.size() - step->GetSerialNumberText().size());
}

// Sets the property as the reader does: objects that check their values get them directly.
void writeProperty(QObject* object, const QMetaProperty& property, const QVariant& value) {
    // The plain write is used both for objects without a checked writer and for a property that
    // the checked writer declines by answering false.
    auto* checked = dynamic_cast<ILCheckedPropertyWriter*>(object);
    if (!checked || !checked->WriteCheckedProperty(property, value))
        property.write(object, value);
}

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter.
bool isEnterKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// --- TGrafcetSimulatableElementEditorDialogForm ---

TGrafcetSimulatableElementEditorDialogForm::TGrafcetSimulatableElementEditorDialogForm(QWidget* owner)
    : TZelElementDialogForm(owner) {
    setObjectName(QStringLiteral("GrafcetSimulatableElementEditorDialogForm"));
    setWindowTitle(tr("Grafcet-Konfigurator"));
    showReadOnly(IdentificationEdit());

    m_commentMemo = new QPlainTextEdit(PropertiesTabSheet());
    m_commentMemo->setObjectName(QStringLiteral("CommentMemo"));
    // Without wrapping, a line break seen in the field is one that is really in the comment.
    m_commentMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_commentMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_commentMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_commentMemo->setToolTip(
        twoLineHint(tr("Kommentar "), tr("(die Anführungszeichen werden automatisch eingefügt)")));
    // One and a half formula rows: 3 * 48 / 2 = 72. Dividing first would give 3 / 2 = 1 in
    // integers and thus only 48.
    m_commentMemo->setFixedHeight(3 * richEditHeight / 2);
    m_commentMemo->installEventFilter(this);

    auto* commentPanel = new QWidget(PropertiesTabSheet());
    auto* commentLayout = new QVBoxLayout(commentPanel);
    commentLayout->setContentsMargins(0, 0, 0, 0);
    auto* commentLabel = new QLabel(tr("Kommentar"), commentPanel);
    commentLabel->setBuddy(m_commentMemo);
    commentLayout->addWidget(commentLabel);
    commentLayout->addWidget(m_commentMemo);
    commentLayout->addWidget(new QLabel(tr("Zeilenumbruch: <Strg>+<Enter>"), commentPanel));
    // Below the rows that derived dialogs add, above the closing stretch.
    PropertiesLayout()->insertWidget(PropertiesLayout()->count() - 1, commentPanel);
}

// The name is more than a label: boundProperty derives the shape's property from it, so
// "ConditionEdit" edits the property CONDITION. A name that matches no string property leaves the
// row without a binding, and its text is then neither loaded nor written.
QTextEdit* TGrafcetSimulatableElementEditorDialogForm::AddRichEditRow(const QString& name,
                                                                      const QString& caption,
                                                                      const QString& hint,
                                                                      const QString& buttonName) {
    auto* row = new QWidget(PropertiesTabSheet());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The edit and its button share the row widget as parent, which is how FormulaButtonOf gets
    // from one to the other.
    auto* edit = new QTextEdit(row);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    edit->setAcceptRichText(false);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setFixedHeight(richEditHeight);
    auto* button = new QToolButton(row);
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("Σ"));
    button->setToolTip(tr("Formeleditor aufrufen"));
    layout->addWidget(edit);
    layout->addWidget(button, 0, Qt::AlignTop);
    AddPropertyRow(caption, row)->setBuddy(edit);
    // The lambda carries its own edit, so one handler serves all formula rows of a dialog.
    connect(button, &QToolButton::clicked, this, [this, edit] { EditFormulaOf(edit); });
    m_richEdits.append(edit);
    return edit;
}

QLineEdit* TGrafcetSimulatableElementEditorDialogForm::AddEditRow(const QString& name, const QString& caption,
                                                                  const QString& hint) {
    auto* edit = new QLineEdit(PropertiesTabSheet());
    edit->setObjectName(name);
    edit->setToolTip(hint);
    AddPropertyRow(caption, edit);
    return edit;
}

QLineEdit* TGrafcetSimulatableElementEditorDialogForm::AddReadOnlyRow(const QString& name,
                                                                      const QString& caption) {
    QLineEdit* edit = AddEditRow(name, caption);
    showReadOnly(edit);
    return edit;
}

QTextEdit* TGrafcetSimulatableElementEditorDialogForm::RichEdit(const QString& name) const {
    for (QTextEdit* edit : m_richEdits)
        if (edit->objectName() == name)
            return edit;
    return nullptr;
}

// Works because a row holds a single tool button; with a second one in the row, findChild could
// return the wrong one. An unknown name gives null.
QToolButton* TGrafcetSimulatableElementEditorDialogForm::FormulaButtonOf(const QString& editName) const {
    const QTextEdit* edit = RichEdit(editName);
    return edit ? edit->parentWidget()->findChild<QToolButton*>() : nullptr;
}

QMetaProperty TGrafcetSimulatableElementEditorDialogForm::boundProperty(const QTextEdit* edit) const {
    // Without a shape there is nothing to bind to, and an edit without an object name has no
    // property to look for.
    if (!Shape() || edit->objectName().isEmpty())
        return {};
    // "ConditionEdit" becomes "CONDITIONEDIT" and then "CONDITION". remove() takes out each "EDIT"
    // in the name, so a property whose own name contains those letters could not be reached this
    // way.
    const QString name = edit->objectName().toUpper().remove(QStringLiteral("EDIT"));
    const QMetaProperty property = TLReader::FindProperty(Shape(), name);
    // Marked text is a string, so a property of another type counts as unbound and is never
    // overwritten with formula text.
    return property.isValid() && property.metaType().id() == QMetaType::QString ? property : QMetaProperty();
}

void TGrafcetSimulatableElementEditorDialogForm::LoadShape(TLShape* shape) {
    // The inherited part goes first, because Draft() and, through Shape(), boundProperty depend on
    // the shape this dialog edits.
    TZelElementDialogForm::LoadShape(shape);
    // The list ignores duplicates, so the collection raises nothing and marks no shape.
    if (Draft())
        Draft()->CollectGrafcetVariables(&m_variables);
    else
        m_variables.Clear();
    // The search finds the formula rows of derived dialogs too. The comment field is a
    // QPlainTextEdit, which is not a QTextEdit, so it is not touched here.
    for (QTextEdit* edit : findChildren<QTextEdit*>()) {
        QFont face = edit->font();
        face.setFamilies(QStringList{FindOverlineFont()});
        edit->setFont(face);
        edit->document()->setDefaultFont(face);
        if (const QMetaProperty property = boundProperty(edit); property.isValid())
            MarkedTextToRichEdit(*edit->document(), property.read(shape).toString());
    }
}

void TGrafcetSimulatableElementEditorDialogForm::Apply() {
    TZelElementDialogForm::Apply();
    // A bound field is written whether or not the user changed it, so a formula must survive the
    // way from marked text to the document and back. Read-only properties are shown but skipped
    // here.
    for (QTextEdit* edit : findChildren<QTextEdit*>())
        if (const QMetaProperty property = boundProperty(edit); property.isValid() && property.isWritable())
            writeProperty(Shape(), property, RichEditToMarkedText(*edit->document()));
}

// Ok in the formula editor changes just this field; the shape gets the new formula when the dialog
// is applied. After a cancel the field is left as it was.
void TGrafcetSimulatableElementEditorDialogForm::EditFormulaOf(QTextEdit* edit) {
    QString text = RichEditToMarkedText(*edit->document());
    if (TFormulaEditorForm::EditFormula(this, &m_variables, text))
        MarkedTextToRichEdit(*edit->document(), text);
}

bool TGrafcetSimulatableElementEditorDialogForm::eventFilter(QObject* watched, QEvent* event) {
    // The comment takes no plain Enter (that goes to the dialog's default button); Ctrl+Enter breaks the
    // line.
    if (watched == m_commentMemo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(key)) {
            // insertPlainText replaces a selection, as a typed character would. Enter with Shift
            // alone counts as plain Enter and takes the other branch.
            if (key->modifiers() & Qt::ControlModifier)
                m_commentMemo->insertPlainText(QStringLiteral("\n"));
            else
                QApplication::sendEvent(this, key);
            // The key is used up in both branches. Passed on, it would also reach the comment
            // field, which would handle it a second time.
            return true;
        }
    }
    return TZelElementDialogForm::eventFilter(watched, event);
}

// --- TGrafcetBaseStepEditorDialogForm ---

TGrafcetBaseStepEditorDialogForm::TGrafcetBaseStepEditorDialogForm(QWidget* owner)
    : TGrafcetSimulatableElementEditorDialogForm(owner) {
    setWindowTitle(tr("Grafcet: Schritt"));
    m_varNameEdit = AddReadOnlyRow(QStringLiteral("VarNameEdit"), tr("Variable"));
    m_serialNumberTextEdit =
        AddEditRow(QStringLiteral("SerialNumberTextEdit"), tr("Name"),
                   twoLineHint(tr("Name des Schrittes"), tr("(üblicherweise eine Nummer)")));
    m_activeStepCheckBox = new QCheckBox(tr("Aktiver Schritt "), PropertiesTabSheet());
    m_activeStepCheckBox->setObjectName(QStringLiteral("ActiveStepCheckBox"));
    AddPropertyRow(QString(), m_activeStepCheckBox);
    m_activationCircuitCheckBox = new QCheckBox(tr("Aktivierungsverbindung"), PropertiesTabSheet());
    m_activationCircuitCheckBox->setObjectName(QStringLiteral("ActivationCircuitCheckBox"));
    AddPropertyRow(QString(), m_activationCircuitCheckBox);
    // textChanged also fires when the program sets the text, so loading a name fills the variable
    // field as typing does. The variable field has to exist before this connection.
    connect(m_serialNumberTextEdit, &QLineEdit::textChanged, this, [this] { SerialNumberTextEditChange(); });
}

void TGrafcetBaseStepEditorDialogForm::LoadShape(TLShape* shape) {
    TGrafcetSimulatableElementEditorDialogForm::LoadShape(shape);
    // The check box lies outside the binding of formula fields, so the flag is fetched here and
    // written back in Apply. A shape that is not a step leaves the box alone.
    if (const auto* step = qobject_cast<TLGrafcetBaseStep*>(shape))
        m_activeStepCheckBox->setChecked(step->GetActive());
}

// A preview while typing: the prefix comes from the shape, the rest from the field. For a macro
// step with the prefix "XM", typing "12" shows "XM12", while the step itself keeps its old name.
void TGrafcetBaseStepEditorDialogForm::SerialNumberTextEditChange() {
    m_varNameEdit->setText(stepVariablePrefix(Shape()) + m_serialNumberTextEdit->text());
}

void TGrafcetBaseStepEditorDialogForm::Apply() {
    TGrafcetSimulatableElementEditorDialogForm::Apply();
    if (auto* step = qobject_cast<TLGrafcetBaseStep*>(Shape()))
        step->SetActive(m_activeStepCheckBox->isChecked());
}

// --- Transitions ---

TGrafcetBaseTransitionEditorDialogForm::TGrafcetBaseTransitionEditorDialogForm(QWidget* owner)
    : TGrafcetSimulatableElementEditorDialogForm(owner) {
    setWindowTitle(tr("Grafcet: Transition"));
    m_transitionNameEdit = AddEditRow(
        QStringLiteral("TransitionNameEdit"), tr("Transitionsname"),
        twoLineHint(tr("Bezeichnung der Transition"), tr("(die Klammern werden automatisch ergänzt)")));
    // No loading or storing code is needed for this field: its name binds it to CONDITION, which
    // the base class reads in LoadShape and writes in Apply.
    m_conditionEdit = AddRichEditRow(QStringLiteral("ConditionEdit"), tr("Bedingung"),
                                     tr("Transitionsbedingung als boolscher Ausdruck"),
                                     QStringLiteral("ConditionFormulaSpeedButton"));
}

TGrafcetTransitionWithActionEditorDialogForm::TGrafcetTransitionWithActionEditorDialogForm(QWidget* owner)
    : TGrafcetBaseTransitionEditorDialogForm(owner) {
    setWindowTitle(tr("Grafcet: Aktion bei Auslösung"));
    // Adds a second formula field to the inherited condition, bound by its name to the property
    // ACTION.
    m_actionEdit = AddRichEditRow(QStringLiteral("ActionEdit"), tr("Aktion"),
                                  tr("Zuordnung eines Wertes zu einer Ausgangsvariablen"),
                                  QStringLiteral("AcrtionFormulaSpeedButton"));
}

// --- Actions ---

TGrafcetActionEditorDialogForm::TGrafcetActionEditorDialogForm(QWidget* owner)
    : TGrafcetSimulatableElementEditorDialogForm(owner) {
    setWindowTitle(tr("Grafcet: kontinuierlich wirkende Aktion"));
    m_actionEdit = AddRichEditRow(QStringLiteral("ActionEdit"), tr("Aktion"),
                                  tr("Ausgangsvariable, die bei aktivem Schritt den Wert TRUE erhält"),
                                  QStringLiteral("ActionFormulaSpeedButton"));
}

TGrafcetActionWithConditionEditorDialogForm::TGrafcetActionWithConditionEditorDialogForm(QWidget* owner)
    : TGrafcetActionEditorDialogForm(owner) {
    m_conditionEdit = AddRichEditRow(QStringLiteral("ConditionEdit"), tr("Bedingung"),
                                     tr("Zuweisungsbedingung als boolscher Ausdruck"),
                                     QStringLiteral("ConditionFormulaSpeedButton"));
}

void TGrafcetActionWithConditionEditorDialogForm::LoadShape(TLShape* shape) {
    TGrafcetActionEditorDialogForm::LoadShape(shape);
    // qobject_cast also accepts derived classes, so the two special kinds are tested before the
    // general conditional action; the other way round, its title could hide theirs.
    if (qobject_cast<TLGrafcetActionTimeDelayed*>(shape))
        setWindowTitle(tr("Grafcet: verzögerte Aktion"));
    else if (qobject_cast<TLGrafcetActionTimeLimited*>(shape))
        setWindowTitle(tr("Grafcet: zeitbegrenzte Aktion"));
    else if (qobject_cast<TLGrafcetContinuousActionWithCondition*>(shape))
        setWindowTitle(tr("Grafcet: Aktion mit Zuweisungsbedingung"));
}

TGrafcetStoredActionEditorDialogForm::TGrafcetStoredActionEditorDialogForm(QWidget* owner)
    : TGrafcetActionEditorDialogForm(owner) {
    // The inherited hint speaks of an output that is TRUE while the step is active. A stored
    // action assigns a value instead, so the hint is replaced.
    ActionEdit()->setToolTip(tr("Zuordnung eines Wertes zu einer Ausgangsvariablen"));
}

void TGrafcetStoredActionEditorDialogForm::LoadShape(TLShape* shape) {
    TGrafcetActionEditorDialogForm::LoadShape(shape);
    // A shape of neither class keeps the title from the constructor, such as the one the derived
    // event dialog sets.
    if (qobject_cast<TLGrafcetActionOnActivation*>(shape))
        setWindowTitle(tr("Grafcet: Aktion bei Aktivierung"));
    else if (qobject_cast<TLGrafcetActionOnDeactivation*>(shape))
        setWindowTitle(tr("Grafcet: Aktion bei Deaktivierung"));
}

TGrafcetActionOnEventEditorDialogForm::TGrafcetActionOnEventEditorDialogForm(QWidget* owner)
    : TGrafcetStoredActionEditorDialogForm(owner) {
    setWindowTitle(tr("Grafcet: Aktion bei Ereignis"));
    // The caption speaks of an event, but the object name is that of a condition, so the text goes
    // to the property CONDITION as in the other dialogs.
    m_conditionEdit =
        AddRichEditRow(QStringLiteral("ConditionEdit"), tr("Ereignis"), tr("Ereignis als boolscher Ausdruck"),
                       QStringLiteral("ConditionFormulaSpeedButton"));
}

// --- TGrafcetActionWithForcingOrderEditorDialogForm ---

TGrafcetActionWithForcingOrderEditorDialogForm::TGrafcetActionWithForcingOrderEditorDialogForm(QWidget* owner)
    : TGrafcetSimulatableElementEditorDialogForm(owner) {
    setWindowTitle(tr("Grafcet: zwangssteuernder Befehl"));
    m_partGrafcetNameEdit = AddEditRow(QStringLiteral("PartGrafcetNameEdit"), tr("Bezeichnung Teilgrafcet"));

    m_situationGroup = new QGroupBox(tr("Zwangssteuerung"), PropertiesTabSheet());
    m_situationGroup->setObjectName(QStringLiteral("SituationGroupBox"));
    auto* groupLayout = new QVBoxLayout(m_situationGroup);
    // The order of the captions carries meaning: names runs parallel to it, LoadShape uses the
    // shape's situation value as an index into the buttons, and Apply maps the first three
    // positions back. Moving an entry means changing all of these together.
    const QStringList captions{tr("Bestimmte Situation"), tr("Momentane Situation {*}"),
                               tr("Leere Situation {}"), tr("Anfangssituation {INIT}")};
    const QStringList names{
        QStringLiteral("DefinedSituationRadioButton"), QStringLiteral("CurrentSituationRadioButton"),
        QStringLiteral("EmptySituationRadioButton"), QStringLiteral("InitSituationRadioButton")};
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i), m_situationGroup);
        button->setObjectName(names.at(i));
        groupLayout->addWidget(button);
        // toggled, unlike clicked, also fires for setChecked, so loading a shape updates the steps
        // field. It fires for the button going off and for the one coming on; the handler just
        // reads the current state, so running twice does no harm.
        connect(button, &QRadioButton::toggled, this, [this] { SituationRadioButtonClick(); });
        m_situationButtons.append(button);
    }
    auto* stepsRow = new QHBoxLayout;
    m_situationLabel = new QLabel(tr("Situation"), m_situationGroup);
    m_definedStepsEdit = new QLineEdit(m_situationGroup);
    m_definedStepsEdit->setObjectName(QStringLiteral("DefinedStepsEdit"));
    m_situationLabel->setBuddy(m_definedStepsEdit);
    stepsRow->addWidget(m_situationLabel);
    stepsRow->addWidget(m_definedStepsEdit);
    groupLayout->addLayout(stepsRow);
    AddPropertyRow(QString(), m_situationGroup);
    // Checking a button runs SituationRadioButtonClick through the connection above, and that uses
    // the label and the steps field. Both must therefore exist before this line.
    m_situationButtons.first()->setChecked(true);
    SituationRadioButtonClick();
}

void TGrafcetActionWithForcingOrderEditorDialogForm::SituationRadioButtonClick() {
    // The first button is the defined situation, the one choice that needs a list of steps. For
    // the others the field is disabled but keeps its text, which is there again when the user
    // switches back.
    const bool defined = m_situationButtons.first()->isChecked();
    m_definedStepsEdit->setEnabled(defined);
    m_situationLabel->setEnabled(defined);
}

void TGrafcetActionWithForcingOrderEditorDialogForm::LoadShape(TLShape* shape) {
    TGrafcetSimulatableElementEditorDialogForm::LoadShape(shape);
    if (const auto* order = qobject_cast<TLGrafcetActionWithForcingOrder*>(shape)) {
        const int index = static_cast<int>(order->GetSituation());
        // A value without a button leaves the current choice as it is, instead of reading past the
        // end of the list.
        if (index >= 0 && index < m_situationButtons.size())
            m_situationButtons.at(index)->setChecked(true);
    }
    // If the right button was already checked, no toggled signal came, so the steps field is
    // brought in line here in any case.
    SituationRadioButtonClick();
}

void TGrafcetActionWithForcingOrderEditorDialogForm::Apply() {
    TGrafcetSimulatableElementEditorDialogForm::Apply();
    auto* order = qobject_cast<TLGrafcetActionWithForcingOrder*>(Shape());
    if (!order)
        return;
    // The initial situation is the result when none of the first three buttons is checked, so the
    // fourth button needs no test of its own.
    Elements::TLGrafcetSituation situation = Elements::gsInit;
    // The entries follow the order of the first three buttons: with "Leere Situation {}" checked
    // the loop stops at i = 2 and gives gsEmpty.
    const Elements::TLGrafcetSituation checkedFirst[] = {Elements::gsDefined, Elements::gsCurrent,
                                                         Elements::gsEmpty};
    for (qsizetype i = 0; i < std::ssize(checkedFirst); ++i)
        if (m_situationButtons.at(i)->isChecked()) {
            situation = checkedFirst[i];
            break;
        }
    order->SetSituation(situation);
}

// --- Partial grafcets and enclosures ---

TGrafcetPartEditorDialogForm::TGrafcetPartEditorDialogForm(QWidget* owner) : TZelElementDialogForm(owner) {
    setObjectName(QStringLiteral("GrafcetPartEditorDialogForm"));
    setWindowTitle(tr("Grafcet: Teilgrafcet"));
    showReadOnly(IdentificationEdit());
    m_enclosureIdentificationEdit = new QLineEdit(PropertiesTabSheet());
    m_enclosureIdentificationEdit->setObjectName(QStringLiteral("EnclosureIdentificationEdit"));
    m_enclosureIdentificationEdit->setToolTip(
        twoLineHint(tr("Name des Teilgrafcet"), tr("(das \"G\" wird automatisch ergänzt)")));
    // The label is kept so that the enclosure dialog, which derives from this one, can put its own
    // caption on the same row.
    m_nameLabel = AddPropertyRow(tr("Name des Teilgrafcet"), m_enclosureIdentificationEdit);
    m_varNameEdit = new QLineEdit(PropertiesTabSheet());
    m_varNameEdit->setObjectName(QStringLiteral("VarNameEdit"));
    showReadOnly(m_varNameEdit);
    AddPropertyRow(tr("Variable"), m_varNameEdit);
    connect(m_enclosureIdentificationEdit, &QLineEdit::textChanged, this,
            [this] { EnclosureIdentificationEditChange(); });
}

// Runs on each change of the name, loading included. Without a provider the prefix is "XG", so the
// name "2" shows as "XG2".
void TGrafcetPartEditorDialogForm::EnclosureIdentificationEditChange() {
    m_varNameEdit->setText(
        prefixedName(Shape(), QStringLiteral("XG"), m_enclosureIdentificationEdit->text()));
}

TGrafcetEnclosureEditorDialogForm::TGrafcetEnclosureEditorDialogForm(QWidget* owner)
    : TGrafcetPartEditorDialogForm(owner) {
    setWindowTitle(tr("Grafcet: Einschließung"));
    // The inherited name and variable rows are reused; just the caption changes, and a field for
    // the enclosing step is added.
    NameLabel()->setText(tr("Name der Einschließung"));
    m_stepSerialNumberTextEdit = new QLineEdit(PropertiesTabSheet());
    m_stepSerialNumberTextEdit->setObjectName(QStringLiteral("StepSerialNumberTextEdit"));
    m_stepSerialNumberTextEdit->setToolTip(tr("einschließender Schritt, der die Einschließung steuert"));
    AddPropertyRow(QString(), m_stepSerialNumberTextEdit);
}

// --- TGrafcetSynchronisationEditorDialogForm ---

TGrafcetSynchronisationEditorDialogForm::TGrafcetSynchronisationEditorDialogForm(QWidget* owner)
    : TZelElementDialogForm(owner) {
    setObjectName(QStringLiteral("GrafcetSynchronisationEditorDialogForm"));
    setWindowTitle(tr("Grafcet: parallele Ablaufkette"));
    showReadOnly(IdentificationEdit());
    m_numberOfParallelBranchesEdit = new TFormatEdit(PropertiesTabSheet());
    m_numberOfParallelBranchesEdit->setObjectName(QStringLiteral("NumberOfParallelBranchesEdit"));
    // The type and the limits 2 to 20 are in place before the text is set, and the starting "2"
    // lies on the lower limit. The whole setup stands between BeginLoad and EndLoad, which must
    // stay paired.
    m_numberOfParallelBranchesEdit->BeginLoad();
    m_numberOfParallelBranchesEdit->SetTypeFormat(tfInteger);
    m_numberOfParallelBranchesEdit->SetMin(2);
    m_numberOfParallelBranchesEdit->SetMax(20);
    m_numberOfParallelBranchesEdit->SetShowRangeError(false);
    m_numberOfParallelBranchesEdit->SetText(QStringLiteral("2"));
    m_numberOfParallelBranchesEdit->EndLoad();
    AddPropertyRow(tr("Anzahl parallele Ablaufketten"), m_numberOfParallelBranchesEdit);
}

void TGrafcetSynchronisationEditorDialogForm::LoadShape(TLShape* shape) {
    TZelElementDialogForm::LoadShape(shape);
    // One dialog serves both ends of a parallel structure, and the shape's class picks the title.
    // Any other shape keeps the general one from the constructor.
    if (qobject_cast<TLGrafcetParallelActivation*>(shape))
        setWindowTitle(tr("Grafcet: Aktivierung parallele Ablaufkette"));
    else if (qobject_cast<TLGrafcetParallelSynchronisation*>(shape))
        setWindowTitle(tr("Grafcet: Synchron. parallele Ablaufkette"));
}
