/*
 * Checks the switch of language itself: which languages are offered, what a switch retexts, what
 * it leaves alone and what is stored. The fixture points the localisation at a folder of its own
 * with a single English test file, and replaces the global system library with a stub that counts.
 * A case then either switches directly through choose, which also delivers the change events, or
 * installs a hook in place of the language dialog and triggers the command. Language, locale, hook
 * and library pointer are all put back at the end.
 */
#include "cad/utils/Utils.h"
#include "model/settings/ZelSettings.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/BaseDialog.h"
#include "ui/Localisation.h"
#include "ui/MainWindowHooks.h"
#include "ui/TranslatorFilter.h"
#include "ui/UiServices.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

namespace {

// Stands in for the system library: it opens nothing, reports success and counts the calls, so a
// case can see whether closing and opening are paired.
class CountingSystemLibrary : public TZelSystemLibraryDataModule {
public:
    void Close() override { ++closed; }
    void OpenQueries() override {}
    bool Open(bool) override {
        ++opened;
        return true;
    }
    int closed = 0;
    int opened = 0;
};

// The program's folder holds the English test translation; every case starts and ends in German.
class LanguageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const QString folder = home(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // The folder gets this one file and none for German, so the list has two entries and the
        // switch to de has to work without a file.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEL_TEST_TRANSLATIONS "/ZEL.en.qm"), folder + "/ZEL.en.qm"));
        localisation().SetFolder(folder);
        ASSERT_TRUE(localisation().SwitchTo(QStringLiteral("de")));
        UiServices().TranslatorFilter = TranslatorFilter;
        // The global pointer will refer to a member of the fixture, so the old value is kept and
        // put back in TearDown before that member is destroyed.
        m_previousLibrary = ZelSystemLibraryDataModule;
        ZelSystemLibraryDataModule = &m_library;
    }
    void TearDown() override {
        UiServices().MainWindow.SelectLanguage = {};
        localisation().SwitchTo(QStringLiteral("de"));
        QLocale::setDefault(m_previousLocale);
        ZelSystemLibraryDataModule = m_previousLibrary;
        UiTest::TearDown();
    }

    static TLocalisation& localisation() { return TLocalisation::Instance(); }
    // The dialog's choice: the language of code, with the LanguageChange events delivered.
    static void choose(const QString& code) {
        ASSERT_TRUE(localisation().SwitchTo(code));
        // Delivers the posted events at once, so that widgets already have their new texts when
        // this returns; no event loop runs in between.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    static QStringList pageCaptions(TZelMainForm* window) {
        auto* pages = window->CadFilesPageControl()->currentWidget()->findChild<QTabWidget*>(
            QStringLiteral("DocumentPageControl"));
        return {pages->tabText(0), pages->tabText(1)};
    }

    CountingSystemLibrary m_library;
    TZelSystemLibraryDataModule* m_previousLibrary = nullptr;
    // Takes the default locale when the fixture is constructed, which is before SetUp switches the
    // language.
    QLocale m_previousLocale;
};

TEST_F(LanguageTest, ListsGermanFirstAndSwitchesOnlyToLoadableLanguages) {
    const QList<TLocalisation::TLanguage> languages = localisation().Languages();
    ASSERT_EQ(languages.size(), 2);
    EXPECT_EQ(languages[0].code, QStringLiteral("de"));
    EXPECT_EQ(languages[0].id, 7);
    EXPECT_EQ(languages[1].code, QStringLiteral("en"));
    EXPECT_EQ(languages[1].id, 9);

    EXPECT_TRUE(localisation().SwitchToLanguageId(9));
    EXPECT_EQ(localisation().CurrentCode(), QStringLiteral("en"));
    EXPECT_EQ(GetPrimaryLanguage(), 9);

    // A refused switch must leave everything as it was: after fr and the unlisted id 12 the code
    // is still en and the primary language still 9.
    EXPECT_FALSE(localisation().SwitchTo(QStringLiteral("fr"))) << "no file for French";
    EXPECT_FALSE(localisation().SwitchToLanguageId(12));
    EXPECT_EQ(localisation().CurrentCode(), QStringLiteral("en"));
    EXPECT_EQ(GetPrimaryLanguage(), 9);

    EXPECT_TRUE(localisation().SwitchTo(QStringLiteral("de")));
    EXPECT_EQ(GetPrimaryLanguage(), 7);
}

TEST_F(LanguageTest, ChangeOfLanguageRetextsTheWindowButNotItsCaptionAndKeepsTheChangedFlag) {
    // Both values are needed: false shows that the switch does not mark the document as changed,
    // true that it does not clear the mark.
    for (const bool changed : {false, true}) {
        TZelMainForm* window = createMainForm();
        // Set to zero after the form is created, so that calls made while it was built do not
        // count.
        m_library.closed = m_library.opened = 0;
        window->setWindowTitle(QStringLiteral("Kovaris"));
        window->ActiveDocument()->SetCadChanged(changed);
        UiServices().MainWindow.SelectLanguage = [](QWidget*) { choose(QStringLiteral("en")); };
        window->Action(QStringLiteral("SelectLanguageAction"))->trigger();

        EXPECT_EQ(window->ActiveDocument()->GetCadChanged(), changed);
        EXPECT_EQ(pageCaptions(window), QStringList({"Drawing", "Parts list"}));
        EXPECT_EQ(window->Action(QStringLiteral("SelectLanguageAction"))->text(), "Select language..");
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Kovaris")) << "the caption is built at run time";
        EXPECT_EQ(settings().GetIDLang(), 9);
        // Compares the two counts with each other, not with a fixed number: whatever the command
        // closes it has to open again.
        EXPECT_EQ(m_library.closed, m_library.opened);

        UiServices().MainWindow.SelectLanguage = [](QWidget*) { choose(QStringLiteral("de")); };
        window->Action(QStringLiteral("SelectLanguageAction"))->trigger();
        EXPECT_EQ(pageCaptions(window), QStringList({"Zeichnung", "Stückliste"}));
        EXPECT_EQ(window->Action(QStringLiteral("SelectLanguageAction"))->text(), "Sprache auswählen..");
        EXPECT_EQ(settings().GetIDLang(), 7);
    }
}

TEST_F(LanguageTest, OpenDialogsFollowTheLanguageAndEditsKeepTheirText) {
    std::unique_ptr<TBaseDialogForm> dialog(TBaseForm::Create<TBaseDialogForm>());
    // The same word is a page caption that turns into Drawing in another case, so an edit caught
    // by the retexting would show here.
    auto* edit = new QLineEdit(QStringLiteral("Zeichnung"), dialog->MainPanel());
    choose(QStringLiteral("en"));
    EXPECT_EQ(dialog->CancelButton()->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(edit->text(), QStringLiteral("Zeichnung"));
    // Without Ok the button reads Schließen instead of Abbrechen. The test file has no English for
    // it, so the German source text appears even in English.
    dialog->SetOkButtonVisible(false);
    EXPECT_EQ(dialog->CancelButton()->text(), QStringLiteral("&Schließen")) << "no translation for it";
    choose(QStringLiteral("de"));
    EXPECT_EQ(dialog->CancelButton()->text(), QStringLiteral("&Schließen")) << "a text set later is kept";
    dialog->SetOkButtonVisible(true);
    EXPECT_EQ(dialog->CancelButton()->text(), QStringLiteral("&Abbrechen"));
}

TEST_F(LanguageTest, SystemLibraryIsOpenedAgainWhenTheDialogFails) {
    TZelMainForm* window = createMainForm();
    m_library.closed = m_library.opened = 0;
    // The hook throws in the middle of the command. The exception has to reach the caller, and the
    // library closed before the dialog has to be opened again on the way out.
    UiServices().MainWindow.SelectLanguage = [](QWidget*) { throw std::runtime_error("dialog failed"); };
    EXPECT_THROW(window->SelectLanguageActionExecute(), std::runtime_error);
    EXPECT_EQ(m_library.closed, 1);
    EXPECT_EQ(m_library.opened, 1);
}

TEST_F(LanguageTest, StartsInTheStoredLanguage) {
    // Must be stored before the form is created, as the creation switches the language: the code
    // is already en before any event is delivered.
    settings().SetIDLang(9);
    TZelMainForm* window = createMainForm();
    EXPECT_EQ(localisation().CurrentCode(), QStringLiteral("en"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(window->Action(QStringLiteral("SelectLanguageAction"))->text(), "Select language..");
    EXPECT_EQ(pageCaptions(window), QStringList({"Drawing", "Parts list"}));
}

} // namespace
