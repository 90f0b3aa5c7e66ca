#pragma once

// An INI file held in memory as its lines, so that whatever the program does not touch (unknown sections
// and keys, comments, blank lines, order, spacing, quotes) is written back byte for byte.
//
// Section and key names are compared with case ignored and surrounding blanks ignored; a key line is
// "Key=Value" and its value is the raw text after the first "=" (no quotes removed, no escapes). Lines
// beginning with ";" are comments. Lines before the first section belong to no section.
//
// The file is read as UTF-8 (with or without a byte-order mark) or, when it is no valid UTF-8, as
// Windows-1252, and written back in the encoding it was read in; a new file is UTF-8 without a mark.
// New lines take the line ending of the file's first line ("\n" for a new file).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TMemIniFile {
public:
    enum class TEncoding { Utf8, Utf8WithMark, Windows1252 };

    // Reads the whole file; a missing or unreadable file gives an empty one.
    explicit TMemIniFile(const QString& fileName);
    // Writes nothing: the owner decides whether the memory copy goes to disk.
    virtual ~TMemIniFile() = default;

    TMemIniFile(const TMemIniFile&) = delete;
    TMemIniFile& operator=(const TMemIniFile&) = delete;

    QString FileName() const { return m_fileName; }
    TEncoding Encoding() const { return m_encoding; }
    // Replaces the memory copy by the given bytes, read as a file's content would be (a text received
    // from elsewhere, such as a server's answer).
    void LoadFromBytes(const QByteArray& bytes);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // The key names of the section in file order (as written in the file).
    QStringList ReadSection(const QString& section) const;

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal text with an optional sign; any other text gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Stored as an integer: any non-zero integer is true; no integer gives the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    // The user's short date (with a four- or two-digit year) or yyyy-MM-dd; an unreadable text gives the
    // default.
    QDate ReadDate(const QString& section, const QString& key, const QDate& defaultValue) const;

    // Changes the value of an existing key in place (its line keeps the key as written); adds a new key at
    // the end of the section, and a new section at the end of the file.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // The user's short date with a four-digit year; an invalid date is written as an empty value.
    void WriteDate(const QString& section, const QString& key, const QDate& value);

    void DeleteKey(const QString& section, const QString& key);
    // Removes every occurrence of the section with all its lines.
    void EraseSection(const QString& section);

    // The file as it would be written now.
    QByteArray ToBytes() const;
    // Writes the file atomically: the old file stays as it was when writing fails. True on success.
    bool UpdateFile() const;

private:
    struct TLine {
        QString text;
        QString ending; // "\r\n", "\n" or empty for a last line without one
    };
    // The lines [first, end) of one occurrence of a section, its header excluded.
    struct TSectionRange {
        qsizetype first = 0;
        qsizetype end = 0;
    };

    void load();
    QList<TSectionRange> sectionRanges(const QString& section) const;
    std::optional<qsizetype> findKeyLine(const QString& section, const QString& key) const;
    void insertLine(qsizetype index, const QString& text);
    void appendSection(const QString& section, const QString& firstLine);

    QString m_fileName;
    TEncoding m_encoding = TEncoding::Utf8;
    QString m_newLine = QStringLiteral("\n");
    QList<TLine> m_lines;
};
