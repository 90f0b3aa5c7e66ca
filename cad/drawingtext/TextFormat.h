#pragma once

// The value forms of the drawing text, shared by its writer and its reader. Pure text routines
// without objects, so each form can be tested on its own.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace drawingtext {

// Line separator of the drawing text.
inline constexpr QLatin1StringView lineEnd{"\r\n"};
// Bytes per line of a binary block.
inline constexpr int bytesPerHexLine = 32;

// 'text' with every single quote doubled.
QString quote(const QString& text);
// The string form of the writer: each line of the text quoted, joined by #13#10; a trailing line
// break is dropped; an empty text is ''.
QString stringValue(const QString& text);
// Upper-case hex digits of the bytes.
QString hexLine(QByteArrayView bytes);

// Splits a text into lines at CR LF, CR or LF (a trailing line break gives no empty last line).
QStringList splitLines(const QString& text);
// The text of a quoted string value: the quoted pieces are joined, and #13#10 between two pieces
// becomes CR LF; doubled quotes inside a piece are undoubled. A value that does not start with a
// quote is taken as it stands.
QString unquoteStringValue(QStringView value);
// A single quoted line ('it''s' -> it's); a text without surrounding quotes stays as it is.
QString unquoteLine(QStringView line);
// Decimal, or '$' followed by hex digits; empty when the text is no integer of the range.
std::optional<int64_t> parseInteger(QStringView text);
// The bytes of a line of hex digits (either case); empty when the digit count is odd or a character
// is no hex digit.
std::optional<QByteArray> parseHexLine(QStringView line);

} // namespace drawingtext
