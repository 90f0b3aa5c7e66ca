/*
 * Converts between model units and pixels at a fixed scale, paints shapes into images and counts
 * the resulting pixels. Ink is whatever differs from white, so CountInk relies on a canvas that
 * started out white.
 */
#include "tests/support/cad/PaintProbe.h"

#include <QPainter>

int ScaledDraft::toPixels(int length) const {
    // Dividing as long double keeps the fraction for the rounding: 270000 units at 100000 per
    // pixel give 2.7 and so 3 pixels. Converting back gives 300000, not the original length.
    return static_cast<int>(roundHalfEven(static_cast<long double>(length) / m_unitsPerPixel));
}

TRect ScaledDraft::ModelToScreenRect(const TRect& rect) const {
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.right), toPixels(rect.bottom)};
}

TRect ScaledDraft::ScreenToModelRect(const TRect& rect) const {
    return {rect.left * m_unitsPerPixel, rect.top * m_unitsPerPixel, rect.right * m_unitsPerPixel,
            rect.bottom * m_unitsPerPixel};
}

QImage WhiteCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void PaintPass(TLShape& shape, QImage& image, bool secondPass) {
    QPainter painter(&image);
    shape.Draw(painter, secondPass);
}

void PaintBothPasses(TLShape& shape, QImage& image) {
    // The order matters: the second pass paints over the first.
    PaintPass(shape, image, false);
    PaintPass(shape, image, true);
}

QColor PixelAt(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y) | 0xFF000000u);
}

int CountPixels(const QImage& image, const QColor& color, const QRect& area) {
    // Clipping keeps PixelAt inside the image; an area wholly outside becomes empty and counts 0.
    const QRect clipped = area.intersected(image.rect());
    int count = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += PixelAt(image, x, y) == color ? 1 : 0;
    return count;
}

int CountInk(const QImage& image, const QRect& area) {
    const QRect clipped = area.intersected(image.rect());
    // Both terms use the clipped area. If only 5 columns of a 10 by 10 area lie in the image, the
    // count starts from 50 pixels, not 100.
    return clipped.width() * clipped.height() - CountPixels(image, Qt::white, clipped);
}
