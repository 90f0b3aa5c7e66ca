/*
 * Converts between RTF text and a QTextDocument, and gives an editor that loads and returns RTF.
 * Reading is one pass over the characters: RichTextReader keeps a stack of group states, gathers
 * text of one format in a run and flushes the run into the document when the format, the group or
 * the paragraph changes. Writing walks blocks and fragments and emits bold, italic, underline and
 * size, which the reader understands again. Text without an RTF header is taken as plain. The
 * editor returns the loaded string itself until its document is modified.
 */
#include "ui/windows/RichText.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five unassigned bytes stand for themselves.
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar fromCp1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? QChar(cp1252High[byte - 0x80]) : QChar(byte);
}

// The Windows-1252 byte of c; -1 when the code page has none.
int toCp1252(QChar c) {
    const char16_t unit = c.unicode();
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    // The reverse search: 0x2026 stands at index 5 and gives 0x85. A surrogate half is not found
    // and ends as -1.
    for (int i = 0; i < int(cp1252High.size()); ++i) {
        if (cp1252High[i] == unit)
            return 0x80 + i;
    }
    return -1;
}

int hexDigit(QChar c) {
    const char16_t unit = c.unicode();
    if (unit >= '0' && unit <= '9')
        return unit - '0';
    if (unit >= 'a' && unit <= 'f')
        return unit - 'a' + 10;
    if (unit >= 'A' && unit <= 'F')
        return unit - 'A' + 10;
    return -1;
}

QString decodeCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text.append(fromCp1252(static_cast<unsigned char>(byte)));
    return text;
}

// Destinations whose contents are not part of the text.
const QSet<QString>& skippedDestinations() {
    static const QSet<QString> names = {"fonttbl",
                                        "colortbl",
                                        "stylesheet",
                                        "info",
                                        "pict",
                                        "object",
                                        "header",
                                        "headerl",
                                        "headerr",
                                        "headerf",
                                        "footer",
                                        "footerl",
                                        "footerr",
                                        "footerf",
                                        "footnote",
                                        "fldinst",
                                        "listtable",
                                        "listoverridetable",
                                        "rsidtbl",
                                        "generator",
                                        "xmlnstbl",
                                        "themedata",
                                        "colorschememapping",
                                        "datastore",
                                        "latentstyles",
                                        "filetbl",
                                        "revtbl",
                                        "pn",
                                        "nonshppict",
                                        "template",
                                        "annotation",
                                        "atnid",
                                        "atnauthor",
                                        "bkmkstart",
                                        "bkmkend",
                                        "comment",
                                        "title",
                                        "author",
                                        "operator",
                                        "company",
                                        "subject",
                                        "keywords",
                                        "doccomm"};
    return names;
}

// Single characters that control words stand for.
QChar specialCharacter(const QString& word) {
    static const QHash<QString, char16_t> characters = {
        {"emdash", 0x2014},    {"endash", 0x2013},    {"lquote", 0x2018}, {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022}, {"emspace", 0x2003},
        {"enspace", 0x2002},   {"qmspace", 0x2005}};
    const auto found = characters.constFind(word);
    return found == characters.constEnd() ? QChar() : QChar(*found);
}

// The character state of one group.
struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0: not given
    int unicodeSkip = 1;
    // Copied into nested groups, so a skipped destination hides its inner groups as well.
    bool skipped = false;
};

// The characters in m_run belong to the format of the innermost group, so whatever changes the
// format or closes the group has to flush first. m_text is a reference: the string must outlive
// the reader, as the local copy in ReadRichText does.
class RichTextReader {
public:
    RichTextReader(const QString& text, QTextDocument& document) : m_text(text), m_cursor(&document) {}

    void Read() {
        // Bare line breaks merely wrap the RTF source and are dropped; paragraphs come from
        // controls.
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            if (c == QLatin1Char('{'))
                openGroup();
            else if (c == QLatin1Char('}'))
                closeGroup();
            else if (c == QLatin1Char('\\'))
                readControl();
            else if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                appendCharacter(c);
        }
        flush();
    }

private:
    GroupState& state() { return m_groups.last(); }
    bool skipping() const { return m_tooDeep > 0 || m_groups.last().skipped; }

    void openGroup() {
        // The list starts with one state outside all groups, so MaxRichTextNesting groups can be
        // open. Deeper ones are just counted: their text is dropped, and closeGroup counts them
        // off again before it closes a real one.
        if (m_tooDeep > 0 || m_groups.size() > MaxRichTextNesting) {
            ++m_tooDeep;
            return;
        }
        flush();
        m_groups.append(m_groups.last());
        m_groupStart = true;
    }
    void closeGroup() {
        m_groupStart = false;
        if (m_tooDeep > 0) {
            --m_tooDeep;
            return;
        }
        // A surplus closing brace of damaged text closes nothing.
        if (m_groups.size() <= 1)
            return;
        // The run needs the state of the group it stood in: in {\b ab}c, ab is written bold before
        // the state is removed, and c takes the outer format.
        flush();
        m_groups.removeLast();
    }

    // Reads what follows a backslash: a single symbol, or a word of letters with an optional
    // number. For \fs24 Hi the word is fs, the parameter 24, the one space after it is swallowed
    // and Hi remains as text. A backslash at the very end is ignored.
    void readControl() {
        if (m_pos >= m_text.size())
            return;
        const QChar c = m_text.at(m_pos);
        if (!c.isLetter() || c.unicode() > 0x7F) {
            ++m_pos;
            readSymbol(c);
            return;
        }
        QString word;
        // No control word is that long; an overlong one is read whole and means nothing.
        for (; m_pos < m_text.size() && m_text.at(m_pos).unicode() < 0x80 && m_text.at(m_pos).isLetter();
             ++m_pos) {
            if (word.size() < 32)
                word.append(m_text.at(m_pos));
        }
        std::optional<int> parameter = readParameter();
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
        // Read and cleared in one step, so a destination name counts as such just after an opening
        // brace; elsewhere it falls through to controlWord.
        const bool groupStart = std::exchange(m_groupStart, false);
        if (groupStart && skippedDestinations().contains(word)) {
            state().skipped = true;
            return;
        }
        controlWord(word, parameter);
    }

    std::optional<int> readParameter() {
        // Without digits the position goes back here, so the minus in \b-x stays text.
        const qsizetype start = m_pos;
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('-'))
            ++m_pos;
        qint64 value = 0;
        int digits = 0;
        while (m_pos < m_text.size() && m_text.at(m_pos).isDigit() && m_text.at(m_pos).unicode() < 0x80) {
            // Digits after the tenth are read over, so the qint64 cannot overflow. 9999999999 is
            // then capped to 2147483647, which fits an int with either sign.
            if (digits++ < 10)
                value = value * 10 + m_text.at(m_pos).digitValue();
            ++m_pos;
        }
        if (digits == 0) {
            m_pos = start;
            return std::nullopt;
        }
        value = std::min<qint64>(value, 0x7FFFFFFF);
        return int(m_text.at(start) == QLatin1Char('-') ? -value : value);
    }

    void readSymbol(QChar c) {
        const bool groupStart = std::exchange(m_groupStart, false);
        switch (c.unicode()) {
        // In RTF this marks a destination that a reader may pass over if it does not know it; here
        // such a group is skipped whatever its name.
        case '*':
            if (groupStart)
                state().skipped = true;
            return;
        case '\'':
            readHexByte();
            return;
        case '~':
            appendCharacter(QChar(0x00A0));
            return;
        case '_':
            appendCharacter(QChar(0x2011));
            return;
        case '\r':
        case '\n':
            paragraph();
            return;
        // An optional hyphen marks where a word may break, so it adds no text.
        case '-':
            return;
        default:
            appendCharacter(c);
        }
    }

    // \'e4 gives 14 * 16 + 4 = 228, the character with code 0xE4. One digit is enough, and with
    // none nothing is added.
    void readHexByte() {
        int value = 0;
        int digits = 0;
        for (; digits < 2 && m_pos < m_text.size(); ++digits, ++m_pos) {
            const int digit = hexDigit(m_text.at(m_pos));
            if (digit < 0)
                break;
            value = value * 16 + digit;
        }
        if (digits > 0)
            appendCharacter(fromCp1252(static_cast<unsigned char>(value)));
    }

    void controlWord(const QString& word, std::optional<int> parameter) {
        // A switch without a number is on: \b and \b1 set bold, \b0 ends it.
        const bool on = !parameter || *parameter != 0;
        // Unknown words, among them the \rtf1 of the header, do nothing. Table cells become tabs
        // and rows paragraphs. \fs counts half points, 24 when no number is given, and 0 means no
        // size. \plain resets the format but keeps the fallback count, which is no character
        // format.
        if (word == QLatin1String("par") || word == QLatin1String("sect") || word == QLatin1String("page") ||
            word == QLatin1String("row"))
            paragraph();
        else if (word == QLatin1String("line"))
            appendCharacter(QChar::LineSeparator);
        else if (word == QLatin1String("tab") || word == QLatin1String("cell"))
            appendCharacter(QLatin1Char('\t'));
        else if (word == QLatin1String("b"))
            setFormat([on](GroupState& s) { s.bold = on; });
        else if (word == QLatin1String("i"))
            setFormat([on](GroupState& s) { s.italic = on; });
        else if (word == QLatin1String("ul"))
            setFormat([on](GroupState& s) { s.underline = on; });
        else if (word == QLatin1String("ulnone"))
            setFormat([](GroupState& s) { s.underline = false; });
        else if (word == QLatin1String("fs"))
            setFormat(
                [parameter](GroupState& s) { s.halfPoints = std::clamp(parameter.value_or(24), 0, 3276); });
        else if (word == QLatin1String("plain"))
            setFormat(
                [](GroupState& s) { s = GroupState{.unicodeSkip = s.unicodeSkip, .skipped = s.skipped}; });
        else if (word == QLatin1String("uc"))
            state().unicodeSkip = std::clamp(parameter.value_or(1), 0, 16);
        else if (word == QLatin1String("u") && parameter)
            unicodeCharacter(*parameter);
        else if (const QChar special = specialCharacter(word); !special.isNull())
            appendCharacter(special);
    }

    void unicodeCharacter(int value) {
        // RTF writes the code as a signed 16-bit number: -10179 + 65536 = 55357, or 0xD83D. The
        // halves of a surrogate pair arrive as two such words and join in m_run.
        appendCharacter(QChar(char16_t(value < 0 ? value + 65536 : value)));
        // The fallback characters for readers without Unicode follow; a hex byte or a control counts as one.
        for (int skip = state().unicodeSkip; skip > 0 && m_pos < m_text.size(); --skip) {
            const QChar c = m_text.at(m_pos);
            // A brace ends the fallback early; swallowing it would upset the group stack.
            if (c == QLatin1Char('{') || c == QLatin1Char('}'))
                break;
            ++m_pos;
            if (c != QLatin1Char('\\'))
                continue;
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\''))
                m_pos = std::min(m_pos + 3, m_text.size());
            else
                skipControlWord();
        }
    }

    // Steps over a control without acting on it, taking the number and the one space along as
    // readControl does, so the whole counts as one fallback character.
    void skipControlWord() {
        if (m_pos < m_text.size() && !m_text.at(m_pos).isLetter()) {
            ++m_pos;
            return;
        }
        while (m_pos < m_text.size() && m_text.at(m_pos).isLetter())
            ++m_pos;
        readParameter();
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
    }

    // Text gathered so far keeps its old format because it is flushed before the change. Inside a
    // skipped group nothing is changed.
    template <class Change> void setFormat(Change change) {
        if (skipping())
            return;
        flush();
        change(state());
    }

    void appendCharacter(QChar c) {
        m_groupStart = false;
        if (!skipping())
            m_run.append(c);
    }

    void paragraph() {
        if (skipping())
            return;
        flush();
        m_cursor.insertBlock();
    }

    void flush() {
        if (m_run.isEmpty())
            return;
        const GroupState& s = m_groups.last();
        QTextCharFormat format;
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        // Without a size the property stays unset, and the editor's own font size shows.
        if (s.halfPoints > 0)
            format.setFontPointSize(s.halfPoints / 2.0);
        m_cursor.insertText(m_run, format);
        m_run.clear();
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    // The first entry is for text outside any group; closeGroup never removes it, so last() has an
    // element.
    QList<GroupState> m_groups{GroupState()};
    // Groups opened beyond the nesting bound and not closed yet.
    int m_tooDeep = 0;
    // The last token opened a group, so a destination word may follow.
    bool m_groupStart = false;
    QString m_run;
};

QString escaped(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\tab ");
        else if (c == QChar::LineSeparator)
            out += QLatin1String("\\line ");
        else if (c.unicode() >= 0x20 && c.unicode() < 0x80)
            out += c;
        else if (const int byte = toCp1252(c); byte >= 0x80)
            out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
        else
            out += QStringLiteral("\\u%1?").arg(int(qint16(c.unicode())));
    }
    return out;
}

// An empty result tells WriteRichText that the text needs no group. A weight above normal counts
// as bold, and 9.5 points become \fs19, which the reader halves again.
QString formatControls(const QTextCharFormat& format) {
    QString controls;
    if (format.fontWeight() > QFont::Normal)
        controls += QLatin1String("\\b");
    if (format.fontItalic())
        controls += QLatin1String("\\i");
    if (format.fontUnderline())
        controls += QLatin1String("\\ul");
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        controls += QStringLiteral("\\fs%1").arg(qRound(format.fontPointSize() * 2));
    return controls;
}

} // namespace

bool IsRichText(const QString& text) {
    return QStringView(text).trimmed().startsWith(QLatin1String("{\\rtf"));
}

void ReadRichText(const QString& text, QTextDocument& document) {
    document.clear();
    if (!IsRichText(text)) {
        document.setPlainText(text);
        return;
    }
    // What stands before the header is no part of the text.
    const QString rich = text.mid(text.indexOf(QLatin1Char('{')));
    RichTextReader(rich, document).Read();
}

QString RichTextToPlainText(const QString& text) {
    if (!IsRichText(text))
        return text;
    QTextDocument document;
    ReadRichText(text, document);
    return document.toPlainText();
}

QString WriteRichText(const QTextDocument& document) {
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0 Tahoma;}}\n");
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \par stands between blocks, not after the last one; the reader would turn a closing \par
        // into an extra empty paragraph.
        if (block != document.begin())
            out += QLatin1String("\\par\n");
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            // A group around each formatted piece ends its format with the brace, so no words for
            // switching it off are needed.
            const QString controls = formatControls(part.charFormat());
            if (controls.isEmpty())
                out += escaped(part.text());
            else
                out +=
                    QLatin1Char('{') + controls + QLatin1Char(' ') + escaped(part.text()) + QLatin1Char('}');
        }
    }
    out += QLatin1String("}\n");
    return out;
}

// Takes RTF and plain text files. On false the document is untouched, because it is filled after
// the whole file was read without error.
bool LoadRichTextFile(const QString& path, QTextDocument& document) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        ReadRichText(QString::fromUtf8(bytes.mid(3)), document);
    else
        ReadRichText(decodeCp1252(bytes), document);
    return true;
}

TRichTextEdit::TRichTextEdit(QWidget* parent) : QTextEdit(parent) {
    // Pasted text comes in plain; formats such as colours would show but not be written by
    // WriteRichText.
    setAcceptRichText(false);
}

// An unmodified document returns the string it was loaded from, so markup the reader drops
// survives as long as nobody edits the text. An empty document gives an empty string rather than a
// bare RTF header.
QString TRichTextEdit::GetRichText() const {
    if (!document()->isModified())
        return m_loaded;
    return document()->isEmpty() ? QString() : WriteRichText(*document());
}

void TRichTextEdit::SetRichText(const QString& text) {
    m_loaded = text;
    ReadRichText(text, *document());
    // Filling the document can mark it as modified, so the flag is cleared afterwards; GetRichText
    // and the notepad's IsEditing rely on it.
    document()->setModified(false);
    moveCursor(QTextCursor::Start);
}
