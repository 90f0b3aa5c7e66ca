/*
 * Converts single values between their plain form and their form in the drawing text. quote,
 * stringValue and hexLine produce the written forms; unquoteStringValue, unquoteLine, parseInteger
 * and parseHexLine take them apart again. The quoted forms share one rule, a doubled quote for
 * each inner one, which readQuotedPiece undoes for both unquoting functions. The two parsers
 * report bad input by an empty optional instead of a partial value.
 */
#include "cad/drawingtext/TextFormat.h"

#include <limits>

namespace drawingtext {

namespace {

// The six characters as they stand in the file, not a CR and LF.
constexpr QLatin1StringView lineJoin{"#13#10"};
constexpr QChar quoteChar{u'\''};

// Gives -1 for a character that is no hex digit. 'b' gives 98 - 97 + 10 = 11.
int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Reads one quoted piece starting at text[pos] == '\''; appends its characters (doubled quotes
// undoubled) to out and returns the position after the closing quote. An unterminated piece runs
// to the end of the text.
qsizetype readQuotedPiece(QStringView text, qsizetype pos, QString& out) {
    ++pos;
    while (pos < text.size()) {
        // The run up to the next quote goes in as one piece.
        qsizetype quote = text.indexOf(quoteChar, pos);
        if (quote < 0)
            quote = text.size();
        out += text.sliced(pos, quote - pos);
        pos = quote;
        if (pos >= text.size())
            break;
        // A quote followed by another stands for one character and the piece goes on; a single one
        // closes it. 'it''s' adds "it" up to index 3, then the quote, continues at 5, adds "s" and
        // returns 7.
        if (pos + 1 < text.size() && text[pos + 1] == quoteChar) {
            out += quoteChar;
            pos += 2;
            continue;
        }
        return pos + 1;
    }
    return pos;
}

} // namespace

QString quote(const QString& text) {
    QString result;
    result.reserve(text.size() + 2);
    result += quoteChar;
    for (const QChar c : text) {
        result += c;
        if (c == quoteChar)
            result += quoteChar;
    }
    result += quoteChar;
    return result;
}

QString stringValue(const QString& text) {
    // "a", an empty line and "b" become 'a'#13#10''#13#10'b'. A text of one line break gives a
    // single empty line and so is written as '' too.
    const QStringList lines = splitLines(text);
    if (lines.isEmpty())
        return QStringLiteral("''");
    QString result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            result += lineJoin;
        result += quote(lines[i]);
    }
    return result;
}

QString hexLine(QByteArrayView bytes) {
    // toHex gives lower-case digits, hence toUpper: the bytes 0A FF become 0AFF.
    return QString::fromLatin1(bytes.toByteArray().toHex().toUpper());
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Skips the LF of a CR LF, which would otherwise count as an empty line of its own.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Takes a last line that has no line end; after a trailing line break start equals n and
    // nothing is added.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString unquoteStringValue(QStringView value) {
    if (!value.startsWith(quoteChar))
        return value.toString();
    QString result;
    result.reserve(value.size());
    qsizetype pos = readQuotedPiece(value, 0, result);
    // A line join counts only between two quoted pieces; #13#10 inside a piece is the user's text.
    while (pos < value.size()) {
        const QStringView rest = value.mid(pos);
        // The size test comes before the index, so a value ending in #13#10 is not read past its
        // end. In 'a'#13#10'b' the first piece ends at 3 and the next one opens at 3 + 6 = 9.
        // Anything else behind a piece is appended unchanged.
        if (rest.startsWith(lineJoin) && rest.size() > lineJoin.size() &&
            rest[lineJoin.size()] == quoteChar) {
            result += lineEnd;
            pos = readQuotedPiece(value, pos + lineJoin.size(), result);
        } else {
            result += rest;
            break;
        }
    }
    return result;
}

QString unquoteLine(QStringView line) {
    // A lone quote both starts and ends with a quote, so the length has to be checked as well.
    if (line.size() < 2 || !line.startsWith(quoteChar) || !line.endsWith(quoteChar))
        return line.toString();
    QString result;
    result.reserve(line.size() - 2);
    readQuotedPiece(line, 0, result);
    return result;
}

std::optional<int64_t> parseInteger(QStringView text) {
    QStringView digits(text);
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    const bool hex = digits.startsWith(u'$');
    if (hex)
        digits = digits.mid(1);
    // The digit limits keep magnitude from overflowing: 16 hex digits fill exactly 64 bits, and 19
    // decimal digits stay below 2^64. Leading zeros count towards the limit.
    if (digits.isEmpty() || digits.size() > (hex ? 16 : 19))
        return std::nullopt;
    uint64_t magnitude = 0;
    for (const QChar c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0 || (!hex && d > 9))
            return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    }
    // Hex digits are exempt because they are taken as a 64-bit pattern: $FFFFFFFFFFFFFFFF gives
    // -1, while a decimal number above the signed range is refused.
    if (!hex && magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    const auto value = static_cast<int64_t>(magnitude);
    // The smallest integer has no negation.
    if (negative && value == std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<QByteArray> parseHexLine(QStringView line) {
    // An odd count would leave half a byte, and the loop reads two characters at a time. An empty
    // line passes and gives an empty array, not an empty optional.
    if (line.size() % 2 != 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(line.size() / 2);
    for (qsizetype i = 0; i < line.size(); i += 2) {
        const int high = hexDigitValue(line[i]);
        const int low = hexDigitValue(line[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

} // namespace drawingtext
