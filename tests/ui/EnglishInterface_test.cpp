/*
 * Checks that the interface follows a language switch into British English and back, with the
 * translation files lying in the application's folder. The fixture enters German before it creates
 * and shows the main form, and the switches then go through the main window's language dialog, so
 * menu lookup, dialog, translators and repainted texts are exercised together. Texts are read from
 * the live widgets at each check. The long case depends on its order: German texts are saved
 * first, and the open port placed midway is still there for the second start.
 */
#include "cad/links/LinkPoint.h"
#include "model/document/ZelDraft.h"
#include "model/fluid/Connector.h"
#include "model/fluid/SourcesAndSinks.h"
#include "tests/ui/LanguageSwitch.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/Localisation.h"
#include "ui/TranslatorFilter.h"
#include "ui/library/CatalogueGrid.h"
#include "ui/windows/LanguageDialog.h"
#include "ui/windows/NewSheetPropertiesForm.h"
#include "ui/windows/SettingsWindows.h"
#include "ui/windows/TextWindows.h"

#include <QAction>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The program's own English translation, as built beside the program, chosen through the main window's
// language dialog; every case ends in German again.
class EnglishInterface : public UiTest {
protected:
    void SetUp() override {
        // The base environment is set up first and torn down last. The language comes before the
        // main form, so the form is built with German texts, which the cases take as their
        // starting point.
        UiTest::SetUp();
        m_languages.Begin();
        RegisterSettingsWindows();
        window = createShownMainForm();
    }
    void TearDown() override {
        m_languages.End();
        UiTest::TearDown();
    }

    static TLocalisation& localisation() { return TLocalisation::Instance(); }

    QMenuBar* menuBar() const { return window->findChild<QMenuBar*>(); }
    QStringList menuTitles() const {
        QStringList titles;
        for (const QAction* action : menuBar()->actions())
            titles.append(action->text());
        return titles;
    }
    QStringList libraryTabs() const {
        QStringList tabs;
        for (int i = 0; i < window->LibraryPageControl()->count(); ++i)
            tabs.append(window->LibraryPageControl()->tabText(i));
        return tabs;
    }
    QAction* menuItem(const char* name) const { return LanguageSwitch::MenuBarItem(window, name); }
    void chooseLanguage(const QString& nativeName) { LanguageSwitch::ChooseLanguage(window, nativeName); }
    // A compressed air supply whose one port is not connected.
    void placeSupplyWithOpenPort() {
        // Nested from the outside in: drawing layer, supply, pneumatic port, then a link point at
        // 0, 0 facing left. No line is drawn to it, which is what the start of the simulation
        // reports.
        TLZelDraft* draft = window->ActiveDraft();
        TLShape* layer = draft->FindLayer(QString::fromLatin1(TLZelDraft::DrawingLayerName));
        auto* supply = TLBase::Create<TLSource>(layer, draft, QString());
        auto* port = TLBase::Create<TLPneumaticConnector>(supply, draft, QString());
        port->SetElementType(Cad::etPneumatic);
        TLLinkPoint::CreateAt(port, draft, 0, 0, Cad::ldLeft);
    }

    TZelMainForm* window = nullptr;
    LanguageSwitch m_languages;
};

TEST_F(EnglishInterface, TheLanguageListShowsBritishEnglishByItsOwnName) {
    const QList<TLocalisation::TLanguage> languages = localisation().Languages();
    QStringList names;
    for (const TLocalisation::TLanguage& language : languages)
        names.append(language.nativeName);
    EXPECT_TRUE(names.contains(QStringLiteral("British English")))
        << names.join(QLatin1Char(',')).toStdString();
    // value(0) answers a default entry for an empty list, so the check fails without reading past
    // the end.
    EXPECT_EQ(languages.value(0).code, QStringLiteral("de"));
}

TEST_F(EnglishInterface, MenusDialogsMessagesAndFindingsSpeakEnglishUntilGermanIsChosenAgain) {
    // Kept before the switch, because the last part compares the whole menu bar with it.
    const QStringList germanMenus = menuTitles();
    chooseLanguage(QStringLiteral("British English"));
    ASSERT_EQ(localisation().CurrentCode(), QStringLiteral("en_GB"));

    EXPECT_EQ(menuTitles().mid(0, 2), QStringList({"File", "Edit"}));
    EXPECT_EQ(window->Action(QStringLiteral("SelectLanguageAction"))->text(),
              QStringLiteral("Select language.."));
    EXPECT_EQ(window->Action(QStringLiteral("SaveAsAction"))->text(), QStringLiteral("Save as.."));
    EXPECT_EQ(libraryTabs(), QStringList({"System", "User"}));
    EXPECT_EQ(TCatalogueGrid::ColumnCaption(), QStringLiteral("Content"));

    // A dialog opened through its menu item.
    QString dialogTitle;
    QString cancelText;
    // Must stand before trigger(), since the modal dialog runs inside that call. The texts are
    // copied out because the checks run after Cancel has closed the dialog.
    AnswerModalDialog<TNewSheetPropertiesForm> settingsDialog([&](TNewSheetPropertiesForm* dialog) {
        dialogTitle = dialog->windowTitle();
        cancelText = dialog->CancelButton()->text();
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    });
    menuItem("ProgramPropertiesAction")->trigger();
    settingsDialog.Wait();
    EXPECT_EQ(dialogTitle, QStringLiteral("Program settings"));
    EXPECT_EQ(cancelText, QStringLiteral("&Cancel"));

    // The simulation check's finding reaches the user's message box in English.
    placeSupplyWithOpenPort();
    menuItem("StartAction")->trigger();
    // The whole list is compared, so exactly one error box may have appeared up to here.
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList({"There are open connections"}));
    EXPECT_FALSE(window->ActiveDocument()->IsSimulating());

    chooseLanguage(QStringLiteral("Deutsch"));
    EXPECT_EQ(localisation().CurrentCode(), QStringLiteral("de"));
    EXPECT_EQ(menuTitles(), germanMenus);
    // The first tab is called System in both languages; the change shows in the second, from User
    // to Nutzer.
    EXPECT_EQ(libraryTabs(), QStringList({"System", "Nutzer"}));
    EXPECT_EQ(TCatalogueGrid::ColumnCaption(), QStringLiteral("Inhalt"));
    EXPECT_EQ(window->Action(QStringLiteral("SelectLanguageAction"))->text(),
              QStringLiteral("Sprache auswählen.."));
    menuItem("StartAction")->trigger();
    // The English message is still entry 0, so the German one is entry 1. Without a second box
    // value(1) is empty and the check fails.
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).value(1),
              QStringLiteral("Es gibt offene Anschlüsse"));
}

} // namespace
