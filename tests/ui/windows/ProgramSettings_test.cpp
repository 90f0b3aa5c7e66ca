/*
 * Checks the settings dialog by round trips: a test writes settings, opens the dialog, which fills
 * its controls from them, works the controls by object name and presses OK, then reads the
 * settings back. The fixture holds the current dialog, and open() replaces it, so a table of cases
 * can run within one test. The settings live on between those cases, so a case has to write the
 * values it depends on before opening. Refused input and Cancel are checked to leave the settings
 * alone. One test goes through the main window's command instead and follows a changed value into
 * the open documents.
 */
#include "cad/routines/Enumerations.h"
#include "cad/widgets/FormatEdit.h"
#include "model/document/ZelDiagram.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/windows/NewSheetPropertiesForm.h"
#include "ui/windows/SettingsWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <memory>

namespace {

using Fields = QList<TPartListUserField>;

// The helpers are public because the edit functions in the case tables call them from outside the
// class.
class ProgramSettingsTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        RegisterSettingsWindows();
    }
    // The dialog goes before the services it may use. The hooks are process-wide and would
    // otherwise outlast this test, so they are cleared.
    void TearDown() override {
        m_form.reset();
        UiServices().MainWindow = {};
        UiTest::TearDown();
    }

    // The dialog, shown (which fills it from the settings).
    TNewSheetPropertiesForm* open() {
        // The new dialog is built before reset() deletes the one from the previous case, so for a
        // moment both exist.
        m_form.reset(TBaseForm::Create<TNewSheetPropertiesForm>(nullptr));
        m_form->show();
        return m_form.get();
    }
    // click() returns after the dialog has handled it, so the settings can be read at once. The
    // dialog object stays alive, which lets a test ask whether it is still visible.
    void ok() { m_form->OkButton()->click(); }

    // Looks a control up by its object name, so renaming a control in the dialog breaks the tests
    // that use it. EXPECT is used because a fatal ASSERT can stand only in a function that returns
    // void.
    template <class T> T* child(const char* name) const {
        T* found = m_form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTableWidget* grid() const { return child<QTableWidget>("UserFieldGrid"); }
    void clickButton(const char* name) const { child<QPushButton>(name)->click(); }
    // Adds a row through "Hinzufügen" and types its name.
    void typeUserField(const QString& name, bool summary) const {
        clickButton("AddMarkerButton");
        // The button makes the new row the current one, which is how the row to fill is found.
        // This holds wherever the row is inserted.
        const int row = grid()->currentRow();
        grid()->item(row, TNewSheetPropertiesForm::UserFieldNameColumn)->setText(name);
        grid()
            ->item(row, TNewSheetPropertiesForm::UserFieldSummaryColumn)
            ->setCheckState(summary ? Qt::Checked : Qt::Unchecked);
    }
    // Row 0 is selected anew before each click, because the button deletes only a selected row.
    // The loop ends because each click takes one row away.
    void deleteAllUserFields() const {
        while (grid()->rowCount() > 0) {
            grid()->selectRow(0);
            clickButton("DeleteMarkerButton");
        }
    }

protected:
    std::unique_ptr<TNewSheetPropertiesForm> m_form;
};

// --- Parts-list user fields ---

struct UserFieldCase {
    // Labels the case in the trace of a failed check, as the cases share one test.
    const char* name;
    Fields stored;
    // Works on the open dialog between filling and OK. It takes the base fixture, whose public
    // helpers are enough for this.
    std::function<void(ProgramSettingsTest&)> edit;
    Fields expected;
};

class ProgramSettingsUserFields : public ProgramSettingsTest {
public:
    // One round trip: stores the list, opens the dialog, applies the edit, presses OK and
    // compares. A dialog that stays visible means that OK was refused, which is reported apart
    // from a wrong list.
    void run(const UserFieldCase& c) {
        settings().SetUserFieldsPartList(c.stored);
        open();
        c.edit(*this);
        ok();
        EXPECT_FALSE(m_form->isVisible());
        EXPECT_EQ(settings().GetUserFieldsPartList(), c.expected);
    }
};

TEST_F(ProgramSettingsUserFields, AreTrimmedDroppedWhenBlankAndStoredInTheShownOrder) {
    // Builds a field from UTF-8, which the "ß" in "Maß" needs.
    const auto f = [](const char* name, bool summary) {
        return TPartListUserField{QString::fromUtf8(name), summary};
    };
    const UserFieldCase cases[] = {
        {"unchanged",
         {f("Farbe", true), f("Preis", false)},
         [](ProgramSettingsTest&) {},
         {f("Farbe", true), f("Preis", false)}},
        {"trimmed",
         {},
         [](ProgramSettingsTest& t) {
             // Clears the table first, so that the typed row is the only one, whatever the dialog
             // lists at the start.
             t.deleteAllUserFields();
             t.typeUserField(QStringLiteral("  Hersteller  "), true);
         },
         {f("Hersteller", true)}},
        {"blank row dropped",
         {f("Farbe", false)},
         [](ProgramSettingsTest& t) { t.typeUserField(QStringLiteral("   "), true); },
         {f("Farbe", false)}},
        {"new row never named",
         {f("Farbe", false)},
         [](ProgramSettingsTest& t) { t.clickButton("AddMarkerButton"); },
         {f("Farbe", false)}},
        {"sorted by name",
         {f("Zeichen", false), f("Artikel", true), f("Maß", false)},
         [](ProgramSettingsTest& t) {
             // Emits the header's signal as a click by the user would. The flags must travel with
             // their names: "Artikel" moves from second to first place and keeps its true.
             t.grid()->horizontalHeader()->sectionClicked(TNewSheetPropertiesForm::UserFieldNameColumn);
         },
         {f("Artikel", true), f("Maß", false), f("Zeichen", false)}},
        {"sorted by name, descending",
         {f("Artikel", true), f("Zeichen", false)},
         [](ProgramSettingsTest& t) {
             // The first click sorts ascending and the second turns the order round, giving
             // "Zeichen" before "Artikel".
             for (int i = 0; i < 2; ++i)
                 t.grid()->horizontalHeader()->sectionClicked(TNewSheetPropertiesForm::UserFieldNameColumn);
         },
         {f("Zeichen", false), f("Artikel", true)}},
        {"sorted by summary flag",
         {f("A", true), f("B", false)},
         [](ProgramSettingsTest& t) {
             // Ascending by flag puts the unchecked row first, so "B" comes before "A" although
             // the names would sort the other way.
             t.grid()->horizontalHeader()->sectionClicked(TNewSheetPropertiesForm::UserFieldSummaryColumn);
         },
         {f("B", false), f("A", true)}},
        {"every row deleted",
         {f("Farbe", true), f("Preis", false)},
         [](ProgramSettingsTest& t) { t.deleteAllUserFields(); },
         {}},
    };
    for (const UserFieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
    }
}

TEST_F(ProgramSettingsUserFields, ShowTheStoredListAndDeleteOnlyASelectedRow) {
    settings().SetUserFieldsPartList({{QStringLiteral("Farbe"), true}, {QStringLiteral("Preis"), false}});
    open();
    ASSERT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->item(1, 0)->text(), QStringLiteral("Preis"));
    EXPECT_EQ(grid()->item(0, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(grid()->item(1, 1)->checkState(), Qt::Unchecked);
    // Clearing the selection leaves a current cell behind, so that is removed in the next step
    // too. With neither, the delete button must do nothing and both rows stay.
    grid()->clearSelection();
    grid()->setCurrentCell(-1, -1);
    clickButton("DeleteMarkerButton");
    EXPECT_EQ(grid()->rowCount(), 2);
    // With row 1 selected the same button removes "Preis", and "Farbe" is left as row 0.
    grid()->selectRow(1);
    clickButton("DeleteMarkerButton");
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(grid()->item(0, 0)->text(), QStringLiteral("Farbe"));
}

TEST_F(ProgramSettingsUserFields, TheEmptyListStaysEmptyWhenReadAgain) {
    // First empties a list that had an entry, so that the empty list really has been written by
    // the dialog.
    run({"all deleted",
         {{QStringLiteral("Farbe"), true}},
         [](ProgramSettingsTest& t) { t.deleteAllUserFields(); },
         {}});
    // The dialog is destroyed before the settings objects are freed, so it cannot outlive what it
    // was filled from.
    m_form.reset();
    FreeSettingsObjects();
    // New settings objects have to read what was stored, so the check below does not merely see a
    // value kept in memory.
    CreateSettingsObjects();
    // The old object is gone, so this shared pointer must be set to the new one before settings
    // are used through it.
    FormSettings = ZelSettings();
    EXPECT_TRUE(settings().GetUserFieldsPartList().isEmpty());
}

// --- Company data ---

TEST_F(ProgramSettingsTest, CompanyLinesAreStoredOneByOneWithEmptyLinesAndNoOldOnesLeft) {
    // Four old lines are stored on purpose, one more than the new text has. A dialog that only
    // overwrote lines would leave "alt 4" behind.
    for (int i = 1; i <= 4; ++i)
        settings().SetCompany(i, QStringLiteral("alt %1").arg(i));
    // The value 1 is the choice of text, which is why the matching radio button is expected to be
    // checked.
    settings().SetUseCompanyPreSettings(1);
    open();
    auto* memo = child<QPlainTextEdit>("CompanyMemo");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("alt 1\nalt 2\nalt 3\nalt 4"));
    EXPECT_TRUE(child<QRadioButton>("CompanyAsTextRadioButton")->isChecked());
    memo->setPlainText(QStringLiteral("Tavrel GmbH\n\nHauptstraße 1\n"));
    ok();
    EXPECT_EQ(settings().GetMaxCompanyIndex(), 3);
    EXPECT_EQ(settings().GetCompany(1), QStringLiteral("Tavrel GmbH"));
    EXPECT_EQ(settings().GetCompany(2), QString());
    EXPECT_EQ(settings().GetCompany(3), QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(settings().GetCompany(4), QString());
    EXPECT_EQ(settings().GetUseCompanyPreSettings(), 1);
}

TEST_F(ProgramSettingsTest, TheCompanyChoiceEnablesItsControlsAndIsStored) {
    struct Case {
        const char* button;
        bool memoEnabled, logoEnabled;
        int stored;
    };
    // Only the control belonging to the choice is enabled: none for 0, the text for 1, the file
    // name for 2.
    const Case cases[] = {{"NoCompanyRadioButton", false, false, 0},
                          {"CompanyAsTextRadioButton", true, false, 1},
                          {"CompanyAsLogoRadioButton", false, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Text and logo are both present in each case, so what is enabled depends on the button
        // alone and not on which data exists.
        settings().SetCompany(1, QStringLiteral("Firma"));
        settings().SetCompanyLogo(QStringLiteral("/nirgends/logo.png"));
        open();
        child<QRadioButton>(c.button)->setChecked(true);
        EXPECT_EQ(child<QPlainTextEdit>("CompanyMemo")->isEnabled(), c.memoEnabled);
        EXPECT_EQ(child<QLineEdit>("CompanyLogoFilenameEdit")->isEnabled(), c.logoEnabled);
        ok();
        EXPECT_EQ(settings().GetUseCompanyPreSettings(), c.stored);
    }
}

TEST_F(ProgramSettingsTest, TheLogoNameLosesOnePairOfQuotesAndThePreviewShowsOnlyAnExistingFile) {
    const QString logo = home(QStringLiteral("logo.png"));
    // A real image is saved, so that a missing preview in the cases below comes from the typed
    // name and not from an unreadable file.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(logo));
    struct Case {
        QString typed, stored;
        bool preview;
    };
    // The preview takes the text as typed, while the quotes are removed only on OK. A quoted path
    // to the existing file therefore shows no preview but is stored without quotes. Two pairs lose
    // one pair, and a single quote mark is no pair and stays as it is.
    const QString quote = QStringLiteral("\"");
    const Case cases[] = {
        {logo, logo, true},
        {quote + logo + quote, logo, false},
        {quote + quote + logo + quote + quote, quote + logo + quote, false},
        {home(QStringLiteral("fehlt.png")), home(QStringLiteral("fehlt.png")), false},
        {quote, quote, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        open();
        child<QRadioButton>("CompanyAsLogoRadioButton")->setChecked(true);
        // Setting the text is enough to update the preview; it is checked before OK is pressed.
        child<QLineEdit>("CompanyLogoFilenameEdit")->setText(c.typed);
        const QLabel* preview = child<QLabel>("CompanyLogoImage");
        EXPECT_EQ(!preview->pixmap().isNull(), c.preview);
        ok();
        EXPECT_EQ(settings().GetCompanyLogo(), c.stored);
    }
}

TEST_F(ProgramSettingsTest, AStoredLogoIsPreviewedWhenTheDialogOpens) {
    const QString logo = home(QStringLiteral("logo.png"));
    // Wider than the preview and of a flat shape: 600 x 100 scaled to a width of 255 gives a
    // height of about 42, well within the limit of 80.
    QImage image(600, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(logo));
    settings().SetCompanyLogo(logo);
    open();
    const QPixmap preview = child<QLabel>("CompanyLogoImage")->pixmap();
    ASSERT_FALSE(preview.isNull());
    // Scaled to the preview's width, in proportion.
    EXPECT_EQ(preview.width(), 255);
    EXPECT_LE(preview.height(), 80);
}

// --- Start-up defaults ---

TEST_F(ProgramSettingsTest, APenWidthOutsideThePresetsShowsAndStoresTheFirstPreset) {
    // The widths 300000 and 0 are no presets and become 200000, the first one; 500000 and 1000000
    // are presets and stay. Opening the dialog and pressing OK is thus enough to change an odd
    // stored width.
    const std::pair<int, int> cases[] = {{300000, 200000}, {500000, 500000}, {1000000, 1000000}, {0, 200000}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        settings().SetPenWidth(stored);
        open();
        const auto* box = child<QComboBox>("PenWidthComboBox");
        EXPECT_EQ(box->count(), 6);
        EXPECT_EQ(box->currentText(), LengthToDisplayStr(expected, true));
        ok();
        EXPECT_EQ(settings().GetPenWidth(), expected);
    }
}

// Unlike the pen width, an odd text size survives OK: the box then shows no item, and without an
// item there is nothing to store over the old size.
TEST_F(ProgramSettingsTest, ATextSizeOutsideThePresetsIsKeptOnOk) {
    struct Case {
        int stored;
        int chosenIndex; // -1: left as shown
        int expected;
    };
    const Case cases[] = {
        {1234567, -1, 1234567},                   // no item shown: the stored size stays
        {LengthPresets[3], -1, LengthPresets[3]}, // shown and stored again
        {1234567, 0, LengthPresets[0]},           // a chosen item is stored
        {LengthPresets[3], 5, LengthPresets[5]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        settings().SetTextSize(c.stored);
        open();
        auto* box = child<QComboBox>("TextSizeComboBox");
        // Left alone, the box must be without a current item exactly when the stored size is
        // 1234567, the one size outside the presets.
        if (c.chosenIndex >= 0)
            box->setCurrentIndex(c.chosenIndex);
        else
            EXPECT_EQ(box->currentIndex() < 0, c.stored == 1234567);
        ok();
        EXPECT_EQ(settings().GetTextSize(), c.expected);
    }
}

TEST_F(ProgramSettingsTest, AFontNameIsKeptWhenItIsInstalledOrHasASubstitute) {
    const QStringList fonts = TNewSheetPropertiesForm::AvailableFontNames();
    ASSERT_FALSE(fonts.isEmpty());
    const QString installed = QFontDatabase::families().value(0);
    struct Case {
        QString stored, expected;
    };
    const Case cases[] = {
        {QStringLiteral("Tahoma"), QStringLiteral("Tahoma")},                   // a substitute only
        {QStringLiteral("Times New Roman"), QStringLiteral("Times New Roman")}, // a substitute only
        {QStringLiteral("Keine solche Schrift"), fonts.first()},                // neither
    };
    // The unknown font falls back to the first name in the list, and OK then stores this name in
    // place of the old one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        settings().SetFontName(c.stored);
        open();
        const auto* box = child<QComboBox>("FontNameComboBox");
        EXPECT_EQ(box->currentText(), c.expected);
        ok();
        EXPECT_EQ(settings().GetFontName(), c.expected);
    }
}

TEST_F(ProgramSettingsTest, TheFontListIsSortedWithoutDuplicates) {
    const QStringList fonts = TNewSheetPropertiesForm::AvailableFontNames();
    // Strictly smaller, ignoring case, covers both claims at once: equal neighbours would compare
    // as 0, and so would names that differ only in upper and lower case.
    for (int i = 1; i < fonts.size(); ++i)
        EXPECT_LT(fonts[i - 1].compare(fonts[i], Qt::CaseInsensitive), 0) << fonts[i - 1].toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("Tahoma")));
}

// The number of the action serves directly as the index in the box, so the order of the items must
// follow the enumeration.
TEST_F(ProgramSettingsTest, TheMouseWheelActionIsTheBoxIndex) {
    for (const Cad::TMouseWheelAction action : {Cad::mwNone, Cad::mwZoom, Cad::mwPanning}) {
        SCOPED_TRACE(static_cast<int>(action));
        settings().SetMouseWheelAction(action);
        open();
        auto* box = child<QComboBox>("MouseWheelActionComboBox");
        EXPECT_EQ(box->currentIndex(), static_cast<int>(action));
        // Moves on by one and wraps at the end, as in (2 + 1) % 3 = 0. The stored action therefore
        // differs from the one at the start and must have come from the box.
        box->setCurrentIndex((box->currentIndex() + 1) % box->count());
        ok();
        EXPECT_EQ(static_cast<int>(settings().GetMouseWheelAction()), (static_cast<int>(action) + 1) % 3);
    }
}

TEST_F(ProgramSettingsTest, AStoredWheelActionOutsideTheListShowsAndStoresTheDefault) {
    // Written as a raw number under its key, because 7 is none of the actions in the list.
    settings().WriteInteger(QStringLiteral("Settings"), QStringLiteral("MouseWheelAction"), 7);
    open();
    EXPECT_EQ(child<QComboBox>("MouseWheelActionComboBox")->currentIndex(), static_cast<int>(Cad::mwZoom));
    ok();
    // Read raw as well, with -1 as the default, so an entry that is missing cannot pass for the
    // expected action.
    EXPECT_EQ(settings().ReadInteger(QStringLiteral("Settings"), QStringLiteral("MouseWheelAction"), -1),
              static_cast<int>(Cad::mwZoom));
}

// --- New drawings ---

TEST_F(ProgramSettingsTest, PaperSizesAreWrittenOnlyForTheUserFormat) {
    struct Case {
        const char* format;
        int width, height; // typed
        int storedWidth, storedHeight;
        Cad::TPrinterOrientation orientation;
    };
    // For A4 and A3 the typed 500 x 700 is ignored and the old 300 x 400 stays. For the user
    // format the typed size is stored and also decides the orientation: 800 x 600 is wider than
    // high and becomes landscape, although the portrait button was checked.
    const Case cases[] = {
        {"A4", 500, 700, 300, 400, Cad::poPortrait},
        {"A3", 500, 700, 300, 400, Cad::poPortrait},
        {"User", 500, 700, 500, 700, Cad::poPortrait},
        {"User", 800, 600, 800, 600, Cad::poLandscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The user format with 300 x 400 is set again for each case, since the case before may
        // have stored other values. These sizes also show whether a fixed format has left them
        // untouched.
        settings().SetPaperFormatName(QStringLiteral("User"));
        settings().SetPaperWidth(300);
        settings().SetPaperHeight(400);
        open();
        EXPECT_EQ(child<TFormatEdit>("PaperWidthEdit")->GetAsInteger(), 300);
        EXPECT_EQ(child<TFormatEdit>("PaperHeightEdit")->GetAsInteger(), 400);
        // The format is chosen before the sizes are typed, so the typed values are the last ones
        // in the fields when OK is pressed.
        child<QComboBox>("PaperFormatComboBox")->setCurrentText(QLatin1String(c.format));
        child<QRadioButton>("PortraitRadioButton")->setChecked(true);
        child<TFormatEdit>("PaperWidthEdit")->SetAsInteger(c.width);
        child<TFormatEdit>("PaperHeightEdit")->SetAsInteger(c.height);
        ok();
        EXPECT_EQ(settings().GetPaperFormatName(), QLatin1String(c.format));
        EXPECT_EQ(settings().GetPaperWidth(), c.storedWidth);
        EXPECT_EQ(settings().GetPaperHeight(), c.storedHeight);
        EXPECT_EQ(settings().GetPaperOrientation(), c.orientation);
    }
}

TEST_F(ProgramSettingsTest, TheDrawingPageShowsAndStoresTheDefaultsOfNewDrawings) {
    settings().SetPaperFormatName(QStringLiteral("A3"));
    settings().SetPaperOrientation(Cad::poPortrait);
    settings().SetUnit(Cad::scCM);
    settings().SetGridSize(2.0);
    settings().SetSnapSize(0.5);
    settings().SetWidthPerSecond(12.5);
    settings().SetNewGrafcetAutoNumbering(true);
    settings().SetNewGrafcetNextStep(10);
    settings().SetNewGrafcetStepDifference(5);
    open();
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Programmeinstellungen"));
    EXPECT_EQ(child<QTabWidget>("PageControl")->count(), 5);
    EXPECT_EQ(child<QComboBox>("PaperFormatComboBox")->currentText(), QStringLiteral("A3"));
    EXPECT_TRUE(child<QRadioButton>("PortraitRadioButton")->isChecked());
    // An A3 sheet in portrait is 297 mm wide. The width shown comes from the format and not from
    // the stored user size.
    EXPECT_EQ(child<TFormatEdit>("PaperWidthEdit")->GetAsInteger(), 297);
    EXPECT_EQ(child<QComboBox>("PaperUnitComboBox")->currentText(), QStringLiteral("cm"));
    auto* widthPerSecond = child<TFormatEdit>("WidhtPerSecondEdit");
    EXPECT_DOUBLE_EQ(static_cast<double>(widthPerSecond->GetAsFloat()), 12.5);
    EXPECT_TRUE(child<TFormatEdit>("GrafcetNextStepEdit")->isEnabled());
    EXPECT_EQ(child<TFormatEdit>("GrafcetNextStepEdit")->GetAsInteger(), 10);
    // A label is tied to its field as a buddy, so the caption is looked for by that link and by
    // its text together, not by the label's position.
    bool captioned = false;
    for (const QLabel* label : m_form->findChildren<QLabel*>())
        captioned |= label->buddy() == child<TFormatEdit>("GrafcetNextStepEdit") &&
                     label->text() == QStringLiteral("Erster Schritt");
    EXPECT_TRUE(captioned);

    // 5000 lies above the permitted maximum and is stored as MaxMMperSec. Besides this field only
    // the step difference is changed; the other values must come back as they were set.
    widthPerSecond->SetText(QStringLiteral("5000"));
    child<TFormatEdit>("GrafcetStepDifferenceEdit")->SetAsInteger(3);
    ok();
    EXPECT_DOUBLE_EQ(settings().GetWidthPerSecond(), TLZelDiagram::MaxMMperSec);
    EXPECT_EQ(settings().GetUnit(), Cad::scCM);
    EXPECT_DOUBLE_EQ(settings().GetGridSize(), 2.0);
    EXPECT_DOUBLE_EQ(settings().GetSnapSize(), 0.5);
    EXPECT_TRUE(settings().GetNewGrafcetAutoNumbering());
    EXPECT_EQ(settings().GetNewGrafcetNextStep(), 10);
    EXPECT_EQ(settings().GetNewGrafcetStepDifference(), 3);
}

TEST_F(ProgramSettingsTest, AnInvalidGridIsRefusedAndTheDialogStaysOpenWithNothingStored) {
    settings().SetGridSize(10.0);
    settings().SetPenWidth(500000);
    open();
    // The grid must be greater than 0. The pen width is changed too, although it is valid, to show
    // that one refused field keeps the others from being stored.
    child<TFormatEdit>("GridSizeEdit")->SetAsFloat(0);
    child<QComboBox>("PenWidthComboBox")->setCurrentIndex(0);
    ok();
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")),
              QStringList{QStringLiteral("Geben Sie bitte eine 'Rasterweite' größer 0 ein!")});
    // Both old values are still there, so the check of the input has to come before the first
    // setting is written.
    EXPECT_DOUBLE_EQ(settings().GetGridSize(), 10.0);
    EXPECT_EQ(settings().GetPenWidth(), 500000);
}

// --- Update check ---

TEST_F(ProgramSettingsTest, TheUpdatePeriodIsStoredAlsoWithTheCheckSwitchedOff) {
    for (const bool check : {true, false}) {
        SCOPED_TRACE(check);
        // The setting starts as the opposite of the wanted state, so the box really has to change
        // and its effect on the period controls can be seen.
        settings().SetCheckUpdate(!check);
        settings().SetCheckPeriod(30);
        open();
        auto* box = child<QCheckBox>("CheckUpdateCheckButton");
        EXPECT_EQ(box->isChecked(), !check);
        box->setChecked(check);
        for (const char* name : {"CheckPeriodEdit", "CheckPeriodLabel1", "CheckPeriodLabel2"})
            EXPECT_EQ(child<QWidget>(name)->isEnabled(), check) << name;
        // The text is set by the program, which works on a disabled field as well. With the check
        // off, the 14 must still replace the old 30.
        child<TFormatEdit>("CheckPeriodEdit")->SetText(QStringLiteral("14"));
        ok();
        EXPECT_EQ(settings().GetCheckUpdate(), check);
        EXPECT_EQ(settings().GetCheckPeriod(), 14);
    }
}

// --- The command ---

TEST_F(ProgramSettingsTest, TheCommandShowsTheDialogAndPassesItsWheelActionToTheDocuments) {
    settings().SetMouseWheelAction(Cad::mwZoom);
    TZelMainForm* window = createMainForm();
    // At least one open document is needed, or the loop at the end would have nothing to check.
    window->ShowDocumentInTab(window->NewDocument(true), true);
    ASSERT_GE(window->TabCount(), 1);
    // Prepared before the command runs, because the modal dialog blocks trigger() until it is
    // closed. The dialog belongs to the command and not to m_form, so child() cannot be used on
    // it.
    AnswerModalDialog<TNewSheetPropertiesForm> answer([](TNewSheetPropertiesForm* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("MouseWheelActionComboBox"))
            ->setCurrentIndex(Cad::mwPanning);
        dialog->OkButton()->click();
    });
    window->Action(QStringLiteral("ProgramPropertiesAction"))->trigger();
    answer.Wait();
    EXPECT_EQ(settings().GetMouseWheelAction(), Cad::mwPanning);
    // The documents were opened while zooming was set, so they show the new action only if the
    // command has passed it on to them.
    for (int i = 0; i < window->TabCount(); ++i)
        EXPECT_EQ(window->DocumentAt(i)->GetMouseWheelAction(), Cad::mwPanning) << "tab " << i;
}

TEST_F(ProgramSettingsTest, CancelStoresNothing) {
    settings().SetPenWidth(500000);
    settings().SetUserFieldsPartList({{QStringLiteral("Farbe"), true}});
    open();
    // Changes a single value and a whole list, which are held in different kinds of controls;
    // neither may reach the settings once Cancel is pressed.
    child<QComboBox>("PenWidthComboBox")->setCurrentIndex(0);
    deleteAllUserFields();
    m_form->CancelButton()->click();
    EXPECT_EQ(settings().GetPenWidth(), 500000);
    EXPECT_EQ(settings().GetUserFieldsPartList(), (Fields{{QStringLiteral("Farbe"), true}}));
}

} // namespace
