/*
 * Converts lengths between nanometres, pixels, millimetres and resolutions, each as one
 * floating-point expression that is rounded once, at its end, so no intermediate rounding adds up.
 */
#include "cad/routines/Units.h"

int64_t ModelToPixels(long double length, int dpi, long double zoom) {
    return roundHalfEven(length / kNanometresPerInch * dpi * zoom);
}

int64_t PixelsToModel(long double pixels, int dpi, long double zoom) {
    return roundHalfEven(pixels / zoom / dpi * kNanometresPerInch);
}

int32_t MillimetresToModel(double millimetres) {
    return static_cast<int32_t>(roundHalfEven(millimetres * 1000000.0));
}

int64_t MillimetresToPixels(long double millimetres, int dpi) {
    return roundHalfEven(millimetres / kMillimetresPerInch * dpi);
}

int DotsPerMetre(int dpi) {
    // 96 dpi gives 96 / 0.0254 = 3779.53, so 3780; PixelsPerMetreToDPI turns 3780 back into 96.
    return static_cast<int>(roundHalfEven(dpi / kMetresPerInch));
}

int PixelsPerMetreToDPI(int64_t pixelsPerMetre) {
    return static_cast<int>(roundHalfEven(pixelsPerMetre / kPixelsPerMetrePerDPI));
}

TLPixelAxis::TLPixelAxis(int dpi, double zoom, int origin)
    : m_dpi(dpi), m_zoom(zoom), m_origin(origin),
      m_factor(static_cast<double>(static_cast<long double>(dpi) * zoom / kNanometresPerInch)) {}

int TLPixelAxis::exactToPixels(int value) const {
    // Widened before the subtraction, since the difference of two distant int positions can
    // overflow an int.
    return static_cast<int>(ModelToPixels(static_cast<long double>(value) - m_origin, m_dpi, m_zoom));
}
