/*
 * Drives the main window's teaching menu and help command against a small content database. The
 * menu is built while the form is created, so a test writes or breaks the database file first and
 * only then creates the form. It then triggers actions and compares three results: the captions in
 * the menu, the items recorded in `shown`, and the error messages. The language is changed through
 * a hook in the shared UI services, which has to be cleared after the test. The last two tests
 * make the database unreadable and expect an empty menu in a window that still starts.
 */
#include "tests/ui/content/ContentDatabaseFixture.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"

#include <QAction>
#include <QMenu>
#include <QSqlQuery>

namespace {

class MainFormContentTest : public ContentTest {
protected:
    // The hook sits in the shared services and outlives the test object, so it is emptied here;
    // otherwise a later test would run the lambda of an earlier one.
    void TearDown() override {
        UiServices().MainWindow.SelectLanguage = {};
        ContentTest::TearDown();
    }

    // The captions of the menu "Didaktik" (a separator as "-").
    QStringList didacticMenu() const {
        QStringList captions;
        for (QAction* item : m_mainForm->DidacticMenu()->actions())
            captions.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return captions;
    }
    // Returns the first item with exactly this caption, or nullptr. The tests call trigger() on
    // the result directly, so pass only captions that the menu is known to hold.
    QAction* didacticItem(const QString& caption) const {
        for (QAction* item : m_mainForm->DidacticMenu()->actions()) {
            if (item->text() == caption)
                return item;
        }
        return nullptr;
    }

    // A database with a film item and a manual with sub-item in German and English, and German help.
    void writeDatabase() {
        // The writer is local to this function, so it is destroyed before the test creates the
        // form that reads the file.
        ContentDatabaseWriter db(databasePath());
        // The number after the name comes back as the type of the shown item: the help test
        // expects 1 for the manual stored here.
        m_film = db.content(QStringLiteral("Einführung"), 5, "film");
        m_manual = db.content(QStringLiteral("Handbuch"), 1, "%PDF");
        const int films = db.mainItem(QStringLiteral("Filme"), 1);
        // 7 marks the German captions and 9 the English ones. Each caption carries its own content
        // id, here the same film for both.
        db.mainCaption(films, 7, QStringLiteral("Filme"), m_film);
        db.mainCaption(films, 9, QStringLiteral("Films"), m_film);
        // An item named "-" without captions or content becomes the separator at index 2 of the
        // menu.
        db.mainItem(QStringLiteral("-"), 2);
        const int manuals = db.mainItem(QStringLiteral("Handbücher"), 3);
        // No content id: this item only carries the sub-menu, so triggering it must open nothing.
        db.mainCaption(manuals, 7, QStringLiteral("Handbücher"), {});
        db.mainCaption(manuals, 9, QStringLiteral("Manuals"), {});
        const int manual = db.subItem(manuals, QStringLiteral("Handbuch"), 1);
        db.subCaption(manual, 7, QStringLiteral("Handbuch"), m_manual);
        db.subCaption(manual, 9, QStringLiteral("Manual"), m_manual);
        // Help exists for language 7 only, which makes the help test, started with English
        // captions, take the fallback.
        db.help(7, m_manual);
    }
    QStringList shownNames() const {
        QStringList names;
        for (const Shown& item : shown)
            names.append(item.name);
        return names;
    }

    // Content ids, 0 until writeDatabase() has stored the items.
    int m_film = 0;
    int m_manual = 0;
};

TEST_F(MainFormContentTest, BuildsTheTeachingMenuAtCreationAndOpensItsItems) {
    writeDatabase();
    TZelMainForm* window = createMainForm();
    EXPECT_EQ(didacticMenu(), QStringList({"Wörterbuch..", "Films", "-", "Manuals"}));
    // The first entry does not come from the database: it is the window's own dictionary action
    // placed in the menu.
    EXPECT_EQ(window->DidacticMenu()->actions()[0], window->Action(QStringLiteral("DictionaryAction")));
    EXPECT_TRUE(window->DidacticMenu()->isEnabled());

    didacticItem(QStringLiteral("Films"))->trigger();
    didacticItem(QStringLiteral("Manuals"))->trigger();
    didacticItem(QStringLiteral("Manuals"))->menu()->actions()[0]->trigger();
    // Index 2 is the separator, after "Wörterbuch.." at 0 and "Films" at 1.
    window->DidacticMenu()->actions()[2]->trigger();
    // Four triggers give two openings. The names are those of the stored content, not the menu
    // captions: "Films" opens "Einführung".
    EXPECT_EQ(shownNames(), QStringList({"Einführung", "Handbuch"}))
        << "a main item with sub-items and the separator open nothing";
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(MainFormContentTest, TheHelpCommandOpensTheHelpOfTheLanguageElseTheGermanOne) {
    writeDatabase();
    TZelMainForm* window = createMainForm();
    window->Action(QStringLiteral("ZelHelpAction"))->trigger();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].name, QStringLiteral("Handbuch"));
    EXPECT_EQ(shown[0].owner, MainDataModule);
    EXPECT_EQ(shown[0].type, 1);
}

TEST_F(MainFormContentTest, RebuildsTheTeachingMenuAfterAChangeOfLanguage) {
    writeDatabase();
    TZelMainForm* window = createMainForm();
    // Takes the place of a language choice by the user: it only switches the default locale, and
    // the action must rebuild the menu afterwards.
    UiServices().MainWindow.SelectLanguage = [](QWidget*) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    };
    window->Action(QStringLiteral("SelectLanguageAction"))->trigger();
    EXPECT_EQ(didacticMenu(), QStringList({"Wörterbuch..", "Filme", "-", "Handbücher"}));
    // Only "Handbücher" has a sub-menu. A count of 2 would mean that the one from before the
    // rebuild was left behind.
    EXPECT_EQ(window->DidacticMenu()->findChildren<QMenu*>().size(), 1);
    didacticItem(QStringLiteral("Filme"))->trigger();
    EXPECT_EQ(shownNames(), QStringList({"Einführung"}));
}

// A missing file (without a word) and a text file in its place (the message once): an empty teaching menu,
// the start and a change of language go on, the help command shows nothing, and the file stays as it was.
TEST_F(MainFormContentTest, StartsWithoutTheTeachingMenuWhenTheDatabaseCannotBeRead) {
    // Without a `file` there is none on disk; without a `message` no error may appear. The %1 is
    // filled with the database path.
    const struct {
        const char* name;
        std::optional<QByteArray> file;
        std::optional<const char*> message;
    } cases[] = {
        {"missing", std::nullopt, std::nullopt},
        {"text", QByteArray("zel_booksd\r\nkein SQLite\r\n"),
         "Die Datenbank '%1' kann nicht gelesen werden."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Both cases share one fixture, so the second starts over: the form goes first, before the
        // module is replaced under it.
        freeMainForm();
        m_module = std::make_unique<TMainDataModule>();
        m_module->SetDatabaseFolder(programFolder());
        // The global has to be pointed at the new module, because the assignment to m_module has
        // destroyed the previous one.
        MainDataModule = m_module.get();
        boxes().boxes.clear();
        QFile::remove(databasePath());
        if (testCase.file)
            writeFile(databasePath(), *testCase.file);

        TZelMainForm* window = createMainForm();
        ASSERT_EQ(window->TabCount(), 1) << "the start went on";
        // A hook that changes nothing still lets the action run, so the menu is rebuilt on the
        // unreadable file as well.
        UiServices().MainWindow.SelectLanguage = [](QWidget*) {};
        window->Action(QStringLiteral("SelectLanguageAction"))->trigger();
        window->Action(QStringLiteral("ZelHelpAction"))->trigger();

        // Checked after the start, the language change and the help command together: a message
        // repeated by any of them would make the list too long.
        EXPECT_EQ(errors(), testCase.message
                                ? QStringList(QString::fromUtf8(*testCase.message).arg(databasePath()))
                                : QStringList());
        EXPECT_EQ(boxes().boxes.size(), errors().size());
        EXPECT_TRUE(didacticMenu().isEmpty());
        EXPECT_TRUE(shown.isEmpty());
        // The bytes must be unchanged, so opening the file may neither repair it nor put a new
        // database in its place.
        if (testCase.file) {
            EXPECT_EQ(readFile(databasePath()), *testCase.file);
        }
    }
}

// A database without a table of the teaching menu is read as no content database: the German message
// naming the file, never the engine's text, and the start goes on unconnected.
TEST_F(MainFormContentTest, ADatabaseWithoutTheMenuTablesCostsOnlyTheTeachingMenu) {
    writeDatabaseWithout(QStringLiteral("mainmenu"));
    TZelMainForm* window = createMainForm();
    EXPECT_EQ(window->TabCount(), 1);
    EXPECT_EQ(
        errors(),
        QStringList(QStringLiteral("Die Datenbank '%1' kann nicht gelesen werden.").arg(databasePath())));
    // The file itself can be opened by the engine, yet a missing menu table must leave the module
    // unconnected.
    EXPECT_FALSE(module().IsConnected());
    EXPECT_TRUE(didacticMenu().isEmpty());
}

} // namespace
