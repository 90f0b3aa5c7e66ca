/*
 * Turns an object tree into indented drawing text, appended to one buffer that the object,
 * property and value operations share. A block raises the level at its opening line and lowers it
 * again before its closing one; a property line is WritePropName followed by one value operation,
 * whose line end closes it. With a device, WriteLineEnd hands the buffer over once it is large
 * enough. The destructor writes nothing, so a streaming caller has to end with Finish or the last
 * piece is lost.
 */
#include "cad/drawingtext/CadWriter.h"

#include "cad/core/Base.h"
#include "cad/drawingtext/TextFormat.h"
#include "cad/routines/Colors.h"
#include "cad/routines/Enumerations.h"

#include <QIODevice>

namespace {

// The text is handed to the device in pieces of about this many characters, ended at a line end.
constexpr qsizetype pieceSize = 64 * 1024;

// Restores the writer's level when a nested block is left, also when an exception passes.
class LevelGuard {
public:
    LevelGuard(TLCadWriter& writer, int inner, int outer) : m_writer(writer), m_outer(outer) {
        m_writer.SetIndent(inner);
    }
    ~LevelGuard() { m_writer.SetIndent(m_outer); }
    LevelGuard(const LevelGuard&) = delete;
    LevelGuard& operator=(const LevelGuard&) = delete;

private:
    TLCadWriter& m_writer;
    int m_outer;
};

} // namespace

TLCadWriter::TLCadWriter() = default;
TLCadWriter::TLCadWriter(QIODevice* device) : m_device(device) {
    // Room for 81920 characters (65536 + 16384), so a last line running up to 16384 characters
    // past the piece size needs no new allocation.
    m_text.reserve(pieceSize + pieceSize / 4);
}
TLCadWriter::~TLCadWriter() = default;

void TLCadWriter::EndObject() {
    // The level drops first, so that "end" stands in the column of its "object" line.
    SetIndent(m_level - 1);
    writeLine(QStringLiteral("end"));
}

void TLCadWriter::BeginObject(ILBase* object) {
    const QString name = object->GetName();
    const QString className = object->GetClassName();
    writeLine(name.isEmpty() ? QStringLiteral("object ") + className
                             : QStringLiteral("object ") + name + QStringLiteral(": ") + className);
    SetIndent(m_level + 1);
}

void TLCadWriter::WriteBinary(const QByteArray& data) {
    // The brace follows the " = " of the property name directly and so gets no indent. 70 bytes
    // give lines of 32, 32 and 6 bytes; empty data leaves just the two braces.
    m_text += u'{';
    WriteLineEnd();
    {
        // Both arguments are computed before the guard changes m_level, so the outer one is still
        // the level the closing brace needs.
        const LevelGuard nested(*this, m_level + 1, m_level);
        for (qsizetype pos = 0; pos < data.size(); pos += drawingtext::bytesPerHexLine)
            writeLine(drawingtext::hexLine(QByteArrayView(data).sliced(
                pos, qMin<qsizetype>(drawingtext::bytesPerHexLine, data.size() - pos))));
    }
    writeLine(QStringLiteral("}"));
}

void TLCadWriter::WriteStrings(const QStringList& strings) {
    writeLine(QStringLiteral("<"));
    {
        const LevelGuard nested(*this, m_level + 1, m_level);
        for (const QString& item : strings)
            writeLine(drawingtext::quote(item));
    }
    writeLine(QStringLiteral(">"));
}

void TLCadWriter::WriteBoolean(bool value) {
    m_text += value ? QLatin1StringView("True") : QLatin1StringView("False");
    WriteLineEnd();
}

void TLCadWriter::WriteFloat(double value) {
    m_text += CadFloatToStr(value);
    WriteLineEnd();
}

void TLCadWriter::WriteIdent(const QString& text) {
    m_text += text;
    WriteLineEnd();
}

void TLCadWriter::WriteInteger(int64_t value) {
    m_text += QString::number(value);
    WriteLineEnd();
}

void TLCadWriter::WritePropName(const QString& name) {
    writeIndent();
    m_text += name;
    m_text += QLatin1StringView(" = ");
}

void TLCadWriter::WriteString(const QString& text) {
    m_text += drawingtext::stringValue(text);
    WriteLineEnd();
}

void TLCadWriter::WriteColor(TColor value) {
    m_text += ColorToString(value);
    WriteLineEnd();
}

void TLCadWriter::WriteObject(ILBase* object) {
    BeginObject(object);
    // An object's own lines come before the blocks of its children; each child passes through this
    // method again, one level deeper.
    object->WriteProperties(*this);
    object->ForEachChild([this](ILBase* child) { WriteObject(child); });
    EndObject();
}

void TLCadWriter::WriteReference(ILBase* object) {
    m_text += object->GetName();
    WriteLineEnd();
}

void TLCadWriter::BeginHeader() {
    writeLine(QStringLiteral("header"));
    SetIndent(m_level + 1);
}

void TLCadWriter::EndHeader() {
    SetIndent(m_level - 1);
    writeLine(QStringLiteral("end"));
}

void TLCadWriter::SetIndent(int level) {
    // A negative level is kept while its indent is empty, so later steps up and down still
    // balance. Level 2 gives four spaces.
    m_level = level;
    m_indent = QString(2 * qMax(level, 0), u' ');
}

void TLCadWriter::WriteLineEnd() {
    m_text += drawingtext::lineEnd;
    // Pieces are cut right after a line end, so the separate UTF-8 conversion of each piece does
    // not split a surrogate pair. The size counts UTF-16 units, not bytes.
    if (m_device && m_text.size() >= pieceSize)
        writePiece();
}

bool TLCadWriter::Finish() {
    if (m_device)
        writePiece();
    return !m_deviceFailed;
}

void TLCadWriter::writePiece() {
    // After a refused piece the rest is dropped: the save has failed anyway.
    if (!m_deviceFailed && !m_text.isEmpty()) {
        const QByteArray bytes = m_text.toUtf8();
        // A short write counts as a refusal just like an error result, since the missing bytes
        // would leave a gap in the file.
        m_deviceFailed = m_device->write(bytes) != bytes.size();
    }
    m_text.resize(0); // keeps the capacity for the next piece
}

void TLCadWriter::writeIndent() {
    m_text += m_indent;
}

void TLCadWriter::writeLine(const QString& text) {
    writeIndent();
    m_text += text;
    WriteLineEnd();
}
