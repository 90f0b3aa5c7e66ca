// The GRAFCET element dialogs on small charts of a real document: every chart element opens the dialog it
// names with the caption of its kind; expression texts travel from the element through the rich edits and
// the formula editor back into the element with their overline and underline marks; steps and partial
// grafcets show the variable their name gives; the forcing order keeps its situation; the parallel bars
// take 2 to 20 branches; a chart with a name used twice opens without error and without marks.

#include "DialogTestEnvironment.h"
#include "cad/routines/TextRoutines.h"
#include "cad/widgets/FormatEdit.h"
#include "model/grafcet/GrafcetActions.h"
#include "model/grafcet/GrafcetElement.h"
#include "model/grafcet/GrafcetPartial.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetTransitions.h"
#include "tests/ui/dialogs/RegisteredDialogActions.h"
#include "ui/dialogs/EditorDialogRegistration.h"
#include "ui/dialogs/grafcet/FormulaEditor.h"
#include "ui/dialogs/grafcet/GrafcetEditorDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace {

// Builds small charts in a new drawing document, opens the registered dialog of an element, works
// its widgets and compares what the element holds after Ok. SetUp registers the dialogs and makes
// document, draft and layer; the builder methods then create shapes together with the child texts
// or connectors the tests need. open() returns a dialog already loaded from the shape, and
// pressOk() carries the edits back, so a shape is prepared before the first and checked after the
// second. Formula and variables dialogs opened on the way are modal and are answered by handlers
// set up before the click.
const QString overline(QChar(0x0305));
const QString underline(QChar(0x0332));
const QString andSign(QChar(0x00B7));

// An action that records every condition written into it.
class ConditionRecordingAction : public TLGrafcetContinuousActionWithCondition {
    Q_OBJECT
public:
    using TLGrafcetContinuousActionWithCondition::TLGrafcetContinuousActionWithCondition;
    // Notes the value and then lets the base class store it, so the action behaves as usual while
    // the test can count the writes.
    void SetCondition(const QString& value) override {
        written.append(value);
        TLGrafcetContinuousActionWithCondition::SetCondition(value);
    }
    // Grows with each write, including any made before Ok; a test that counts must clear it first.
    QStringList written;
};

class GrafcetDialogTest : public DialogTest {
protected:
    // Drawing units per millimetre. With a 32-bit int, coordinates reach to about 2147 mm, far
    // beyond the charts built here.
    static constexpr int mm = 1000000;

    void SetUp() override {
        DialogTest::SetUp();
        // Must come before open(), which gets its dialogs from the registered factories.
        RegisterGrafcetEditorDialogs();
        document = newDocument();
        draft = document->GetZelDraft();
        // Shapes built without another owner go into this layer, and all of them stay in the same
        // drawing for the rest of the test.
        layer = draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
    }

    // An element of shapeClass in owner (the layer when none), 20 x 10 mm at (x, y) mm, with the texts
    // every chart element kind reads: name, condition, action and comment texts and an activation sign.
    // A transition with action carries its action at the clearing.
    TLGrafcetSimulatableElement* element(const TLClass& shapeClass, int x = 0, int y = 0,
                                         TLShape* owner = nullptr) {
        // The cast is unchecked, so shapeClass must describe a class derived from
        // TLGrafcetSimulatableElement.
        auto* shape = static_cast<TLGrafcetSimulatableElement*>(
            shapeClass.createShape(owner ? owner : layer, draft, QString()));
        shape->SetBoundsRect({x * mm, y * mm, (x + 20) * mm, (y + 10) * mm});
        // Positions are relative to the element's corner at (x, y). The condition and comment
        // texts lie to the right of the 20 mm wide body, the name text to its left.
        TLText::CreateAt<TLGrafcetSerialNumberText>(shape, draft, (x + 2) * mm, (y + 2) * mm)->SetText("*");
        TLText::CreateAt<TLGrafcetNameText>(shape, draft, (x - 8) * mm, (y + 2) * mm);
        TLText::CreateAt<TLGrafcetConditionText>(shape, draft, (x + 22) * mm, (y + 2) * mm)->SetText("*");
        TLText::CreateAt<TLGrafcetActionText>(shape, draft, (x + 2) * mm, (y + 4) * mm);
        TLText::CreateAt<TLGrafcetCommentText>(shape, draft, (x + 30) * mm, (y + 2) * mm);
        TLText::CreateAt<TLGrafcetActivationDisplay>(shape, draft, (x - 3) * mm, y * mm)->SetVisible(false);
        // Calls itself once with the new transition as owner. The child is of another class than
        // the one tested for, so the recursion ends there.
        if (qobject_cast<TLGrafcetTransitionWithAction*>(shape))
            element(TLClass::Of<TLGrafcetActionAtTheClearing>(), x + 25, y, shape);
        return shape;
    }
    // Turns the type argument into its class description for the overload above and casts the
    // result back, so T is the exact class created.
    template <class T> T* element(int x = 0, int y = 0) {
        return static_cast<T*>(element(TLClass::Of<T>(), x, y));
    }

    // T must be a step class, as the name goes in through SetSerialNumberText; a step named "4"
    // has the variable X4.
    template <class T> T* step(const QString& name, int x = 0, int y = 0) {
        T* shape = element<T>(x, y);
        shape->SetSerialNumberText(name);
        return shape;
    }
    // A frame of class T with its name text near the bottom and its step text near the top.
    template <class T> T* frame(const QString& name) {
        // Frames do not go through element(), because they need two texts of their own at other
        // places and a larger area. Each frame covers the same 60 x 60 mm, so two in one test
        // overlap.
        auto* shape = TLBase::Create<T>(layer, draft, QString());
        shape->SetBoundsRect({0, 0, 60 * mm, 60 * mm});
        TLText::CreateAt(shape, draft, 2 * mm, 1 * mm)->SetText("*");
        TLText::CreateAt(shape, draft, 2 * mm, 58 * mm)->SetText("G#");
        shape->SetEnclosureIdentification(name);
        return shape;
    }
    // A parallel bar of class T with branches branch connectors.
    template <class T> T* bar(int branches) {
        auto* shape = TLBase::Create<T>(layer, draft, QString());
        // Each branch gets 10 mm of the bar with a 2 mm wide connector in its middle. Three
        // branches give a bar of 30 mm with connectors at 4–6, 14–16 and 24–26 mm, so it extends 4
        // mm past the last one.
        shape->SetBoundsRect({0, 0, 10 * branches * mm, 2 * mm});
        for (int branch = 0; branch < branches; ++branch) {
            auto* port = TLBase::Create<TLGrafcetParallelConnector>(shape, draft, QString());
            // The connector takes its identification from the bar it sits in, so activation and
            // synchronisation bars each get their own kind.
            port->SetConnectIdent(shape->GetLinkKind());
            port->SetBoundsRect({(10 * branch + 4) * mm, 0, (10 * branch + 6) * mm, 2 * mm});
            // The link point is at the middle of its connector, for the first branch at 5 mm.
            TLLinkPoint::CreateAt(port, draft, (10 * branch + 5) * mm, 2 * mm, Cad::ldBottom);
        }
        return shape;
    }

    // The dialog element names, made by its registered factory, in the document's draft and loaded.
    template <class D = TPropertyEditorDialogForm> std::unique_ptr<D> open(TLZelElement* shape) {
        // D has to fit the dialog registered for the shape; the default base type is enough where
        // only caption and class name are read. The caller owns the dialog, which is gone at the
        // end of the pointer's scope.
        return RegisteredDialogActions::openRegistered<D>(shape, draft);
    }

    // Reads the edit in the same notation the elements store, so both sides can be compared as
    // strings.
    static QString marked(const QTextEdit* edit) { return RichEditToMarkedText(*edit->document()); }

    TLZelCAD* document = nullptr;
    TLZelDraft* draft = nullptr;
    TLLayer* layer = nullptr;
};

TEST_F(GrafcetDialogTest, EveryChartElementOpensTheDialogItNamesWithTheCaptionOfItsKind) {
    // Dialog classes are given as text and compared with the runtime class name. Several kinds
    // share one class, such as the time-delayed and the time-limited action, so the caption has to
    // be checked for each kind separately.
    const struct {
        const TLClass* shapeClass;
        const char* dialogClass;
        const char* caption;
    } cases[] = {
        {&TLClass::Of<TLGrafcetStep>(), "TGrafcetBaseStepEditorDialogForm", "Grafcet: Schritt"},
        {&TLClass::Of<TLGrafcetInitialStep>(), "TGrafcetBaseStepEditorDialogForm", "Grafcet: Schritt"},
        {&TLClass::Of<TLGrafcetTransition>(), "TGrafcetBaseTransitionEditorDialogForm",
         "Grafcet: Transition"},
        {&TLClass::Of<TLGrafcetTransitionWithAction>(), "TGrafcetTransitionWithActionEditorDialogForm",
         "Grafcet: Aktion bei Auslösung"},
        {&TLClass::Of<TLGrafcetContinuousAction>(), "TGrafcetActionEditorDialogForm",
         "Grafcet: kontinuierlich wirkende Aktion"},
        {&TLClass::Of<TLGrafcetContinuousActionWithCondition>(),
         "TGrafcetActionWithConditionEditorDialogForm", "Grafcet: Aktion mit Zuweisungsbedingung"},
        {&TLClass::Of<TLGrafcetActionTimeDelayed>(), "TGrafcetActionWithConditionEditorDialogForm",
         "Grafcet: verzögerte Aktion"},
        {&TLClass::Of<TLGrafcetActionTimeLimited>(), "TGrafcetActionWithConditionEditorDialogForm",
         "Grafcet: zeitbegrenzte Aktion"},
        {&TLClass::Of<TLGrafcetActionOnActivation>(), "TGrafcetStoredActionEditorDialogForm",
         "Grafcet: Aktion bei Aktivierung"},
        {&TLClass::Of<TLGrafcetActionOnDeactivation>(), "TGrafcetStoredActionEditorDialogForm",
         "Grafcet: Aktion bei Deaktivierung"},
        {&TLClass::Of<TLGrafcetActionAtTheClearing>(), "TGrafcetStoredActionEditorDialogForm",
         "Grafcet: kontinuierlich wirkende Aktion"},
        {&TLClass::Of<TLGrafcetActionOnEvent>(), "TGrafcetActionOnEventEditorDialogForm",
         "Grafcet: Aktion bei Ereignis"},
        {&TLClass::Of<TLGrafcetActionWithForcingOrder>(), "TGrafcetActionWithForcingOrderEditorDialogForm",
         "Grafcet: zwangssteuernder Befehl"},
        {&TLClass::Of<TLGrafcetParallelActivation>(), "TGrafcetSynchronisationEditorDialogForm",
         "Grafcet: Aktivierung parallele Ablaufkette"},
        {&TLClass::Of<TLGrafcetParallelSynchronisation>(), "TGrafcetSynchronisationEditorDialogForm",
         "Grafcet: Synchron. parallele Ablaufkette"},
        {&TLClass::Of<TLGrafcetPart>(), "TGrafcetPartEditorDialogForm", "Grafcet: Teilgrafcet"},
        {&TLClass::Of<TLGrafcetEnclosure>(), "TGrafcetEnclosureEditorDialogForm", "Grafcet: Einschließung"},
        {&TLClass::Of<TLGrafcetJoint>(), "TGrafcetSimulatableElementEditorDialogForm",
         "Grafcet-Konfigurator"},
    };
    for (const auto& c : cases) {
        auto dialog = open(element(*c.shapeClass));
        // Stops the test when no dialog was made, since the next checks use the pointer.
        ASSERT_TRUE(dialog) << c.dialogClass;
        EXPECT_STREQ(dialog->metaObject()->className(), c.dialogClass);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption)) << c.dialogClass;
    }
}

TEST_F(GrafcetDialogTest, StoredActionsHintAnAssignment) {
    auto dialog = open<TGrafcetStoredActionEditorDialogForm>(element<TLGrafcetActionOnActivation>());
    EXPECT_EQ(dialog->ActionEdit()->toolTip(), "Zuordnung eines Wertes zu einer Ausgangsvariablen");
    // The counterpart: this dialog has an ActionEdit too, but its hint speaks of a variable that
    // is TRUE while the step is active, not of an assignment.
    auto continuous = open<TGrafcetActionEditorDialogForm>(element<TLGrafcetContinuousAction>());
    EXPECT_EQ(continuous->ActionEdit()->toolTip(),
              "Ausgangsvariable, die bei aktivem Schritt den Wert TRUE erhält");
}

// --- Expression texts ---

TEST_F(GrafcetDialogTest, ExpressionTextsTravelWithTheirMarksThroughTheRichEdits) {
    // One text carries an overline and the other an underline, so both kinds of mark make the
    // trip.
    const QString condition = "A" + overline + andSign + "B";
    const QString action = "Y1:=1" + underline;
    // Lists the rich edits expected for each kind. An edit is named after its property plus
    // "Edit", and the loop relies on that.
    const struct {
        const TLClass* shapeClass;
        QStringList edits;
    } cases[] = {
        {&TLClass::Of<TLGrafcetTransition>(), {"ConditionEdit"}},
        {&TLClass::Of<TLGrafcetTransitionWithAction>(), {"ConditionEdit", "ActionEdit"}},
        {&TLClass::Of<TLGrafcetContinuousAction>(), {"ActionEdit"}},
        {&TLClass::Of<TLGrafcetActionTimeDelayed>(), {"ActionEdit", "ConditionEdit"}},
        {&TLClass::Of<TLGrafcetActionOnEvent>(), {"ActionEdit", "ConditionEdit"}},
    };
    for (const auto& c : cases) {
        TLGrafcetSimulatableElement* shape = element(*c.shapeClass);
        // Both properties are set for each kind. Where a class declares no such property, Qt keeps
        // the value as a dynamic one, which does no harm here.
        shape->setProperty("Condition", condition);
        shape->setProperty("Action", action);
        auto dialog = open<TGrafcetSimulatableElementEditorDialogForm>(shape);
        // The count also catches a rich edit that is missing from the table.
        ASSERT_EQ(dialog->RichEdits().size(), c.edits.size()) << shape->metaObject()->className();
        for (const QString& name : c.edits) {
            QTextEdit* edit = dialog->RichEdit(name);
            ASSERT_TRUE(edit) << name.toStdString();
            // Drops the four letters of "Edit", so "ConditionEdit" leads to the property
            // "Condition".
            const QString property = name.chopped(4);
            EXPECT_EQ(marked(edit), shape->property(property.toLatin1()).toString()) << name.toStdString();
            EXPECT_EQ(edit->font().family(), FindOverlineFont());
            // The new text ends with the name of its edit. If the dialog mixed up condition and
            // action when storing, the two texts would be swapped and the comparison after Ok
            // would fail.
            MarkedTextToRichEdit(*edit->document(), "N" + overline + "+1" + underline + " " + name);
        }
        ASSERT_TRUE(pressOk(dialog.get()));
        for (const QString& name : c.edits)
            EXPECT_EQ(shape->property(name.chopped(4).toLatin1()).toString(),
                      "N" + overline + "+1" + underline + " " + name)
                << shape->metaObject()->className() << " " << name.toStdString();
    }
}

TEST_F(GrafcetDialogTest, AnOkWithoutEditsKeepsTheTexts) {
    auto* transition = element<TLGrafcetTransitionWithAction>();
    // The marks are the sensitive part: each text is converted into a formatted document and back
    // even though nobody edits it, and must come out unchanged.
    transition->SetCondition("1" + underline);
    transition->SetAction("Z:=A" + overline);
    transition->SetTransitionName("t1");
    auto dialog = open(transition);
    ASSERT_TRUE(pressOk(dialog.get()));
    EXPECT_EQ(transition->GetCondition(), "1" + underline);
    EXPECT_EQ(transition->GetAction(), "Z:=A" + overline);
    EXPECT_EQ(transition->GetTransitionName(), "t1");
}

TEST_F(GrafcetDialogTest, AnExpressionPropertyIsWrittenOnceWithTheMarkedText) {
    auto* action = TLBase::Create<ConditionRecordingAction>(layer, draft, QString());
    // The text is written into the child directly, not through SetCondition, and reaches the
    // dialog as the action's condition.
    TLText::CreateAt<TLGrafcetConditionText>(action, draft, 0, 0)->SetText("A" + overline);
    auto dialog = open<TGrafcetActionWithConditionEditorDialogForm>(action);
    // Drops whatever was recorded before this point, so the list holds only the writes caused by
    // Ok.
    action->written.clear();
    ASSERT_TRUE(pressOk(dialog.get()));
    // Comparing the whole list checks number and content together: a first write of the plain "A"
    // followed by the marked text would give two entries and fail.
    EXPECT_EQ(action->written, QStringList{"A" + overline});
}

TEST_F(GrafcetDialogTest, TheSigmaButtonEditsItsRichEditInTheFormulaEditor) {
    auto* transition = element<TLGrafcetTransition>();
    transition->SetCondition("A");
    auto dialog = open<TGrafcetBaseTransitionEditorDialogForm>(transition);
    QToolButton* sigma = dialog->FormulaButtonOf("ConditionEdit");
    ASSERT_TRUE(sigma);
    EXPECT_EQ(sigma->text(), "Σ");
    // Cancel has to come first. It leaves "A" in the rich edit, which the second round expects to
    // find in the editor; after an Ok the edit would already hold the new text.
    const struct {
        bool ok;
        QString expected;
    } cases[] = {{false, "A"}, {true, "A" + overline + andSign + "B"}};
    for (const auto& c : cases) {
        AnswerModalDialog<TFormulaEditorForm> answer([&](TFormulaEditorForm* editor) {
            EXPECT_EQ(RichEditToMarkedText(*editor->FormulaRichEdit()->document()), "A");
            MarkedTextToRichEdit(*editor->FormulaRichEdit()->document(), "A" + overline + andSign + "B");
            (c.ok ? editor->OkButton() : editor->CancelButton())->click();
        });
        // The editor is modal, so the handler runs while this click is being processed.
        sigma->click();
        answer.Wait();
        EXPECT_EQ(marked(dialog->ConditionEdit()), c.expected);
    }
    // Up to here the result was read from the rich edit; this step carries it on into the
    // transition.
    ASSERT_TRUE(pressOk(dialog.get()));
    EXPECT_EQ(transition->GetCondition(), "A" + overline + andSign + "B");
}

TEST_F(GrafcetDialogTest, TheFormulaEditorOffersTheVariablesOfTheDrawing) {
    // The steps are created in reverse order, so the expected X1 before X2 shows that the list is
    // sorted. They must exist before open() for their variables to be offered.
    step<TLGrafcetStep>("2", 0, 0);
    step<TLGrafcetStep>("1", 0, 20);
    auto* transition = element<TLGrafcetTransition>(30, 0);
    auto dialog = open<TGrafcetBaseTransitionEditorDialogForm>(transition);
    QStringList offered;
    // Two modal dialogs nest here, so both handlers are set up before the first click. The sigma
    // button opens the formula editor, its handler opens the variables dialog, that one notes the
    // names and closes, and only then does the editor's handler go on to close the editor.
    AnswerModalDialog<TVariablesDialogForm> chooser([&](TVariablesDialogForm* shown) {
        for (int i = 0; i < shown->VariablesListBox()->count(); ++i)
            offered.append(shown->VariablesListBox()->item(i)->text());
        shown->reject();
    });
    AnswerModalDialog<TFormulaEditorForm> editor([&](TFormulaEditorForm* shown) {
        shown->SpeedButton1()->click();
        shown->reject();
    });
    dialog->FormulaButtonOf("ConditionEdit")->click();
    editor.Wait();
    chooser.Wait();
    EXPECT_EQ(offered, QStringList({"X1", "X2"}));
}

TEST_F(GrafcetDialogTest, WithoutDraftTheDialogOffersNoVariables) {
    step<TLGrafcetStep>("1");
    auto* transition = element<TLGrafcetTransition>(30, 0);
    // The dialog is made and loaded by hand because open() would pass the draft along. The step
    // named "1" is in the drawing, so an empty list means that the dialog had no drawing to
    // collect from.
    auto dialog = std::unique_ptr<TGrafcetBaseTransitionEditorDialogForm>(
        TBaseForm::Create<TGrafcetBaseTransitionEditorDialogForm>(nullptr));
    dialog->LoadShape(transition);
    EXPECT_EQ(dialog->Variables().GetCount(), 0);
}

TEST_F(GrafcetDialogTest, TwoStepsOfOneNameOpenWithoutErrorAndWithoutMarks) {
    auto* first = step<TLGrafcetStep>("1", 0, 0);
    auto* second = step<TLGrafcetStep>("1", 0, 20);
    // Declared outside the macro, since a variable made inside its statement would not be
    // available to the checks that follow.
    std::unique_ptr<TGrafcetBaseStepEditorDialogForm> dialog;
    EXPECT_NO_THROW(dialog = open<TGrafcetBaseStepEditorDialogForm>(second));
    ASSERT_TRUE(dialog);
    // Both steps yield X1, which is listed once.
    EXPECT_EQ(dialog->Variables().GetCount(), 1);
    // Collecting the variables meets the duplicate name, yet merely opening a dialog must leave no
    // error mark on either step.
    EXPECT_FALSE(first->GetErrorMarked());
    EXPECT_FALSE(second->GetErrorMarked());
    EXPECT_EQ(second->GetErrorText(), "");
}

// --- Steps and frames ---

TEST_F(GrafcetDialogTest, TheStepShowsTheVariableOfItsNameAndTakesTheNewName) {
    auto* shape = step<TLGrafcetStep>("4");
    auto dialog = open<TGrafcetBaseStepEditorDialogForm>(shape);
    EXPECT_EQ(dialog->SerialNumberTextEdit()->text(), "4");
    EXPECT_EQ(dialog->VarNameEdit()->text(), "X4");
    // The variable name is derived from the step's name, so the user can read it but not type into
    // it.
    EXPECT_TRUE(dialog->VarNameEdit()->isReadOnly());
    EXPECT_TRUE(dialog->IdentificationEdit()->isReadOnly());
    retype(dialog->SerialNumberTextEdit(), "12");
    // The field follows the typing at once: "4" gave X4 and "12" gives X12 before Ok has stored
    // anything in the step.
    EXPECT_EQ(dialog->VarNameEdit()->text(), "X12");
    ASSERT_TRUE(pressOk(dialog.get()));
    EXPECT_EQ(shape->GetSerialNumberText(), "12");
    EXPECT_EQ(shape->GetVarName(), "X12");
}

TEST_F(GrafcetDialogTest, EveryStepKindShowsTheVariableTheChartOffers) {
    // The kind of step decides the prefix: X for plain and initial steps, XM for the macro step,
    // XE for its entry and XS for its exit.
    const struct {
        const TLClass* shapeClass;
        const char* variable;
    } cases[] = {
        {&TLClass::Of<TLGrafcetStep>(), "X12"},           {&TLClass::Of<TLGrafcetInitialStep>(), "X12"},
        {&TLClass::Of<TLGrafcetMacroStep>(), "XM12"},     {&TLClass::Of<TLGrafcetEnterMacroStep>(), "XE12"},
        {&TLClass::Of<TLGrafcetExitMacroStep>(), "XS12"},
    };
    for (const auto& c : cases) {
        // The cast is unchecked, so only classes derived from TLGrafcetBaseStep may be added to
        // the table.
        auto* shape = static_cast<TLGrafcetBaseStep*>(element(*c.shapeClass));
        // The step starts as "4", so a field that only showed the loaded name and ignored the
        // typing would fail.
        shape->SetSerialNumberText("4");
        auto dialog = open<TGrafcetBaseStepEditorDialogForm>(shape);
        retype(dialog->SerialNumberTextEdit(), "12");
        EXPECT_EQ(dialog->VarNameEdit()->text(), c.variable);
        ASSERT_TRUE(pressOk(dialog.get()));
        EXPECT_EQ(shape->GetVarName(), c.variable) << "the dialog showed the name the step now has";
    }
}

TEST_F(GrafcetDialogTest, TheActiveStepBoxReadsAndWritesActive) {
    // Both starting states are tried, as the click only inverts the box: false must end as true
    // and true as false.
    for (const bool active : {false, true}) {
        auto* shape = step<TLGrafcetStep>("1");
        shape->SetActive(active);
        auto dialog = open<TGrafcetBaseStepEditorDialogForm>(shape);
        // The blank at the end belongs to the caption and is compared too.
        EXPECT_EQ(dialog->ActiveStepCheckBox()->text(), "Aktiver Schritt ");
        EXPECT_EQ(dialog->ActiveStepCheckBox()->isChecked(), active);
        dialog->ActiveStepCheckBox()->click();
        ASSERT_TRUE(pressOk(dialog.get()));
        EXPECT_EQ(shape->GetActive(), !active);
    }
}

TEST_F(GrafcetDialogTest, TheActivationCircuitAndTheCommentAreBoundByName) {
    auto* shape = step<TLGrafcetStep>("1");
    auto dialog = open<TGrafcetBaseStepEditorDialogForm>(shape);
    // The box starts cleared, so the single click below must store true.
    EXPECT_FALSE(dialog->ActivationCircuitCheckBox()->isChecked());
    dialog->ActivationCircuitCheckBox()->click();
    dialog->CommentMemo()->setPlainText("Warten");
    ASSERT_TRUE(pressOk(dialog.get()));
    EXPECT_TRUE(shape->GetActivationCircuit());
    EXPECT_EQ(shape->GetComment(), "Warten");
}

TEST_F(GrafcetDialogTest, EnterInTheCommentGoesToTheDialogAndCtrlEnterBreaksTheLine) {
    auto* shape = step<TLGrafcetStep>("1");
    auto dialog = open<TGrafcetBaseStepEditorDialogForm>(shape);
    dialog->show();
    dialog->CommentMemo()->setPlainText("a");
    // setPlainText leaves the cursor at the start; without this move the line break and the "b"
    // would land before the "a".
    dialog->CommentMemo()->moveCursor(QTextCursor::End);
    pressKey(dialog->CommentMemo(), Qt::Key_Return, Qt::ControlModifier, "\r");
    typeInto(dialog->CommentMemo(), "b");
    EXPECT_EQ(dialog->CommentMemo()->toPlainText(), "a\nb");
    // Sets a value that is neither Accepted nor Rejected, so the check at the end can only be met
    // by the Enter that follows.
    dialog->setResult(-1);
    pressKey(dialog->CommentMemo(), Qt::Key_Return, Qt::NoModifier, "\r");
    // The plain Enter must not also add a line break while it closes the dialog.
    EXPECT_EQ(dialog->CommentMemo()->toPlainText(), "a\nb");
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << "Enter presses the default button";
}

TEST_F(GrafcetDialogTest, PartialGrafcetAndEnclosureShowTheVariableOfTheirName) {
    auto* part = frame<TLGrafcetPart>("P");
    auto partDialog = open<TGrafcetPartEditorDialogForm>(part);
    // The variable of a frame is XG followed by its name, so P gives XGP, and after retyping Q the
    // field shows XGQ before Ok.
    EXPECT_EQ(partDialog->VarNameEdit()->text(), "XGP");
    retype(partDialog->EnclosureIdentificationEdit(), "Q");
    EXPECT_EQ(partDialog->VarNameEdit()->text(), "XGQ");
    EXPECT_EQ(partDialog->NameLabel()->text(), "Name des Teilgrafcet");
    ASSERT_TRUE(pressOk(partDialog.get()));
    EXPECT_EQ(part->GetEnclosureIdentification(), "Q");

    // Both kinds show their name in the same label, but with different wording, and the enclosure
    // has a step number to be stored as well.
    auto* enclosure = frame<TLGrafcetEnclosure>("E");
    auto enclosureDialog = open<TGrafcetEnclosureEditorDialogForm>(enclosure);
    EXPECT_EQ(enclosureDialog->NameLabel()->text(), "Name der Einschließung");
    retype(enclosureDialog->StepSerialNumberTextEdit(), "7");
    ASSERT_TRUE(pressOk(enclosureDialog.get()));
    EXPECT_EQ(enclosure->GetStepSerialNumberText(), "7");
}

// --- Forcing order ---

TEST_F(GrafcetDialogTest, EveryForcingSituationIsLoadedAndStored) {
    // The action text is G, the name of the partial grafcet and the situation in braces. With P
    // and the steps 1,2 the defined situation reads GP{1,2}; the other three ignore the steps.
    const struct {
        Elements::TLGrafcetSituation situation;
        const char* action;
    } cases[] = {
        {Elements::gsDefined, "GP{1,2}"},
        {Elements::gsCurrent, "GP{*}"},
        {Elements::gsEmpty, "GP{}"},
        {Elements::gsInit, "GP{INIT}"},
    };
    // Each situation is combined with each as start and target, 16 pairs in all, including those
    // where the pick changes nothing.
    for (const auto& loaded : cases) {
        for (const auto& picked : cases) {
            // A fresh element for each pair keeps the outcome of one round from becoming the start
            // of the next.
            auto* order = element<TLGrafcetActionWithForcingOrder>();
            order->SetPartGrafcetName("P");
            order->SetDefinedSteps("1,2");
            order->SetSituation(loaded.situation);
            auto dialog = open<TGrafcetActionWithForcingOrderEditorDialogForm>(order);
            const QList<QRadioButton*>& buttons = dialog->SituationRadioButtons();
            ASSERT_EQ(buttons.size(), 4);
            // The enum value serves as index into the button list, so the order of the buttons
            // must match the order of the enum.
            EXPECT_TRUE(buttons.at(loaded.situation)->isChecked()) << loaded.action;
            // The steps matter only in the defined situation, so field and label are enabled for
            // that one alone, both after loading and after a change of button.
            EXPECT_EQ(dialog->DefinedStepsEdit()->isEnabled(), loaded.situation == Elements::gsDefined);
            EXPECT_EQ(dialog->SituationLabel()->isEnabled(), loaded.situation == Elements::gsDefined);
            // Clicking the button that is already checked leaves it checked, so the pairs with
            // equal start and target work as well.
            buttons.at(picked.situation)->click();
            EXPECT_EQ(dialog->DefinedStepsEdit()->isEnabled(), picked.situation == Elements::gsDefined);
            ASSERT_TRUE(pressOk(dialog.get()));
            EXPECT_EQ(order->GetSituation(), picked.situation) << loaded.action << " -> " << picked.action;
            EXPECT_EQ(order->GetAction(), picked.action);
        }
    }
}

TEST_F(GrafcetDialogTest, TheForcingOrderStartsWithADefinedSituation) {
    // No shape is loaded here, so the checks see the state the dialog has by itself.
    auto dialog = std::unique_ptr<TGrafcetActionWithForcingOrderEditorDialogForm>(
        TBaseForm::Create<TGrafcetActionWithForcingOrderEditorDialogForm>(nullptr));
    EXPECT_TRUE(dialog->SituationRadioButtons().first()->isChecked());
    EXPECT_TRUE(dialog->DefinedStepsEdit()->isEnabled());
}

TEST_F(GrafcetDialogTest, TheNamesOfTheForcingOrderAreBoundByName) {
    auto* order = element<TLGrafcetActionWithForcingOrder>();
    order->SetPartGrafcetName("P");
    auto dialog = open<TGrafcetActionWithForcingOrderEditorDialogForm>(order);
    EXPECT_EQ(dialog->PartGrafcetNameEdit()->text(), "P");
    retype(dialog->PartGrafcetNameEdit(), "Q");
    retype(dialog->DefinedStepsEdit(), "3");
    ASSERT_TRUE(pressOk(dialog.get()));
    // Shows both fields at once: P became Q and the steps became 3. The test sets no situation, so
    // the braces also show that a new order starts with the defined one.
    EXPECT_EQ(order->GetAction(), "GQ{3}");
}

// --- Parallel bars ---

TEST_F(GrafcetDialogTest, TheBranchCountIsForcedInto2To20) {
    // One value lies just below the range, one just above and one inside: 1 is raised to 2, 21
    // lowered to 20 and 5 kept.
    const struct {
        const char* typed;
        const char* shown;
        int branches;
    } cases[] = {{"1", "2", 2}, {"21", "20", 20}, {"5", "5", 5}};
    for (const auto& c : cases) {
        auto* shape = bar<TLGrafcetParallelActivation>(3);
        auto dialog = open<TGrafcetSynchronisationEditorDialogForm>(shape);
        EXPECT_EQ(dialog->NumberOfParallelBranchesEdit()->Text(), "3");
        dialog->NumberOfParallelBranchesEdit()->SetText(c.typed);
        // The field corrects the number as soon as the text is set, so Ok finds a valid value and
        // stores just that.
        EXPECT_EQ(dialog->NumberOfParallelBranchesEdit()->Text(), c.shown) << c.typed;
        ASSERT_TRUE(pressOk(dialog.get()));
        EXPECT_EQ(shape->GetNumberOfParallelBranches(), c.branches) << c.typed;
        // An out-of-range number is corrected silently, without a message box.
        EXPECT_TRUE(boxes().boxes.isEmpty()) << "no range message";
    }
}

TEST_F(GrafcetDialogTest, AnOkWithoutEditsKeepsTheBarsWidth) {
    auto* shape = bar<TLGrafcetParallelSynchronisation>(3); // wider than its last branch needs
    // The bounds are taken before the dialog opens. The bar is 30 mm wide while its last connector
    // ends at 26 mm, so an Ok that fitted the width to the branches would show up here.
    const TRect bounds = shape->GetBoundsRect();
    auto dialog = open<TGrafcetSynchronisationEditorDialogForm>(shape);
    ASSERT_TRUE(pressOk(dialog.get()));
    EXPECT_EQ(shape->GetBoundsRect(), bounds);
    EXPECT_EQ(shape->GetNumberOfParallelBranches(), 3);
}

} // namespace

#include "GrafcetEditorDialogs_test.moc"
