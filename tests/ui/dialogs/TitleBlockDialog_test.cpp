// The title-block dialog "Schriftfeld", its registration as the main window's hook, and the date field
// that may be empty.

#include "cad/routines/DateValues.h"
#include "cad/shapes/BitMap.h"
#include "model/document/DocumentLayers.h"
#include "model/document/TitleBlock.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/dialogs/DateEdit.h"
#include "ui/dialogs/SheetDialogs.h"
#include "ui/dialogs/TitleBlockDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Runs the dialog the way the main window does, through the registered hook and not by calling the
// form. The hooks are global, so each test saves them and puts them back, or the registration
// would leak into later tests.
class TitleBlockDialog : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Must come before RegisterSheetDialogs, which changes these hooks; saved afterwards, the
        // changed state would be restored.
        m_savedHooks = UiServices().MainWindow;
        RegisterSheetDialogs();
        document = newDocument();
        titleBlock = document->GetZelDraft()->GetTitleBlock();
    }
    void TearDown() override {
        UiServices().MainWindow = m_savedHooks;
        UiTest::TearDown();
    }

    // Runs the title block through the hook; answer works on the shown dialog and ends it.
    void edit(const std::function<void(TTitleBlockDialogForm*)>& answer) {
        // The answer is prepared first because the hook runs the dialog modally and does not
        // return until it is closed.
        AnswerModalDialog<TTitleBlockDialogForm> answering(answer);
        UiServices().MainWindow.EditTitleBlock(nullptr, titleBlock);
        answering.Wait();
    }
    // The change is made on the loaded dialog and Ok is clicked afterwards. It suits edits that Ok
    // accepts without a question; tests of the line limits use edit and close the dialog
    // themselves.
    void editAndOk(const std::function<void(TTitleBlockDialogForm*)>& change) {
        edit([&](TTitleBlockDialogForm* dialog) {
            change(dialog);
            dialog->OkButton()->click();
        });
    }
    // Controls are found by object name, which matches the title block's property names. Control
    // must fit the widget's real class, or the lookup finds nothing.
    template <class Control> static Control* control(TTitleBlockDialogForm* dialog, const char* name) {
        auto* found = dialog->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The size of 8 by 6 is checked again later, to prove that this very picture was loaded.
    QString writeLogo(const QString& name) {
        const QString path = home(name);
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    // The picture of the sheet's logo cell.
    QImage logoCell() const { return titleBlock->GetTextbox()->GetLogo()->GetPicture(); }

    TLZelCAD* document = nullptr;
    TLTitleBlock* titleBlock = nullptr;

private:
    TMainWindowHooks m_savedHooks;
};

// Walks the title block's own properties by reflection, so a newly added property fails here until
// the dialog has a control of the same name.
TEST_F(TitleBlockDialog, EveryTitleBlockValueHasTheControlOfItsName) {
    std::unique_ptr<TTitleBlockDialogForm> dialog(TBaseForm::Create<TTitleBlockDialogForm>(nullptr));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Schriftfeld"));
    const QMetaObject* meta = titleBlock->metaObject();
    // Starts at propertyOffset to leave out inherited properties such as QObject's objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        // The picture data has no control of its own and is skipped.
        if (name == QLatin1String("BitmapData"))
            continue;
        // Object names are case-sensitive, and this control is spelled "LogoFilename", unlike its
        // property.
        const QString controlName =
            name == QLatin1String("LogoFileName") ? QStringLiteral("LogoFilename") : name;
        EXPECT_NE(dialog->findChild<QWidget*>(controlName), nullptr) << qPrintable(name);
    }
}

// The values are chosen to suffer from a careless round trip: line breaks stored as CR LF where
// the memo uses LF, umlauts, and a date with a time of day, where 45000.75 would become 45000 if
// just the day were written back.
TEST_F(TitleBlockDialog, OkWithoutEditsKeepsEveryValueAndEditsReachTheTitleBlockAndItsCells) {
    titleBlock->SetDescription(QStringLiteral("Hubstation\r\nZuführung"));
    titleBlock->SetChangedBy3(QStringLiteral("Mü"));
    titleBlock->SetEditedAt(45000.75);
    titleBlock->SetCompany(QStringLiteral("Tavrel\r\nSchule"));
    editAndOk([](TTitleBlockDialogForm*) {});
    EXPECT_EQ(titleBlock->GetDescription(), QStringLiteral("Hubstation\r\nZuführung"));
    EXPECT_EQ(titleBlock->GetChangedBy3(), QStringLiteral("Mü"));
    EXPECT_EQ(titleBlock->GetEditedAt(), 45000.75);
    EXPECT_EQ(titleBlock->GetCompany(), QStringLiteral("Tavrel\r\nSchule"));
    EXPECT_EQ(titleBlock->GetSheetNumber(), QStringLiteral("1/1"));

    editAndOk([](TTitleBlockDialogForm* dialog) {
        control<QLineEdit>(dialog, "NormName")->setText(QStringLiteral("DIN ISO 1219"));
        control<QPlainTextEdit>(dialog, "DrawingNumber")->setPlainText(QStringLiteral("Z-1\nZ-2"));
        control<TDateEdit>(dialog, "ChangedAt8")->SetDate(QDate(2024, 2, 29));
    });
    EXPECT_EQ(titleBlock->GetNormName(), QStringLiteral("DIN ISO 1219"));
    // The memo delivers a plain LF, and the title block stores CR LF.
    EXPECT_EQ(titleBlock->GetDrawingNumber(), QStringLiteral("Z-1\r\nZ-2"));
    EXPECT_EQ(titleBlock->GetChangedAt8(), double(DateValueDays(QDate(2024, 2, 29))));
    // The drawn cell has to show the new value too, not just the title block's property.
    EXPECT_EQ(titleBlock->GetTextbox()->GetValue(QStringLiteral("NormName")), QStringLiteral("DIN ISO 1219"));
}

// Both a text and a check box are changed, since the check box also switches controls in the
// dialog at once; neither may reach the title block before Ok.
TEST_F(TitleBlockDialog, CancelChangesNothing) {
    titleBlock->SetOrigin(QStringLiteral("alt"));
    edit([](TTitleBlockDialogForm* dialog) {
        control<QLineEdit>(dialog, "Origin")->setText(QStringLiteral("neu"));
        control<QCheckBox>(dialog, "UseCompanyLogo")->click();
        dialog->CancelButton()->click();
    });
    EXPECT_EQ(titleBlock->GetOrigin(), QStringLiteral("alt"));
    EXPECT_FALSE(titleBlock->GetUseCompanyLogo());
}

struct LineLimitCase {
    // Serves twice: as the object name of the memo and as the name of the property that is read
    // back.
    const char* memo;
    QString text;
    QString message; // empty: accepted without a question
    QString kept;    // the memo after the trailing blank lines went
};

class TitleBlockLineLimits : public TitleBlockDialog, public testing::WithParamInterface<LineLimitCase> {};

// Blank lines at the end are removed before the lines are counted, so they never cause a question
// by themselves. No keeps the dialog open, Yes takes the text in spite of the limit.
TEST_P(TitleBlockLineLimits, TrailingBlankLinesGoAndTooManyLinesAskBeforeTheyAreTaken) {
    const LineLimitCase& row = GetParam();
    // No comes first and Yes second, so that the stored text checked after the loop is the one
    // accepted with Yes.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        boxes().boxes.clear();
        boxes().answers = {answer};
        bool stayedOpen = false;
        edit([&](TTitleBlockDialogForm* dialog) {
            auto* memo = control<QPlainTextEdit>(dialog, row.memo);
            memo->setPlainText(row.text);
            dialog->OkButton()->click();
            // The memo is already trimmed when the question is answered, so this holds after No as
            // well.
            EXPECT_EQ(memo->toPlainText(), row.kept);
            // Noted inside the callback, because the dialog is gone once edit has returned.
            stayedOpen = dialog->isVisible();
            // After No the dialog is still running modally and must be ended here, or edit would
            // not return.
            if (stayedOpen)
                dialog->reject();
        });
        if (row.message.isEmpty()) {
            EXPECT_TRUE(boxes().boxes.isEmpty());
            EXPECT_FALSE(stayedOpen);
            // An accepted text raises no question, so a second pass with the other answer would
            // test nothing new.
            break;
        }
        EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")),
                  QStringList({row.message + QStringLiteral("\nEinträge trotzdem übernehmen?")}));
        EXPECT_EQ(stayedOpen, answer == QMessageBox::No);
    }
    const QString stored = titleBlock->property(row.memo).toString();
    EXPECT_EQ(stored, QString(row.kept).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// "1\n2\n3\n \n" shrinks to three lines and passes the limit of 3, while "1\n2\n3\n4\n\n  " still
// has four and asks. A blank line in the middle counts and stays: "1\n\n3\n4\n5" is five lines,
// just within the limit of 5.
INSTANTIATE_TEST_SUITE_P(
    Memos, TitleBlockLineLimits,
    testing::Values(
        LineLimitCase{"Company", QStringLiteral("1\n2\n3\n4\n\n  "),
                      QStringLiteral("Das Feld \"Firma\" sollte maximal 3 Zeilen haben!"),
                      QStringLiteral("1\n2\n3\n4")},
        LineLimitCase{"Company", QStringLiteral("1\n2\n3\n \n"), QString(), QStringLiteral("1\n2\n3")},
        LineLimitCase{"Description", QStringLiteral("1\n2\n3\n4\n5\n6"),
                      QStringLiteral("Das Feld \"Benennung\" sollte maximal 5 Zeilen haben!"),
                      QStringLiteral("1\n2\n3\n4\n5\n6")},
        LineLimitCase{"Description", QStringLiteral("1\n\n3\n4\n5"), QString(),
                      QStringLiteral("1\n\n3\n4\n5")},
        LineLimitCase{"DrawingNumber", QStringLiteral("1\n2\n3\n4\n"),
                      QStringLiteral("Das Feld \"Zeichnungsnummer\" sollte maximal 3 Zeilen haben!"),
                      QStringLiteral("1\n2\n3\n4")}));

// Both messages stand in one box, with the question once at the end. One answer is queued,
// matching the single question expected.
TEST_F(TitleBlockDialog, EveryExceededLimitIsListedInOneQuestion) {
    boxes().answers = {QMessageBox::No};
    edit([](TTitleBlockDialogForm* dialog) {
        control<QPlainTextEdit>(dialog, "Company")->setPlainText(QStringLiteral("1\n2\n3\n4"));
        control<QPlainTextEdit>(dialog, "DrawingNumber")->setPlainText(QStringLiteral("1\n2\n3\n4"));
        dialog->OkButton()->click();
        // The answer No left the dialog open, so it has to be closed here.
        dialog->reject();
    });
    EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")),
              QStringList({QStringLiteral("Das Feld \"Firma\" sollte maximal 3 Zeilen haben!\n"
                                          "Das Feld \"Zeichnungsnummer\" sollte maximal 3 Zeilen haben!\n"
                                          "Einträge trotzdem übernehmen?")}));
}

// Return in the memo must break the line and not trigger the dialog's Ok button; the dialog is
// still visible afterwards.
TEST_F(TitleBlockDialog, EnterBreaksALineInTheCompanyMemo) {
    editAndOk([](TTitleBlockDialogForm* dialog) {
        auto* memo = control<QPlainTextEdit>(dialog, "Company");
        memo->setPlainText(QStringLiteral("Tavrel"));
        // setPlainText leaves the cursor at the start, so without this the line break would come
        // before the name.
        memo->moveCursor(QTextCursor::End);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(memo, &enter);
        memo->insertPlainText(QStringLiteral("GmbH"));
        EXPECT_TRUE(dialog->isVisible());
    });
    EXPECT_EQ(titleBlock->GetCompany(), QStringLiteral("Tavrel\r\nGmbH"));
}

// Zero stands for no date, in both directions: an emptied field is stored as 0.0, and 0.0 is shown
// as an empty field and an empty cell, not as the calendar day with number zero.
TEST_F(TitleBlockDialog, AnEmptiedDateIsWrittenAsZeroAndShownEmptyAgain) {
    titleBlock->SetCheckedAt(45123);
    editAndOk([](TTitleBlockDialogForm* dialog) {
        auto* date = control<TDateEdit>(dialog, "CheckedAt");
        EXPECT_FALSE(date->LineEdit()->text().isEmpty());
        date->LineEdit()->clear();
    });
    EXPECT_EQ(titleBlock->GetCheckedAt(), 0.0);
    EXPECT_TRUE(titleBlock->GetTextbox()->GetValue(QStringLiteral("CheckedAt")).isEmpty());
    edit([](TTitleBlockDialogForm* dialog) {
        EXPECT_TRUE(control<TDateEdit>(dialog, "CheckedAt")->LineEdit()->text().isEmpty());
        dialog->reject();
    });
}

// Setting the text does not emit editingFinished, and click moves no focus, so the dialog cannot
// rely on the field being left to take over the typed date.
TEST_F(TitleBlockDialog, ADateTypedWithoutLeavingTheFieldIsTaken) {
    const QDate day(2024, 5, 17);
    editAndOk([&](TTitleBlockDialogForm* dialog) {
        control<TDateEdit>(dialog, "NormDate")
            ->LineEdit()
            ->setText(QLocale().toString(day, TDateEdit::DisplayFormat()));
    });
    EXPECT_EQ(titleBlock->GetNormDate(), double(DateValueDays(day)));
}

// Text and logo exclude each other. Checking the box shows the logo page and empties the company
// memo at once, and Ok then stores the empty company.
TEST_F(TitleBlockDialog, TheLogoCheckBoxChoosesThePageAndEmptiesTheOther) {
    titleBlock->SetCompany(QStringLiteral("Tavrel"));
    editAndOk([](TTitleBlockDialogForm* dialog) {
        auto* notebook = control<QStackedWidget>(dialog, "CompanyNotebook");
        EXPECT_EQ(notebook->currentWidget()->objectName(), QStringLiteral("CompanyText"));
        control<QCheckBox>(dialog, "UseCompanyLogo")->click();
        EXPECT_EQ(notebook->currentWidget()->objectName(), QStringLiteral("CompanyLogo"));
        EXPECT_TRUE(control<QPlainTextEdit>(dialog, "Company")->toPlainText().isEmpty());
    });
    EXPECT_TRUE(titleBlock->GetUseCompanyLogo());
    EXPECT_TRUE(titleBlock->GetCompany().isEmpty());
}

TEST_F(TitleBlockDialog, UncheckingTheLogoClearsTheFileNameAndAfterOkTheLogoCell) {
    titleBlock->SetUseCompanyLogo(true);
    titleBlock->SetLogoFileName(writeLogo(QStringLiteral("logo.png")));
    // Loads the picture now, so that there is a filled logo cell for the dialog to clear.
    titleBlock->UpdateLogo(true);
    ASSERT_FALSE(logoCell().isNull());
    editAndOk([](TTitleBlockDialogForm* dialog) {
        EXPECT_FALSE(control<QLineEdit>(dialog, "LogoFilename")->text().isEmpty());
        // Unchecking empties the file name in the open dialog already; the picture and its cell
        // are checked after Ok.
        control<QCheckBox>(dialog, "UseCompanyLogo")->click();
        EXPECT_TRUE(control<QLineEdit>(dialog, "LogoFilename")->text().isEmpty());
    });
    EXPECT_FALSE(titleBlock->GetUseCompanyLogo());
    EXPECT_TRUE(titleBlock->GetLogoFileName().isEmpty());
    EXPECT_TRUE(titleBlock->GetLogo().isNull());
    EXPECT_TRUE(logoCell().isNull());
}

// Setting the file name does not load the picture, so the logo stays null until something loads
// it. That makes the null a probe: if it is still null after an Ok without edits, the dialog did
// not reload.
TEST_F(TitleBlockDialog, TheLogoIsReloadedOnlyAfterItsFileNameChanged) {
    const QString path = writeLogo(QStringLiteral("logo.png"));
    titleBlock->SetUseCompanyLogo(true);
    titleBlock->SetLogoFileName(path);
    ASSERT_TRUE(titleBlock->GetLogo().isNull()); // not loaded yet
    editAndOk([](TTitleBlockDialogForm* dialog) { EXPECT_FALSE(dialog->LogoChanged()); });
    EXPECT_TRUE(titleBlock->GetLogo().isNull());
    EXPECT_TRUE(logoCell().isNull());

    editAndOk([&](TTitleBlockDialogForm* dialog) {
        // The path is entered in quotation marks. They are removed before it is stored, and the
        // entry still counts as a change that loads the picture.
        control<QLineEdit>(dialog, "LogoFilename")->setText(QLatin1Char('"') + path + QLatin1Char('"'));
    });
    EXPECT_EQ(titleBlock->GetLogoFileName(), path);
    EXPECT_EQ(titleBlock->GetLogo().size(), QSize(8, 6));
    EXPECT_EQ(logoCell().size(), QSize(8, 6));
}

// Goes through the window's own action and checks the active document's title block, not the
// fixture's, to show that the command picks the right document.
TEST_F(TitleBlockDialog, TheMainWindowsCommandOpensTheDialogForTheActiveDocument) {
    TZelMainForm* window = createShownMainForm();
    // The command needs an active document, so one is made if the window opened without any.
    if (!window->ActiveDocument())
        window->ShowDocumentInTab(window->NewDocument(true), true);
    TLTitleBlock* active = window->ActiveDocument()->GetZelDraft()->GetTitleBlock();
    AnswerModalDialog<TTitleBlockDialogForm> answering([](TTitleBlockDialogForm* dialog) {
        control<QLineEdit>(dialog, "EditedBy")->setText(QStringLiteral("Jansen"));
        dialog->OkButton()->click();
    });
    window->Action(QStringLiteral("TitleBlockAction"))->trigger();
    answering.Wait();
    EXPECT_EQ(active->GetEditedBy(), QStringLiteral("Jansen"));
}

// --- The date field ---

class DateEdit : public testing::Test {
protected:
    // The field is tested on its own, without a dialog around it, so no title block takes part.
    TDateEdit edit;
    // Expected texts are built with the field's own format and the default locale, so the tests
    // hold in any language setting.
    QString displayed(const QDate& date) const {
        return QLocale().toString(date, TDateEdit::DisplayFormat());
    }
    // setText alone does not emit editingFinished; the signal is sent by hand to stand for leaving
    // the field or pressing Enter.
    void type(const QString& text) {
        edit.LineEdit()->setText(text);
        emit edit.LineEdit()->editingFinished();
    }
};

// Day 2 is 1 January 1900, so day 0 would be a real date as well, but it is reserved for the empty
// field. Four digits for the year keep 1900 and 2000 apart.
TEST_F(DateEdit, DayZeroShowsEmptyAndAnyOtherDayItsDateWithAFourDigitYear) {
    EXPECT_TRUE(edit.LineEdit()->text().isEmpty());
    EXPECT_FALSE(edit.Date().isValid());
    edit.SetValue(2);
    EXPECT_EQ(edit.Date(), QDate(1900, 1, 1));
    EXPECT_EQ(edit.LineEdit()->text(), displayed(QDate(1900, 1, 1)));
    EXPECT_TRUE(TDateEdit::DisplayFormat().contains(QLatin1String("yyyy")));
    // Going back to 0 has to clear the text of the date shown before.
    edit.SetValue(0);
    EXPECT_TRUE(edit.LineEdit()->text().isEmpty());
}

// The whole part of the value is the day and the fraction is the time: 45000.25 is a quarter of a
// day, 6 o'clock. Typing a date replaces the whole part and keeps the 0.25.
TEST_F(DateEdit, TypingADayKeepsTheTimeOfDayAndNoDateIsTakenBack) {
    edit.SetValue(45000.25);
    const QDate day(2025, 3, 14);
    type(displayed(day));
    EXPECT_EQ(edit.Value(), double(DateValueDays(day)) + 0.25);
    // Text that is no date is not treated as an emptied field: the value stays, and the last valid
    // date comes back into the field.
    type(QStringLiteral("kein Datum"));
    EXPECT_EQ(edit.Value(), double(DateValueDays(day)) + 0.25);
    EXPECT_EQ(edit.LineEdit()->text(), displayed(day));
}

// Unlike a typed date, an emptied field does not wait for editingFinished: clear alone sets the
// value to 0.
TEST_F(DateEdit, EmptyingTheFieldClearsTheValueAtOnceAndTellsIt) {
    edit.SetValue(45000);
    QList<double> told;
    // Connected after SetValue, so the list holds just what the clearing reports: a single signal
    // with 0.
    QObject::connect(&edit, &TDateEdit::ValueChanged, [&](double value) { told.append(value); });
    edit.LineEdit()->clear();
    EXPECT_EQ(edit.Value(), 0.0);
    EXPECT_EQ(told, QList<double>({0.0}));
}

} // namespace
