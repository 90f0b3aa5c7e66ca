#pragma once

// Lengths and their units. Model lengths are nanometres; pixels follow from a resolution (dots per inch)
// and a zoom factor. Every conversion between model units, pixels, millimetres and dots per metre goes
// through the helpers here, so that all of them round alike: the exact result in long double, rounded
// halves to even.
//
// Painting converts many points a frame. TLPixelAxis does the same conversion for one axis with a factor
// worked out once, in double, and gives exactly the long-double result: where the double product lies so
// close to a half that the two could round differently, it asks the long-double path.

#include "cad/core/Types.h"

#include <cmath>
#include <cstdint>

// One millimetre as a model length, for lengths laid out in whole millimetres.
inline constexpr int32_t kMillimetre = 1000000;
inline constexpr long double kNanometresPerInch = 25400000.0L;
inline constexpr long double kNanometresPerMillimetre = 1000000.0L;
inline constexpr long double kNanometresPerCentimetre = 10000000.0L;
inline constexpr long double kMillimetresPerInch = 25.4L;
inline constexpr long double kCentimetresPerInch = 2.54L;
inline constexpr long double kMetresPerInch = 0.0254L;
// The pixels per metre of one dot per inch as picture files are read: the ten-digit value, not 1 / 0.0254,
// so that a resolution stored per metre reads back as it always did.
inline constexpr long double kPixelsPerMetrePerDPI = 39.37007874L;

// A model length (or position relative to an origin) as pixels: round(length / nm per inch x dpi x zoom).
int64_t ModelToPixels(long double length, int dpi, long double zoom = 1.0L);
// Pixels as a model length: round(pixels / zoom / dpi x nm per inch).
int64_t PixelsToModel(long double pixels, int dpi, long double zoom = 1.0L);
// Millimetres with fractions as a model length: round(mm x 1,000,000), worked out in double.
int32_t MillimetresToModel(double millimetres);
// Millimetres as pixels at zoom 1: round(mm / 25.4 x dpi).
int64_t MillimetresToPixels(long double millimetres, int dpi);
// Dots per metre of a resolution in dots per inch: round(dpi / 0.0254).
int DotsPerMetre(int dpi);
// Dots per inch of a resolution in pixels per metre as picture files store it.
int PixelsPerMetreToDPI(int64_t pixelsPerMetre);

// Model positions to pixels along one axis at a resolution, zoom and model origin (the model position of
// pixel 0). Gives exactly round((value - origin) / nm per inch x dpi x zoom) of the long-double path.
class TLPixelAxis {
public:
    TLPixelAxis() : TLPixelAxis(96, 1.0, 0) {}
    TLPixelAxis(int dpi, double zoom, int origin);

    int ToPixels(int value) const {
        const double scaled = (static_cast<double>(value) - m_origin) * m_factor;
        if (!(std::fabs(scaled) < kFastLimit))
            return exactToPixels(value);
        const double below = std::floor(scaled);
        const double fraction = scaled - below;
        if (std::fabs(fraction - 0.5) < kTieMargin)
            return exactToPixels(value);
        return static_cast<int>(below) + (fraction > 0.5 ? 1 : 0);
    }

    int GetDPI() const { return m_dpi; }
    double GetZoom() const { return m_zoom; }
    int GetOrigin() const { return m_origin; }

private:
    // Below this magnitude the double product is off by less than a millionth of a pixel.
    static constexpr double kFastLimit = 1 << 30;
    // A product nearer to a half than this may round differently in long double.
    static constexpr double kTieMargin = 1e-6;

    int exactToPixels(int value) const;

    int m_dpi;
    double m_zoom;
    int m_origin;
    double m_factor;
};
