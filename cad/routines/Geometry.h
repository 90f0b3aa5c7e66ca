#pragma once

// Plane geometry on integer points and rectangles in model units: hit tests, bounds and the arrow head at
// the ends of lines and arcs. Intermediate arithmetic is in extended precision (long double); results are
// rounded half to even.

#include "cad/core/Types.h"

#include <QPoint>
#include <array>

class QPainter;
class QPaintDevice;

// Solves a11*x1 + a12*x2 = b1, a21*x1 + a22*x2 = b2 (a = {a11, a12, a21, a22}, b = {b1, b2}) by
// determinants; both unknowns are 0 when the matrix is singular.
std::array<long double, 2> SolveLinear2x2(const std::array<long double, 4>& a,
                                          const std::array<long double, 2>& b);

// The foot of the perpendicular from p on the line through a and b when it lies within the rectangle spanned
// by a and b (edges included); otherwise the end point nearer to p (b when both are equally near).
TPoint NearestPointOnSegment(TPoint p, TPoint a, TPoint b);
// The distance from p to NearestPointOnSegment(p, a, b).
double DistanceToSegment(TPoint p, TPoint a, TPoint b);
// A line or polyline is hit by a point closer to it than 1 mm.
inline constexpr double kLineHitDistance = 1000000.0;

// rect normalised and grown to contain point.
TRect ExtendRect(const TRect& rect, TPoint point);
// True when point lies in the normalised rect, edges included.
bool PointInRect(TPoint point, const TRect& rect);
// True when the rectangle is a single point (right = left and bottom = top).
bool IsEmptyRect(const TRect& rect);
// Left/right and top/bottom ordered.
TRect NormalizeRect(const TRect& rect);
// Normalised a grown to contain normalised b; b is ignored when it is a single point.
TRect UnionRects(const TRect& a, const TRect& b);
// (max of the lefts, max of the tops, min of the rights, min of the bottoms); all 0 when that is inverted.
TRect IntersectRects(const TRect& a, const TRect& b);

// The point where the ray from the centre of the ellipse inscribed in the rectangle towards point meets
// the ellipse.
TPoint PointOnEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, TPoint point);

// The horizontal and vertical resolution of a paint device (a widget, a printer, an image); for none, of the
// primary screen.
void GetScreenDPI(const QPaintDevice* window, int& dpiX, int& dpiY);

// The three corners (tip, base + offset, base - offset) in model units of the arrow head at tip pointing
// away from from, length long and length / 2 wide; false (nothing to draw) when the two points coincide.
bool ArrowHeadCorners(TPoint from, TPoint tip, int32_t length, std::array<TPoint, 3>& corners);

// Draws a triangle given in pixels with the painter's pen; the brush takes the pen colour, none when the pen
// paints nothing. The painter's brush is left as it was.
void DrawArrowHeadPixels(QPainter& painter, const std::array<QPoint, 3>& pixels);

// The arrow head at tip pointing away from from, converted to pixels by the draft (ModelToScreenX and
// ModelToScreenY of ILDraft) and drawn with the painter's pen.
template <typename Draft>
void DrawArrowHead(QPainter& painter, TPoint from, TPoint tip, int32_t length, Draft& draft) {
    std::array<TPoint, 3> corners;
    if (!ArrowHeadCorners(from, tip, length, corners))
        return;
    std::array<QPoint, 3> pixels;
    for (size_t i = 0; i < corners.size(); ++i)
        pixels[i] = QPoint(draft.ModelToScreenX(corners[i].x), draft.ModelToScreenY(corners[i].y));
    DrawArrowHeadPixels(painter, pixels);
}
