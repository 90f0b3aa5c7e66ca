/*
 * Checks TMemIniFile by writing a short text into a temporary file, loading it and comparing
 * either the values read or the whole text that ToBytes returns. Changes are made in memory and
 * judged by ToBytes, so the file on disk serves only as input. Comparing whole texts also proves
 * that lines a change has no business with stay exactly as they were. Tables of cases feed the
 * parameterised fixtures, which all build on IniFileTest and so run in the temporary home that
 * SettingsTest sets up.
 */
#include "model/settings/IniFile.h"

#include "SettingsTestEnvironment.h"

#include <QStringEncoder>

#include <functional>

namespace {

class IniFileTest : public SettingsTest {
protected:
    // The path is the same throughout a test. writeFile truncates the file, so a test may call
    // afterChange several times without remains of the earlier text.
    QString iniFile() const { return home("test.ini"); }
    // Reads text (UTF-8) as a file, applies change and returns the text as it would be written.
    QString afterChange(const QByteArray& text, const std::function<void(TMemIniFile&)>& change) {
        writeFile(iniFile(), text);
        TMemIniFile ini(iniFile());
        change(ini);
        return QString::fromUtf8(ini.ToBytes());
    }
};

// Holds one of each awkward line: a comment, a key before the first section, a value with a second
// equals sign and a trailing blank, a commented-out key, a quoted value and a blank line between
// sections. The expected texts of the change cases spell it out again, so an edit here must be
// repeated there.
const QByteArray sample = "; written by hand\n"
                          "top=before any section\n"
                          "[Main]\n"
                          "Name = value with = sign \n"
                          ";Hidden=comment\n"
                          "Quoted=\"a, b\"\n"
                          "\n"
                          "[Other]\n"
                          "Key=1\n";

TEST_F(IniFileTest, MissingFileReadsAsEmptyAndStaysUnwritten) {
    const TMemIniFile ini(iniFile());
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Main")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Key"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_TRUE(ini.ToBytes().isEmpty());
    // Loading and asking must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(iniFile()));
}

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected; // nullptr: the key does not exist
};

class IniFileReadTest : public IniFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(IniFileReadTest, FindsRawValuesWithCaseAndBlanksIgnoredInNames) {
    writeFile(iniFile(), sample);
    const TMemIniFile ini(iniFile());
    const ReadCase& c = GetParam();
    // Passed as the default, this text occurs nowhere in the sample, so getting it back can only
    // mean that the key was not found.
    const QString missing = QStringLiteral("<missing>");
    const QString value = ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), missing);
    EXPECT_EQ(value, c.expected ? QString::fromUtf8(c.expected) : missing);
    EXPECT_EQ(ini.ValueExists(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected != nullptr);
}

// The line is split at its first equals sign and the value keeps its blanks and quotes: "Name =
// value with = sign " gives " value with = sign ". Names are compared without outer blanks and
// case. A commented key is found neither with nor without its semicolon, "Key" is not borrowed
// from [Other], and an empty section name does not reach "top".
INSTANTIATE_TEST_SUITE_P(Lookups, IniFileReadTest,
                         ::testing::Values(ReadCase{"Main", "Name", " value with = sign "},
                                           ReadCase{"MAIN", "name", " value with = sign "},
                                           ReadCase{" main ", " NAME ", " value with = sign "},
                                           ReadCase{"Main", "Quoted", "\"a, b\""},
                                           ReadCase{"Main", "Hidden", nullptr},
                                           ReadCase{"Main", ";Hidden", nullptr},
                                           ReadCase{"Main", "Key", nullptr}, ReadCase{"other", "KEY", "1"},
                                           ReadCase{"", "top", nullptr}));

TEST_F(IniFileTest, ReadSectionListsKeysButNoCommentsOrBlankLines) {
    writeFile(iniFile(), sample);
    const TMemIniFile ini(iniFile());
    // The keys come in file order and trimmed: the line starts with "Name " but the list holds
    // "Name".
    EXPECT_EQ(ini.ReadSection(QStringLiteral("main")), QStringList({"Name", "Quoted"}));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("None")).isEmpty());
}

struct ConversionCase {
    const char* stored;
    int integer;  // read with the default -1
    bool boolean; // read with the default true
};

class IniFileConversionTest : public IniFileTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(IniFileConversionTest, IntegersAndBooleansFallBackToTheDefault) {
    // An empty stored text gives the line "K=", so that case tests a key that exists without a
    // value, not a missing key.
    writeFile(iniFile(), QByteArray("[S]\nK=") + GetParam().stored + '\n');
    const TMemIniFile ini(iniFile());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), -1), GetParam().integer);
    EXPECT_EQ(ini.ReadBool(QStringLiteral("S"), QStringLiteral("K"), true), GetParam().boolean);
}

// The whole text must be an integer: "12abc" gives the default -1 rather than 12, and "1.5" is not
// cut to 1. As a boolean, a nonzero number such as -7 counts as true. With true as the default,
// "0" is the one case that must yield false.
INSTANTIATE_TEST_SUITE_P(Values, IniFileConversionTest,
                         ::testing::Values(ConversionCase{"0", 0, false}, ConversionCase{"1", 1, true},
                                           ConversionCase{"2", 2, true}, ConversionCase{"-7", -7, true},
                                           ConversionCase{"", -1, true}, ConversionCase{"abc", -1, true},
                                           ConversionCase{"1.5", -1, true},
                                           ConversionCase{"12abc", -1, true}));

struct ChangeCase {
    const char* name;
    std::function<void(TMemIniFile&)> change;
    const char* expected;
};

class IniFileChangeTest : public IniFileTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(IniFileChangeTest, ChangesOnlyWhatItMust) {
    // The complete text is compared, so a change that also tidied blanks, comments or other
    // sections would fail.
    EXPECT_EQ(afterChange(sample, GetParam().change), QString::fromUtf8(GetParam().expected));
}

// Writing to "name" replaces what follows the equals sign and keeps the key's spelling and blank,
// hence "Name =new". A new key goes after the last line with content, ahead of the blank line that
// separates the sections. A new section gets a blank line before its header. Erasing [Main]
// removes its comment and closing blank line too, while erasing [Other] leaves that blank line, as
// it belongs to [Main].
INSTANTIATE_TEST_SUITE_P(
    Changes, IniFileChangeTest,
    ::testing::Values(
        ChangeCase{"ValueKeepsTheKeyAsWritten",
                   [](TMemIniFile& ini) { ini.WriteString("MAIN", "name", "new"); },
                   "; written by hand\ntop=before any section\n[Main]\nName =new\n;Hidden=comment\n"
                   "Quoted=\"a, b\"\n\n[Other]\nKey=1\n"},
        ChangeCase{"NewKeyGoesBeforeTheBlankLines",
                   [](TMemIniFile& ini) { ini.WriteInteger("main", "Added", 5); },
                   "; written by hand\ntop=before any section\n[Main]\nName = value with = sign \n"
                   ";Hidden=comment\nQuoted=\"a, b\"\nAdded=5\n\n[Other]\nKey=1\n"},
        ChangeCase{"NewSectionGoesToTheEnd", [](TMemIniFile& ini) { ini.WriteBool("New", "Flag", true); },
                   "; written by hand\ntop=before any section\n[Main]\nName = value with = sign \n"
                   ";Hidden=comment\nQuoted=\"a, b\"\n\n[Other]\nKey=1\n\n[New]\nFlag=1\n"},
        ChangeCase{"DeleteKey", [](TMemIniFile& ini) { ini.DeleteKey("Main", "QUOTED"); },
                   "; written by hand\ntop=before any section\n[Main]\nName = value with = sign \n"
                   ";Hidden=comment\n\n[Other]\nKey=1\n"},
        ChangeCase{"EraseSectionWithItsComments", [](TMemIniFile& ini) { ini.EraseSection("main"); },
                   "; written by hand\ntop=before any section\n[Other]\nKey=1\n"},
        ChangeCase{"EraseLastSection", [](TMemIniFile& ini) { ini.EraseSection("Other"); },
                   "; written by hand\ntop=before any section\n[Main]\nName = value with = sign \n"
                   ";Hidden=comment\nQuoted=\"a, b\"\n\n"},
        ChangeCase{"EraseMissingSection", [](TMemIniFile& ini) { ini.EraseSection("None"); },
                   "; written by hand\ntop=before any section\n[Main]\nName = value with = sign \n"
                   ";Hidden=comment\nQuoted=\"a, b\"\n\n[Other]\nKey=1\n"}),
    CaseName());

TEST_F(IniFileTest, RepeatedSectionIsOneSection) {
    const QString written = afterChange("[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n", [](TMemIniFile& ini) {
        // These checks run inside the change, while both parts of the section are still there.
        // Reading finds z under the second header [a], and the key list joins both parts.
        EXPECT_EQ(ini.ReadString("A", "z", ""), QStringLiteral("3"));
        EXPECT_EQ(ini.ReadSection("A"), QStringList({"x", "z"}));
        // Must remove both parts; if it stopped at the first, [a] with z=3 would remain and still
        // be found as "A".
        ini.EraseSection("A");
    });
    EXPECT_EQ(written, QStringLiteral("[B]\ny=2\n"));
}

TEST_F(IniFileTest, AddingAfterALastLineWithoutEndingEndsItFirst) {
    // Without first ending the line "x=1", the new key would be glued to it as "x=1y=2".
    EXPECT_EQ(afterChange("[A]\nx=1", [](TMemIniFile& ini) { ini.WriteString("A", "y", "2"); }),
              QStringLiteral("[A]\nx=1\ny=2\n"));
    // Replacing a value adds no line ending, so the last line stays unterminated.
    EXPECT_EQ(afterChange("[A]\nx=1", [](TMemIniFile& ini) { ini.WriteString("A", "x", "3"); }),
              QStringLiteral("[A]\nx=3"));
}

TEST_F(IniFileTest, NewLinesTakeTheFilesLineEnding) {
    // The separating blank line, the header and the key all take the ending found in the file; a
    // plain line feed would leave it mixed.
    EXPECT_EQ(afterChange("[A]\r\nx=1\r\n", [](TMemIniFile& ini) { ini.WriteString("B", "y", "2"); }),
              QStringLiteral("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"));
}

TEST_F(IniFileTest, NewFileIsUtf8WithoutMark) {
    // There is no file to take an encoding or line ending from, so the defaults show: UTF-8 and a
    // plain line feed. The first section also gets no blank line before it.
    TMemIniFile ini(iniFile());
    ini.WriteString("A", "Umlaut", QStringLiteral("Grüße"));
    EXPECT_EQ(ini.Encoding(), TMemIniFile::TEncoding::Utf8);
    // The literal is split because a hexadecimal escape takes in every hex digit that follows: the
    // "e" would otherwise become part of \x9F.
    EXPECT_EQ(ini.ToBytes(), QByteArray("[A]\nUmlaut=Gr\xC3\xBC\xC3\x9F"
                                        "e\n"));
}

struct EncodingCase {
    const char* name;
    TMemIniFile::TEncoding encoding;
};

class IniFileEncodingTest : public IniFileTest, public ::testing::WithParamInterface<EncodingCase> {
protected:
    // Builds both the input file and the expected output, so a mark that was lost or written twice
    // would show up as a difference.
    QByteArray encoded(const QString& text) const {
        // The encoder is chosen by name because Qt's encoding enumeration has no entry for
        // Windows-1252.
        if (GetParam().encoding == TMemIniFile::TEncoding::Windows1252)
            return QStringEncoder("windows-1252").encode(text);
        const QByteArray utf8 = text.toUtf8();
        return GetParam().encoding == TMemIniFile::TEncoding::Utf8WithMark ? "\xEF\xBB\xBF" + utf8 : utf8;
    }
};

TEST_P(IniFileEncodingTest, DecodesAndWritesBackInTheSameEncoding) {
    // Section, key and value all hold letters beyond ASCII. In Windows-1252 the ß is a single byte
    // which, followed by "e", is not valid UTF-8. The euro sign exists in Windows-1252 but not in
    // Latin-1, so mixing up those two would fail as well.
    const QString text = QStringLiteral("[Straße]\r\nMaß=Größe € \"ä\", ö\r\n");
    writeFile(iniFile(), encoded(text));
    TMemIniFile ini(iniFile());
    EXPECT_EQ(ini.Encoding(), GetParam().encoding);
    EXPECT_EQ(ini.ReadString(QStringLiteral("STRAßE"), QStringLiteral("MAß"), ""),
              QStringLiteral("Größe € \"ä\", ö"));
    ini.WriteString(QStringLiteral("Straße"), QStringLiteral("Maß"), QStringLiteral("Übermaß"));
    EXPECT_EQ(ini.ToBytes(), encoded(QStringLiteral("[Straße]\r\nMaß=Übermaß\r\n")));
}

INSTANTIATE_TEST_SUITE_P(Encodings, IniFileEncodingTest,
                         ::testing::Values(EncodingCase{"Utf8", TMemIniFile::TEncoding::Utf8},
                                           EncodingCase{"Utf8WithMark", TMemIniFile::TEncoding::Utf8WithMark},
                                           EncodingCase{"Windows1252", TMemIniFile::TEncoding::Windows1252}),
                         CaseName());

TEST_F(IniFileTest, DatesUseTheShortDateWithFourDigitYear) {
    // Replaces the US locale of SetUp and must come before the dates are written. SetUp runs
    // before each test and sets the US locale again, so nothing has to be restored here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TMemIniFile ini(iniFile());
    ini.WriteDate("A", "Day", QDate(2026, 3, 1));
    // An invalid date is stored as an empty value with its key kept, and reading it back gives the
    // caller's default.
    ini.WriteDate("A", "None", QDate());
    EXPECT_EQ(ini.ToBytes(), QByteArray("[A]\nDay=01.03.2026\nNone=\n"));
    EXPECT_EQ(ini.ReadDate("A", "Day", QDate()), QDate(2026, 3, 1));
    EXPECT_EQ(ini.ReadDate("A", "None", QDate(2000, 1, 1)), QDate(2000, 1, 1));
}

struct DateCase {
    QLocale::Language language;
    QLocale::Territory territory;
    const char* stored;
    QDate expected;
};

class IniFileDateTest : public IniFileTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(IniFileDateTest, ReadsShortDatesAndIsoDates) {
    QLocale::setDefault(QLocale(GetParam().language, GetParam().territory));
    writeFile(iniFile(), QByteArray("[A]\nDay=") + GetParam().stored + '\n');
    const TMemIniFile ini(iniFile());
    EXPECT_EQ(ini.ReadDate("A", "Day", QDate()), GetParam().expected) << GetParam().stored;
}

// Two-digit years land in a near century: 26 becomes 2026 and 99 becomes 1999. The locale decides
// the order, so "12/16/2026" is a date in US English but not in German, while the ISO form is read
// under both. An invalid expected date means that the text was rejected and the default came back.
INSTANTIATE_TEST_SUITE_P(
    Dates, IniFileDateTest,
    ::testing::Values(DateCase{QLocale::German, QLocale::Germany, "16.12.2026", QDate(2026, 12, 16)},
                      DateCase{QLocale::German, QLocale::Germany, "16.12.26", QDate(2026, 12, 16)},
                      DateCase{QLocale::German, QLocale::Germany, "1.2.99", QDate(1999, 2, 1)},
                      DateCase{QLocale::German, QLocale::Germany, "2026-12-16", QDate(2026, 12, 16)},
                      DateCase{QLocale::German, QLocale::Germany, "12/16/2026", QDate()},
                      DateCase{QLocale::German, QLocale::Germany, "32.12.2026", QDate()},
                      DateCase{QLocale::German, QLocale::Germany, "", QDate()},
                      DateCase{QLocale::English, QLocale::UnitedStates, "12/16/2026", QDate(2026, 12, 16)},
                      DateCase{QLocale::English, QLocale::UnitedStates, "12/16/26", QDate(2026, 12, 16)},
                      DateCase{QLocale::English, QLocale::UnitedStates, "2026-12-16", QDate(2026, 12, 16)},
                      DateCase{QLocale::English, QLocale::UnitedStates, "heute", QDate()}));

} // namespace
