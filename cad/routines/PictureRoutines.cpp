/*
 * Loads a picture in two independent passes over the same bytes: Qt decodes the pixels, and a
 * small header parser for the format reads the resolution. The extension picks both the decoder
 * and the parser. The parsers first set 96 and overwrite it only when they find a stored value;
 * the range check comes later, in LoadPictureAsBitmap, so calling a parser directly can give
 * values outside 50 to 1000.
 */
#include "cad/routines/PictureRoutines.h"

#include "cad/core/Types.h"
#include "cad/routines/Units.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

namespace {

constexpr qint64 kBytesPerPixel = 4;
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

using DpiReader = void (*)(const QByteArray&, int&, int&);

// Ties Qt's format name to the matching resolution parser, so that one extension test settles
// both.
struct PictureKind {
    QByteArray format;
    DpiReader readDpi = nullptr;
};

uint8_t byteAt(const QByteArray& data, qsizetype offset) {
    return static_cast<uint8_t>(data.at(offset));
}

uint16_t readLE16(const QByteArray& data, qsizetype offset) {
    return static_cast<uint16_t>(byteAt(data, offset) | byteAt(data, offset + 1) << 8);
}

uint32_t readLE32(const QByteArray& data, qsizetype offset) {
    return readLE16(data, offset) | static_cast<uint32_t>(readLE16(data, offset + 2)) << 16;
}

// Each half is read low byte first and then swapped: the bytes 00 00 0B 13 give the halves 0 and
// 0x0B13, together 2835.
uint32_t readBE32(const QByteArray& data, qsizetype offset) {
    return static_cast<uint32_t>(SwapWord(readLE16(data, offset))) << 16 |
           SwapWord(readLE16(data, offset + 2));
}

bool inAcceptedRange(int dpi) {
    return dpi >= kMinPictureDPI && dpi <= kMaxPictureDPI;
}

QString withoutSurroundingQuotes(const QString& fileName) {
    // A single quote character is both the first and the last, so the length test leaves it alone.
    if (fileName.size() >= 2 && fileName.startsWith(u'"') && fileName.endsWith(u'"'))
        return fileName.mid(1, fileName.size() - 2);
    return fileName;
}

// The extension with its dot, upper-cased; empty when the last path element has no dot.
QString upperExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot < fileName.lastIndexOf(u'/'))
        return {};
    return fileName.mid(dot).toUpper();
}

bool kindForExtension(const QString& extension, PictureKind& kind) {
    if (extension == QLatin1String(".BMP"))
        kind = {"bmp", &GetBitmapDPI};
    else if (extension == QLatin1String(".JPG") || extension == QLatin1String(".JPEG"))
        kind = {"jpeg", &GetJPEGDPI};
    else if (extension == QLatin1String(".PNG"))
        kind = {"png", &GetPNGDPI};
    else
        return false;
    return true;
}

QByteArray readFileBytes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EPictureError(
            QCoreApplication::translate("PictureRoutines", "Die Datei \"%1\" kann nicht geöffnet werden.")
                .arg(fileName));
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got even after a failure, so only the error state tells a broken
    // read from a short file.
    if (file.error() != QFileDevice::NoError)
        throw EPictureError(
            QCoreApplication::translate("PictureRoutines", "Die Datei \"%1\" kann nicht gelesen werden.")
                .arg(fileName));
    return bytes;
}

// Decodes under the allocation limit; the source names the file in the messages (empty: plain data).
QImage decodeImage(const QByteArray& bytes, const QByteArray& format, const QString& source) {
    const QString invalid =
        source.isEmpty()
            ? QCoreApplication::translate("PictureRoutines", "Die Bilddaten sind ungültig.")
            : QCoreApplication::translate("PictureRoutines", "Die Datei \"%1\" enthält kein gültiges Bild.")
                  .arg(source);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // With a format given, the content is not probed: a PNG named .bmp fails here instead of being
    // decoded while its resolution is parsed as BMP.
    reader.setAutoDetectImageFormat(format.isEmpty());
    const QSize size = reader.size();
    if (!size.isValid())
        throw EPictureError(invalid);
    // The size comes from the header, before any pixels are decoded. Widening first keeps the
    // product from overflowing int. At 4 bytes a pixel the limit is 33554432 pixels, so 8192 by
    // 4096 just passes and one more row does not.
    if (static_cast<qint64>(size.width()) * size.height() * kBytesPerPixel > kPictureAllocationLimit)
        throw EPictureError(
            source.isEmpty()
                ? QCoreApplication::translate("PictureRoutines", "Das Bild ist zu groß.")
                : QCoreApplication::translate("PictureRoutines", "Das Bild in der Datei \"%1\" ist zu groß.")
                      .arg(source));
    QImage image;
    if (!reader.read(&image))
        throw EPictureError(invalid);
    return image;
}

} // namespace

void LoadPictureAsBitmap(const QString& AFileName, QImage& ABitmap, int& ADPIX, int& ADPIY) {
    const QString fileName = withoutSurroundingQuotes(AFileName);
    const QString extension = upperExtension(fileName);
    PictureKind kind;
    if (!kindForExtension(extension, kind)) {
        ADPIX = kDefaultPictureDPI;
        ADPIY = kDefaultPictureDPI;
        throw EPictureError(QStringLiteral("Unbekannte Bilddateierweiterung (%1).").arg(extension));
    }
    const QByteArray bytes = readFileBytes(fileName);
    QImage image = decodeImage(bytes, kind.format, fileName);
    int dpiX = kDefaultPictureDPI;
    int dpiY = kDefaultPictureDPI;
    kind.readDpi(bytes, dpiX, dpiY);
    // One bad axis discards both: 300 by 20 becomes 96 by 96.
    if (!inAcceptedRange(dpiX) || !inAcceptedRange(dpiY)) {
        dpiX = kDefaultPictureDPI;
        dpiY = kDefaultPictureDPI;
    }
    // Everything that can throw is done by now, so a failed load leaves the caller's image as it
    // was.
    ABitmap.swap(image);
    ADPIX = dpiX;
    ADPIY = dpiY;
}

void LoadPictureFile(const QString& AFileName, QImage& ABitmap) {
    int dpiX = 0;
    int dpiY = 0;
    LoadPictureAsBitmap(AFileName, ABitmap, dpiX, dpiY);
}

QImage DecodePictureBytes(const QByteArray& ABytes, const QByteArray& AFormat) {
    return decodeImage(ABytes, AFormat, {});
}

void GetBitmapDPI(const QByteArray& ABitmap, int& ADPIX, int& ADPIY) {
    ADPIX = kDefaultPictureDPI;
    ADPIY = kDefaultPictureDPI;
    if (ABitmap.size() <= 46)
        return;
    // The fields are signed 32-bit values, low byte first; 3780 pixels per metre gives 96.
    ADPIX = PixelsPerMetreToDPI(static_cast<int32_t>(readLE32(ABitmap, 38)));
    ADPIY = PixelsPerMetreToDPI(static_cast<int32_t>(readLE32(ABitmap, 42)));
}

void GetJPEGDPI(const QByteArray& AImage, int& ADPIX, int& ADPIY) {
    ADPIX = kDefaultPictureDPI;
    ADPIY = kDefaultPictureDPI;
    // The name sits at offset 6 only when the JFIF segment comes first in the file; a JPEG that
    // opens with an Exif segment keeps 96.
    if (AImage.size() <= 22 || AImage.mid(6, 4) != "JFIF")
        return;
    const uint8_t unit = byteAt(AImage, 13);
    // Unit 0 means the densities give only the pixel aspect ratio, not a resolution.
    if (unit == 0)
        return;
    const long double factor = unit == 2 ? kCentimetresPerInch : 1.0L;
    // Densities are stored high byte first, hence the swap. With unit 2, a density of 118 gives
    // 299.72, rounded to 300.
    ADPIX = static_cast<int>(roundHalfEven(SwapWord(readLE16(AImage, 14)) * factor));
    ADPIY = static_cast<int>(roundHalfEven(SwapWord(readLE16(AImage, 16)) * factor));
}

void GetPNGDPI(const QByteArray& AImage, int& ADPIX, int& ADPIY) {
    ADPIX = kDefaultPictureDPI;
    ADPIY = kDefaultPictureDPI;
    if (!AImage.startsWith(kPngSignature))
        return;
    qsizetype pos = kPngSignature.size();
    // Walks the chunks, each a 4-byte length, a 4-byte type, the data and a 4-byte CRC.
    while (pos + 8 <= AImage.size()) {
        const qint64 length = readBE32(AImage, pos);
        const QByteArray type = AImage.mid(pos + 4, 4);
        const qsizetype data = pos + 8;
        // Comparing with the bytes left ends the walk at a truncated chunk, so the reads below
        // stay inside the data.
        if (length > AImage.size() - data || type == "IEND")
            return;
        if (type == "pHYs") {
            if (length >= 9 && byteAt(AImage, data + 8) == 1) {
                ADPIX = PixelsPerMetreToDPI(readBE32(AImage, data));
                ADPIY = PixelsPerMetreToDPI(readBE32(AImage, data + 4));
            }
            return;
        }
        pos = data + length + 4; // the chunk's data and its CRC
    }
}

uint16_t SwapWord(uint16_t AValue) {
    // The operands are promoted to int, so 0x1234 gives 0x123412 and the cast trims it to 0x3412.
    return static_cast<uint16_t>(AValue << 8 | AValue >> 8);
}
