// The content database as the tool builds it from the small inputs of ContentToolTest: the tables and
// indexes the program reads, the fixed rows, the items under their fixed ids with the files' bytes, the
// menu in file order with its languages, the help rows, the dictionary in both directions, the films left
// out on request, and the same bytes from the same inputs.

#include "tests/tools/contenttool/ContentToolTest.h"

namespace {

using ContentBuild = ContentToolTest;

TEST_F(ContentBuild, MakesTheTablesAndIndexesOfTheContentDatabase) {
    build();
    // Names starting with "sqlite_" are SQLite's own objects, such as automatic indexes, and are
    // left out. Each row comes back as its columns joined by "|", and sorting by type puts the
    // indexes before the tables.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' "
                            "ORDER BY type, name")),
        QStringList({"index|dictionary_idx1|dictionary", "index|lang_idx1|lang",
                     "index|mainmenu_idx1|mainmenu", "index|mainmenudisplay_idx1|mainmenudisplay",
                     "index|submenu_idx1|submenu", "index|submenu_idx2|submenu",
                     "index|submenudisplay_idx1|submenudisplay", "table|content|content",
                     "table|contenttype|contenttype", "table|crossdictionary|crossdictionary",
                     "table|dictionary|dictionary", "table|help|help", "table|lang|lang",
                     "table|mainmenu|mainmenu", "table|mainmenudisplay|mainmenudisplay",
                     "table|submenu|submenu", "table|submenudisplay|submenudisplay"}));
    // The columns of each table in their declared order; a column that is added, renamed or moved
    // in the builder must be changed here too.
    const struct {
        const char* table;
        const char* columns;
    } tables[] = {
        {"lang", "id,idlang,name"},
        {"mainmenu", "id,name,shortcut,sequence"},
        {"mainmenudisplay", "id,idmainmenu,idlang,stringcontent,idcontent"},
        {"submenu", "id,idmainmenu,name,shortcut,sequence"},
        {"submenudisplay", "id,idsubmenu,idlang,stringcontent,idcontent"},
        {"content", "id,name,idcontenttype,val"},
        {"contenttype", "id,name"},
        {"help", "idlang,idcontent"},
        {"dictionary", "id,idlang,item,upperitem"},
        {"crossdictionary", "iddict1,iddict2"},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.table);
        EXPECT_EQ(rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table.table)).join(','),
                  QString::fromLatin1(table.columns));
    }
}

TEST_F(ContentBuild, WritesTheFixedRowsOfTheContentTypesAndLanguages) {
    build();
    // These ids are what content.idcontenttype refers to, so a changed number would give stored
    // items another type.
    EXPECT_EQ(rows(QStringLiteral("SELECT id, name FROM contenttype ORDER BY id")),
              QStringList({"1|PDF", "2|BMP", "3|JPG", "4|PNG", "5|MPG"}));
    // The menu, help and dictionary tables refer to idlang, 7 or 9, and not to the row's id, which
    // is used here only for the order.
    EXPECT_EQ(rows(QStringLiteral("SELECT idlang, name FROM lang ORDER BY id")),
              QStringList({"7|Deutsch", "9|English"}));
}

TEST_F(ContentBuild, KeepsTheIdsOfTheManifestWithTheFilesBytes) {
    build();
    // The ids have gaps (3, 5, 7, 8, 9, 12), which shows that they are taken from the manifest and
    // not numbered afresh.
    EXPECT_EQ(rows(QStringLiteral("SELECT id, name, idcontenttype FROM content ORDER BY id")),
              QStringList({"3|Handbuch|1", "5|Manual|1", "7|Schnitt Ventil|3", "8|Übersicht|4", "9|Farben|2",
                           "12|Film Zylinder|5"}));
    TContentSql content(out(), true);
    // Read through a query of its own, because val has to be compared as raw bytes and not as the
    // text that rows gives.
    QSqlQuery query = content.Select(QStringLiteral("SELECT id, val FROM content"));
    const QHash<int, QString> files = {{3, "handbuch.pdf"},   {5, "manual.pdf"}, {7, "schnitt.jpg"},
                                       {8, "uebersicht.png"}, {9, "farben.bmp"}, {12, "film.mpg"}};
    // The loop would pass without checking anything if there were no rows; the list above has
    // already fixed which six items exist.
    while (query.next())
        EXPECT_EQ(query.value(1).toByteArray(),
                  readFile(QDir(inputs()).filePath(files.value(query.value(0).toInt()))))
            << query.value(0).toInt();
}

TEST_F(ContentBuild, WritesTheMenuInFileOrderWithItsCaptionsPerLanguage) {
    build();
    // The separator is a row of its own, named "-". It takes id 2 and sequence 2, so Bilder
    // follows with 3.
    EXPECT_EQ(rows(QStringLiteral("SELECT id, name, sequence FROM mainmenu ORDER BY id")),
              QStringList({"1|Einführung|1", "2|-|2", "3|Bilder|3", "4|Filme|4", "5|Kennzeichnung|5"}));
    // An item that only opens a submenu has NULL as its content, as Einführung does; Filme has no
    // sub-items and opens 12 itself. An item without a caption in a language gets no row for it.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT idmainmenu, idlang, stringcontent, idcontent FROM mainmenudisplay ORDER BY "
                  "id")),
              QStringList({"1|7|Einführung|NULL", "1|9|Introduction|NULL", "3|7|Bilder|NULL",
                           "3|9|Pictures|NULL", "4|7|Filme|12", "4|9|Films|12", "5|7|Kennzeichnung|3"}))
        << "the separator has no caption rows, Kennzeichnung no English one";
    // The ids run on through the whole menu, while sequence starts again under each main item:
    // Schnitt has id 3 but is number 1 under main item 3.
    EXPECT_EQ(rows(QStringLiteral("SELECT id, idmainmenu, name, sequence FROM submenu ORDER BY id")),
              QStringList({"1|1|Handbuch|1", "2|1|Nur deutsch|2", "3|3|Schnitt|1", "4|3|Farben|2"}));
    // The content belongs to the caption row, so one item can open a different document per
    // language: sub-item 1 opens 3 in German and 5 in English. Sub-item 2 has a German row only,
    // and its caption "Übersicht" is independent of its name "Nur deutsch".
    EXPECT_EQ(
        rows(QStringLiteral("SELECT idsubmenu, idlang, stringcontent, idcontent FROM submenudisplay ORDER BY "
                            "id")),
        QStringList({"1|7|Handbuch|3", "1|9|Manual|5", "2|7|Übersicht|8", "3|7|Schnitt Ventil|7",
                     "3|9|Valve section|7", "4|7|Farben|9", "4|9|Colours|9"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT idlang, idcontent FROM help ORDER BY idlang")),
              QStringList({"7|3", "9|5"}));
}

TEST_F(ContentBuild, WritesEveryDictionaryPairInBothDirections) {
    build();
    // d1 is the word looked up and d2 its translation. Each pair must appear twice, once from 7
    // and once from 9, and sorting by id within a language shows that the file order is kept.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT d1.idlang, d1.item, d1.upperitem, d2.item FROM crossdictionary c "
                            "JOIN dictionary d1 ON d1.id = c.iddict1 JOIN dictionary d2 ON d2.id = c.iddict2 "
                            "ORDER BY d1.idlang, d1.id")),
        QStringList({"7|Wegeventil|WEGEVENTIL|directional control valve",
                     "7|Öffner|ÖFFNER|normally closed contact",
                     "7|3/2-Wegeventil|3/2-WEGEVENTIL|3/2-way valve",
                     "7|Pascalsches Gesetz|PASCALSCHES GESETZ|Pascal's law", "7|Straße|STRASSE|road",
                     "9|directional control valve|DIRECTIONAL CONTROL VALVE|Wegeventil",
                     "9|normally closed contact|NORMALLY CLOSED CONTACT|Öffner",
                     "9|3/2-way valve|3/2-WAY VALVE|3/2-Wegeventil",
                     "9|Pascal's law|PASCAL'S LAW|Pascalsches Gesetz", "9|road|ROAD|Straße"}));
    // The inner joins above would hide a word without a link or a link to a missing word, so the
    // totals are checked as well. Five pairs give 5 x 2 = 10 words and 5 x 2 = 10 links.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM dictionary")), QStringList({"10"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM crossdictionary")), QStringList({"10"}));
}

TEST_F(ContentBuild, LeavesOutTheFilmsAndTheMenuItemsThatOpenThemOnRequest) {
    TContentBuild withoutFilms = buildRequest();
    withoutFilms.skipTypes = {QStringLiteral("MPG")};
    // Content 12 is the only film. Filme opens it directly and goes; Mehr has just one sub-item,
    // which opens it, so both go. Bilder loses its sub-item Film but stays for Schnitt, which
    // opens the picture 7. The help points at 3 and 5, since a help document of a skipped type
    // would make the build fail.
    writeText(QStringLiteral("menu.tsv"), QStringLiteral("main\tFilme\tFilme\t12\tFilms\t12\n"
                                                         "main\tMehr\tMehr\t-\tMore\t-\n"
                                                         "sub\tFilm\tFilm\t12\tFilm\t12\n"
                                                         "main\tBilder\tBilder\t-\tPictures\t-\n"
                                                         "sub\tFilm\tFilm\t12\tFilm\t12\n"
                                                         "sub\tSchnitt\tSchnitt\t7\tSection\t7\n"
                                                         "help\tde\t3\nhelp\ten\t5\n"));
    ASSERT_NO_THROW(BuildContentDatabase(withoutFilms));
    // Type 5 is MPG in contenttype.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM content WHERE idcontenttype = 5")),
              QStringList({"0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM mainmenu ORDER BY id")), QStringList({"Bilder"}))
        << "a main item whose every sub-item opens a film goes with them";
    // Both sub-items named Film must be gone, the one under Mehr and the one under Bilder.
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM submenu ORDER BY id")), QStringList({"Schnitt"}));
}

TEST_F(ContentBuild, GivesTheSameBytesForTheSameInputs) {
    // The two builds differ in the output name and in time, so neither may find its way into the
    // file, nor may anything with a random order.
    ASSERT_NO_THROW(BuildContentDatabase(buildRequest(path(QStringLiteral("first.ABS")))));
    ASSERT_NO_THROW(BuildContentDatabase(buildRequest(path(QStringLiteral("second.ABS")))));
    const QByteArray first = readFile(path(QStringLiteral("first.ABS")));
    // Two empty results would also be equal, so the comparison below needs this check first.
    EXPECT_FALSE(first.isEmpty());
    // Compared inside EXPECT_TRUE, so a failure does not print two whole databases.
    EXPECT_TRUE(first == readFile(path(QStringLiteral("second.ABS"))));
}

TEST_F(ContentBuild, ReplacesAnOlderDatabaseAndLeavesNoTemporaryFile) {
    // "old" is no valid database, so the build has to replace the file and cannot open it and add
    // to it.
    writeFile(out(), "old");
    build();
    // The six items of the fixture's manifest show that the new content is in place.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM content")), QStringList({"6"}));
    // The trailing "*" in the pattern also finds names that go on after ".ABS", so the list must
    // hold the finished database alone.
    EXPECT_EQ(QDir(m_folder.path()).entryList({QStringLiteral("*.ABS*")}, QDir::Files),
              QStringList({"zel_booksd.ABS"}));
}

} // namespace
