#pragma once

// The lines of a drawing text, one at a time: from a text in memory, or from a drawing file decoded piece
// by piece. A large file is then never held twice at once, as bytes and as text: a whole drawing of a
// hundred thousand shapes would otherwise take about 140 MB of fresh memory for a moment, and touching
// that memory costs more than reading the file.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <optional>

class QIODevice;

class TLTextLines {
public:
    // The lines of a text in memory; the text must outlive this object.
    explicit TLTextLines(QStringView text);
    // The lines of a drawing file's bytes, read from device as they are needed.
    explicit TLTextLines(QIODevice* device);
    TLTextLines(const TLTextLines&) = delete;
    TLTextLines& operator=(const TLTextLines&) = delete;

    // The next line without its line end (CR LF, CR or LF); false after the last line. A text that ends
    // with a line end has no empty line after it. The view stays valid until the next call.
    bool Next(QStringView& line);
    // The last line Next gave, still valid after Next answered false.
    QStringView LastLine() const { return m_last; }
    // Whether reading the device failed before its end; the lines read until then were given.
    bool Failed() const { return m_failed; }

    // The decoder of a drawing file whose bytes begin with head: a byte-order mark names the encoding
    // (markSize is set to its length); without one the file is Windows-1252.
    static QStringDecoder DecoderFor(QByteArrayView head, qsizetype& markSize);

private:
    // Whether the line that ends at end is whole: its line end is known, or nothing follows.
    bool lineIsWhole(qsizetype end) const;
    // Reads and decodes the next piece of the device behind the part not yet taken.
    void fill();
    void keepLastLine();

    QIODevice* m_device = nullptr;
    std::optional<QStringDecoder> m_decoder;
    QByteArray m_piece;
    QString m_buffer;
    // The text not yet taken starts at m_position of m_text (the text given, or m_buffer).
    QStringView m_text;
    qsizetype m_position = 0;
    bool m_sourceDone = true;
    bool m_failed = false;
    QStringView m_last;
    QString m_lastCopy;
};
