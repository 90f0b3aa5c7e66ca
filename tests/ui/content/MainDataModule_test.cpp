/*
 * Runs the content module against real SQLite files that each test writes into the program folder.
 * A writer fills the file and goes out of scope before the module opens it, and the row numbers it
 * returned become the expected values. From there the tests follow the module's work: building the
 * menu, turning a clicked item's tag into a content number, and handing the content to a viewer.
 * What would reach the user is collected in lists of shown content and of message boxes. The later
 * tests give the module unusable, incomplete or damaged files and expect a German error or no
 * content, with the file left as it was.
 */
#include "tests/ui/content/ContentDatabaseFixture.h"

#include <QAction>
#include <QMenu>
#include <QSqlQuery>
#include <climits>

namespace {

// A content database with German (7) and English (9) menus:
//   Filme / Films          sequence 1, opens the film
//   Grundlagen / Basics    sequence 2, sub-items Ventile / Valves and Zylinder (German only, no content)
//   "-"                    sequence 3
//   Nur deutsch            sequence 4, German only, with a sub-item
//   Gruppe / Group         sequence 5, its one sub-item has a German caption only
struct MenuDatabase {
    // The writer is local, so it is gone when the constructor ends and the test can open the file.
    // What stays are the row numbers, kept in the members for comparison.
    explicit MenuDatabase(const QString& path) {
        ContentDatabaseWriter db(path);
        // The length is given because the bytes contain a NUL, where a plain string would end. The
        // 14 bytes are 8 characters, the NUL, 4 characters and the literal's own closing NUL.
        pdf = db.content(QStringLiteral("Handbuch"), 1, QByteArray("%PDF-1.4\0body", 14));
        valve = db.content(QStringLiteral("Ventil 3/2"), 2, "BM");
        umlauts = db.content(QStringLiteral("Ärger über Öl"), 3, "\xFF\xD8");
        png = db.content(QStringLiteral("Bild.png"), 4, "\x89PNG");
        // These bytes begin with a NUL, so without the length 4 the content would be empty.
        film = db.content(QStringLiteral("O'Brien's Film"), 5, QByteArray("\0\0\1\xBA", 4));
        // Type 6 has no viewer; this item serves to check that nothing opens for it.
        other = db.content(QStringLiteral("Fremd"), 6, "?");
        const int films = db.mainItem(QStringLiteral("Filme"), 1);
        filmsGerman = db.mainCaption(films, 7, QStringLiteral("Filme"), film);
        filmsEnglish = db.mainCaption(films, 9, QStringLiteral("Films"), film);
        const int basics = db.mainItem(QStringLiteral("Grundlagen"), 2);
        basicsGerman = db.mainCaption(basics, 7, QStringLiteral("Grundlagen"), pdf);
        basicsEnglish = db.mainCaption(basics, 9, QStringLiteral("Basics"), pdf);
        // The row of "Ventile" is written first but has sequence 2, while "Zylinder" follows with
        // sequence 1. The two orders differ, so the menu shows which one it uses.
        const int valves = db.subItem(basics, QStringLiteral("Ventile"), 2);
        valvesGerman = db.subCaption(valves, 7, QStringLiteral("Ventile"), valve);
        valvesEnglish = db.subCaption(valves, 9, QStringLiteral("Valves"), valve);
        cylindersGerman = db.subCaption(db.subItem(basics, QStringLiteral("Zylinder"), 1), 7,
                                        QStringLiteral("Zylinder"), {});
        db.mainItem(QStringLiteral("-"), 3);
        const int german = db.mainItem(QStringLiteral("NurDeutsch"), 4);
        db.mainCaption(german, 7, QStringLiteral("Nur deutsch"), png);
        db.subCaption(db.subItem(german, QStringLiteral("Unterpunkt"), 1), 7, QStringLiteral("Unterpunkt"),
                      png);
        const int group = db.mainItem(QStringLiteral("Gruppe"), 5);
        db.mainCaption(group, 7, QStringLiteral("Gruppe"), png);
        db.mainCaption(group, 9, QStringLiteral("Group"), png);
        db.subCaption(db.subItem(group, QStringLiteral("NurHier"), 1), 7, QStringLiteral("Nur hier"), png);
        db.help(7, pdf);
    }
    int pdf, valve, umlauts, png, film, other;
    // These are numbers of caption rows, one per language, not of the menu items they belong to.
    // The tags in the menu are made from them.
    int filmsGerman, filmsEnglish, basicsGerman, basicsEnglish, valvesGerman, valvesEnglish, cylindersGerman;
};

class ContentModuleTest : public ContentTest {
protected:
    // The menu as text: every item's caption, "*" when its click reaches the handler, a submenu's items in
    // braces, a separator as "-".
    QStringList describe(QMenu* menu) {
        QStringList items;
        for (QAction* item : menu->actions()) {
            QString text = item->isSeparator() ? QStringLiteral("-") : item->text();
            // Cleared before each click, so a star means that this very item reached the handler
            // and not an earlier one. The check comes before the recursion below, which overwrites
            // m_clicked.
            m_clicked = nullptr;
            item->trigger();
            if (m_clicked == item)
                text += QLatin1Char('*');
            if (item->menu())
                text += QLatin1Char('{') + describe(item->menu()).join(QLatin1Char(',')) + QLatin1Char('}');
            items.append(text);
        }
        return items;
    }
    // Fills the same m_menu each time, so entries left over from an earlier build would appear in
    // the description. A language of -1 stands for that of the user interface.
    QStringList build(int language) {
        module().BuildContentMenu(
            &m_menu, &m_dictionary, [this](QAction* item) { m_clicked = item; }, language);
        return describe(&m_menu);
    }
    QList<int> tags(QMenu* menu) const {
        QList<int> tags;
        for (QAction* item : menu->actions())
            tags.append(item->data().toInt());
        return tags;
    }

    QMenu m_menu;
    QAction m_dictionary{QStringLiteral("Wörterbuch..")};
    QAction* m_clicked = nullptr;
};

TEST_F(ContentModuleTest, BuildsTheMenuOfALanguageFromItsCaptionRows) {
    const MenuDatabase db(databasePath());
    ASSERT_TRUE(module().OpenContentDatabase(true));
    // Opening the tables explicitly is not needed for building: the next test builds its menu
    // without this call.
    module().OpenTables();
    const struct {
        int language;
        QStringList menu;
    } cases[] = {
        // Sub-items come in the order of their rows, whatever their sequence.
        {7,
         {"Wörterbuch..", "Filme*", "Grundlagen{Ventile*,Zylinder*}", "-", "Nur deutsch{Unterpunkt*}",
          "Gruppe{Nur hier*}"}},
        // The user interface speaks English: its rows, and a main item whose sub-items have no English
        // caption opens nothing.
        {-1, {"Wörterbuch..", "Films*", "Basics{Valves*}", "-", "Group"}},
        {9, {"Wörterbuch..", "Films*", "Basics{Valves*}", "-", "Group"}},
        // Separators belong to no language.
        {12, {"Wörterbuch..", "-"}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.language);
        EXPECT_EQ(build(expected.language), expected.menu);
    }
    build(7);
    build(7);
    // The German menu has three items with a submenu: "Grundlagen", "Nur deutsch" and "Gruppe".
    // After several builds the count must still be 3; a higher one would mean that old submenus
    // pile up as children of the menu.
    EXPECT_EQ(m_menu.findChildren<QMenu*>().size(), 3) << "a rebuilt menu leaves no old submenus behind";
}

TEST_F(ContentModuleTest, TagsMainItemsByTheirCaptionRowSubItemsNegatedAndSeparatorsByTheLargestInteger) {
    const MenuDatabase db(databasePath());
    ASSERT_TRUE(module().OpenContentDatabase(true));
    build(9);
    const QList<QAction*> items = m_menu.actions();
    // The five are the dictionary command, "Films", "Basics", the separator and "Group". "Nur
    // deutsch" has no English caption and is missing.
    ASSERT_EQ(items.size(), 5);
    // Skips the dictionary command at index 0, whose tag is not the module's, and takes the three
    // items after it.
    EXPECT_EQ(tags(&m_menu).mid(1, 3),
              QList<int>({db.filmsEnglish, db.basicsEnglish, TMainDataModule::SeparatorTag}));
    // The sign says which kind of caption row a tag means: positive for a main item, negative for
    // a sub-item. A main and a sub-item caption with the same row number thus stay distinct.
    EXPECT_EQ(tags(items[2]->menu()), QList<int>({-db.valvesEnglish}));
    EXPECT_EQ(module().ContentIdOfMenuItem(items[1]->data().toInt()), db.film);
    EXPECT_EQ(module().ContentIdOfMenuItem(items[2]->menu()->actions()[0]->data().toInt()), db.valve);
}

TEST_F(ContentModuleTest, FallsBackToGermanOnlyForTheUserInterfaceLanguage) {
    {
        // The block ends the writer's life before the module opens the file.
        ContentDatabaseWriter writer(databasePath());
        const int item = writer.mainItem(QStringLiteral("Handbuch"), 1);
        writer.mainCaption(item, 7, QStringLiteral("Handbuch"), writer.content("Handbuch", 1, "%PDF"));
    }
    ASSERT_TRUE(module().OpenContentDatabase(true));
    EXPECT_TRUE(module().HasMenus(7));
    EXPECT_FALSE(module().HasMenus(9));
    EXPECT_EQ(build(-1), QStringList({"Wörterbuch..", "Handbuch*"})) << "English user interface";
    EXPECT_EQ(build(9), QStringList({"Wörterbuch.."})) << "an explicit language has no fallback";
    // The items are still triggered by describe(), so this also checks that a click without a
    // handler is harmless. No star appears because nothing can set m_clicked.
    module().BuildContentMenu(&m_menu, nullptr, {}, -1);
    EXPECT_EQ(describe(&m_menu), QStringList({"Handbuch"})) << "no dictionary command, no handler";
}

TEST_F(ContentModuleTest, FindsTheContentBehindAMenuTag) {
    const MenuDatabase db(databasePath());
    ASSERT_TRUE(module().OpenContentDatabase(true));
    // The answer 0 means "no content" for every tag that leads nowhere. INT_MIN needs care because
    // its negation does not fit into an int, so it cannot be turned into a row number like other
    // negative tags.
    const struct {
        const char* name;
        int tag;
        int content;
    } cases[] = {
        {"main item", db.basicsGerman, db.pdf},
        {"sub-item", -db.valvesGerman, db.valve},
        {"sub-item without content", -db.cylindersGerman, 0},
        {"separator", TMainDataModule::SeparatorTag, 0},
        {"zero", 0, 0},
        {"smallest integer", INT_MIN, 0},
        {"no such caption row", 9999, 0},
        {"no such sub-item row", -9999, 0},
    };
    for (const auto& expected : cases)
        EXPECT_EQ(module().ContentIdOfMenuItem(expected.tag), expected.content) << expected.name;
}

TEST_F(ContentModuleTest, FindsContentByNameWithoutRegardToCase) {
    const MenuDatabase db(databasePath());
    ASSERT_TRUE(module().OpenContentDatabase(true));
    // SQLite's own case folding covers ASCII letters only, so the umlaut rows need more than that.
    // The name must match as a whole: "Ventil" does not find "Ventil 3/2", "%" is no wildcard, and
    // quotes are part of the text, not of the statement.
    const struct {
        const char* name;
        int content;
    } cases[] = {
        {"Ventil 3/2", db.valve},
        {"vEnTiL 3/2", db.valve},
        {"ÄRGER ÜBER ÖL", db.umlauts},
        {"ärger über öl", db.umlauts},
        {"o'brien's film", db.film},
        {"Ventil", 0},
        {"%", 0},
        {"' or 1=1 --", 0},
        {"", 0},
    };
    for (const auto& expected : cases)
        EXPECT_EQ(module().ContentIdByName(QString::fromUtf8(expected.name)), expected.content)
            << expected.name;
}

TEST_F(ContentModuleTest, LoadsTheBytesTypeAndNameOfAnItem) {
    const MenuDatabase db(databasePath());
    QByteArray data("old");
    int type = -1;
    QString name(QStringLiteral("old"));
    // The number is valid, but without a connection the call must return false. The same holds
    // again after closing, at the end of the test.
    EXPECT_FALSE(module().LoadContent(db.pdf, data, type, name)) << "not connected yet";
    ASSERT_TRUE(module().OpenContentDatabase(true));
    ASSERT_TRUE(module().LoadContent(db.pdf, data, type, name));
    EXPECT_EQ(data, QByteArray("%PDF-1.4\0body", 14)) << "every byte, the NUL too";
    EXPECT_EQ(type, 1);
    EXPECT_EQ(name, QStringLiteral("Handbuch"));
    EXPECT_FALSE(module().LoadContent(9999, data, type, name));
    module().CloseContentDatabase();
    EXPECT_FALSE(module().LoadContent(db.pdf, data, type, name));
}

TEST_F(ContentModuleTest, ShowsTheFiveContentTypesInTheirViewersAndNothingElse) {
    const MenuDatabase db(databasePath());
    module().ShowContent(db.pdf);
    EXPECT_TRUE(shown.isEmpty()) << "not connected";
    ASSERT_TRUE(module().OpenContentDatabase(true));
    // A null name marks an item that must open no viewer: one of the unknown type 6, and the
    // number 9999, which has no row.
    const struct {
        int id;
        int type;
        const char* name;
    } cases[] = {{db.pdf, 1, "Handbuch"}, {db.valve, 2, "Ventil 3/2"},    {db.umlauts, 3, "Ärger über Öl"},
                 {db.png, 4, "Bild.png"}, {db.film, 5, "O'Brien's Film"}, {db.other, 6, nullptr},
                 {9999, 0, nullptr}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.id);
        // Each case starts with an empty list, so the size of 1 counts this call alone.
        shown.clear();
        module().ShowContent(expected.id);
        if (!expected.name) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].owner, &module());
        EXPECT_EQ(shown[0].type, expected.type);
        EXPECT_EQ(shown[0].name, QString::fromUtf8(expected.name));
        QByteArray data;
        int type = 0;
        QString name;
        // Loads the item a second time to compare the viewer's bytes with what the module itself
        // reads.
        module().LoadContent(expected.id, data, type, name);
        EXPECT_EQ(shown[0].data, data);
    }
}

TEST_F(ContentModuleTest, OpensTheHelpOfTheUserInterfaceLanguageElseTheGermanOne) {
    const struct {
        const char* name;
        // Pairs of language and content number, written in this order. In the third case the
        // English row comes first but holds 0, meaning no content, so the German row has to be
        // used.
        QList<std::pair<int, int>> helpRows;
        int expected;
    } cases[] = {
        {"English", {{7, 1}, {9, 2}}, 2},
        {"German only", {{7, 1}}, 1},
        {"English without content", {{9, 0}, {7, 1}}, 1},
        {"none", {}, 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // All cases share one path. The previous connection must be closed before its file is
        // removed and written anew, or the module would go on with the old file.
        module().CloseContentDatabase();
        QFile::remove(databasePath());
        {
            ContentDatabaseWriter writer(databasePath());
            for (const auto& [language, content] : testCase.helpRows)
                writer.help(language, content);
        }
        ASSERT_TRUE(module().OpenContentDatabase(true));
        // The cases add help rows and no content rows, so the number comes from the help table
        // alone.
        EXPECT_EQ(module().GetHelpContentId(), testCase.expected);
    }
}

TEST_F(ContentModuleTest, ListsTheFilms) {
    const MenuDatabase db(databasePath());
    ASSERT_TRUE(module().OpenContentDatabase(true));
    const QList<TMainDataModule::TFilm> films = module().Films();
    // The database has six contents, and the one of type 5 is the only film among them.
    ASSERT_EQ(films.size(), 1);
    EXPECT_EQ(films[0].id, db.film);
    EXPECT_EQ(films[0].name, QStringLiteral("O'Brien's Film"));
}

// A missing file stays unconnected without a word; one that is no database (or is empty) gives the message
// naming the file once per run, no connection, and the file as it was.
TEST_F(ContentModuleTest, ReportsAnUnusableFileOnceAndStaysUnconnected) {
    // No value for file means that the file is missing, while an empty array means that it exists
    // with no bytes. The truncated header is the 15-character signature and its NUL, 16 bytes with
    // nothing behind them.
    const struct {
        const char* name;
        std::optional<QByteArray> file;
        std::optional<const char*> message;
    } cases[] = {
        {"missing", std::nullopt, std::nullopt},
        {"text", QByteArray("Dies ist keine Datenbank.\n"), "Die Datenbank '%1' kann nicht gelesen werden."},
        {"empty", QByteArray(), "Die Datenbank '%1' kann nicht gelesen werden."},
        {"truncated header", QByteArray("SQLite format 3\0", 16),
         "Die Datenbank '%1' kann nicht gelesen werden."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case has a module of its own: the message comes once per module, so a shared one
        // would stay silent after the first unusable file.
        TMainDataModule content;
        content.SetDatabaseFolder(programFolder());
        QFile::remove(databasePath());
        if (testCase.file)
            writeFile(databasePath(), *testCase.file);
        boxes().boxes.clear();
        // Tries twice with a close in between. The second attempt must fail as well but add no
        // second message.
        for (int run = 0; run < 2; ++run) {
            content.CloseContentDatabase();
            EXPECT_FALSE(content.OpenContentDatabase(true));
            EXPECT_FALSE(content.IsConnected());
        }
        EXPECT_EQ(errors(), testCase.message
                                ? QStringList(QString::fromUtf8(*testCase.message).arg(databasePath()))
                                : QStringList());
        // No box of another kind may appear beside the errors.
        EXPECT_EQ(boxes().boxes.size(), errors().size());
        // SQLite by default creates a missing file when opening it, so the folder must still be
        // empty in the first case. In the others it holds the given file and no side file.
        EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files),
                  testCase.file ? QStringList("zel_booksd.ABS") : QStringList());
        if (testCase.file) {
            EXPECT_EQ(readFile(databasePath()), *testCase.file);
        }
    }
}

TEST_F(ContentModuleTest, ReadsTheDatabaseWithoutChangingIt) {
    const MenuDatabase db(databasePath());
    // Taken before the module opens the file, so that the comparison at the end covers opening,
    // reading and closing.
    const QByteArray before = readFile(databasePath());
    ASSERT_TRUE(module().OpenContentDatabase(true));
    module().OpenTables();
    build(-1);
    module().ShowContent(db.film);
    module().ContentIdByName(QStringLiteral("ventil 3/2"));
    // Uses the module's own connection, since another one could be writable and would prove
    // nothing.
    QSqlQuery write(module().Database());
    EXPECT_FALSE(write.exec(QStringLiteral("delete from content"))) << "the connection is read-only";
    module().CloseContentDatabase();
    EXPECT_EQ(readFile(databasePath()), before);
    // A journal left beside the database would show up in this list.
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), QStringList("zel_booksd.ABS"));
}

// A damaged file may hold values of any type in any column: none of them leads to content.
TEST_F(ContentModuleTest, TakesOddValuesOfADamagedFileForNoContent) {
    int handbook = 0;
    int odd = 0;
    int huge = 0;
    {
        ContentDatabaseWriter writer(databasePath());
        handbook = writer.content(QStringLiteral("Handbuch"), 1, "%PDF");
        odd = writer.content(QStringLiteral("Seltsam"), 1, "%PDF");
        const int item = writer.mainItem(QStringLiteral("Kaputt"), 1);
        // The caption for language 8 is written directly after this one and so gets the next row
        // number. The check of huge + 1 below relies on that.
        huge = writer.mainCaption(item, 7, QStringLiteral("Riesig"), 1);
        writer.mainCaption(item, 8, QStringLiteral("Text"), 1);
        writer.help(7, 1);
    }
    {
        // Writes the odd values through a connection of its own, as the module's is read-only. The
        // block destroys the database object and the query before removeDatabase(), which Qt
        // requires for a connection no longer in use.
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        database.setDatabaseName(databasePath());
        ASSERT_TRUE(database.open());
        QSqlQuery damage(database);
        // SQLite stores text even in a number column. 4294967297 is 2^32 + 1, so cutting it to 32
        // bits would leave 1 and lead to a content that exists.
        for (const char* sql : {"update mainmenudisplay set idcontent = 4294967297 where idlang = 7",
                                "update mainmenudisplay set idcontent = 'eins' where idlang = 8",
                                "update content set idcontenttype = 'PDF' where name = 'Seltsam'",
                                "update help set idcontent = 4294967297"})
            EXPECT_TRUE(damage.exec(QString::fromLatin1(sql))) << sql;
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    ASSERT_TRUE(module().OpenContentDatabase(true));
    EXPECT_EQ(module().ContentIdOfMenuItem(huge), 0) << "not content 1 by a cut-off number";
    EXPECT_EQ(module().ContentIdOfMenuItem(huge + 1), 0);
    EXPECT_EQ(module().GetHelpContentId(), 0);
    module().ShowContent(odd);
    EXPECT_TRUE(shown.isEmpty()) << "a type that is no number";
    // The counter-check: an intact item in the same file still opens, so the damage affects its
    // own rows alone.
    module().ShowContent(handbook);
    EXPECT_EQ(shown.size(), 1);
}

// A database without one of the tables of the teaching menu and the content is not the content database.
class ContentDatabaseWithoutTable : public ContentModuleTest,
                                    public testing::WithParamInterface<const char*> {};

TEST_P(ContentDatabaseWithoutTable, IsReportedOnceAsUnreadable) {
    writeDatabaseWithout(QString::fromLatin1(GetParam()));
    EXPECT_FALSE(module().OpenContentDatabase(true));
    // The second attempt must fail too, yet the list below has a single message.
    EXPECT_FALSE(module().OpenContentDatabase(true));
    EXPECT_FALSE(module().IsConnected());
    EXPECT_EQ(
        errors(),
        QStringList(QStringLiteral("Die Datenbank '%1' kann nicht gelesen werden.").arg(databasePath())));
}

// These are the tables the module cannot do without. The help table is not among them.
INSTANTIATE_TEST_SUITE_P(Tables, ContentDatabaseWithoutTable,
                         testing::Values("lang", "mainmenudisplay", "mainmenu", "content", "submenudisplay",
                                         "submenu"));

// A table lost while the database is open: the engine's English text is not what the user reads.
TEST_F(ContentModuleTest, AFailingStatementSaysInGermanWhichFileFailed) {
    { ContentDatabaseWriter writer(databasePath()); }
    // Opening succeeds because the table is still there; it is dropped afterwards through a second
    // connection.
    ASSERT_TRUE(module().OpenContentDatabase(true));
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        database.setDatabaseName(databasePath());
        ASSERT_TRUE(database.open());
        EXPECT_TRUE(QSqlQuery(database).exec(QStringLiteral("drop table submenu")));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    try {
        module().OpenTables();
        // Reached when OpenTables() returns normally, so a missing exception fails the test and
        // does not go unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const EContentDatabaseError& error) {
        // Compares the whole text, so the engine's own message may not be appended to it either.
        EXPECT_EQ(
            error.message(),
            QStringLiteral("Der Zugriff auf die Datenbank '%1' ist fehlgeschlagen.").arg(databasePath()));
    }
    // A failure on one table must not leave the module believing that its tables are open.
    EXPECT_FALSE(module().TablesOpen());
}

} // namespace
