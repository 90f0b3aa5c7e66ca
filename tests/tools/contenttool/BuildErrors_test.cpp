// Faults in the content text stop the build with a message that names the file and the line, and leave no
// database behind (and an older one as it was).

#include "tests/tools/contenttool/ContentToolTest.h"
#include "tools/contenttool/ContentTsv.h"

namespace {

// One faulty input file with the place and the words the error must give. The other input files
// stay as the fixture wrote them, so a case can refer to their rows.
struct BuildFault {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    const char* file; // the text file replaced
    const char* text;
    int line;
    const char* message; // a part of the message after "<file>, Zeile <line>: "
};

class ContentBuildFault : public ContentToolTest, public testing::WithParamInterface<BuildFault> {};

const char* const manifestStart = "3\tHandbuch\tPDF\thandbuch.pdf\n5\tManual\tPDF\tmanual.pdf\n";

TEST_P(ContentBuildFault, NamesTheFileAndLineAndLeavesNoDatabase) {
    const BuildFault& fault = GetParam();
    // "@n" stands for a text of n characters.
    QString text = QString::fromUtf8(fault.text)
                       .replace(QStringLiteral("@129"), QString(129, QLatin1Char('x')))
                       .replace(QStringLiteral("@101"), QString(101, QLatin1Char('x')));
    // Only the manifest gets the valid rows in front; a menu or dictionary text is the whole file,
    // so its lines count from 1.
    if (QLatin1String(fault.file) == QLatin1String("manifest.tsv"))
        text.prepend(QString::fromUtf8(manifestStart));
    writeText(QString::fromLatin1(fault.file), text);
    // An older file at the output path lets the end of the test show that a failed build does not
    // touch it.
    writeFile(out(), "older database");
    try {
        BuildContentDatabase(buildRequest());
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below and fails the test as well.
        FAIL() << "the build went through";
    } catch (const EContentToolError& error) {
        // The message must begin with the full path of the faulty file, then the line, as in
        // "<folder>/menu.tsv, Zeile 2: ".
        const QString expected =
            QStringLiteral("%1, Zeile %2: ").arg(path(QString::fromLatin1(fault.file))).arg(fault.line);
        EXPECT_TRUE(error.message().startsWith(expected)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(fault.message)))
            << error.message().toStdString();
    }
    EXPECT_EQ(readFile(out()), QByteArray("older database"));
    // The pattern also matches names with something after ".ABS", so a temporary file left beside
    // the database under such a name would show up in the list.
    EXPECT_EQ(QDir(m_folder.path()).entryList({QStringLiteral("*.ABS*")}, QDir::Files),
              QStringList({"zel_booksd.ABS"}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ContentBuildFault,
    testing::Values(
        BuildFault{"ManifestColumns", "manifest.tsv", "7\tSchnitt\tJPG\n", 3, "4 Spalten"},
        BuildFault{"ManifestIdNoNumber", "manifest.tsv", "x\tSchnitt\tJPG\tschnitt.jpg\n", 3,
                   "keine positive Zahl"},
        BuildFault{"ManifestIdTwice", "manifest.tsv", "5\tSchnitt\tJPG\tschnitt.jpg\n", 3,
                   "steht schon in Zeile 2"},
        BuildFault{"ManifestNameTwiceInOtherCase", "manifest.tsv",
                   "# comment\n7\tHANDBUCH\tJPG\tschnitt.jpg\n", 4, "steht schon in Zeile 1"},
        BuildFault{"ManifestNameTwiceInLowerCase", "manifest.tsv", "7\thandbuch\tJPG\tschnitt.jpg\n", 3,
                   "der Name \"handbuch\" steht schon in Zeile 1"},
        BuildFault{"ManifestUnknownType", "manifest.tsv", "7\tSchnitt\tGIF\tschnitt.gif\n", 3,
                   "unbekannte Art \"GIF\""},
        BuildFault{"ManifestNameTooLong", "manifest.tsv", "7\t@129\tJPG\tschnitt.jpg\n", 3,
                   "länger als 128 Zeichen"},
        BuildFault{"ManifestFileMissing", "manifest.tsv",
                   "7\tSchnitt "
                   "Ventil\tJPG\tfehlt.jpg\n8\tÜbersicht\tPNG\tuebersicht.png\n9\tFarben\tBMP\tfarben."
                   "bmp\n12\tFilm\tMPG\tfilm.mpg\n",
                   3, "fehlt.jpg fehlt"},
        BuildFault{"MenuUnknownKind", "menu.tsv", "haupt\tA\tA\t-\tA\t-\n", 1, "unbekannte Zeile"},
        BuildFault{"MenuSubWithoutMain", "menu.tsv", "sub\tA\tA\t3\tA\t5\n", 1, "braucht einen Hauptpunkt"},
        BuildFault{"MenuSubAfterSeparator", "menu.tsv",
                   "main\tA\tA\t-\tA\t-\nseparator\nsub\tB\tB\t3\tB\t5\n", 3, "braucht einen Hauptpunkt"},
        BuildFault{"MenuSubUnderItemThatOpensContent", "menu.tsv",
                   "main\tA\tA\t3\tA\t5\nsub\tB\tB\t3\tB\t5\n", 2, "öffnet selbst einen Inhalt"},
        BuildFault{"MenuColumns", "menu.tsv", "main\tA\tA\t3\n", 1, "6 Spalten"},
        BuildFault{"MenuUnknownContent", "menu.tsv", "main\tA\tA\t3\tA\t4\n", 1,
                   "der Inhalt 4 steht nicht in"},
        BuildFault{"MenuContentWithoutCaption", "menu.tsv", "main\tA\tA\t3\t-\t5\n", 1,
                   "Inhalt \"5\" ohne Titel"},
        BuildFault{"MenuWithoutGermanCaption", "menu.tsv", "main\tA\t-\t-\tA\t5\n", 1,
                   "der deutsche Titel fehlt"},
        BuildFault{"MenuCaptionTooLong", "menu.tsv", "main\tA\t@129\t3\tA\t5\n", 1, "länger als 128 Zeichen"},
        BuildFault{"MenuHelpLanguage", "menu.tsv", "help\tfr\t3\n", 1, "unbekannte Sprache \"fr\""},
        BuildFault{"MenuHelpTwice", "menu.tsv", "help\tde\t3\nhelp\tde\t5\n", 2, "steht schon in Zeile 1"},
        BuildFault{"MenuHelpUnknownContent", "menu.tsv", "help\tde\t99\n", 1, "der Inhalt 99 steht nicht in"},
        BuildFault{"DictionaryColumns", "dictionary.tsv", "Ventil\n", 1, "2 Spalten"},
        BuildFault{"DictionaryGermanTwiceInOtherCase", "dictionary.tsv",
                   "Ventil\tvalve\n# x\nVENTIL\tvalve body\n", 3, "\"VENTIL\" steht schon in Zeile 1"},
        BuildFault{"DictionaryEnglishTwice", "dictionary.tsv", "Ventil\tvalve\nVentilkörper\tValve\n", 2,
                   "\"Valve\" steht schon in Zeile 1"},
        BuildFault{"DictionaryItemTooLong", "dictionary.tsv", "Ventil\t@101\n", 1, "länger als 100 Zeichen"},
        BuildFault{"DictionaryBlanksAround", "dictionary.tsv", "Ventil \tvalve\n", 1, "Leerzeichen am Rand"}),
    [](const testing::TestParamInfo<BuildFault>& param) { return std::string(param.param.name); });

// A help document whose type is left out cannot be the help.
TEST_F(ContentToolTest, RefusesToLeaveOutTheHelpDocument) {
    writeText(QStringLiteral("menu.tsv"), QStringLiteral("help\tde\t3\nhelp\ten\t12\n"));
    TContentBuild withoutFilms = buildRequest();
    withoutFilms.skipTypes = {QStringLiteral("MPG")};
    try {
        BuildContentDatabase(withoutFilms);
        FAIL() << "the build went through";
    } catch (const EContentToolError& error) {
        EXPECT_TRUE(
            error.message().startsWith(path(QStringLiteral("menu.tsv")) + QStringLiteral(", Zeile 2: ")))
            << error.message().toStdString();
    }
    // No older database was written here, so after the refusal there must be no file at all.
    EXPECT_FALSE(QFile::exists(out()));
}

} // namespace
