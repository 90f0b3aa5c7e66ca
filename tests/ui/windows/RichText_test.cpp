// The rich-text reader and writer: what the reader makes of the pieces it knows, that what it writes reads
// back the same, and that damaged text reads without harm.

#include "ui/windows/RichText.h"

#include "cad/utils/Utils.h"
#include "tests/support/TestData.h"
#include "ui/windows/LicenseAgreementDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QString plain(const QString& text) {
    return RichTextToPlainText(text);
}

// One run of equally formatted characters, as "text" followed by the flags b, i, u and the size.
QStringList runs(const QTextDocument& document) {
    // Goes block by block and takes the fragments of each, so the result has no entry for an empty
    // paragraph and no mark where a paragraph ends. A comparison of runs alone misses a lost blank
    // line, which is why expectRoundTrip compares the plain text too.
    QStringList result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            QString flags;
            // Weights above normal count as bold, so a half-bold run gets the same flag as a bold
            // one.
            if (format.fontWeight() > QFont::Normal)
                flags += QLatin1Char('b');
            if (format.fontItalic())
                flags += QLatin1Char('i');
            if (format.fontUnderline())
                flags += QLatin1Char('u');
            // The size is added only where the format carries one. Text without a size of its own
            // ends at the flags, as in "n|", and a size from the source follows them, as in
            // "all|biu15".
            if (format.hasProperty(QTextFormat::FontPointSize))
                flags += QString::number(format.fontPointSize());
            result.append(fragment.text() + QLatin1Char('|') + flags);
        }
    }
    return result;
}

QStringList runsOf(const QString& text) {
    QTextDocument document;
    ReadRichText(text, document);
    return runs(document);
}

struct PlainCase {
    const char* name;
    QString input;
    QString expected;
};

class RichTextPlain : public testing::TestWithParam<PlainCase> {};

TEST_P(RichTextPlain, ReadsTheCharacters) {
    EXPECT_EQ(plain(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, RichTextPlain,
    testing::Values(
        PlainCase{"NotRichTextStaysAsItIs", "a {b} \\par c\nd", "a {b} \\par c\nd"},
        PlainCase{"LeadingBlanksBeforeTheHeader", "  \n{\\rtf1 x}", "x"},
        PlainCase{"ParagraphsAndTabs", "{\\rtf1 eins\\par zwei\\tab drei}", "eins\nzwei\tdrei"},
        PlainCase{"LineBreaksOfTheSourceAreNoText", "{\\rtf1 ei\r\nns}", "eins"},
        PlainCase{"HexBytesAreWindows1252", "{\\rtf1 gr\\'fc\\'dfe \\'80 \\'84x\\'93}",
                  QString::fromUtf8("grüße € „x“")},
        PlainCase{"UnicodeSkipsItsFallback", "{\\rtf1\\uc1 \\u8364?\\u937\\'3f!}", QString::fromUtf8("€Ω!")},
        PlainCase{"NegativeUnicode", "{\\rtf1 \\u-3913?}", QString(QChar(0xF0B7))},
        PlainCase{"UnicodeWithoutFallback", "{\\rtf1\\uc0 \\u246 l}", QString::fromUtf8("öl")},
        PlainCase{"EscapedCharacters", "{\\rtf1 \\\\ \\{ \\}}", "\\ { }"},
        PlainCase{"TablesAndInfoAreSkipped",
                  "{\\rtf1{\\fonttbl{\\f0 Tahoma;}}{\\colortbl;\\red255;}{\\info{\\title T}}"
                  "{\\*\\generator G;}{\\stylesheet{\\s0 Normal;}}Text}",
                  "Text"},
        PlainCase{"UnknownIgnorableDestinationIsSkipped", "{\\rtf1 a{\\*\\unknownthing b}c}", "ac"},
        PlainCase{"UnknownControlWordsAreDropped", "{\\rtf1\\pard\\sa200\\sl276\\slmult1 x\\f0\\lang1031 y}",
                  "xy"},
        PlainCase{"NamedCharacters",
                  "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
                  QString::fromUtf8("—–‘’“”•")},
        PlainCase{"LineBreakInAParagraph", "{\\rtf1 a\\line b}", "a\nb"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RichTextFormat, ReadsBoldItalicUnderlineAndSize) {
    EXPECT_EQ(runsOf("{\\rtf1 n{\\b b}{\\i i}{\\ul u\\ul0 n}{\\b\\i\\ul\\fs30 all}\\b on\\b0 off}"),
              (QStringList{"n|", "b|b", "i|i", "u|u", "n|", "all|biu15", "on|b", "off|"}));
    // \plain takes back the size as well as bold and italic, hence no number after the bar of the
    // second run.
    EXPECT_EQ(runsOf("{\\rtf1\\b\\i\\fs20 x\\plain y}"), (QStringList{"x|bi10", "y|"}));
    EXPECT_EQ(runsOf("{\\rtf1{\\ul a\\ulnone b}}"), (QStringList{"a|u", "b|"}));
}

// Text read, written, and read again is the same, and writing it again gives the same text.
void expectRoundTrip(const QString& text) {
    // The first document, not the source text, is the measure, because the source may hold tables
    // and unknown words that reading drops. Plain text and empty input pass through here too, so
    // the writer must produce rich text even for an empty document.
    QTextDocument first;
    ReadRichText(text, first);
    const QString written = WriteRichText(first);
    EXPECT_TRUE(IsRichText(written)) << written.toStdString();
    QTextDocument second;
    ReadRichText(written, second);
    EXPECT_EQ(second.toPlainText(), first.toPlainText()) << written.toStdString();
    EXPECT_EQ(runs(second), runs(first)) << written.toStdString();
    // A second writing must match the first character for character, so the writer's output may
    // not depend on anything that its own text does not carry.
    EXPECT_EQ(WriteRichText(second), written);
}

class RichTextRoundTrip : public testing::TestWithParam<QString> {};

TEST_P(RichTextRoundTrip, WritesWhatItRead) {
    expectRoundTrip(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RichTextRoundTrip,
    testing::Values(QStringLiteral("{\\rtf1 eins\\par\\par zwei\\tab drei\\line vier}"),
                    QString::fromUtf8("{\\rtf1 Sonderzeichen: \\\\ \\{ \\} € „ä“ Ω 中 \\u-10179?\\u-8704?}"),
                    QStringLiteral("{\\rtf1 n{\\b b}{\\i i}{\\ul u}{\\b\\i\\ul\\fs30 all}\\fs17 klein}"),
                    QString::fromUtf8("Kein RTF: {ä}\\par\nzweite Zeile\tTab"), QString()));

// The licence files beside the program and the stored rich-text fixtures.
std::vector<std::string> richTextFiles() {
    // Runs while gtest registers the parameterised tests, before any test body, so it cannot rely
    // on something a fixture sets up.
    std::vector<std::string> files = testDataFiles(QStringLiteral("richtext"));
    for (const QString& name :
         {TLicenseAgreementDialogForm::GermanFileName(), TLicenseAgreementDialogForm::OtherFileName()})
        files.push_back((GetExePath() + name).toStdString());
    return files;
}

class RichTextFiles : public testing::TestWithParam<std::string> {};

// Returns nothing because ASSERT_TRUE leaves the function with a bare return. A file that fails to
// load skips the remaining checks for that file.
void expectReadWithoutMarkupAndWrittenBack(const QString& path) {
    QTextDocument document;
    ASSERT_TRUE(LoadRichTextFile(path, document));
    const QString text = document.toPlainText();
    EXPECT_FALSE(text.isEmpty());
    // A match means that a control word, a group or a table entry came through as text. A file
    // whose visible text really contains a brace, a backslash or one of these words would fail
    // here as well.
    for (const char* markup : {"\\", "{", "}", "Tahoma", "Symbol", "Riched"})
        EXPECT_FALSE(text.contains(QLatin1String(markup))) << markup << " in " << text.toStdString();
    // Starts from the written form of the loaded document, so the decoding of the file's bytes
    // plays no part in the round trip.
    expectRoundTrip(WriteRichText(document));
}

TEST_P(RichTextFiles, ReadWithoutMarkupAndWriteBack) {
    expectReadWithoutMarkupAndWrittenBack(QString::fromStdString(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Stored, RichTextFiles, testing::ValuesIn(richTextFiles()), testDataFileCaseName);

TEST(RichTextFilesExtraFolder, ReadWithoutMarkupAndWriteBack) {
    replayExtraFolder("ZEL_EXTRA_RICHTEXT", QString(), {}, expectReadWithoutMarkupAndWrittenBack);
}

// Shares its suite name with the parameterised class above without a clash, since gtest puts the
// prefix "Stored/" before the names of the instantiated tests.
TEST(RichTextFiles, TheStoredNoteReadsAsAWordProcessorShowsIt) {
    QTextDocument document;
    ASSERT_TRUE(LoadRichTextFile(testDataDir() + QStringLiteral("/richtext/StoredNote.rtf"), document));
    EXPECT_EQ(document.toPlainText(),
              QString::fromUtf8("Wartung der Anlage\nFilter\twechseln: alle 3 Monate\nÖler prüfen (€ 12,50)"
                                "\nDruck » 6 bar\n·\tVentil €-Preis\nGrößer\n"));
    // The first line is one run and the second begins a new one at the paragraph, then splits
    // where italic starts. The tab stays inside its run.
    EXPECT_EQ(runs(document).mid(0, 4),
              (QStringList{"Wartung der Anlage|b8", "Filter\twechseln: |8", "alle 3 Monate|i8", "Öler|u8"}));
}

TEST(RichTextFile, ReadsBytesAsWindows1252AndPlainUtf8WithItsMark) {
    // The process id keeps two test programs running at the same time from writing to the same
    // file.
    const QString path =
        QDir::temp().filePath(QStringLiteral("zel-richtext-%1.rtf").arg(QCoreApplication::applicationPid()));
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    // In rich text the raw byte E4 and the escape \'f6 are both Windows-1252. The mark EF BB BF
    // switches plain text to UTF-8, where C3 A4 is one ä; without the mark a lone E4 is again
    // Windows-1252. A hex escape in a literal takes in all hex digits that follow, so the
    // character after one must not be such a digit.
    for (const Case& c : {Case{"{\\rtf1 \xe4\\'f6}", QString::fromUtf8("äö")},
                          Case{"\xEF\xBB\xBFplain \xC3\xA4", QString::fromUtf8("plain ä")},
                          Case{"plain \xe4", QString::fromUtf8("plain ä")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes the bytes to disk; the loader opens the file by its path and would
        // otherwise miss what is still buffered.
        file.close();
        QTextDocument document;
        ASSERT_TRUE(LoadRichTextFile(path, document));
        EXPECT_EQ(document.toPlainText(), c.expected);
    }
    // With the file gone the same path serves as the missing file. The folder after it is a path
    // that exists but cannot be read as a file.
    QFile::remove(path);
    QTextDocument document;
    EXPECT_FALSE(LoadRichTextFile(path, document));
    EXPECT_FALSE(LoadRichTextFile(QDir::tempPath(), document));
}

// Damaged text: each reads without a crash, and what stands outside the damage is kept.
struct DamagedCase {
    const char* name;
    QString input;
    // Tested by containment, not equality, so what the damaged part itself turns into stays open.
    QString kept; // a part of the plain text that must be there
};

class RichTextDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(RichTextDamaged, ReadsWithoutHarm) {
    const QString text = plain(GetParam().input);
    EXPECT_TRUE(text.contains(GetParam().kept)) << text.toStdString();
    QTextDocument document;
    ReadRichText(GetParam().input, document);
    // Whatever the reader made of the damage must be writable as sound rich text that reads back
    // the same.
    expectRoundTrip(WriteRichText(document));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RichTextDamaged,
    testing::Values(
        DamagedCase{"Unclosed", "{\\rtf1 offen", "offen"},
        DamagedCase{"SurplusClosingBraces", "{\\rtf1 a}}}}} b", "a"},
        DamagedCase{"DeepNesting",
                    "{\\rtf1 vorher" + QString(100000, QLatin1Char('{')) + "tief" +
                        QString(100000, QLatin1Char('}')) + " nachher}",
                    "nachher"},
        DamagedCase{"DeepNestingNeverClosed", "{\\rtf1 vorher" + QString(100000, QLatin1Char('{')), "vorher"},
        DamagedCase{"BackslashAtTheEnd", "{\\rtf1 a\\", "a"}, DamagedCase{"HexCut", "{\\rtf1 a\\'", "a"},
        DamagedCase{"HexNotHex", "{\\rtf1 a\\'zz", "zz"}, DamagedCase{"HexOneDigit", "{\\rtf1 a\\'4", "a"},
        DamagedCase{"UnicodeWithoutNumber", "{\\rtf1 a\\u b}", "a"},
        DamagedCase{"UnicodeHuge", "{\\rtf1 a\\u99999999999999999999 b}", "a"},
        DamagedCase{"UnicodeFallbackCut", "{\\rtf1\\uc9 a\\u65", "a"},
        DamagedCase{"HugeUnicodeSkip", "{\\rtf1\\uc2147483647 a\\u65 bc}", "a"},
        DamagedCase{"HugeFontSize", "{\\rtf1\\fs999999999 a}", "a"},
        DamagedCase{"NegativeFontSize", "{\\rtf1\\fs-20 a}", "a"},
        DamagedCase{"LongControlWord", "{\\rtf1 a\\" + QString(5000, QLatin1Char('x')) + " b}", "ab"},
        DamagedCase{"SkippedGroupNeverClosed", "{\\rtf1 a{\\fonttbl{\\f0 x;}", "a"},
        DamagedCase{"NonAsciiAfterBackslash", QString::fromUtf8("{\\rtf1 a\\ä b}"), "a"},
        DamagedCase{"NulCharacters", QString::fromLatin1("{\\rtf1 a\0b}", 11), "a"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RichTextEdit, HandsBackWhatItWasGivenUntilTheUserChangesIt) {
    TRichTextEdit edit;
    for (const QString& stored :
         {QStringLiteral("nur Text"), QStringLiteral("{\\rtf1{\\fonttbl x}{\\b fett}}"), QString()}) {
        // The stored text must come back exactly, not rewritten: a rewrite would turn the plain
        // sample into rich text and lose the font table of the second, which reading skips.
        edit.SetRichText(stored);
        EXPECT_EQ(edit.GetRichText(), stored);
    }
    edit.SetRichText(QStringLiteral("{\\rtf1{\\b fett}}"));
    // The cursor stands at the start after SetRichText, so the new words come before the bold one.
    // The edit makes GetRichText write the document afresh.
    edit.textCursor().insertText(QStringLiteral("neu "));
    const QString written = edit.GetRichText();
    EXPECT_TRUE(IsRichText(written)) << written.toStdString();
    EXPECT_EQ(plain(written), QStringLiteral("neu fett"));
    edit.selectAll();
    edit.textCursor().removeSelectedText();
    // An emptied field gives an empty string, unlike WriteRichText, which gives rich text even for
    // an empty document.
    EXPECT_EQ(edit.GetRichText(), QString());
}

} // namespace
