/*
 * Hands out the lines of a text as views, without copying each one. Next looks for a line end from
 * m_position on; with a device it calls fill until the line is complete or the source is used up.
 * fill shifts the untaken rest to the front of m_buffer and decodes another piece behind it, which
 * invalidates earlier views, so the last line is copied out first.
 */
#include "cad/drawingtext/TextLines.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

// Large enough that a read costs little per byte, small enough to stay in the cache and in memory the
// allocator keeps.
constexpr qsizetype PieceSize = 256 * 1024;

} // namespace

// m_sourceDone stays true here, so Next does not call fill and the missing device is not touched.
TLTextLines::TLTextLines(QStringView text) : m_text(text) {}

TLTextLines::TLTextLines(QIODevice* device) : m_device(device), m_sourceDone(false) {}

QStringDecoder TLTextLines::DecoderFor(QByteArrayView head, qsizetype& markSize) {
    const auto startsWith = [head](std::initializer_list<unsigned char> mark) {
        if (head.size() < static_cast<qsizetype>(mark.size()))
            return false;
        return std::equal(mark.begin(), mark.end(), head.begin(),
                          [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
    };
    // Stays 0 when no mark is found, so the caller then cuts nothing off.
    markSize = 0;
    if (startsWith({0xFF, 0xFE})) {
        markSize = 2;
        return QStringDecoder(QStringConverter::Utf16LE);
    }
    if (startsWith({0xFE, 0xFF})) {
        markSize = 2;
        return QStringDecoder(QStringConverter::Utf16BE);
    }
    if (startsWith({0xEF, 0xBB, 0xBF})) {
        markSize = 3;
        return QStringDecoder(QStringConverter::Utf8);
    }
    return QStringDecoder("windows-1252");
}

bool TLTextLines::Next(QStringView& line) {
    const auto endOfLine = [this] {
        qsizetype end = m_position;
        const qsizetype size = m_text.size();
        while (end < size && m_text[end] != u'\r' && m_text[end] != u'\n')
            ++end;
        return end;
    };
    qsizetype end = endOfLine();
    while (!m_sourceDone && !lineIsWhole(end)) {
        fill();
        // fill has moved the text and reset m_position, so the old end no longer fits.
        end = endOfLine();
    }
    if (m_position >= m_text.size())
        return false;
    line = m_text.sliced(m_position, end - m_position);
    if (end + 1 < m_text.size() && m_text[end] == u'\r' && m_text[end + 1] == u'\n')
        ++end;
    // For a last line without a line end this lies one past the text, which the >= test above
    // allows for: "ab" gives 3 with a size of 2.
    m_position = end + 1;
    m_last = line;
    return true;
}

bool TLTextLines::lineIsWhole(qsizetype end) const {
    // A CR as the last character decoded may be the first half of a CR LF.
    return end < m_text.size() && (m_text[end] == u'\n' || end + 1 < m_text.size());
}

void TLTextLines::keepLastLine() {
    if (m_last.isEmpty())
        return;
    // If m_last already views m_lastCopy, after a second fill within one line, toString still
    // builds a separate string before the assignment.
    m_lastCopy = m_last.toString();
    m_last = m_lastCopy;
}

void TLTextLines::fill() {
    // The part not yet taken moves to the front, then the next piece is decoded behind it.
    keepLastLine();
    const qsizetype rest = std::max<qsizetype>(m_buffer.size() - m_position, 0);
    // The two ranges may overlap, hence memmove; its length is in bytes, two per character.
    if (rest > 0 && m_position > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + m_position, rest * sizeof(QChar));
    m_buffer.resize(rest);
    m_position = 0;
    m_piece.resize(PieceSize);
    const qint64 read = m_device->read(m_piece.data(), PieceSize);
    // An error ends the source like a normal end does, so the rest already decoded is still given
    // out as lines.
    if (read <= 0) {
        m_failed = read < 0;
        m_sourceDone = true;
    } else {
        QByteArrayView bytes(m_piece.constData(), read);
        // The decoder is chosen once, from the first piece, and then kept: it carries a character
        // split between two pieces over to the next.
        if (!m_decoder) {
            qsizetype markSize = 0;
            m_decoder.emplace(DecoderFor(bytes, markSize));
            bytes = bytes.sliced(markSize);
        }
        // requiredSpace is an upper bound, so the buffer is cut back to what was really decoded.
        m_buffer.resize(rest + m_decoder->requiredSpace(bytes.size()));
        const QChar* end = m_decoder->appendToBuffer(m_buffer.data() + rest, bytes);
        m_buffer.resize(end - m_buffer.constData());
    }
    // Resizing may have moved the buffer, so the view has to be taken anew.
    m_text = m_buffer;
}
