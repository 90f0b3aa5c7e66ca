/*
 * Tests the dialogs for text and pictures by loading them with a shape, working their controls and
 * pressing Ok, then reading the shape back. The central rule is that a control which shows a
 * stored height or font inexactly must not overwrite it unless the user picks something. The modal
 * text input is answered by a helper set up before the blocking call, and heights are given in
 * millimetres and converted to the drawing's integer units.
 */
#include "cad/routines/Units.h"
#include "tests/ui/dialogs/DialogTestEnvironment.h"

#include "cad/routines/Enumerations.h"
#include "cad/shapes/BitMap.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/LengthComboBox.h"
#include "ui/ColorButton.h"
#include "ui/dialogs/PropertyEditorTextDialogs.h"
#include "ui/dialogs/TextInputDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Converts with the same cast to int as newText, so an expected text and a stored height come from
// the same integer length.
QString shortForm(double millimetres) {
    return LengthToShortDisplayStr(true, static_cast<int>(millimetres * kMillimetre));
}

class TextDialogTest : public DialogTest {
protected:
    TTextPropertyEditorDialogForm* textDialog(TLText* text) {
        return loadDialog<TTextPropertyEditorDialogForm>(text);
    }
    // An empty font name leaves the new text with the font it was created with.
    TLText* newText(double heightMm, const QString& fontName = {}) {
        auto* text = TLText::CreateAt(root(), root(), 0, 0);
        text->SetText(QStringLiteral("Hallo"));
        text->SetTextHeight(static_cast<int>(heightMm * kMillimetre));
        if (!fontName.isEmpty())
            text->SetFontName(fontName);
        return text;
    }
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal is
    // sent by hand to make the change count as a pick.
    static void pick(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};

// The size box selects the height's own entry, else the nearest preset by relative difference below 1,
// else its first entry.
TEST_F(TextDialogTest, SizeBoxSelectsTheNearestPreset) {
    QComboBox box;
    FillLengthComboBox(&box, LengthPresets[0], true);
    // The difference is taken relative to the preset: 12 is 2 away from 10, which gives 0.2 and
    // selects 10. For 20 it is 10 / 10 = 1, no longer below 1, so the first entry, 1.0, is
    // selected.
    const struct {
        double height;
        double expected;
    } cases[] = {{3.0, 3.0}, {3.2, 3.0},  {3.3, 3.5},   {1.3, 1.5},
                 {0.5, 1.0}, {2.25, 2.5}, {12.0, 10.0}, {20.0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const int index =
            TTextPropertyEditorDialogForm::SizeIndexFor(&box, static_cast<int>(c.height * kMillimetre));
        ASSERT_GE(index, 0);
        EXPECT_EQ(box.itemText(index), shortForm(c.expected));
    }
    // A box without entries has no first entry to fall back on, so the answer is -1.
    QComboBox empty;
    EXPECT_EQ(TTextPropertyEditorDialogForm::SizeIndexFor(&empty, 3 * kMillimetre), -1);
}

TEST_F(TextDialogTest, LoadsAndAppliesFontHeightAndColour) {
    TLText* text = newText(3.0);
    // This first dialog just supplies a font name from its list, since the installed fonts differ
    // between machines. Two entries are needed: entry 1 is stored now, and entry 0 is picked later
    // as a different one.
    auto* probe = textDialog(text);
    ASSERT_GE(probe->FontNameComboBox()->count(), 2);
    const QString storedFont = probe->FontNameComboBox()->itemText(1);
    text->SetFontName(storedFont);
    text->SetTextColor(clBlack);

    // Opened after the font and colour were set, so it is this dialog that has to load them.
    auto* dialog = textDialog(text);
    EXPECT_EQ(dialog->FontNameComboBox()->currentText(), storedFont);
    EXPECT_EQ(dialog->TextSizeComboBox()->currentText(), shortForm(3.0));
    EXPECT_EQ(dialog->TextMemo()->toPlainText(), QStringLiteral("Hallo"));
    EXPECT_EQ(dialog->TextColorButton()->GetColor(), clBlack);

    const QString otherFont = dialog->FontNameComboBox()->itemText(0);
    pick(dialog->FontNameComboBox(), 0);
    pick(dialog->TextSizeComboBox(), dialog->TextSizeComboBox()->findText(shortForm(5.0)));
    dialog->TextColorButton()->SetColor(TColor(0x0000FF));
    dialog->TextMemo()->setPlainText(QStringLiteral("Welt"));
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_EQ(text->GetFontName(), otherFont);
    EXPECT_EQ(text->GetTextHeight(), 5 * kMillimetre);
    EXPECT_EQ(text->GetTextColor(), TColor(0x0000FF));
    EXPECT_EQ(text->GetText(), QStringLiteral("Welt"));
}

// Fields that show a text's height or font inexactly keep the stored value through an Ok without edits.
TEST_F(TextDialogTest, UntouchedSizeAndFontKeepTheStoredValues) {
    // In the first two rows the shown size is not the stored one, in the third the font is missing
    // from the list; none of them may be written back.
    const struct {
        const char* name;
        double height;
        const char* font;
        double shown;
    } cases[] = {{"3.2 mm shows 3", 3.2, "", 3.0},
                 {"20 mm shows the first entry", 20.0, "", 1.0},
                 {"an unlisted font", 3.0, "Keine Solche Schrift", 3.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLText* text = newText(c.height, QLatin1String(c.font));
        // Read back from the shape because rows with an empty name use the font the text was
        // created with.
        const QString font = text->GetFontName();
        auto* dialog = textDialog(text);
        EXPECT_EQ(dialog->TextSizeComboBox()->currentText(), shortForm(c.shown));
        ASSERT_TRUE(pressOk(dialog));
        EXPECT_EQ(text->GetTextHeight(), static_cast<int>(c.height * kMillimetre));
        EXPECT_EQ(text->GetFontName(), font);
    }
    // The other half of the rule: an actual pick does replace an inexactly shown height, 3.2 by 5.
    TLText* picked = newText(3.2);
    auto* dialog = textDialog(picked);
    pick(dialog->TextSizeComboBox(), dialog->TextSizeComboBox()->findText(shortForm(5.0)));
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_EQ(picked->GetTextHeight(), 5 * kMillimetre);
}

// Proportional is usable just while Stretch is checked. Unchecking Stretch clears and disables it,
// and checking Stretch again enables it but does not bring the old check mark back.
TEST_F(TextDialogTest, ProportionalFollowsStretch) {
    auto* picture = addShape<TLBitMap>();
    picture->SetStretch(true);
    picture->SetProportional(true);
    auto* dialog = loadDialog<TBitmapPropertyEditorDialogForm>(picture);
    EXPECT_TRUE(dialog->StretchCheckBox()->isChecked());
    EXPECT_TRUE(dialog->ProportionalCheckBox()->isChecked());
    EXPECT_TRUE(dialog->ProportionalCheckBox()->isEnabled());

    dialog->StretchCheckBox()->click();
    EXPECT_FALSE(dialog->ProportionalCheckBox()->isChecked());
    EXPECT_FALSE(dialog->ProportionalCheckBox()->isEnabled());
    dialog->StretchCheckBox()->click();
    EXPECT_TRUE(dialog->ProportionalCheckBox()->isEnabled());
    EXPECT_FALSE(dialog->ProportionalCheckBox()->isChecked());

    // Ends with Stretch unchecked, so Ok has to store false for both although the picture started
    // with both true.
    dialog->StretchCheckBox()->click();
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_FALSE(picture->GetStretch());
    EXPECT_FALSE(picture->GetProportional());
}

// Ctrl+Enter puts a line break into the memo, while Enter alone accepts the dialog and adds no
// line break.
TEST_F(TextDialogTest, EnterClosesTheInputAndCtrlEnterBreaksTheLine) {
    auto* dialog = createDialog<TTextInputDialogForm>();
    dialog->show();
    typeInto(dialog->TextMemo(), QStringLiteral("ab"));
    pressKey(dialog->TextMemo(), Qt::Key_Return, Qt::ControlModifier);
    typeInto(dialog->TextMemo(), QStringLiteral("c"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->GetText(), QStringLiteral("ab\nc"));
    pressKey(dialog->TextMemo(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// The text is handed back through the reference even when the dialog was rejected, so a caller
// must check the returned bool before using it.
TEST_F(TextDialogTest, InputTextAnswersWhetherOkClosedItAndAlwaysHandsBackTheText) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // Set up before InputText, because that call blocks until the dialog is closed.
        AnswerModalDialog<TTextInputDialogForm> answer([ok](TTextInputDialogForm* dialog) {
            EXPECT_EQ(dialog->GetText(), QStringLiteral("alt"));
            dialog->SetText(QStringLiteral("neu"));
            ok ? dialog->accept() : dialog->reject();
        });
        QString text = QStringLiteral("alt");
        EXPECT_EQ(TTextInputDialogForm::InputText(nullptr, text), ok);
        answer.Wait();
        EXPECT_EQ(text, QStringLiteral("neu"));
    }
}

// The insertion has to heed the cancelled input, although a text was entered: it returns null and
// leaves the layer empty.
TEST_F(TextDialogTest, CancelledTextToolInsertsNothing) {
    TZelMainForm* window = createShownMainForm();
    AnswerModalDialog<TTextInputDialogForm> answer([](TTextInputDialogForm* dialog) {
        dialog->SetText(QStringLiteral("verworfen"));
        dialog->reject();
    });
    TLZelDraft* draft = window->ActiveDraft();
    EXPECT_EQ(window->DraftInsertShape(draft, 1000000, 2000000, TLDraft::ikText, {}), nullptr);
    answer.Wait();
    EXPECT_TRUE(draft->FindLayer(QStringLiteral("Drawing"))->GetChildren().isEmpty());
}

} // namespace
