#pragma once

// Painting probes for shape tests: a fake draft with a fixed zoom (a whole number of model units per pixel,
// no scrolling) and helpers that paint shapes into an image and look at its pixels.

#include "tests/support/cad/FakeDraft.h"

#include <QColor>
#include <QImage>
#include <QRect>

class ScaledDraft : public FakeDraft {
public:
    // unitsPerPixel model units make one pixel (100000: 0.1 mm a pixel).
    explicit ScaledDraft(int unitsPerPixel = 100000) : m_unitsPerPixel(unitsPerPixel) {}

    int LengthToPixelsX(int length) const override { return toPixels(length); }
    int LengthToPixelsY(int length) const override { return toPixels(length); }
    int ModelToScreenX(int value) const override { return toPixels(value); }
    int ModelToScreenY(int value) const override { return toPixels(value); }
    TRect ModelToScreenRect(const TRect& rect) const override;
    TPoint ModelToScreenPoint(TPoint point) const override { return {toPixels(point.x), toPixels(point.y)}; }
    int PixelsToLengthX(int pixels) const override { return pixels * m_unitsPerPixel; }
    int PixelsToLengthY(int pixels) const override { return pixels * m_unitsPerPixel; }
    int ScreenToModelX(int value) const override { return value * m_unitsPerPixel; }
    int ScreenToModelY(int value) const override { return value * m_unitsPerPixel; }
    TRect ScreenToModelRect(const TRect& rect) const override;

    // One pixel as model units.
    int Unit() const { return m_unitsPerPixel; }

private:
    int toPixels(int length) const;

    int m_unitsPerPixel;
};

// A white image of the size.
QImage WhiteCanvas(int width, int height);
// Paints shape with both passes (Draw, first pass then selection pass) into image.
void PaintBothPasses(TLShape& shape, QImage& image);
// Paints one pass only.
void PaintPass(TLShape& shape, QImage& image, bool secondPass);
// The colour of a pixel without alpha.
QColor PixelAt(const QImage& image, int x, int y);
// How many pixels of area (clipped to the image) have colour.
int CountPixels(const QImage& image, const QColor& color, const QRect& area);
// How many pixels of area are not white.
int CountInk(const QImage& image, const QRect& area);
