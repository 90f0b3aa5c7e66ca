/*
 * Fixes how TZelSettingsFile treats the text of its ini file: which stored values are corrected or
 * refused, how numbered keys form lists, and which bytes reach the disk. Tables cover single
 * values, enumerations, floats and file encodings, while plain tests cover recent files, part-list
 * fields and company data. Changes stay in memory until the settings object is destroyed, so tests
 * that inspect the file close the object in an inner block first. The last test follows the two
 * global settings objects from creation to release.
 */
#include "model/settings/ZelSettings.h"

#include "SettingsTestEnvironment.h"

#include <QStringEncoder>
#include <gmock/gmock.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

using ::testing::ElementsAre;

// --- Values read from a given file ---

struct StoredCase {
    const char* name;
    // The complete file content, which must also be found unchanged after the reading.
    const char* file;
    std::function<QString(TZelSettingsFile&)> get;
    // The getter's answer, which may differ from the stored text. With Company1, Company4,
    // CompanyX and Company2 stored, GetMaxCompanyIndex gives 4: the highest number, not the count,
    // and CompanyX is passed over.
    const char* expected;
};

class ZelSettingsStoredTest : public SettingsTest, public ::testing::WithParamInterface<StoredCase> {};

// Corrections apply to the returned value alone. PaperWidth=50 is reported as 100, yet the file
// still says 50 once the object is gone.
TEST_P(ZelSettingsStoredTest, ReadsAndLeavesTheFileAsItWas) {
    writeSettings(GetParam().file);
    {
        TZelSettingsFile settings;
        EXPECT_EQ(GetParam().get(settings), QString::fromUtf8(GetParam().expected));
    }
    EXPECT_EQ(readSettings(), QByteArray(GetParam().file));
}

// QVariant gives true or false for a bool, 4 for 4.0 and an empty string for an invalid date.
// Enumerations go through their own name functions in the rows instead.
#define GET(call) [](TZelSettingsFile& settings) { return QVariant(settings.call).toString(); }

// Paper sizes are limited to 100 to 1200 with both ends allowed, but text that is no number gives
// the default 297. A float with a comma is refused as a whole: 2,5 gives the default 4, not 2 or
// 25. GetPaperFormatName passes B5 through where GetPaperFormat falls back to A4.
// UseCompanyPreSettings reads as 2 only with a non-empty logo and as 1 only with a company line;
// otherwise it reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ZelSettingsStoredTest,
    ::testing::Values(
        StoredCase{"PaperWidthBelowRange", "[NewDrawing]\nPaperWidth=50\n", GET(GetPaperWidth()), "100"},
        StoredCase{"PaperWidthAboveRange", "[NewDrawing]\nPaperWidth=5000\n", GET(GetPaperWidth()), "1200"},
        StoredCase{"PaperWidthAtLowerEnd", "[NewDrawing]\nPaperWidth=100\n", GET(GetPaperWidth()), "100"},
        StoredCase{"PaperWidthAtUpperEnd", "[NewDrawing]\nPaperWidth=1200\n", GET(GetPaperWidth()), "1200"},
        StoredCase{"PaperWidthNoNumber", "[NewDrawing]\nPaperWidth=A4\n", GET(GetPaperWidth()), "297"},
        StoredCase{"PaperHeightBelowRange", "[NewDrawing]\nPaperHeight=99\n", GET(GetPaperHeight()), "100"},
        StoredCase{"PaperHeightAboveRange", "[NewDrawing]\nPaperHeight=1201\n", GET(GetPaperHeight()),
                   "1200"},
        StoredCase{"PaperFormatBlanksName", "[NewDrawing]\nPaperFormat=   \n", GET(GetPaperFormatName()),
                   "A4"},
        StoredCase{"PaperFormatBlanks", "[NewDrawing]\nPaperFormat=   \n",
                   [](TZelSettingsFile& settings) { return PaperFormatToStr(settings.GetPaperFormat()); },
                   "A4"},
        StoredCase{"PaperFormatB5Name", "[NewDrawing]\nPaperFormat=B5\n", GET(GetPaperFormatName()), "B5"},
        StoredCase{"PaperFormatB5", "[NewDrawing]\nPaperFormat=B5\n",
                   [](TZelSettingsFile& settings) { return PaperFormatToStr(settings.GetPaperFormat()); },
                   "A4"},
        StoredCase{"PaperFormatTrimmedAnyCase", "[NewDrawing]\nPaperFormat= a3 \n",
                   [](TZelSettingsFile& settings) { return PaperFormatToStr(settings.GetPaperFormat()); },
                   "A3"},
        StoredCase{"PaperOrientationUnknown", "[NewDrawing]\nPaperOrientation=Quer\n",
                   [](TZelSettingsFile& settings) {
                       // Quer names no orientation, so the default poLandscape is expected.
                       return PrinterOrientationToStr(settings.GetPaperOrientation());
                   },
                   "poLandscape"},
        StoredCase{"UnitUnknown", "[NewDrawing]\nUnit=scInch\n",
                   [](TZelSettingsFile& settings) { return ScaleToStr(settings.GetUnit()); }, "scMM"},
        StoredCase{"UnitBlankDisplay", "[NewDrawing]\nUnit=\n", GET(GetUnitDisplayStr()), "mm"},
        StoredCase{"GridSizeComma", "[NewDrawing]\nGridSize=2,5\n", GET(GetGridSize()), "4"},
        StoredCase{"GridSizeThousands", "[NewDrawing]\nGridSize=1,000\n", GET(GetGridSize()), "4"},
        StoredCase{"GridSizeEmpty", "[NewDrawing]\nGridSize=\n", GET(GetGridSize()), "4"},
        StoredCase{"GridSizeBlank", "[NewDrawing]\nGridSize= \n", GET(GetGridSize()), "4"},
        StoredCase{"GridSizeText", "[NewDrawing]\nGridSize=vier\n", GET(GetGridSize()), "4"},
        StoredCase{"GridSizePoint", "[NewDrawing]\nGridSize=2.5\n", GET(GetGridSize()), "2.5"},
        StoredCase{"GridSizeExponent", "[NewDrawing]\nGridSize=1E1\n", GET(GetGridSize()), "10"},
        StoredCase{"SnapSizeComma", "[NewDrawing]\nSnapSize=0,5\n", GET(GetSnapSize()), "1"},
        StoredCase{"WidthPerSecondComma", "[NewDrawing]\nWidthPerSecond=7,5\n", GET(GetWidthPerSecond()),
                   "6"},
        StoredCase{"BooleanAnyNonZero", "[NewDrawing]\nPartNumberFramed=-3\n", GET(GetPartNumberFramed()),
                   "true"},
        StoredCase{"BooleanNoNumber", "[Update]\nCheckUpdate=nein\n", GET(GetCheckUpdate()), "true"},
        StoredCase{"LastCheckedUnreadable", "[Update]\nLastChecked=gestern\n", GET(GetLastChecked()), ""},
        StoredCase{"UseCompanyLogoWithoutLogo", "[TextBox]\nUseCompanyPreSettings=2\nCompany1=Tavrel\n",
                   GET(GetUseCompanyPreSettings()), "0"},
        StoredCase{"UseCompanyLogoWithEmptyLogo", "[TextBox]\nUseCompanyPreSettings=2\nCompanyLogo=\n",
                   GET(GetUseCompanyPreSettings()), "0"},
        StoredCase{"UseCompanyLogoWithLogo", "[TextBox]\nUseCompanyPreSettings=2\nCompanyLogo=logo.png\n",
                   GET(GetUseCompanyPreSettings()), "2"},
        StoredCase{"UseCompanyTextWithoutLines", "[TextBox]\nUseCompanyPreSettings=1\nCompanyLogo=logo.png\n",
                   GET(GetUseCompanyPreSettings()), "0"},
        StoredCase{"UseCompanyTextWithLines", "[TextBox]\nUseCompanyPreSettings=1\nCompany3=Tavrel\n",
                   GET(GetUseCompanyPreSettings()), "1"},
        StoredCase{"MaxCompanyIndexNone", "[TextBox]\nUseCompanyPreSettings=1\n", GET(GetMaxCompanyIndex()),
                   "0"},
        StoredCase{"MaxCompanyIndexLogoOnly", "[TextBox]\nCompanyLogo=logo.png\n", GET(GetMaxCompanyIndex()),
                   "0"},
        StoredCase{"MaxCompanyIndexWithGaps",
                   "[TextBox]\nCompany1=a\nCompanyLogo=logo.png\nCompany4=d\nCompanyX=x\nCompany2=b\n",
                   GET(GetMaxCompanyIndex()), "4"},
        StoredCase{"MaxCompanyIndexKeyCaseIgnored", "[textbox]\ncompany7=g\n", GET(GetMaxCompanyIndex()),
                   "7"},
        StoredCase{"MaxCompanyIndexOtherSection", "[Customer]\nCompany5=e\n", GET(GetMaxCompanyIndex()), "0"},
        StoredCase{"CompanyNumbered", "[TextBox]\nCompany1=a\nCompany12=l\n", GET(GetCompany(12)), "l"}),
    CaseName());

#undef GET

// --- Enumerations: a stored value that is no member gives the default ---

// One key that holds an enumeration: how a member is stored and read, and the default.
struct EnumKey {
    const char* name;
    const char* section;
    const char* key;
    // Turns the value into text, so that keys of different enumeration types fit in one table.
    std::function<QString(TZelSettingsFile&)> get;
    const char* member; // stored
    // What get returns for the stored member: the number 2 comes back as mwPanning, whereas A3 is
    // stored and read alike.
    const char* memberRead;
    const char* defaultRead;
    const char* extraLines; // what the member needs to count (the company lines for the company text)
};

// The first two keys are stored as numbers, the other three as names. A key added here must have
// no member among badEnumValues, because the test expects the default for every entry of that
// list.
const EnumKey enumKeys[] = {
    {"MouseWheelAction", "Settings", "MouseWheelAction",
     [](TZelSettingsFile& settings) { return EnumToStr(settings.GetMouseWheelAction()); }, "2", "mwPanning",
     "mwZoom", ""},
    {"UseCompanyPreSettings", "TextBox", "UseCompanyPreSettings",
     [](TZelSettingsFile& settings) { return QString::number(settings.GetUseCompanyPreSettings()); }, "1",
     "1", "0", "Company1=Tavrel\n"},
    {"PaperFormat", "NewDrawing", "PaperFormat",
     [](TZelSettingsFile& settings) { return PaperFormatToStr(settings.GetPaperFormat()); }, "A3", "A3", "A4",
     ""},
    {"PaperOrientation", "NewDrawing", "PaperOrientation",
     [](TZelSettingsFile& settings) { return PrinterOrientationToStr(settings.GetPaperOrientation()); },
     "poPortrait", "poPortrait", "poLandscape", ""},
    {"Unit", "NewDrawing", "Unit", [](TZelSettingsFile& settings) { return ScaleToStr(settings.GetUnit()); },
     "scCM", "scCM", "scMM", ""},
};

// Stored values that no enumeration here has a member for: too high, negative, no number, the first
// member's name where a number is stored and a number where a name is.
const char* const badEnumValues[] = {"5", "2147483647", "-1", "-2147483648", "x", "1.5", "mwNone", ""};

class ZelSettingsEnumTest : public SettingsTest, public ::testing::WithParamInterface<EnumKey> {
protected:
    // Writes a file with this one key and reads it through a new object, so no value carries over
    // from the previous call. For UseCompanyPreSettings and the value 1 the file holds [TextBox],
    // UseCompanyPreSettings=1 and Company1=Tavrel; the extra lines come last and so belong to the
    // same section.
    QString readWith(const QByteArray& value) {
        const EnumKey& key = GetParam();
        writeSettings(QByteArray("[") + key.section + "]\n" + key.key + "=" + value + "\n" + key.extraLines);
        TZelSettingsFile settings;
        return key.get(settings);
    }
};

TEST_P(ZelSettingsEnumTest, AValueOutsideTheEnumerationGivesTheDefault) {
    // Shows first that a valid member gets through. Without this, a getter that returned the
    // default for everything would pass the loop below.
    EXPECT_EQ(readWith(GetParam().member), QString::fromLatin1(GetParam().memberRead)) << "a member is read";
    for (const char* bad : badEnumValues)
        EXPECT_EQ(readWith(bad), QString::fromLatin1(GetParam().defaultRead)) << "stored: " << bad;
}

INSTANTIATE_TEST_SUITE_P(Keys, ZelSettingsEnumTest, ::testing::ValuesIn(enumKeys), CaseName());

// --- Floats ---

struct FloatCase {
    double value;
    // The exact text behind the equals sign; a small number gets a capital E and an exponent
    // without padding, as in 1E-5.
    const char* written;
};

class ZelSettingsFloatTest : public SettingsTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(ZelSettingsFloatTest, WritesWithPointAndFifteenDigitsAndReadsBack) {
    // German uses a decimal comma, so a write that followed the locale would give 2,5 and fail the
    // comparison with 2.5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TZelSettingsFile settings;
    settings.WriteFloat("NewDrawing", "GridSize", GetParam().value);
    // Reads the raw text from the same object, before anything is on disk.
    EXPECT_EQ(settings.ReadString("NewDrawing", "GridSize", ""), QString::fromUtf8(GetParam().written));
    // Fifteen digits are all that is kept.
    EXPECT_NEAR(settings.ReadFloat("NewDrawing", "GridSize", -1), GetParam().value, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Floats, ZelSettingsFloatTest,
                         ::testing::Values(FloatCase{4, "4"}, FloatCase{2.5, "2.5"},
                                           FloatCase{-0.25, "-0.25"}, FloatCase{1234567.5, "1234567.5"},
                                           FloatCase{1e-5, "1E-5"}, FloatCase{1.0 / 3, "0.333333333333333"}));

// --- Recent files ---

class ZelSettingsRecentFilesTest : public SettingsTest {
protected:
    // Makes an existing file and returns its name.
    QString existing(const QString& name) {
        // The file has to be on disk, because GetRecentFile drops a name whose file is gone.
        const QString fileName = home(QStringLiteral("drawings/") + name);
        writeFile(fileName, "x");
        return fileName;
    }
    // Reading is not passive: GetRecentFile deletes the key of a vanished file, so calling this
    // can change the settings.
    static QStringList recentFiles(TZelSettingsFile& settings) {
        QStringList names;
        for (int index = 0; index < TZelSettingsFile::RecentFileCount; ++index)
            names.append(settings.GetRecentFile(index));
        return names;
    }
    // The ten names, the given ones first, the rest empty.
    static QStringList padded(QStringList names) {
        // For {b, a} this adds eight empty names, which lets a test compare the full list and
        // notice a stray entry further down.
        while (names.size() < TZelSettingsFile::RecentFileCount)
            names.append(QString());
        return names;
    }
};

TEST_F(ZelSettingsRecentFilesTest, NewestComesFirst) {
    TZelSettingsFile settings;
    const QString a = existing("a.zel");
    const QString b = existing("b.zel");
    settings.AddRecentFile(a);
    settings.AddRecentFile(b);
    EXPECT_EQ(recentFiles(settings), padded({b, a}));
}

TEST_F(ZelSettingsRecentFilesTest, AfterElevenFilesTheNewestTenRemain) {
    TZelSettingsFile settings;
    QStringList added;
    for (int number = 0; number < 11; ++number) {
        // Prepending builds the expected order alongside the settings: file10 ends up first and
        // file0 last.
        added.prepend(existing(QStringLiteral("file%1.zel").arg(number)));
        settings.AddRecentFile(added.first());
    }
    // The oldest name, file0, has dropped out, which leaves file10 down to file1.
    EXPECT_EQ(recentFiles(settings), added.mid(0, 10));
}

TEST_F(ZelSettingsRecentFilesTest, ListedFileMovesToTheTopOnce) {
    TZelSettingsFile settings;
    const QString a = existing("a.zel");
    const QString b = existing("b.zel");
    const QString c = existing("c.zel");
    for (const QString& name : {a, b, c})
        settings.AddRecentFile(name);
    // After the loop the order is c, b, a. Blanks around the name are trimmed, so this is
    // recognised as a and moved up, giving a, c, b.
    settings.AddRecentFile(QStringLiteral("  ") + a + QStringLiteral(" "));
    // Adding the name that is already on top must change nothing.
    settings.AddRecentFile(a);
    EXPECT_EQ(recentFiles(settings), padded({a, c, b}));
}

// Names are compared with regard to case, since plan.zel and PLAN.zel are two files on a
// case-sensitive file system.
TEST_F(ZelSettingsRecentFilesTest, NameUnderOtherCaseIsAnotherFile) {
    TZelSettingsFile settings;
    const QString lower = existing("plan.zel");
    const QString upper = existing("PLAN.zel");
    settings.AddRecentFile(lower);
    settings.AddRecentFile(upper);
    EXPECT_EQ(recentFiles(settings), padded({upper, lower}));
}

TEST_F(ZelSettingsRecentFilesTest, VanishedFileDisappears) {
    TZelSettingsFile settings;
    const QString a = existing("a.zel");
    const QString b = existing("b.zel");
    const QString c = existing("c.zel");
    for (const QString& name : {a, b, c})
        settings.AddRecentFile(name);
    // The order is c, b, a at this point, so b sits at index 1.
    ASSERT_TRUE(QFile::remove(b));
    EXPECT_EQ(settings.GetRecentFile(1), QString());
    // Asking for the vanished file has removed its key as well, leaving a gap between File0 and
    // File2.
    EXPECT_FALSE(settings.ValueExists("RecentFiles", "File1"));
    // The next addition closes the gap: d goes on top, and c and a follow directly.
    settings.AddRecentFile(existing("d.zel"));
    EXPECT_EQ(recentFiles(settings), padded({home("drawings/d.zel"), c, a}));
}

TEST_F(ZelSettingsRecentFilesTest, FolderIsNoRecentFile) {
    writeSettings(QStringLiteral("[RecentFiles]\nFile0=%1\n").arg(home("drawings")).toUtf8());
    // The folder must exist, otherwise the empty answer could come from a missing path instead of
    // from its being a folder.
    ASSERT_TRUE(QDir().mkpath(home("drawings")));
    TZelSettingsFile settings;
    EXPECT_EQ(settings.GetRecentFile(0), QString());
}

TEST_F(ZelSettingsRecentFilesTest, BlankNameChangesNothing) {
    // Adding a real name writes all ten keys, so the comparison at the end would reveal a blank
    // name that got as far as the list.
    const QByteArray file = "[RecentFiles]\nFile0=/gone.zel\n";
    writeSettings(file);
    {
        TZelSettingsFile settings;
        settings.AddRecentFile(QStringLiteral("  "));
        settings.AddRecentFile(QString());
    }
    EXPECT_EQ(readSettings(), file);
}

TEST_F(ZelSettingsRecentFilesTest, IndexOutsideTheListIsEmptyAndDeletesNothing) {
    const QString a = existing("a.zel");
    // Both keys name an existing file. An empty answer can then come only from the index lying
    // outside 0 to 9, not from a vanished file.
    writeSettings(QStringLiteral("[RecentFiles]\nFile-1=%1\nFile10=%1\n").arg(a).toUtf8());
    TZelSettingsFile settings;
    EXPECT_EQ(settings.GetRecentFile(-1), QString());
    EXPECT_EQ(settings.GetRecentFile(10), QString());
    // Both keys are still there, so an index outside the list does not trigger the removal that a
    // vanished file does.
    EXPECT_EQ(settings.ReadSection("RecentFiles"), QStringList({"File-1", "File10"}));
}

TEST_F(ZelSettingsRecentFilesTest, StoresAllTenKeys) {
    const QString a = existing("a.zel");
    {
        TZelSettingsFile settings;
        settings.AddRecentFile(a);
    }
    // One addition writes the unused places too, as empty values. The list from writtenSection
    // ends with an empty entry.
    EXPECT_EQ(writtenSection("RecentFiles"),
              QStringList({"File0=" + a, "File1=", "File2=", "File3=", "File4=", "File5=", "File6=", "File7=",
                           "File8=", "File9=", ""}));
}

// --- Part-list user fields ---

TEST_F(SettingsTest, UserFieldsWithoutSectionAreRemarkAndIdentNumber) {
    TZelSettingsFile settings;
    // With no section stored, both default fields have their summary flag off, unlike a stored
    // field that lacks its flag.
    EXPECT_THAT(settings.GetUserFieldsPartList(),
                ElementsAre(TPartListUserField{"Bemerkung", false}, TPartListUserField{"IdentNr", false}));
}

TEST_F(SettingsTest, EmptiedUserFieldsStayEmpty) {
    {
        TZelSettingsFile settings;
        settings.SetUserFieldsPartList({});
        EXPECT_TRUE(settings.GetUserFieldsPartList().isEmpty());
    }
    // An emptied list is stored as one empty field. Without that trace the section would be
    // missing, and the next object would bring back the two default fields.
    EXPECT_EQ(writtenSection("UserFieldsPartList"), QStringList({"Field0=", "FieldUseAsSummary0=0", ""}));
    TZelSettingsFile settings;
    EXPECT_TRUE(settings.GetUserFieldsPartList().isEmpty());
}

TEST_F(SettingsTest, UserFieldsAreStoredWithTheirSummaryFlags) {
    const QList<TPartListUserField> fields = {{"Lieferant", true}, {"Preis", false}};
    {
        TZelSettingsFile settings;
        // The longer list comes first, so that Field2 and its flag would be left behind if the
        // second call merely overwrote the keys it needs.
        settings.SetUserFieldsPartList({{"Alt", true}, {"Älter", true}, {"Am ältesten", true}});
        settings.SetUserFieldsPartList(fields);
    }
    EXPECT_EQ(writtenSection("UserFieldsPartList"),
              QStringList(
                  {"Field0=Lieferant", "FieldUseAsSummary0=1", "Field1=Preis", "FieldUseAsSummary1=0", ""}));
    TZelSettingsFile settings;
    EXPECT_EQ(settings.GetUserFieldsPartList(), fields);
}

TEST_F(SettingsTest, UserFieldsEndAtTheFirstEmptyNameAndSummaryDefaultsToTrue) {
    // Reading stops at the empty Field1, so Gewicht is not reached. Farbe has no
    // FieldUseAsSummary0 line, and its flag therefore reads as true.
    writeSettings("[UserFieldsPartList]\nField0=Farbe\nField1=\nField2=Gewicht\n");
    TZelSettingsFile settings;
    EXPECT_THAT(settings.GetUserFieldsPartList(), ElementsAre(TPartListUserField{"Farbe", true}));
}

TEST_F(SettingsTest, UserFieldListIsRefilledOnEveryCall) {
    TZelSettingsFile settings;
    // The getter returns a reference to one list that it fills again on each call. Code that needs
    // the old content after a later call has to copy it.
    const QList<TPartListUserField>& fields = settings.GetUserFieldsPartList();
    settings.SetUserFieldsPartList({{"Preis", false}});
    // The same address comes back, and this call also brings the list behind the earlier reference
    // up to date for the check below.
    EXPECT_EQ(&settings.GetUserFieldsPartList(), &fields);
    EXPECT_THAT(fields, ElementsAre(TPartListUserField{"Preis", false}));
}

// --- Company data ---

TEST_F(SettingsTest, EraseTextBoxSectionRemovesTheCompanyData) {
    writeSettings("[TextBox]\nUseCompanyPreSettings=1\nCompany1=Tavrel\n\n[Settings]\nFontName=Arial\n");
    {
        TZelSettingsFile settings;
        settings.EraseTextBoxSection();
        EXPECT_EQ(settings.GetMaxCompanyIndex(), 0);
        EXPECT_EQ(settings.GetCompany(1), QString());
        // Writing after the erasure creates the section anew. It then stands at the end of the
        // file, behind [Settings], and the old UseCompanyPreSettings does not return.
        settings.SetCompany(1, "Neu");
    }
    EXPECT_EQ(readSettings(), QByteArray("[Settings]\nFontName=Arial\n\n[TextBox]\nCompany1=Neu\n"));
}

// --- The file on disk ---

const QString handWritten = QStringLiteral("; Einstellungen von Hand, \"bitte\" nicht löschen\r\n"
                                           "[Fenster Größe]\r\n"
                                           "Left=10\r\n"
                                           "Caption=\"Schaltplan, Übersicht\"\r\n"
                                           "\r\n"
                                           "[NewDrawing]\r\n"
                                           "GridSize=2.5\r\n"
                                           "PaperFormat = A3 \r\n"
                                           ";PaperWidth=1\r\n"
                                           "\r\n"
                                           "[Customer]\r\n"
                                           "Name=Jürgen Müßig, Straße 5\r\n");

struct SettingsEncodingCase {
    const char* name;
    // Bytes placed in front of the encoded text; empty where the file begins directly with its
    // text.
    QByteArray mark;
    const char* codec;
};

class ZelSettingsFileTest : public SettingsTest, public ::testing::WithParamInterface<SettingsEncodingCase> {
protected:
    // The mark is added by hand because QStringEncoder writes none unless asked to.
    QByteArray encoded(const QString& text) const {
        return GetParam().mark + QStringEncoder(GetParam().codec).encode(text);
    }
};

// Line ends, comment lines, quotes and blanks around values all have to survive reading and
// setters that change nothing.
TEST_P(ZelSettingsFileTest, UnchangedFileIsWrittenBackByteForByte) {
    const QByteArray file = encoded(handWritten);
    writeSettings(file);
    {
        TZelSettingsFile settings;
        EXPECT_EQ(settings.GetCustomerName(), QStringLiteral("Jürgen Müßig, Straße 5"));
        EXPECT_EQ(settings.GetPaperFormat(), Cad::A3);
        EXPECT_EQ(settings.GetGridSize(), 2.5);
        // The only PaperWidth line is commented out. If it were read, its 1 would be raised to
        // 100, so 297 shows that it was ignored.
        EXPECT_EQ(settings.GetPaperWidth(), 297);
        // Section and key are found whatever their case, for letters such as Ö too, and the quotes
        // are part of the value.
        EXPECT_EQ(settings.ReadString("FENSTER GRÖßE", "caption", ""),
                  QStringLiteral("\"Schaltplan, Übersicht\""));
        // Setting what the file already says must not rewrite the line, even where the value has
        // blanks around it.
        settings.SetGridSize(2.5);
        settings.SetPaperFormatName(" A3 ");
        // Asking for a recent file that is not listed must not add a section or key either.
        settings.GetRecentFile(3);
    }
    EXPECT_EQ(readSettings(), file);
}

TEST_P(ZelSettingsFileTest, ChangedValueChangesOnlyItsLineAndOnlyAtDestruction) {
    const QByteArray file = encoded(handWritten);
    writeSettings(file);
    {
        TZelSettingsFile settings;
        settings.SetPaperFormatName("A0");
        settings.SetFontName("Überschrift");
        // Both setters have run, yet the disk still holds the old bytes.
        EXPECT_EQ(readSettings(), file);
    }
    QString expected = handWritten;
    // Everything up to the equals sign is kept, including the blank before it; the old value goes
    // together with the blanks around it.
    expected.replace("PaperFormat = A3 ", "PaperFormat =A0");
    // A new section goes to the end after an empty line and takes over the file's CRLF line ends.
    expected.append("\r\n[Settings]\r\nFontName=Überschrift\r\n");
    EXPECT_EQ(readSettings(), encoded(expected));
}

// Two of the encodings carry no mark, so they have to be told apart by their bytes: ü is C3 BC in
// UTF-8 but a single FC in windows-1252, which is not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Encodings, ZelSettingsFileTest,
                         ::testing::Values(SettingsEncodingCase{"Utf8WithMark", "\xEF\xBB\xBF", "UTF-8"},
                                           SettingsEncodingCase{"Utf8", "", "UTF-8"},
                                           SettingsEncodingCase{"Windows1252", "", "windows-1252"}),
                         CaseName());

TEST_F(SettingsTest, MissingFileIsCreatedOnlyAtDestruction) {
    {
        TZelSettingsFile settings;
        // The folder is there as soon as the object is, whereas the file waits for the destructor.
        EXPECT_TRUE(QFileInfo(settingsFolder()).isDir());
        settings.SetCheckPeriod(3);
        EXPECT_FALSE(QFile::exists(settingsFile()));
    }
    // A file created from nothing gets plain LF line ends.
    EXPECT_EQ(readSettings(), QByteArray("[Update]\nCheckPerion=3\n"));
}

TEST_F(SettingsTest, FailedWriteKeepsTheOldFile) {
    const QByteArray file = "[Settings]\nFontName=Arial\n";
    writeSettings(file);
    // Files may grow no larger than 1 KiB (this holds for root too); the signal would end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        TZelSettingsFile settings;
        // The 4096 characters exceed the 1024 allowed bytes, so the write fails when the block
        // ends.
        settings.SetFontName(QString(4096, QLatin1Char('x')));
    }
    // Restored before the checks, so that later tests in this process can write larger files
    // again.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    EXPECT_EQ(readSettings(), file);
    // No half-written helper file may be left beside the old one.
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::Files), QStringList({"Zel.ini"}));
}

// --- The program's two settings objects ---

TEST_F(SettingsTest, SettingsObjectsExistBetweenCreateAndFree) {
    EXPECT_EQ(ZelSettings(), nullptr);
    EXPECT_EQ(ZelCommonSettings(), nullptr);
    CreateSettingsObjects();
    // An assertion that stops the test, since the pointer is used right below.
    ASSERT_NE(ZelSettings(), nullptr);
    ASSERT_NE(ZelCommonSettings(), nullptr);
    EXPECT_EQ(ZelSettings()->FileName(), settingsFile());
    ZelSettings()->SetPenWidth(1);
    // Releasing the objects also writes the pending change, as the file content checked at the end
    // shows.
    FreeSettingsObjects();
    EXPECT_EQ(ZelSettings(), nullptr);
    EXPECT_EQ(ZelCommonSettings(), nullptr);
    EXPECT_EQ(readSettings(), QByteArray("[Settings]\nPenWidth=1\n"));
}

} // namespace
