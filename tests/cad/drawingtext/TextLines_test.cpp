#include "cad/drawingtext/TextLines.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The size of the pieces a device is read in; the cases below put line ends and characters across it.
constexpr qsizetype Piece = 256 * 1024;

QStringList linesOf(TLTextLines& lines) {
    QStringList result;
    QStringView line;
    while (lines.Next(line))
        result.append(line.toString());
    return result;
}

QStringList linesOfText(const QString& text) {
    TLTextLines lines(text);
    return linesOf(lines);
}

QStringList linesOfBytes(QByteArray bytes, bool* failed = nullptr) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TLTextLines lines(&buffer);
    const QStringList result = linesOf(lines);
    if (failed)
        *failed = lines.Failed();
    return result;
}

TEST(TextLines, LinesEndAtCrLfCrOrLfAndAFinalLineEndAddsNoEmptyLine) {
    const struct {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n\n", {"", ""}},
        {"a\r", {"a"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linesOfText(QString::fromLatin1(c.text)), c.expected) << c.text;
        EXPECT_EQ(linesOfBytes(QByteArray("\xEF\xBB\xBF") + c.text), c.expected) << c.text;
    }
}

// A text whose character at index `at` (counted in the decoded text) is `marker`, padded by lines of
// filler around it.
QString textWithAt(qsizetype at, const QString& marker) {
    QString text;
    while (text.size() < at) {
        const qsizetype room = at - text.size();
        text += room > 80 ? QString(78, u'x') + QStringLiteral("\r\n") : QString(room, u'y');
    }
    return text + marker + QStringLiteral("tail\r\nlast");
}

QByteArray encoded(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// The device's lines equal the lines of the same text in memory wherever a piece of the file ends: in the
// middle of a CR LF, right after a CR, inside a multi-byte UTF-8 character, inside a UTF-16 surrogate pair.
TEST(TextLines, AFileReadInPiecesGivesTheLinesOfTheWholeText) {
    const QString umlaut = QStringLiteral("\u00e4");
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    const struct {
        const char* name;
        QStringConverter::Encoding encoding;
        qsizetype markBytes;
        qsizetype bytesPerChar;
        QString marker;
    } cases[] = {
        {"CrLfSplitUtf8", QStringConverter::Utf8, 3, 1, QStringLiteral("\r\n")},
        {"CrAloneAtTheEndUtf8", QStringConverter::Utf8, 3, 1, QStringLiteral("\rz")},
        {"UmlautSplitUtf8", QStringConverter::Utf8, 3, 1, umlaut},
        {"CrLfSplitUtf16", QStringConverter::Utf16LE, 2, 2, QStringLiteral("\r\n")},
        {"SurrogatePairSplitUtf16", QStringConverter::Utf16BE, 2, 2, clef},
    };
    for (const auto& c : cases) {
        // The marker's first unit is the last one of the first piece.
        const qsizetype at = (Piece - c.markBytes) / c.bytesPerChar - 1;
        const QString text = textWithAt(at, c.marker);
        EXPECT_EQ(linesOfBytes(encoded(text, c.encoding)), linesOfText(text)) << c.name;
    }
}

TEST(TextLines, AFileWithoutMarkIsWindows1252) {
    QStringEncoder encoder("windows-1252");
    const QString text = QStringLiteral("Preis \u20ac 5\r\nGr\u00fc\u00dfe");
    EXPECT_EQ(linesOfBytes(encoder.encode(text)), (QStringList{"Preis \u20ac 5", "Gr\u00fc\u00dfe"}));
}

// A device that gives one piece and then fails.
class FailingDevice : public QIODevice {
public:
    FailingDevice() { open(QIODevice::ReadOnly); }

protected:
    qint64 readData(char* data, qint64 size) override {
        if (m_given)
            return -1;
        m_given = true;
        const QByteArray first("\xEF\xBB\xBFone\r\ntwo\r\n");
        const qint64 count = std::min<qint64>(size, first.size());
        std::copy_n(first.constData(), count, data);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool m_given = false;
};

TEST(TextLines, AFailedReadEndsTheLinesAndIsReported) {
    FailingDevice device;
    TLTextLines lines(&device);
    EXPECT_EQ(linesOf(lines), (QStringList{"one", "two"}));
    EXPECT_TRUE(lines.Failed());
    EXPECT_EQ(lines.LastLine(), u"two") << "the last line stays readable after the end";
}

TEST(TextLines, TheLastLineStaysReadableAfterTheEndOfALargeFile) {
    const QString text = textWithAt(3 * Piece, QStringLiteral("\r\n"));
    QByteArray bytes = encoded(text, QStringConverter::Utf8);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TLTextLines lines(&buffer);
    linesOf(lines);
    EXPECT_FALSE(lines.Failed());
    EXPECT_EQ(lines.LastLine(), u"last");
}

} // namespace
