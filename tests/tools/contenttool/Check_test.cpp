// The check of a built content database: a sound one has no findings; each damage is found and named.

#include "tests/tools/contenttool/ContentToolTest.h"
#include "tools/contenttool/ContentCheck.h"
#include "tools/contenttool/ContentTsv.h"

namespace {

using ContentCheck = ContentToolTest;

// The inputs hold entries with no English side, the sub item "Nur deutsch" and the main item
// "Kennzeichnung", and a PDF that links to another item. An empty list here therefore also fixes
// that a missing translation of a menu item and a link to an existing name are no findings.
TEST_F(ContentCheck, FindsNothingInASoundDatabase) {
    build();
    EXPECT_EQ(CheckContentDatabase(out()), QStringList());
}

// One row of the damage table: a test name, the SQL that breaks a sound database and a part of the
// finding it must cause. The name becomes the suffix of the gtest case, so it has to be unique and
// made of letters and digits.
struct Damage {
    const char* name;
    const char* sql;
    const char* finding;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test.
// TestWithParam would bring in testing::Test a second time.
class ContentCheckDamage : public ContentToolTest, public testing::WithParamInterface<Damage> {};

TEST_P(ContentCheckDamage, IsFound) {
    build();
    // The SQL and the expected text go through fromUtf8 because both hold umlauts and ß as UTF-8
    // bytes.
    change(QString::fromUtf8(GetParam().sql));
    const QStringList findings = CheckContentDatabase(out());
    // The filter matches a substring and asks for exactly one hit. One damage may thus cause
    // further, different findings, but its own may not be missing or reported twice. On failure
    // the whole list is printed.
    EXPECT_EQ(findings.filter(QString::fromUtf8(GetParam().finding)).size(), 1)
        << findings.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ContentCheckDamage,
    testing::Values(
        Damage{"MissingTable", "DROP TABLE crossdictionary", "Die Tabelle crossdictionary fehlt"},
        Damage{"ContentTypeRow", "UPDATE contenttype SET name = 'JPEG' WHERE id = 3",
               "Die Inhaltsarten sind"},
        Damage{"LanguageRow", "DELETE FROM lang WHERE idlang = 9", "Die Sprachen sind \"7 Deutsch\""},
        Damage{"MainItemOpensMissingContent",
               "UPDATE mainmenudisplay SET idcontent = 99 WHERE stringcontent = 'Films'",
               "\"Films\" öffnet den fehlenden Inhalt 99"},
        Damage{"SubItemOpensMissingContent",
               "UPDATE submenudisplay SET idcontent = 4 WHERE stringcontent = 'Manual'",
               "\"Manual\" öffnet den fehlenden Inhalt 4"},
        Damage{"CaptionOfNoItem", "UPDATE submenudisplay SET idsubmenu = 40 WHERE stringcontent = 'Farben'",
               "gehört zu keinem Unterpunkt"},
        Damage{"SubItemsOutOfSequence", "UPDATE submenu SET sequence = 5 WHERE name = 'Schnitt'",
               "submenu 4 steht hinter einem Unterpunkt"},
        Damage{"EnglishHelpMissing", "DELETE FROM help WHERE idlang = 9", "Die Hilfe der Sprache 9 fehlt"},
        Damage{"HelpIsNoDocument", "UPDATE help SET idcontent = 7 WHERE idlang = 7",
               "Sprache 7 ist kein PDF-Inhalt"},
        Damage{"NamesEqualWithoutCase", "UPDATE content SET name = 'HANDBUCH' WHERE id = 5",
               "denselben Namen wie Inhalt 3"},
        Damage{"NamesEqualInLowerCase", "UPDATE content SET name = 'handbuch' WHERE id = 5",
               "denselben Namen wie Inhalt 3"},
        Damage{"EmptyItem", "UPDATE content SET val = x'' WHERE id = 9", "Inhalt 9 \"Farben\" ist leer"},
        Damage{"UnknownType", "UPDATE content SET idcontenttype = 6 WHERE id = 9", "die unbekannte Art 6"},
        Damage{"CaptionTooLong",
               "UPDATE mainmenudisplay SET stringcontent = printf('%.129c', 'x') WHERE id = 1",
               "ist länger als 128 Zeichen"},
        Damage{"DictionaryItemTooLong", "UPDATE dictionary SET item = printf('%.101c', 'x') WHERE id = 1",
               "ist länger als 100 Zeichen"},
        Damage{"UpperItemDisagrees", "UPDATE dictionary SET upperitem = 'STRAßE' WHERE item = 'Straße'",
               "der Großbuchstabentext \"STRAßE\" passt nicht"},
        Damage{"OneDirectionOnly", "DELETE FROM crossdictionary WHERE iddict1 = 4",
               "3 -> 4 hat keine Gegenrichtung"},
        Damage{"TranslationInTheSameLanguage", "UPDATE dictionary SET idlang = 7 WHERE id = 2",
               "1 -> 2 bleibt in derselben Sprache"},
        Damage{"EntryWithoutTranslation",
               "INSERT INTO dictionary (idlang, item, upperitem) VALUES (7, 'Kolben', "
               "'KOLBEN')",
               "\"Kolben\" hat keine Übersetzung"},
        Damage{"LinkToAMissingItem", "UPDATE content SET name = 'Ventilschnitt' WHERE id = 7",
               "Inhalt 3 \"Handbuch\" verweist auf den fehlenden Inhalt \"Schnitt Ventil\""},
        Damage{"WebLink",
               "UPDATE content SET val = CAST('%PDF /URI (http://example.org)' AS BLOB) WHERE id = 3",
               "Inhalt 3 \"Handbuch\" enthält den Verweis \"http://example.org\", der keinen Inhalt nennt"},
        Damage{"MailLink",
               "UPDATE content SET val = CAST('%PDF /URI (mailto:a@example.org?attach=/etc/passwd)' AS BLOB) "
               "WHERE id = 3",
               "Inhalt 3 \"Handbuch\" enthält den Verweis \"mailto:a@example.org?attach=/etc/passwd\", der "
               "keinen Inhalt nennt"}),
    [](const testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

// A system part library whose entries name pictures: only JPEG items may be pictures.
TEST_F(ContentCheck, FindsLibraryPicturesThatAreNoJpegItems) {
    build();
    const QString library = path(QStringLiteral("Zel_Parts.ABS"));
    {
        // The connection lives in its own block, so it is gone before the check opens the same
        // file. The second argument is false because this code writes; the fixture's rows() passes
        // true to read.
        TContentSql parts(library, false);
        parts.Run(
            QStringLiteral("CREATE TABLE Catalogue (ID INTEGER PRIMARY KEY, Description TEXT, Content TEXT, "
                           "ContentW TEXT)"));
        // The first two entries must stay silent: -1 and 0 stand for no picture, and content 7 is
        // a JPG. Content 8 exists but is a PNG, and 44 does not exist at all; both lead to the
        // same finding.
        const struct {
            const char* description;
            const char* text;
        } entries[] = {
            {"Ohne Bild", "object TLValve\r\n  PictureID = -1\r\n  SectionalDrawingID = 0\r\nend\r\n"},
            {"Mit Schnitt", "object TLValve\r\n  PictureID = 7\r\n  SectionalDrawingID = 7\r\nend\r\n"},
            {"PNG als Foto", "object TLValve\r\n  PictureID = 8\r\nend\r\n"},
            {"Fehlender Schnitt", "object TLValve\r\n  SectionalDrawingID = 44\r\nend\r\n"},
        };
        // Bound values carry the line breaks and umlauts into the table without any SQL quoting.
        // The Content column stays NULL, so the ids can come only from ContentW.
        for (const auto& entry : entries)
            parts.Run(QStringLiteral("INSERT INTO Catalogue (Description, ContentW) VALUES (?, ?)"),
                      {QString::fromUtf8(entry.description), QString::fromUtf8(entry.text)});
    }
    // The whole list is compared, not a filtered part, so the entries without fault are covered
    // too. The findings are expected in the order in which the entries were inserted.
    EXPECT_EQ(CheckContentDatabase(out(), library),
              QStringList({"Eintrag \"PNG als Foto\": PictureID = 8 ist kein JPEG-Inhalt",
                           "Eintrag \"Fehlender Schnitt\": SectionalDrawingID = 44 ist kein JPEG-Inhalt"}));
}

// An empty list means a sound database, so a file that is not there has to show as an exception
// and not as a result without findings.
TEST_F(ContentCheck, RefusesAMissingDatabase) {
    EXPECT_THROW(CheckContentDatabase(path(QStringLiteral("fehlt.ABS"))), EContentToolError);
}

} // namespace
