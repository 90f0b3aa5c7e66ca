/*
 * Converts between model units and pixels for shapes outside a drawing, with each axis using its
 * own resolution and both sharing one scale. Positions go through the length conversions with no
 * scroll offset, and nothing is cached, so a new scale applies from the next call.
 */
#include "cad/core/HelpShape.h"

#include "cad/routines/Geometry.h"
#include "cad/routines/Units.h"

namespace {

int lengthToPixels(int length, int dpi, double scale) {
    return static_cast<int>(ModelToPixels(length, dpi, scale));
}

int pixelsToLength(int pixels, int dpi, double scale) {
    return static_cast<int>(PixelsToModel(pixels, dpi, scale));
}

} // namespace

// The base receives no draft; when AfterConstruction later reports a change, it reaches this
// object's own empty ShapeChanged.
TLHelpShape::TLHelpShape() : TLShape(nullptr, nullptr, QString()) {
    // A help shape is its own draft; a pointer to its ILDraft part exists only once construction got here.
    SetDraft(this);
    GetScreenDPI(nullptr, m_dpiX, m_dpiY);
}

int TLHelpShape::LengthToPixelsX(int length) const {
    return lengthToPixels(length, m_dpiX, m_scale);
}

int TLHelpShape::LengthToPixelsY(int length) const {
    return lengthToPixels(length, m_dpiY, m_scale);
}

TRect TLHelpShape::ModelToScreenRect(const TRect& rect) const {
    // Edges are converted one by one, so corners agree with ModelToScreenPoint and a reversed
    // rectangle is not reordered.
    return {ModelToScreenX(rect.left), ModelToScreenY(rect.top), ModelToScreenX(rect.right),
            ModelToScreenY(rect.bottom)};
}

TPoint TLHelpShape::ModelToScreenPoint(TPoint point) const {
    return {ModelToScreenX(point.x), ModelToScreenY(point.y)};
}

int TLHelpShape::PixelsToLengthX(int pixels) const {
    return pixelsToLength(pixels, m_dpiX, m_scale);
}

int TLHelpShape::PixelsToLengthY(int pixels) const {
    return pixelsToLength(pixels, m_dpiY, m_scale);
}

TRect TLHelpShape::ScreenToModelRect(const TRect& rect) const {
    return {ScreenToModelX(rect.left), ScreenToModelY(rect.top), ScreenToModelX(rect.right),
            ScreenToModelY(rect.bottom)};
}
