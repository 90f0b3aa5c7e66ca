/*
 * Draws an SVG picture into an image in memory and writes it in the format chosen by the
 * extension. The format is settled first, so an unsupported target fails before anything is read
 * or drawn.
 */
#include "tools/contenttool/ContentPicture.h"

#include "tools/contenttool/ContentTsv.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cmath>

namespace {

// The format of the image writer for the file's extension; empty for one that is not written.
QByteArray formatOfFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "JPG";
    if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp") || suffix == QLatin1String("rgb32"))
        return suffix.toUpper().toLatin1();
    return {};
}

// Writes the image in the format; RGB32 is its pixels as they lie in memory, row after row.
bool writeImage(const QImage& image, const QByteArray& format, QIODevice& file) {
    if (format == "RGB32") {
        // A pixel takes four bytes, so the rows have no padding: 10 x 5 pixels give 200 bytes.
        const qint64 bytes = image.sizeInBytes();
        return file.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes;
    }
    return image.save(&file, format.constData(), format == "JPG" ? 90 : -1);
}

} // namespace

void RenderSvgPicture(const QString& svg, const QString& out, int width) {
    const QByteArray format = formatOfFile(out);
    if (format.isEmpty())
        throw EContentToolError(
            QStringLiteral("%1: nur .jpg, .png, .bmp und .rgb32 können geschrieben werden").arg(out));
    QSvgRenderer renderer;
    if (!renderer.load(ReadWholeFile(svg)) || renderer.defaultSize().isEmpty())
        throw EContentToolError(QStringLiteral("%1 ist kein lesbares SVG-Bild").arg(svg));
    QSize size = renderer.defaultSize();
    // A 400 x 100 picture at width 300 becomes 75 high. The lower bound of 1 keeps a very flat one
    // from rounding to height 0, which would make an empty image.
    if (width > 0)
        size = QSize(width, std::max(1, int(std::lround(double(width) * size.height() / size.width()))));
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, which would show wherever the SVG draws nothing.
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is read for writing.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    QSaveFile file(out);
    // Only commit() replaces the target; a failure before it leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || !writeImage(image, format, file) || !file.commit())
        throw EContentToolError(QStringLiteral("%1 kann nicht geschrieben werden").arg(out));
}
