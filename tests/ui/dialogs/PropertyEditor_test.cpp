/*
 * Checks how a property dialog ties its controls to the properties of a shape, and when Ok writes
 * a field back. A test sets properties on the shape, makes a dialog with a control on its page,
 * loads the shape, edits the control and presses Ok, then reads the property from the shape again.
 * The control's object name picks the property, so it has to be set before the load. The fixture
 * shares one shape and the latest dialog between helpers and tests.
 */
#include "tests/ui/dialogs/DialogTestEnvironment.h"

#include "cad/widgets/FormatEdit.h"
#include "model/elements/ZelElement.h"
#include "ui/dialogs/PropertyGrid.h"
#include "ui/dialogs/ZelElementEditorDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Binding tests read and write numbers in the German form, as the users do.
class BindingTest : public DialogTest {
public:
    // The locale changes before a dialog exists, so the fields are filled with a decimal comma
    // from the start. Positions are stored in millionths of a millimetre: the left of 2000000
    // given here shows as 2,00 and the top of 3000000 as 3,00.
    void SetUp() override {
        DialogTest::SetUp();
        m_previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        shape = addShape<TLBindingTestShape>(2000000, 3000000, 12000000, 8000000);
    }
    void TearDown() override {
        // The default locale belongs to the whole process; without this line later tests would run
        // with German numbers.
        QLocale::setDefault(m_previousLocale);
        DialogTest::TearDown();
    }

    // A plain property dialog with control added to its properties page, then loaded with the shape.
    template <class Control> Control* dialogWith(const QString& name) {
        // Each call makes a new dialog and points the member at it, so a looping test has to read
        // dialog after the call and not keep the pointer from the round before.
        dialog = createDialog<TPropertyEditorDialogForm>();
        // The page is the Qt parent and so owns the control; callers must not delete the pointer
        // they get.
        auto* control = new Control(dialog->PropertiesTabSheet());
        control->setObjectName(name);
        dialog->AddPropertyRow(name, control);
        // Loading comes last because it fills the controls present at that moment. A control added
        // later needs another ReadControlsFromShape.
        dialog->LoadShape(shape);
        return control;
    }
    // A typed field without decimals named name, loaded with the shape.
    TFormatEdit* wholeNumberField(const QString& name) {
        dialog = createDialog<TPropertyEditorDialogForm>();
        auto* field = new TFormatEdit(dialog->PropertiesTabSheet());
        field->setObjectName(name);
        field->BeginLoad();
        field->SetTypeFormat(tfFixed);
        // Without decimals the field shows less than the property holds: 1.5 appears as 2. The
        // test of the untouched field depends on this difference.
        field->SetDecimalPlaces(0);
        field->EndLoad();
        dialog->AddPropertyRow(name, field);
        dialog->LoadShape(shape);
        return field;
    }

    TLBindingTestShape* shape = nullptr;
    TPropertyEditorDialogForm* dialog = nullptr;

private:
    QLocale m_previousLocale;
};

// Each control kind against each property kind: what loading shows, and what the property holds after the
// user's edit and Ok.
struct BindingCase {
    const char* name;
    // Gets the fixture as an argument, so the lambdas in the table need no capture to reach
    // dialogWith.
    std::function<QWidget*(BindingTest&)> make;
    std::function<QString(QWidget*)> shown;
    QString expectedShown;
    std::function<void(QWidget*)> edit;
    // Reads the property back as text, so one table type serves integers, floats, booleans and
    // strings. QString::number ignores the locale: 2,25 typed into the field is 2.25 here.
    std::function<QString(const TLBindingTestShape&)> stored;
    QString expectedStored;
};

// The cast is unchecked, so only rows whose control is a QLineEdit may use this function.
QString lineText(QWidget* control) {
    return static_cast<QLineEdit*>(control)->text();
}

TEST_F(BindingTest, ControlKindsMeetPropertyKinds) {
    const auto storedCount = [](const TLBindingTestShape& s) { return QString::number(s.GetCount()); };
    const auto storedVolume = [](const TLBindingTestShape& s) { return QString::number(s.GetVolume()); };
    const auto storedCaption = [](const TLBindingTestShape& s) { return s.GetCaption(); };
    const auto storedActive = [](const TLBindingTestShape& s) { return QString::number(s.GetActive()); };
    // Builds the edit step of a row. The text is captured by value because the step runs after
    // this call has returned.
    const auto retypeTo = [](const QString& text) { return [text](QWidget* w) { retype(w, text); }; };
    // The first six rows are pairs that bind, and the edit must reach the property. The last four
    // must write nothing, so their expected stored value is the one set at the start of the round:
    // clicking CountCheckBox leaves Count at 42, and typing False into ActiveEdit leaves Active at
    // 1.
    const BindingCase cases[] = {
        {"integer in an edit",
         [](BindingTest& t) { return t.dialogWith<QLineEdit>(QStringLiteral("CountEdit")); }, lineText,
         QStringLiteral("42"), retypeTo(QStringLiteral("17")), storedCount, QStringLiteral("17")},
        {"float in an edit",
         [](BindingTest& t) { return t.dialogWith<QLineEdit>(QStringLiteral("VolumeEdit")); }, lineText,
         QStringLiteral("1234,5"), retypeTo(QStringLiteral("2,25")), storedVolume, QStringLiteral("2.25")},
        {"string in an edit, name in another case",
         [](BindingTest& t) { return t.dialogWith<QLineEdit>(QStringLiteral("captionEDIT")); }, lineText,
         QStringLiteral("Zeile"), retypeTo(QStringLiteral("neu")), storedCaption, QStringLiteral("neu")},
        {"string in a memo",
         [](BindingTest& t) { return t.dialogWith<QPlainTextEdit>(QStringLiteral("CaptionMemo")); },
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }, QStringLiteral("Zeile"),
         [](QWidget* w) { static_cast<QPlainTextEdit*>(w)->setPlainText(QStringLiteral("a\nb")); },
         storedCaption, QStringLiteral("a\nb")},
        {"boolean in a check box",
         [](BindingTest& t) { return t.dialogWith<QCheckBox>(QStringLiteral("ActiveCheckBox")); },
         [](QWidget* w) { return QString::number(static_cast<QCheckBox*>(w)->isChecked()); },
         QStringLiteral("1"), [](QWidget* w) { static_cast<QCheckBox*>(w)->click(); }, storedActive,
         QStringLiteral("0")},
        {"integer in a spin box",
         [](BindingTest& t) { return t.dialogWith<QSpinBox>(QStringLiteral("CountSpinEdit")); },
         [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }, QStringLiteral("42"),
         [](QWidget* w) { static_cast<QSpinBox*>(w)->setValue(9); }, storedCount, QStringLiteral("9")},
        {"a name that matches no property is left alone",
         [](BindingTest& t) { return t.dialogWith<QLineEdit>(QStringLiteral("NothingEdit")); }, lineText,
         QString(), retypeTo(QStringLiteral("5")), storedCount, QStringLiteral("42")},
        {"a check box is no integer control",
         [](BindingTest& t) { return t.dialogWith<QCheckBox>(QStringLiteral("CountCheckBox")); },
         [](QWidget* w) { return QString::number(static_cast<QCheckBox*>(w)->isChecked()); },
         QStringLiteral("0"), [](QWidget* w) { static_cast<QCheckBox*>(w)->click(); }, storedCount,
         QStringLiteral("42")},
        {"an edit is no boolean control",
         [](BindingTest& t) { return t.dialogWith<QLineEdit>(QStringLiteral("ActiveEdit")); }, lineText,
         QString(), retypeTo(QStringLiteral("False")), storedActive, QStringLiteral("1")},
        {"a read-only property is shown, not written",
         [](BindingTest& t) { return t.dialogWith<QLineEdit>(QStringLiteral("ReadOnlyTextEdit")); }, lineText,
         QStringLiteral("fixed"), retypeTo(QStringLiteral("other")), storedCaption, QStringLiteral("Zeile")},
    };
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one shape and the earlier ones change it (the first leaves Count at 17),
        // so the start values are set again each round. This must happen before make, which
        // already loads the shape into the control.
        shape->SetCount(42);
        shape->SetVolume(1234.5);
        shape->SetCaption(QStringLiteral("Zeile"));
        shape->SetActive(true);
        QWidget* control = c.make(*this);
        EXPECT_EQ(c.shown(control), c.expectedShown);
        c.edit(control);
        ASSERT_TRUE(pressOk(dialog));
        EXPECT_EQ(c.stored(*shape), c.expectedStored);
    }
    // Checked once after the loop and so for all rows together: a name without a property or an
    // unsuitable control kind is passed over silently, not reported.
    EXPECT_TRUE(boxes().Texts(QStringLiteral("ShowError")).isEmpty());
}

// Follows the same round trip through a field the dialog brings along itself, not one added by the
// test: V1 arrives with the load and V2 is in the element after Ok.
TEST_F(BindingTest, IdentificationEditOfAnElementDialogNeedsNoCode) {
    auto* element = addShape<TLSimulatableElement>();
    element->SetIdentification(QStringLiteral("V1"));
    auto* elementDialog = loadDialog<TZelElementDialogForm>(element);
    EXPECT_EQ(elementDialog->IdentificationEdit()->text(), QStringLiteral("V1"));
    retype(elementDialog->IdentificationEdit(), QStringLiteral("V2"));
    ASSERT_TRUE(pressOk(elementDialog));
    EXPECT_EQ(element->GetIdentification(), QStringLiteral("V2"));
}

// Ok is all or nothing. The left position and the caption are valid edits, but the unreadable
// count has to hold back these two as well, so they are compared with their old values at the end.
TEST_F(BindingTest, TextThatIsNoNumberKeepsTheDialogOpenAndWritesNothing) {
    shape->SetCount(3);
    shape->SetCaption(QStringLiteral("alt"));
    // Starts without a parent because the dialog is only made by the next line; the page takes it
    // over right after that.
    auto* captionEdit = new QLineEdit(nullptr);
    auto* countEdit = dialogWith<QLineEdit>(QStringLiteral("CountEdit"));
    captionEdit->setParent(dialog->PropertiesTabSheet());
    captionEdit->setObjectName(QStringLiteral("CaptionEdit"));
    // The caption field joined the page after dialogWith had loaded the shape, so the controls are
    // read a second time to fill it and bind it.
    dialog->ReadControlsFromShape();
    const TRect before = shape->GetBoundsRect();
    retype(dialog->LeftEdit(), QStringLiteral("50"));
    retype(captionEdit, QStringLiteral("neu"));
    retype(countEdit, QStringLiteral("abc"));

    EXPECT_FALSE(pressOk(dialog));
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")),
              QStringList{QStringLiteral("'abc' ist kein gültiger Integerwert")});
    EXPECT_EQ(shape->GetCount(), 3);
    EXPECT_EQ(shape->GetCaption(), QStringLiteral("alt"));
    EXPECT_EQ(shape->GetBoundsRect(), before);
}

// An empty typed field counts as 0 and not as bad input, unlike the text abc in the test above.
// Volume starts at 3.5 so that the written zero can be told from a skipped write. Enter is sent to
// the field itself, which also covers the way from the key to the accepted dialog.
TEST_F(BindingTest, EmptiedTypedFieldWithEnterGivesZeroWithoutAMessage) {
    shape->SetVolume(3.5);
    TFormatEdit* field = wholeNumberField(QStringLiteral("VolumeEdit"));
    dialog->show();
    retype(field, QString());
    pressKey(field, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(shape->GetVolume(), 0.0);
    EXPECT_TRUE(boxes().Texts(QStringLiteral("ShowError")).isEmpty());
}

// The typed 12,5 has one decimal where the field shows two, and becomes 12500000. Top is not
// edited and keeps its 3000000.
TEST_F(BindingTest, LeftEditTakesMillimetresInTheLocaleForm) {
    dialog = loadDialog<TPropertyEditorDialogForm>(shape);
    EXPECT_EQ(dialog->TypEdit()->text(), QStringLiteral("TLBindingTestShape"));
    EXPECT_EQ(dialog->LeftEdit()->text(), QStringLiteral("2,00"));
    EXPECT_EQ(dialog->TopEdit()->text(), QStringLiteral("3,00"));
    retype(dialog->LeftEdit(), QStringLiteral("12,5"));
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_EQ(shape->GetLeft(), 12500000);
    EXPECT_EQ(shape->GetTop(), 3000000);
}

// The unchanged-field rule: a field shows its value inexactly; Ok without an edit keeps the stored value,
// an edit writes what the field shows, and a change made on "Details" meanwhile survives.
TEST_F(BindingTest, UntouchedFieldKeepsTheStoredValue) {
    struct Case {
        const char* name;
        // Runs between loading and Ok.
        std::function<void(TFormatEdit*)> act;
        double expected;
    };
    // The stored 1.5 shows as 2 in all three rows. Untouched, it stays 1.5; typing the same 2
    // again counts as an edit and stores 2.0; the third row changes the property to 3.7 through
    // the grid, and Ok must not put the field's old value over it.
    const Case cases[] = {
        {"Ok untouched", [](TFormatEdit*) {}, 1.5},
        {"typed the shown value", [](TFormatEdit* f) { retype(f, QStringLiteral("2")); }, 2.0},
        {"changed on Details",
         [this](TFormatEdit*) {
             // The dialog is read through this when the row runs; at the time the table is built
             // the member does not point to the row's dialog yet.
             TPropertyGrid* grid = dialog->NextInspector1();
             grid->CommitValue(grid->FindItem(QStringLiteral("Volume")), QStringLiteral("3.7"));
         },
         3.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shape->SetVolume(1.5);
        TFormatEdit* field = wholeNumberField(QStringLiteral("VolumeEdit"));
        EXPECT_EQ(field->text(), QStringLiteral("2"));
        c.act(field);
        ASSERT_TRUE(pressOk(dialog));
        EXPECT_DOUBLE_EQ(shape->GetVolume(), c.expected);
    }
}

TEST_F(BindingTest, UntouchedPositionKeepsAnOffGridLeft) {
    // A left of 12345678 is 12.345678 mm, more than the two decimals of the field can show.
    // Writing back the shown 12,35 would move the shape to 12350000.
    shape->SetBoundsRect(TRect{12345678, 3000000, 22345678, 8000000});
    dialog = loadDialog<TPropertyEditorDialogForm>(shape);
    EXPECT_EQ(dialog->LeftEdit()->text(), QStringLiteral("12,35"));
    ASSERT_TRUE(pressOk(dialog));
    EXPECT_EQ(shape->GetLeft(), 12345678);
}

// Left and Top are judged separately: editing one must not write the other. In the row with Top
// alone, 7,25 becomes 7250000 while Left stays at 12345678; a Left written back from its field
// would be 12350000.
TEST_F(BindingTest, OkWritesBackExactlyThePositionFieldsThatWereEdited) {
    const struct {
        const char* name;
        const char* left; // typed; none: untouched
        const char* top;
        int expectedLeft;
        int expectedTop;
    } cases[] = {
        {"Left alone", "12,5", nullptr, 12500000, 3456789},
        {"Top alone", nullptr, "7,25", 12345678, 7250000},
        {"both", "12,5", "7,25", 12500000, 7250000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Off the shown grid, so that a field written back unedited shows.
        shape->SetBoundsRect(TRect{12345678, 3456789, 22345678, 8456789});
        // The dialog is made anew after the bounds are set, so no edit mark or text from the row
        // before remains.
        dialog = loadDialog<TPropertyEditorDialogForm>(shape);
        if (c.left)
            retype(dialog->LeftEdit(), QString::fromLatin1(c.left));
        if (c.top)
            retype(dialog->TopEdit(), QString::fromLatin1(c.top));
        ASSERT_TRUE(pressOk(dialog));
        EXPECT_EQ(shape->GetLeft(), c.expectedLeft);
        EXPECT_EQ(shape->GetTop(), c.expectedTop);
    }
}

// Walks through the edit state that decides whether Ok writes a field: marked by loading,
// unchanged by a reformat, edited by new text, and marked afresh by MarkLoaded.
TEST_F(BindingTest, EditedFieldsTrackUserChangesOnly) {
    auto* edit = dialogWith<QLineEdit>(QStringLiteral("CaptionEdit"));
    TEditedFields* fields = dialog->EditedFields();
    // No explicit mark is needed here, as loading the shape in dialogWith has already marked the
    // control.
    EXPECT_TRUE(fields->IsMarked(edit));
    EXPECT_FALSE(fields->IsEdited(edit));
    EXPECT_EQ(fields->LoadedValue(edit).toString(), shape->GetCaption());
    // A reformat that shows the same text is no edit; a different text set by code is one.
    edit->setText(edit->text());
    EXPECT_FALSE(fields->IsEdited(edit));
    edit->setText(QStringLiteral("anders"));
    EXPECT_TRUE(fields->IsEdited(edit));
    // Takes the present text as the new loaded state, so the same text that counted as an edit a
    // line before no longer does.
    fields->MarkLoaded(edit);
    EXPECT_FALSE(fields->IsEdited(edit));
    // Typing the same text again is an edit.
    retype(edit, QStringLiteral("anders"));
    EXPECT_TRUE(fields->IsEdited(edit));
    // A field never marked counts as edited.
    QLineEdit unmarked;
    EXPECT_TRUE(fields->IsEdited(&unmarked));
}

} // namespace

#include "moc_DialogTestEnvironment.cpp"
