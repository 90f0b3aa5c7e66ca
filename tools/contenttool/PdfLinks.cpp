/*
 * Collects link targets by scanning raw PDF bytes for a key, without parsing the objects around
 * it. PdfUriTargets finds each key, skips white space and lets the next character choose the
 * reader for a literal or a hexadecimal string; the bytes read are then decoded to text.
 */
#include "tools/contenttool/PdfLinks.h"

namespace {

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

// The escape after a backslash at position; position ends after it.
void readEscape(const QByteArray& pdf, qsizetype& position, QByteArray& bytes) {
    const char c = pdf[position++];
    static const QByteArray plain = "nrtbf";
    static const QByteArray controls = "\n\r\t\b\f";
    if (plain.contains(c)) {
        bytes.append(controls[plain.indexOf(c)]);
    } else if (c >= '0' && c <= '7') {
        // Up to three octal digits form one byte: "\053" runs 0, then 0 * 8 + 5 = 5, then 5 * 8 +
        // 3 = 43, a "+". The mask keeps the low eight bits of values above 255.
        int value = c - '0';
        for (int digits = 1;
             digits < 3 && position < pdf.size() && pdf[position] >= '0' && pdf[position] <= '7'; ++digits)
            value = value * 8 + (pdf[position++] - '0');
        bytes.append(char(value & 0xFF));
    } else if (c == '\r') {
        // A backslash before a line end continues the string on the next line, so nothing is
        // appended; CR LF counts as one line end.
        if (position < pdf.size() && pdf[position] == '\n')
            ++position;
    } else if (c != '\n') {
        bytes.append(c);
    }
}

// The literal string whose "(" is at position.
QByteArray literalString(const QByteArray& pdf, qsizetype position) {
    QByteArray bytes;
    // Counts open parentheses, as balanced ones belong to the string: "(a(b)c)" goes 1, 2, 1, 0
    // and gives "a(b)c". Escaped ones are consumed by readEscape and do not count.
    int depth = 1;
    ++position;
    while (position < pdf.size()) {
        const char c = pdf[position++];
        if (c == '\\' && position < pdf.size()) {
            readEscape(pdf, position, bytes);
            continue;
        }
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth == 0)
            break;
        bytes.append(c);
    }
    return bytes;
}

// The hexadecimal string whose "<" is at position.
QByteArray hexString(const QByteArray& pdf, qsizetype position) {
    // Without a closing ">" the rest of the data is taken as digits.
    const qsizetype end = pdf.indexOf('>', position);
    QByteArray digits = pdf.mid(position + 1, end < 0 ? -1 : end - position - 1);
    digits.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
    return QByteArray::fromHex(digits);
}

// The document viewer's PDF engine hands the string's bytes on as UTF-8, whatever the writer meant.
QString decode(const QByteArray& bytes) {
    return QString::fromUtf8(bytes);
}

} // namespace

QStringList PdfUriTargets(const QByteArray& pdf) {
    QStringList targets;
    static const QByteArray key = "/URI";
    for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + key.size())) {
        qsizetype position = at + key.size();
        while (position < pdf.size() && isWhiteSpace(pdf[position]))
            ++position;
        if (position >= pdf.size())
            break;
        // "/URI" also occurs as the action's type, as in "/S /URI"; what follows is then no string
        // and the key is passed over. "<<" opens a dictionary, not a hexadecimal string.
        if (pdf[position] == '(')
            targets.append(decode(literalString(pdf, position)));
        else if (pdf[position] == '<' && pdf.mid(position, 2) != "<<")
            targets.append(decode(hexString(pdf, position)));
    }
    return targets;
}
