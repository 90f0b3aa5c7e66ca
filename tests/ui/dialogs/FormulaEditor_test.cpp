// The formula editor: the overline toggles each selected character on its own (a mark after the selection
// belongs to it), the "1" button switches the underline of the always-true "1", the symbol buttons insert
// their character in its face with the caret behind it, typed text is plain, a chosen variable gets a
// blank only where it would run into the text before it, and EditFormula hands the marked text over only
// on Ok. The variables dialog takes a name on a double click only when one is selected.

#include "DialogTestEnvironment.h"
#include "cad/routines/TextRoutines.h"
#include "model/grafcet/GrafcetVariables.h"
#include "ui/dialogs/grafcet/FormulaEditor.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace {

// Drives the formula editor and its variables dialog through their widgets and compares the
// outcome as marked text, in which a combining mark follows the character it decorates. The
// fixture makes one editor per test and lends it a variable list; load() fills the document,
// select() sets the range the buttons act on, and marked() reads the result back. The rules for
// toggling overlines and for the leading blank are also called directly from tables, without a
// widget. A modal dialog needs its AnswerModalDialog object before the click that opens it and the
// Wait() after that click.
const QString overline(QChar(0x0305));
const QString underline(QChar(0x0332));
const QString andSign(QChar(0x00B7));
const QString arrowUp(QChar(0x2191));
const QString arrowDown(QChar(0x2193));

class FormulaEditorTest : public DialogTest {
protected:
    // The base part runs first because createDialog belongs to it. The editor gets the address of
    // the fixture's list, so names a test adds later with FindOrAdd are still offered.
    void SetUp() override {
        DialogTest::SetUp();
        editor = createDialog<TFormulaEditorForm>();
        editor->SetVariables(&variables);
    }

    // In the document an overline mark keeps a position of its own, while an underline mark turns
    // into formatting of the character before it. "A" with an overline therefore fills two
    // positions, "1" with an underline only one, which matters for each position given to select()
    // and formatAt().
    void load(const QString& marked) { MarkedTextToRichEdit(*editor->FormulaRichEdit()->document(), marked); }
    QString marked() const { return RichEditToMarkedText(*editor->FormulaRichEdit()->document()); }
    // Selects [start, end) by document positions.
    void select(int start, int end) {
        // textCursor() returns a copy, so the changed cursor must be set back. The first
        // setPosition moves anchor and position together, the second leaves the anchor behind;
        // with start equal to end only a caret remains.
        QTextCursor cursor = editor->FormulaRichEdit()->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        editor->FormulaRichEdit()->setTextCursor(cursor);
    }
    QTextCursor caret() const { return editor->FormulaRichEdit()->textCursor(); }
    // The format of the character at position.
    QTextCharFormat formatAt(int position) const {
        // charFormat() describes the character before the cursor, hence the step to position + 1.
        QTextCursor cursor(editor->FormulaRichEdit()->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    // Chooses name in the variables dialog that the variable button opens.
    void chooseVariable(const QString& name) {
        // The handler is set up before the click because the dialog is modal. A name that is not
        // in the list leaves nothing selected when Ok is pressed.
        AnswerModalDialog<TVariablesDialogForm> answer([&](TVariablesDialogForm* chooser) {
            const QList<QListWidgetItem*> found =
                chooser->VariablesListBox()->findItems(name, Qt::MatchExactly);
            if (!found.isEmpty())
                found.first()->setSelected(true);
            chooser->OkButton()->click();
        });
        editor->SpeedButton1()->click();
        answer.Wait();
    }

    TLGrafcetVariableList variables{true};
    TFormulaEditorForm* editor = nullptr;
};

TEST(OverlineToggle, TogglesEachSelectedCharacterOnItsOwn) {
    // The selection is the input; start and end are the range to replace, which can be wider. For
    // an overlined A selected as 0 to 1, the mark at 1 is drawn in, so 0 to 2 is replaced by a
    // bare "A". In the mixed case A loses its mark while B gains one, so the selection is not set
    // to one common state.
    const struct {
        const char* situation;
        QString text;
        int selectionStart, selectionEnd;
        int start, end;
        QString replacement;
    } cases[] = {
        {"one plain character", "A" + andSign + "B", 0, 1, 0, 1, "A" + overline},
        {"a selection ending before its mark takes the mark", "A" + overline + andSign + "B", 0, 1, 0, 2,
         "A"},
        {"a mixed selection", "A" + overline + "B", 0, 3, 0, 3, "AB" + overline},
        {"a lone mark is dropped", "A" + overline + "B", 1, 2, 1, 2, ""},
        {"a selection given backwards", "AB", 2, 0, 0, 2, "A" + overline + "B" + overline},
        {"a line break gets no mark", "A\nB", 0, 3, 0, 3, "A" + overline + "\nB" + overline},
    };
    for (const auto& c : cases) {
        const TOverlineToggle toggle = ToggleOverline(c.text, c.selectionStart, c.selectionEnd);
        EXPECT_EQ(toggle.start, c.start) << c.situation;
        EXPECT_EQ(toggle.end, c.end) << c.situation;
        EXPECT_EQ(toggle.replacement, c.replacement) << c.situation;
    }
}

TEST(VariableBlank, OnlyTheStartAndTheOperatorsNeedNoBlank) {
    // A null QChar stands for the start of the text. A blank in front still asks for another one,
    // since only the start and the listed operators are exempt.
    const struct {
        QChar before;
        bool blank;
    } cases[] = {
        {QChar(), false},       {u'*', false}, {u'+', false}, {QChar(0x00B7), false}, {QChar(0x2191), false},
        {QChar(0x2193), false}, {u'(', true},  {u'A', true},  {u' ', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VariableNeedsLeadingBlank(c.before), c.blank) << QString(c.before).toStdString();
}

TEST_F(FormulaEditorTest, OverlineOnASelectedCharacterIsStoredAsItsMarkAndPressedAgainRemoved) {
    load("A" + andSign + "B");
    EXPECT_FALSE(editor->OverlineButton()->isEnabled());
    select(0, 1);
    EXPECT_TRUE(editor->OverlineButton()->isEnabled()) << "the button follows the selection";
    editor->OverlineButton()->click();
    EXPECT_EQ(marked(), "A" + overline + andSign + "B");
    // The mark adds a position, so the selection grows from 0–1 to 0–2. The second click relies on
    // this: it finds character and mark together and removes the mark.
    EXPECT_EQ(caret().selectionStart(), 0);
    EXPECT_EQ(caret().selectionEnd(), 2) << "the rebuilt text stays selected";

    editor->OverlineButton()->click();
    EXPECT_EQ(marked(), "A" + andSign + "B");
    // Equal positions make an empty selection, which must disable the button again.
    select(1, 1);
    EXPECT_FALSE(editor->OverlineButton()->isEnabled());
}

TEST_F(FormulaEditorTest, OverlineOnTheCharacterAloneTakesItsMarkWithIt) {
    load("A" + overline + andSign + "B");
    // Only position 0 is selected; the mark at 1 lies outside and has to be found by the toggle
    // itself.
    select(0, 1);
    editor->OverlineButton()->click();
    EXPECT_EQ(marked(), "A" + andSign + "B");
}

TEST_F(FormulaEditorTest, TheOneButtonSwitchesTheUnderlineOfTheSelectedOne) {
    load("1");
    select(0, 1);
    editor->UnderlineButton()->click();
    EXPECT_EQ(marked(), "1" + underline);
    // The selection must survive, because the same button without a selection inserts a new
    // underlined 1 instead of switching this one.
    EXPECT_TRUE(caret().hasSelection()) << "the 1 stays selected";

    editor->UnderlineButton()->click();
    EXPECT_EQ(marked(), "1");
    EXPECT_EQ(formatAt(0).fontFamilies().toStringList(), QStringList{FindOverlineFont()});
}

TEST_F(FormulaEditorTest, TheOneButtonWithoutSelectionInsertsTheUnderlinedOne) {
    load("A+");
    select(2, 2);
    editor->UnderlineButton()->click();
    EXPECT_EQ(marked(), "A+1" + underline);
}

TEST_F(FormulaEditorTest, EachSymbolButtonReplacesTheSelectionInItsFaceWithTheCaretBehind) {
    // The getters are held as member function pointers, so one loop can press each button on the
    // same editor.
    const struct {
        QToolButton* (TFormulaEditorForm::*button)() const;
        QString symbol;
        bool symbolFace;
    } cases[] = {
        {&TFormulaEditorForm::ArrowUpButton, arrowUp, true},
        {&TFormulaEditorForm::ArrowDownButton, arrowDown, true},
        {&TFormulaEditorForm::AndButton, andSign, false},
        {&TFormulaEditorForm::OrButton, "+", false},
    };
    for (const auto& c : cases) {
        // Each round starts from fresh text, and the character to be replaced is underlined on
        // purpose: a symbol that took over its format would fail the underline check below.
        load("A1" + underline + "B");
        select(1, 2);
        (editor->*c.button)()->click();
        EXPECT_EQ(marked(), "A" + c.symbol + "B") << c.symbol.toStdString();
        const QString face = c.symbolFace ? QStringLiteral("Symbol") : FindOverlineFont();
        EXPECT_EQ(formatAt(1).fontFamilies().toStringList(), QStringList{face}) << c.symbol.toStdString();
        EXPECT_FALSE(formatAt(1).fontUnderline()) << "the symbol has no style";
        EXPECT_FALSE(caret().hasSelection()) << c.symbol.toStdString();
        // The symbol sits at position 1, so the caret behind it is at 2.
        EXPECT_EQ(caret().position(), 2) << c.symbol.toStdString();
    }
}

TEST_F(FormulaEditorTest, TypedTextIsPlainInTheOverlineFaceAt12Points) {
    load("1" + underline);
    QTextCharFormat bold;
    // The 1 is made bold as well as underlined, since text typed behind a character would normally
    // continue its format. Both styles must be gone from the typed letters.
    bold.setFontWeight(QFont::Bold);
    select(0, 1);
    editor->FormulaRichEdit()->textCursor().mergeCharFormat(bold);
    select(1, 1);
    typeInto(editor->FormulaRichEdit(), "ab");
    EXPECT_EQ(marked(), "1" + underline + "ab");
    // The underline takes no position, so "a" and "b" are at 1 and 2.
    for (int position : {1, 2}) {
        const QTextCharFormat format = formatAt(position);
        EXPECT_FALSE(format.fontUnderline()) << position;
        EXPECT_EQ(format.fontWeight(), QFont::Normal) << position;
        EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{FindOverlineFont()}) << position;
        EXPECT_EQ(format.fontPointSize(), 12) << position;
    }
}

TEST_F(FormulaEditorTest, AChosenVariableGetsABlankAfterABracketButNotAfterAnOperator) {
    variables.FindOrAdd("X1");
    const struct {
        QString before;
        QString after;
    } cases[] = {
        {"(", "( X1"},
        {"A+", "A+X1"},
        {"", "X1"},
        {arrowUp, arrowUp + "X1"},
    };
    for (const auto& c : cases) {
        load(c.before);
        // The caret goes to the end, where the character before it decides about the blank. These
        // texts hold no underline mark, so string length and document position agree.
        select(int(c.before.size()), int(c.before.size()));
        chooseVariable("X1");
        EXPECT_EQ(marked(), c.after) << c.before.toStdString();
        // The last character belongs to the inserted name, so this checks the format of the
        // insertion.
        EXPECT_EQ(formatAt(int(c.after.size()) - 1).fontPointSize(), 12);
    }
}

TEST_F(FormulaEditorTest, TheVariableButtonOffersTheNamesSortedAndReplacesTheSelection) {
    // The names are added out of order and in mixed case. The expected order ignores case; a plain
    // comparison of character codes would put X1 and Y9 before a1.
    for (const char* name : {"b2", "Y9", "a1", "X1"})
        variables.FindOrAdd(name);
    QStringList offered;
    AnswerModalDialog<TVariablesDialogForm> answer([&](TVariablesDialogForm* chooser) {
        EXPECT_EQ(chooser->windowTitle(), "Variablen");
        EXPECT_EQ(chooser->OkButton()->text(), "&Übernehmen");
        for (int i = 0; i < chooser->VariablesListBox()->count(); ++i)
            offered.append(chooser->VariablesListBox()->item(i)->text());
        // Row 1 of the sorted list is b2; it replaces the selected B without a blank, as a plus
        // sign stands before it.
        chooser->VariablesListBox()->item(1)->setSelected(true);
        chooser->OkButton()->click();
    });
    load("A+B");
    select(2, 3);
    editor->SpeedButton1()->click();
    answer.Wait();
    EXPECT_EQ(offered, QStringList({"a1", "b2", "X1", "Y9"}));
    EXPECT_EQ(marked(), "A+b2");
}

TEST_F(FormulaEditorTest, CancellingTheVariablesDialogChangesNothing) {
    variables.FindOrAdd("X1");
    load("A+");
    select(2, 2);
    AnswerModalDialog<TVariablesDialogForm> answer([](TVariablesDialogForm* chooser) { chooser->reject(); });
    editor->SpeedButton1()->click();
    answer.Wait();
    EXPECT_EQ(marked(), "A+");
}

TEST_F(FormulaEditorTest, EditFormulaHandsTheMarkedTextOverOnlyOnOk) {
    const struct {
        bool ok;
        QString expected;
    } cases[] = {
        {true, "A" + overline + andSign + "B" + underline},
        {false, "A" + andSign + "B"},
    };
    for (const auto& c : cases) {
        // EditFormula takes the text by reference. Both rounds change the editor's document, so
        // the Cancel round shows that the edit stays out of the caller's string.
        QString text = "A" + andSign + "B";
        AnswerModalDialog<TFormulaEditorForm> answer([&](TFormulaEditorForm* shown) {
            EXPECT_EQ(shown->windowTitle(), "Formeleditor");
            MarkedTextToRichEdit(*shown->FormulaRichEdit()->document(),
                                 "A" + overline + andSign + "B" + underline);
            if (c.ok)
                shown->OkButton()->click();
            else
                shown->CancelButton()->click();
        });
        EXPECT_EQ(TFormulaEditorForm::EditFormula(nullptr, &variables, text), c.ok);
        answer.Wait();
        EXPECT_EQ(text, c.expected) << (c.ok ? "Ok" : "Cancel");
    }
}

class VariablesDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        chooser = createDialog<TVariablesDialogForm>();
        chooser->SetVariableNames({"A1", "B2"});
        // The size leaves free space under the two rows, which the test without a selection clicks
        // into.
        chooser->resize(200, 200);
        chooser->show();
        // -1 is neither Accepted nor Rejected, so a test can tell an untouched dialog from a
        // closed one.
        chooser->setResult(-1);
    }
    // Sends the full sequence of a real double click, as the first press is what selects the row
    // under the pointer. The events go to the viewport, where item views receive the mouse, and
    // point is in its coordinates. A release reports no button as still held.
    void doubleClickAt(QPoint point) {
        QWidget* viewport = chooser->VariablesListBox()->viewport();
        const QPointF at(point);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    }
    TVariablesDialogForm* chooser = nullptr;
};

TEST_F(VariablesDialogTest, ADoubleClickOnANameTakesIt) {
    const QRect item = chooser->VariablesListBox()->visualItemRect(chooser->VariablesListBox()->item(1));
    doubleClickAt(item.center());
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
    EXPECT_EQ(chooser->GetVariableName(), "B2");
}

TEST_F(VariablesDialogTest, ADoubleClickWithoutSelectionKeepsTheDialogOpen) {
    // The handler is called directly first, with nothing selected; the mouse then repeats it in
    // the empty area three pixels above the lower edge.
    chooser->VariablesListBoxDblClick();
    EXPECT_EQ(chooser->result(), -1);
    EXPECT_EQ(chooser->GetVariableName(), "");
    doubleClickAt({10, chooser->VariablesListBox()->viewport()->height() - 3});
    EXPECT_NE(chooser->result(), QDialog::Accepted);
    EXPECT_TRUE(chooser->isVisible());
}

} // namespace
