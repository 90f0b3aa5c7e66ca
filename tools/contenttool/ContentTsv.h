#pragma once

// The tab-separated text files of the content data (manifest.tsv, menu.tsv, dictionary.tsv): UTF-8 lines,
// a line feed or CR LF at the end, lines starting with "#" and blank lines left out. Every fault names the
// file and the line, so that the author finds it at once.

#include "cad/core/Errors.h"
#include "tools/common/TsvLines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class EContentToolError : public EZelError {
public:
    using EZelError::EZelError;
};

// The longest text of a name or caption column, and of a dictionary entry.
inline constexpr int MaxTextLength = 128;
inline constexpr int MaxDictionaryItemLength = 100;

// The lines that carry data. Bytes that are no UTF-8 are refused.
QList<TTsvLine> ReadTsvLines(const QByteArray& bytes, const QString& fileName);
// The file's bytes; a file that cannot be read raises EContentToolError.
QByteArray ReadWholeFile(const QString& path);
// Raises EContentToolError with "<file>, Zeile <line>: <reason>".
[[noreturn]] void FailAtLine(const QString& fileName, int line, const QString& reason);
// Refuses an empty text, a text longer than limit characters and one with blanks around it.
void CheckText(const QString& text, int limit, const QString& what, const QString& fileName, int line);
// A positive integer; anything else is refused as "what".
int ParseId(const QString& text, const QString& what, const QString& fileName, int line);
