// The sheet dialog "Seite einrichten" and the drawing-settings page it shares with the program settings.

#include "cad/editing/PaperSize.h"
#include "cad/widgets/FormatEdit.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/dialogs/SheetDialogs.h"
#include "ui/dialogs/SheetPropertiesDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Runs the sheet dialog over a new document without blocking: open shows it, the tests find its
// fields by object name, and Ok or Cancel is a click on the button. Results are then read from the
// document and its draft, not from the dialog.
class SheetPropertiesDialog : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Saved before RegisterSheetDialogs runs, so that TearDown can put back the main window
        // hooks as they were, whatever is registered or changed in between.
        m_savedHooks = UiServices().MainWindow;
        RegisterSheetDialogs();
        document = newDocument();
        // A known start whatever the settings give new drawings: millimetres, grid 10, snap 2.5.
        document->SetScale(Cad::scMM);
        // These three switches start switched on, so a test that clears them in the dialog can
        // tell a written value from an untouched one.
        draft()->SetGridVisible(true);
        draft()->SetSnapToGrid(true);
        draft()->SetTextBoxVisible(true);
    }
    void TearDown() override {
        // The dialog works on the document and so has to go before the base class clears up.
        dialog.reset();
        UiServices().MainWindow = m_savedHooks;
        UiTest::TearDown();
    }

    TLZelDraft* draft() const { return document->GetZelDraft(); }
    TLPaperSize* paper() const { return draft()->GetPaperSize(); }

    // The dialog for the document, shown (so it is initialised) but not modal.
    TActualSheetPropertiesForm* open() {
        // Replaces the dialog of an earlier call, and pointers to its controls become invalid. It
        // gets no parent, so the unique_ptr is its only owner.
        dialog.reset(TBaseForm::Create<TActualSheetPropertiesForm>(nullptr, document));
        dialog->show();
        return dialog.get();
    }
    // Needs open to have been called. A wrong name is recorded as a failure and gives nullptr;
    // ASSERT cannot be used here, since it works only in functions that return nothing.
    template <class Control> Control* control(const char* name) const {
        auto* found = dialog->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TFormatEdit* edit(const char* name) const { return control<TFormatEdit>(name); }
    void chooseFormat(Cad::TPaperFormat format) const {
        control<QComboBox>("PaperFormatComboBox")->setCurrentText(PaperFormatToStr(format));
    }
    QRadioButton* landscape() const { return control<QRadioButton>("LandscapeRadioButton"); }
    QRadioButton* portrait() const { return control<QRadioButton>("PortraitRadioButton"); }
    void ok() const { dialog->OkButton()->click(); }

    TLZelCAD* document = nullptr;
    // Owned by the fixture and not deleted on closing, so tests may still ask after Ok whether it
    // is visible.
    std::unique_ptr<TActualSheetPropertiesForm> dialog;

private:
    TMainWindowHooks m_savedHooks;
};

// Each field gets a value of its own, and after opening and Ok the settings have to come out the
// same. Grid 5 is four times snap 1.25, so the check made on Ok lets them pass.
TEST_F(SheetPropertiesDialog, ShowsTheDocumentsSheetAndOkWithoutEditsKeepsIt) {
    paper()->SetPaperFormat(Cad::User);
    paper()->SetWidth(300);
    paper()->SetHeight(700);
    paper()->SetOrientation(Cad::poPortrait);
    draft()->SetGridSize(5);
    draft()->SetSnapSize(1.25);
    draft()->SetGridVisible(false);
    draft()->SetGrafcetAutoNumbering(true);
    draft()->SetGrafcetNextStep(20);
    draft()->SetGrafcetStepDifference(10);
    document->SetSystemFile(true);
    // Taken before the dialog opens, so that a change made by opening it would show up as well.
    const TSheetSettings before = TActualSheetPropertiesForm::SettingsOf(document);
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Seite einrichten"));
    EXPECT_EQ(control<QTabWidget>("PageControl")->tabText(0), QStringLiteral("Zeichnung"));
    EXPECT_EQ(control<QComboBox>("PaperFormatComboBox")->currentText(), QStringLiteral("User"));
    EXPECT_EQ(edit("PaperWidthEdit")->GetAsInteger(), 300);
    EXPECT_EQ(edit("PaperHeightEdit")->GetAsInteger(), 700);
    EXPECT_TRUE(portrait()->isChecked());
    EXPECT_EQ(control<QComboBox>("PaperUnitComboBox")->currentText(), QStringLiteral("mm"));
    EXPECT_EQ(double(edit("SnapSizeEdit")->GetAsFloat()), 1.25);
    EXPECT_TRUE(control<QCheckBox>("SystemFileCheckBox")->isChecked());
    // Enabled because automatic numbering was switched on in the draft before the dialog was
    // opened.
    EXPECT_TRUE(edit("GrafcetNextStepEdit")->isEnabled());
    ok();
    EXPECT_FALSE(dialog->isVisible());
    const TSheetSettings after = TActualSheetPropertiesForm::SettingsOf(document);
    EXPECT_EQ(after.paperFormat, before.paperFormat);
    EXPECT_EQ(after.orientation, before.orientation);
    EXPECT_EQ(QSize(after.paperWidth, after.paperHeight), QSize(300, 700));
    EXPECT_EQ(after.gridSize, 5.0);
    EXPECT_EQ(after.snapSize, 1.25);
    EXPECT_FALSE(after.gridVisible);
    EXPECT_EQ(after.grafcetNextStep, 20);
    EXPECT_EQ(after.grafcetStepDifference, 10);
    EXPECT_TRUE(document->IsSystemFile());
}

// Makes the same edits twice, once ended with Cancel and once with Ok. Each comparison yields
// accept itself or its opposite, so one set of checks serves both rounds.
TEST_F(SheetPropertiesDialog, OkWritesEveryFieldAndCancelNone) {
    draft()->SetPartNumberFramed(false);
    draft()->SetGrafcetAutoNumbering(false);
    draft()->SetGrafcetNextStep(1);
    draft()->SetGrafcetStepDifference(1);
    document->SetSystemFile(false);
    // Cancel has to come first: it leaves the document as it was, so the second round begins from
    // the same values. After Ok the new values would already be stored and a Cancel round could
    // show nothing.
    for (const bool accept : {false, true}) {
        open();
        chooseFormat(Cad::A3);
        portrait()->click();
        control<QCheckBox>("GridVisibleCheckBox")->setChecked(false);
        control<QCheckBox>("SnapToGridCheckBox")->setChecked(false);
        control<QCheckBox>("TextBoxVisibleCheckBox")->setChecked(false);
        control<QCheckBox>("PartNumberFramedCheckBox")->setChecked(true);
        control<QCheckBox>("SystemFileCheckBox")->setChecked(true);
        control<QCheckBox>("GrafcetStepAutoNumberingCheckbox")->setChecked(true);
        edit("GrafcetNextStepEdit")->SetAsInteger(7);
        edit("GrafcetStepDifferenceEdit")->SetAsInteger(3);
        if (accept)
            ok();
        else
            dialog->CancelButton()->click();
        // In the cancelled round this and the next check need a new document that starts neither
        // in A3 nor in portrait.
        EXPECT_EQ(paper()->GetPaperFormat() == Cad::A3, accept);
        EXPECT_EQ(paper()->GetOrientation() == Cad::poPortrait, accept);
        EXPECT_EQ(draft()->GetGridVisible(), !accept);
        EXPECT_EQ(draft()->GetSnapToGrid(), !accept);
        EXPECT_EQ(draft()->GetTextBoxVisible(), !accept);
        EXPECT_EQ(draft()->GetPartNumberFramed(), accept);
        EXPECT_EQ(document->IsSystemFile(), accept);
        EXPECT_EQ(draft()->GetGrafcetAutoNumbering(), accept);
        EXPECT_EQ(draft()->GetGrafcetNextStep(), accept ? 7 : 1);
        EXPECT_EQ(draft()->GetGrafcetStepDifference(), accept ? 3 : 1);
    }
}

struct GridSnapCase {
    double grid;
    double snap;
    QString message; // empty: accepted
};

// Adds a parameter to the dialog fixture. It is a class of its own because googletest does not
// allow TEST_F and TEST_P in the same suite.
class SheetGridSnapValidation : public SheetPropertiesDialog,
                                public testing::WithParamInterface<GridSnapCase> {};

// Puts each pair to the check function directly and then through the dialog, so a dialog that
// skipped the check or showed another message would be noticed.
TEST_P(SheetGridSnapValidation, RefusesWithTheMessageOfTheFirstFailedCheck) {
    const GridSnapCase& row = GetParam();
    EXPECT_EQ(TBasePropertiesForm::GridSnapError(row.grid, row.snap), row.message);
    open();
    edit("GridSizeEdit")->SetAsFloat(row.grid);
    edit("SnapSizeEdit")->SetAsFloat(row.snap);
    ok();
    if (row.message.isEmpty()) {
        EXPECT_TRUE(boxes().boxes.isEmpty());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(draft()->GetGridSize(), row.grid);
        EXPECT_EQ(draft()->GetSnapSize(), row.snap);
    } else {
        // The list must hold exactly one message even when several checks fail. The dialog stays
        // open and the draft keeps grid 10 and snap 2.5 from before.
        EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList({row.message}));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(draft()->GetGridSize(), 10.0);
        EXPECT_EQ(draft()->GetSnapSize(), 2.5);
    }
}

const QString gridMessage = QStringLiteral("Geben Sie bitte eine 'Rasterweite' größer 0 ein!");
const QString snapMessage = QStringLiteral("Geben Sie bitte für 'Einrasten alle' einen Wert größer 0 ein!");
const QString multipleMessage =
    QStringLiteral("Die 'Rasterweite' muss ein Vielfaches von 'Einrasten alle' sein!");

// Grid is checked first, then snap, then the multiple: with -1 and -1 both sizes are wrong and
// only the grid message appears. 10 is not a multiple of 3, but it is four times 2.5. A snap of
// 0.004 goes into 1 exactly 250 times, yet it is refused like a zero.
INSTANTIATE_TEST_SUITE_P(Sizes, SheetGridSnapValidation,
                         testing::Values(GridSnapCase{0, 1, gridMessage}, GridSnapCase{1, 0, snapMessage},
                                         GridSnapCase{10, 3, multipleMessage},
                                         GridSnapCase{10, 2.5, QString()},
                                         GridSnapCase{1, 0.004, snapMessage},
                                         GridSnapCase{-1, -1, gridMessage}));

// The two directions exclude each other. With a fixed format the orientation decides the sizes and
// the size fields are locked; with User the sizes decide the orientation and the radio buttons are
// locked.
TEST_F(SheetPropertiesDialog, AFormatFillsTheSizesByOrientationAndUserSizesSetTheOrientation) {
    open();
    chooseFormat(Cad::A3);
    // Clicked explicitly, so the test does not depend on the orientation of a new document.
    landscape()->click();
    EXPECT_EQ(edit("PaperWidthEdit")->GetAsInteger(), 420);
    EXPECT_EQ(edit("PaperHeightEdit")->GetAsInteger(), 297);
    EXPECT_FALSE(edit("PaperWidthEdit")->isEnabled());
    EXPECT_FALSE(edit("PaperHeightEdit")->isEnabled());
    portrait()->click();
    EXPECT_EQ(edit("PaperWidthEdit")->GetAsInteger(), 297);
    EXPECT_EQ(edit("PaperHeightEdit")->GetAsInteger(), 420);

    chooseFormat(Cad::User);
    EXPECT_TRUE(edit("PaperWidthEdit")->isEnabled());
    EXPECT_TRUE(edit("PaperHeightEdit")->isEnabled());
    EXPECT_FALSE(landscape()->isEnabled());
    EXPECT_FALSE(portrait()->isEnabled());
    // A width of 800 is more than the height and gives landscape; the height of 900 set next is
    // more than 800 and turns it to portrait.
    edit("PaperWidthEdit")->SetAsInteger(800);
    EXPECT_TRUE(landscape()->isChecked());
    edit("PaperHeightEdit")->SetAsInteger(900);
    EXPECT_TRUE(portrait()->isChecked());
    ok();
    EXPECT_EQ(paper()->GetPaperFormat(), Cad::User);
    EXPECT_EQ(QSize(paper()->GetWidth(), paper()->GetHeight()), QSize(800, 900));
}

// The unit is changed first and the sizes are typed afterwards. They have to be stored as typed, 2
// and 0.5, and not converted from one unit to the other.
TEST_F(SheetPropertiesDialog, AChangedUnitKeepsTheGridAndSnapTypedInTheDialog) {
    open();
    auto* unit = control<QComboBox>("PaperUnitComboBox");
    EXPECT_EQ(unit->currentText(), QStringLiteral("mm"));
    unit->setCurrentText(QStringLiteral("cm"));
    // Collected after the change of unit, because the test counts labels by their present text:
    // exactly two of them must now read cm.
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    const auto cmLabels = std::count_if(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() == QLatin1String("cm");
    });
    EXPECT_EQ(cmLabels, 2);
    edit("GridSizeEdit")->SetAsFloat(2);
    edit("SnapSizeEdit")->SetAsFloat(0.5);
    ok();
    EXPECT_EQ(document->GetScale(), Cad::scCM);
    EXPECT_EQ(draft()->GetGridSize(), 2.0);
    EXPECT_EQ(draft()->GetSnapSize(), 0.5);
}

TEST_F(SheetPropertiesDialog, TheStepFieldsAreEnabledWhileStepsAreNumbered) {
    open();
    auto* numbering = control<QCheckBox>("GrafcetStepAutoNumberingCheckbox");
    // Begins with true so that the step to false is sure to be a change, whichever state the
    // document gave the box.
    for (const bool checked : {true, false}) {
        numbering->setChecked(checked);
        EXPECT_EQ(edit("GrafcetNextStepEdit")->isEnabled(), checked);
        EXPECT_EQ(edit("GrafcetStepDifferenceEdit")->isEnabled(), checked);
    }
}

// Takes the way through the main window, with that window's active document in place of the one
// from the fixture.
TEST_F(SheetPropertiesDialog, TheMainWindowsCommandOpensTheDialogForTheActiveDocument) {
    TZelMainForm* window = createShownMainForm();
    if (!window->ActiveDocument())
        window->ShowDocumentInTab(window->NewDocument(true), true);
    TLZelCAD* active = window->ActiveDocument();
    // Set up before the command is triggered, because a modal dialog would keep trigger from
    // returning until it is closed. The tick set here serves as the mark that is looked for in the
    // active document afterwards.
    AnswerModalDialog<TActualSheetPropertiesForm> answering([&](TActualSheetPropertiesForm* shown) {
        EXPECT_EQ(shown->Document(), active);
        shown->findChild<QCheckBox*>(QStringLiteral("SystemFileCheckBox"))->setChecked(true);
        shown->OkButton()->click();
    });
    window->Action(QStringLiteral("SheetPropertiesAction"))->trigger();
    // Waits for the answer to be done before the document is checked.
    answering.Wait();
    EXPECT_TRUE(active->IsSystemFile());
}

} // namespace
