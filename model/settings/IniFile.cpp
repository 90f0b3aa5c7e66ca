/*
 * Parses an INI file into a list of lines and scans that list afresh for each lookup, so there is
 * no index to keep in step with edits. Reads of one value go through findKeyLine, and the typed
 * readers convert its raw text. Writes change or insert single lines and leave the others alone.
 * The encoding and line ending noted while loading are used again by ToBytes and insertLine. The
 * disk is touched only by load and UpdateFile.
 */
#include "model/settings/IniFile.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray utf8Mark("\xEF\xBB\xBF");
const char* const windows1252Name = "windows-1252";

// The name inside "[...]" when the line is a section header.
std::optional<QString> sectionNameOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']')))
        return std::nullopt;
    // "[ Update ]" gives "Update". "[]" gives an empty name, which still counts as a header and so
    // ends the section before it.
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

// The key of a "Key=Value" line; empty for comments, headers and lines without "=".
QString keyNameOf(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // "[a=b]" is a header here, not a key. A line such as "=5" also yields an empty name, which
    // the callers skip.
    if (equals < 0 || line.trimmed().startsWith(QLatin1Char(';')) || sectionNameOf(line))
        return {};
    return line.left(equals).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The user's short date format with the year written with the given number of digits.
QString shortDateFormat(int yearDigits) {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression yearField(QStringLiteral("y+"));
    // With four digits, "dd.MM.yy" becomes "dd.MM.yyyy".
    format.replace(yearField, QString(yearDigits, QLatin1Char('y')));
    return format;
}

// A two-digit year is taken within fifty years before or after this year.
QDate intoCenturyWindow(const QDate& date) {
    const int threshold = QDate::currentDate().year() - 50;
    // Example for the current year 2026: the threshold is 1976 and its century 1900. Year 80 gives
    // 1980 and stays; year 30 gives 1930, lies below 1976 and becomes 2030.
    int year = threshold - threshold % 100 + date.year() % 100;
    if (year < threshold)
        year += 100;
    return QDate(year, date.month(), date.day());
}

// The same for reading: days and months with one or two digits.
QString shortDateReadFormat(int yearDigits) {
    QString format = shortDateFormat(yearDigits);
    static const QRegularExpression twoDigitDay(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression twoDigitMonth(QStringLiteral("(?<!M)MM(?!M)"));
    // "dd.MM.yy" becomes "d.M.yy", which accepts "5.3.26" as well as "05.03.26". The lookarounds
    // leave longer runs such as "ddd" or "MMM" alone, since those stand for names.
    return format.replace(twoDigitDay, QStringLiteral("d")).replace(twoDigitMonth, QStringLiteral("M"));
}

// The two-digit form goes first: the four-digit form would take "26" as the year 26.
QDate parseDate(const QString& text) {
    const QLocale locale;
    const QString trimmed = text.trimmed();
    const QDate twoDigitYear = locale.toDate(trimmed, shortDateReadFormat(2));
    if (twoDigitYear.isValid())
        return intoCenturyWindow(twoDigitYear);
    // A date written by WriteDate ends up here: its four-digit year leaves two digits over in the
    // two-digit form, so that attempt fails.
    const QDate fourDigitYear = locale.toDate(trimmed, shortDateReadFormat(4));
    if (fourDigitYear.isValid())
        return fourDigitYear;
    return QDate::fromString(trimmed, Qt::ISODate);
}

QString decode(const QByteArray& bytes, TMemIniFile::TEncoding& encoding) {
    if (bytes.startsWith(utf8Mark)) {
        encoding = TMemIniFile::TEncoding::Utf8WithMark;
        // The mark was cut off already; the flag keeps a second one as a character, so that it is
        // not lost on writing back.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(bytes.mid(utf8Mark.size()));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8.decode(bytes);
    // The error state is known only once the text has been converted. Plain ASCII passes as UTF-8;
    // a Windows-1252 "ä" (0xE4) before an ASCII letter does not and leads to the fallback.
    if (!utf8.hasError()) {
        encoding = TMemIniFile::TEncoding::Utf8;
        return text;
    }
    encoding = TMemIniFile::TEncoding::Windows1252;
    QStringDecoder windows1252(windows1252Name);
    return windows1252.decode(bytes);
}

QByteArray encode(const QString& text, TMemIniFile::TEncoding encoding) {
    if (encoding == TMemIniFile::TEncoding::Windows1252) {
        QStringEncoder windows1252(windows1252Name);
        return windows1252.encode(text);
    }
    QStringEncoder utf8(QStringConverter::Utf8);
    const QByteArray bytes = utf8.encode(text);
    return encoding == TMemIniFile::TEncoding::Utf8WithMark ? utf8Mark + bytes : bytes;
}

} // namespace

TMemIniFile::TMemIniFile(const QString& fileName) : m_fileName(fileName) {
    load();
}

void TMemIniFile::load() {
    QFile file(m_fileName);
    if (!m_fileName.isEmpty() && file.open(QIODevice::ReadOnly))
        LoadFromBytes(file.readAll());
}

void TMemIniFile::LoadFromBytes(const QByteArray& bytes) {
    m_lines.clear();
    // Reset because the object may have held other content, whose line ending must not carry over.
    m_newLine = QStringLiteral("\n");
    const QString text = decode(bytes, m_encoding);
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newLine = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = newLine < 0 ? text.size() : newLine;
        // The test against start keeps the look back inside this line and also covers a missing
        // "\n" (-1). For "a=1\r\nb" the first line is "a=1" with "\r\n"; the second is "b" with an
        // empty ending.
        const bool withReturn = newLine > start && text.at(newLine - 1) == QLatin1Char('\r');
        TLine line;
        line.text = text.mid(start, end - start - (withReturn ? 1 : 0));
        if (newLine >= 0)
            line.ending = withReturn ? QStringLiteral("\r\n") : QStringLiteral("\n");
        m_lines.append(line);
        start = end + 1;
    }
    if (!m_lines.isEmpty() && !m_lines.first().ending.isEmpty())
        m_newLine = m_lines.first().ending;
}

QList<TMemIniFile::TSectionRange> TMemIniFile::sectionRanges(const QString& section) const {
    QList<TSectionRange> ranges;
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const std::optional<QString> name = sectionNameOf(m_lines.at(i).text);
        if (!name)
            continue;
        // A header of any name closes the open range. For the lines "[A]", "x=1", "[B]", "[A]" the
        // ranges of A are [1, 2) and [4, 4); the last one keeps the end it was given when opened.
        if (inSection)
            ranges.last().end = i;
        inSection = sameName(*name, section.trimmed());
        if (inSection)
            ranges.append({i + 1, m_lines.size()});
    }
    return ranges;
}

// The first match in file order wins, across repeated sections too. Reading, writing and deleting
// all use this search, so they agree on which duplicate counts.
std::optional<qsizetype> TMemIniFile::findKeyLine(const QString& section, const QString& key) const {
    for (const TSectionRange& range : sectionRanges(section)) {
        for (qsizetype i = range.first; i < range.end; ++i) {
            const QString name = keyNameOf(m_lines.at(i).text);
            if (!name.isEmpty() && sameName(name, key.trimmed()))
                return i;
        }
    }
    return std::nullopt;
}

bool TMemIniFile::SectionExists(const QString& section) const {
    return !sectionRanges(section).isEmpty();
}

bool TMemIniFile::ValueExists(const QString& section, const QString& key) const {
    return findKeyLine(section, key).has_value();
}

QStringList TMemIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    for (const TSectionRange& range : sectionRanges(section)) {
        for (qsizetype i = range.first; i < range.end; ++i) {
            const QString name = keyNameOf(m_lines.at(i).text);
            if (!name.isEmpty())
                keys.append(name);
        }
    }
    return keys;
}

QString TMemIniFile::ReadString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    const std::optional<qsizetype> index = findKeyLine(section, key);
    if (!index)
        return defaultValue;
    const QString& text = m_lines.at(*index).text;
    // findKeyLine returns only lines with "=", so the index is valid. "a=b=c" gives "b=c", and
    // "Key = 5" gives " 5" with its blank.
    return text.mid(text.indexOf(QLatin1Char('=')) + 1);
}

int TMemIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    // A missing key arrives as empty text and fails like any non-number; so does a number beyond
    // the int range.
    const int value = ReadString(section, key, QString()).toInt(&ok);
    return ok ? value : defaultValue;
}

bool TMemIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QDate TMemIniFile::ReadDate(const QString& section, const QString& key, const QDate& defaultValue) const {
    const QDate date = parseDate(ReadString(section, key, QString()));
    return date.isValid() ? date : defaultValue;
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    if (const std::optional<qsizetype> index = findKeyLine(section, key)) {
        QString& text = m_lines[*index].text;
        // Writing 5 over "Size = 4" gives "Size =5": everything up to the "=" stays.
        text = text.left(text.indexOf(QLatin1Char('=')) + 1) + value;
        return;
    }
    const QString line = key + QLatin1Char('=') + value;
    const QList<TSectionRange> ranges = sectionRanges(section);
    if (ranges.isEmpty()) {
        appendSection(section, line);
        return;
    }
    // Blank lines at the end of the section keep separating it from the next one.
    qsizetype at = ranges.first().first;
    // The new line goes after the last line that is not blank, or directly below the header when
    // there is none. Repeated sections grow in their first occurrence.
    for (qsizetype i = ranges.first().first; i < ranges.first().end; ++i) {
        if (!m_lines.at(i).text.trimmed().isEmpty())
            at = i + 1;
    }
    insertLine(at, line);
}

void TMemIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteInteger(section, key, value ? 1 : 0);
}

void TMemIniFile::WriteDate(const QString& section, const QString& key, const QDate& value) {
    WriteString(section, key, value.isValid() ? QLocale().toString(value, shortDateFormat(4)) : QString());
}

void TMemIniFile::insertLine(qsizetype index, const QString& text) {
    // Only the last line may lack an ending. Without this step, a line appended after it would run
    // into it when ToBytes joins the lines.
    if (index > 0 && m_lines.at(index - 1).ending.isEmpty())
        m_lines[index - 1].ending = m_newLine;
    m_lines.insert(index, TLine{text, m_newLine});
}

void TMemIniFile::appendSection(const QString& section, const QString& firstLine) {
    // One blank line separates the new section, unless the file is empty or already ends with one.
    if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
        insertLine(m_lines.size(), QString());
    insertLine(m_lines.size(), QLatin1Char('[') + section + QLatin1Char(']'));
    insertLine(m_lines.size(), firstLine);
}

void TMemIniFile::DeleteKey(const QString& section, const QString& key) {
    // Only the line that reads were answered from goes; a duplicate further down then supplies the
    // value.
    if (const std::optional<qsizetype> index = findKeyLine(section, key))
        m_lines.removeAt(*index);
}

void TMemIniFile::EraseSection(const QString& section) {
    const QList<TSectionRange> ranges = sectionRanges(section);
    // Going from the last range to the first keeps the indexes of the remaining ranges valid while
    // lines are removed.
    for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
        const qsizetype header = range->first - 1;
        m_lines.remove(header, range->end - header);
    }
}

QByteArray TMemIniFile::ToBytes() const {
    QString text;
    for (const TLine& line : m_lines)
        text += line.text + line.ending;
    return encode(text, m_encoding);
}

bool TMemIniFile::UpdateFile() const {
    // Unbuffered, so that a short write (a full disk, a file size limit) shows here: a buffered write
    // that falls short is not reported by commit().
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = ToBytes();
    // Leaving without commit() makes QSaveFile discard its temporary file, so the target is not
    // replaced.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
