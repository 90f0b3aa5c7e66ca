#pragma once

// The writer of the drawing text: header block, nested object blocks and property lines with their
// value forms. Each object decides in its WriteProperties which keys it writes and in which order;
// the writer only knows the forms. It either collects the text (GetText) or streams it into a device as
// UTF-8 in pieces, so a large drawing is never held as a whole text on its way into a file.

#include "cad/core/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class ILBase;
class QIODevice;

class TLCadWriter {
public:
    // Collects the text for GetText.
    TLCadWriter();
    // Streams the text into device (open for writing); Finish writes the last piece.
    explicit TLCadWriter(QIODevice* device);
    virtual ~TLCadWriter();
    TLCadWriter(const TLCadWriter&) = delete;
    TLCadWriter& operator=(const TLCadWriter&) = delete;

    // Closes the current object block: one level up, then "end".
    virtual void EndObject();
    // "object Name: ClassName" (or "object ClassName" for an empty name), then one level deeper.
    virtual void BeginObject(ILBase* object);
    // The value "{", then the bytes as upper-case hex digits, 32 bytes a line, then "}".
    virtual void WriteBinary(const QByteArray& data);
    // A string list without property name: "<", one quoted item a line, ">".
    virtual void WriteStrings(const QStringList& strings);
    virtual void WriteBoolean(bool value);
    // General format with up to 15 significant digits and '.' as decimal separator.
    virtual void WriteFloat(double value);
    // An enumeration identifier as it stands (the callers convert with the enumeration routines).
    virtual void WriteIdent(const QString& text);
    virtual void WriteInteger(int64_t value);
    // Indent, the name and " = "; exactly one value operation must follow.
    virtual void WritePropName(const QString& name);
    // Quoted with inner quotes doubled; line breaks become 'line'#13#10'line'.
    virtual void WriteString(const QString& text);

    // A colour value: its identifier where the colour table has one, else '$' and 8 hex digits.
    virtual void WriteColor(TColor value);
    // The object block with the object's properties and, recursively, its nested objects.
    void WriteObject(ILBase* object);
    // The referenced object's name; follows WritePropName('#' + property name).
    void WriteReference(ILBase* object);
    void BeginHeader();
    void EndHeader();
    void SetIndent(int level);
    void WriteLineEnd();
    // The collected text (the part not yet streamed, when writing into a device).
    QString GetText() const { return m_text; }
    // Writes what the device has not got yet; false when the device refused a piece, now or before. True
    // without a device.
    bool Finish();

private:
    void writeIndent();
    void writeLine(const QString& text);
    void writePiece();

    QIODevice* m_device = nullptr;
    bool m_deviceFailed = false;
    QString m_text;
    int m_level = 0;
    QString m_indent;
};
