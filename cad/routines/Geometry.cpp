/*
 * Computes nearest points, rectangle bounds, ellipse intersections and arrow heads on integer
 * coordinates. Differences and products are formed in 64-bit integers or long double and rounded
 * back to int32_t at the end, so results must fit that range. The rectangle helpers build on
 * NormalizeRect, except IntersectRects, which takes its input as it stands. For an arrow head,
 * ArrowHeadCorners works in model units and DrawArrowHeadPixels paints the corners once they are
 * converted to pixels.
 */
#include "cad/routines/Geometry.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Real = long double;

constexpr Real pi = std::numbers::pi_v<Real>;

int32_t roundToCoordinate(Real value) {
    return static_cast<int32_t>(roundHalfEven(value));
}

int64_t squaredDistance(TPoint a, TPoint b) {
    // Widened before subtracting, because two int32_t coordinates can lie further apart than an
    // int32_t holds.
    const int64_t dx = int64_t(a.x) - b.x;
    const int64_t dy = int64_t(a.y) - b.y;
    return dx * dx + dy * dy;
}

bool inSpannedRect(TPoint point, TPoint a, TPoint b) {
    return point.x >= std::min(a.x, b.x) && point.x <= std::max(a.x, b.x) && point.y >= std::min(a.y, b.y) &&
           point.y <= std::max(a.y, b.y);
}

// The angle on the ellipse (radii rx, ry) of the ray from its centre in the direction (dx, dy).
Real ellipseAngle(int64_t rx, int64_t ry, int64_t dx, int64_t dy) {
    // A vertical ray has no slope to divide by. The centre itself counts as upward, so it yields
    // the topmost point.
    if (dx == 0)
        return dy <= 0 ? -pi / 2 : pi / 2;
    if (ry == 0) {
        // A box less than 2 units high: the ellipse is the horizontal segment through the centre. A ray
        // along it meets its end on the point's side, any other ray leaves it at the centre.
        if (dy == 0)
            return dx < 0 ? -pi : 0;
        return dy < 0 ? -pi / 2 : pi / 2;
    }
    // An ellipse point is (rx cos t, ry sin t) from the centre, so a ray of slope dy/dx meets it
    // where tan t = rx dy / (ry dx). With radii 200 and 100 and direction (1, 1), tan t is 2 and
    // the point lies at about (89, 89).
    Real angle = std::atan(Real(rx) * (Real(dy) / Real(dx)) / Real(ry));
    // atan covers only the right half; subtracting pi turns the angle to the left half.
    if (dx < 0)
        angle -= pi;
    return angle;
}

} // namespace

std::array<long double, 2> SolveLinear2x2(const std::array<long double, 4>& a,
                                          const std::array<long double, 2>& b) {
    const Real determinant = a[0] * a[3] - a[2] * a[1];
    if (determinant == 0)
        return {0, 0};
    return {(b[0] * a[3] - b[1] * a[1]) / determinant, (a[0] * b[1] - a[2] * b[0]) / determinant};
}

TPoint NearestPointOnSegment(TPoint p, TPoint a, TPoint b) {
    const Real ax = a.x, ay = a.y, bx = b.x, by = b.y;
    // Solves p + s * n = a + t * (b - a) with n perpendicular to the segment. The determinant is
    // the squared segment length, so a = b gives t = 0 and the foot a. For p (3, 5), a (0, 0) and
    // b (10, 0), t is 0.3 and the foot (3, 0).
    const std::array<Real, 2> solution =
        SolveLinear2x2({ay - by, ax - bx, bx - ax, ay - by}, {ax - Real(p.x), ay - Real(p.y)});
    const Real t = solution[1];
    const TPoint foot{roundToCoordinate(ax + t * (bx - ax)), roundToCoordinate(ay + t * (by - ay))};
    if (inSpannedRect(foot, a, b))
        return foot;
    return squaredDistance(p, a) < squaredDistance(p, b) ? a : b;
}

double DistanceToSegment(TPoint p, TPoint a, TPoint b) {
    return std::sqrt(static_cast<double>(squaredDistance(p, NearestPointOnSegment(p, a, b))));
}

TRect NormalizeRect(const TRect& rect) {
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

TRect ExtendRect(const TRect& rect, TPoint point) {
    const TRect r = NormalizeRect(rect);
    return {std::min(r.left, point.x), std::min(r.top, point.y), std::max(r.right, point.x),
            std::max(r.bottom, point.y)};
}

bool PointInRect(TPoint point, const TRect& rect) {
    const TRect r = NormalizeRect(rect);
    return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
}

bool IsEmptyRect(const TRect& rect) {
    return rect.right == rect.left && rect.bottom == rect.top;
}

TRect UnionRects(const TRect& a, const TRect& b) {
    const TRect result = NormalizeRect(a);
    if (IsEmptyRect(b))
        return result;
    const TRect other = NormalizeRect(b);
    return ExtendRect(ExtendRect(result, other.topLeft()), other.bottomRight());
}

TRect IntersectRects(const TRect& a, const TRect& b) {
    const TRect result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                       std::min(a.bottom, b.bottom)};
    // Rectangles that merely touch keep a result of zero width or height. An input with its sides
    // swapped always ends up inverted here and gives all zeros.
    if (result.right < result.left || result.bottom < result.top)
        return {};
    return result;
}

TPoint PointOnEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom, TPoint point) {
    const TRect r = NormalizeRect({left, top, right, bottom});
    const int64_t rx = (int64_t(r.right) - r.left) / 2;
    const int64_t ry = (int64_t(r.bottom) - r.top) / 2;
    const int64_t cx = (int64_t(r.left) + r.right) / 2;
    const int64_t cy = (int64_t(r.top) + r.bottom) / 2;
    const Real angle = ellipseAngle(rx, ry, point.x - cx, point.y - cy);
    return {roundToCoordinate(Real(cx) + Real(rx) * std::cos(angle)),
            roundToCoordinate(Real(cy) + Real(ry) * std::sin(angle))};
}

void GetScreenDPI(const QPaintDevice* window, int& dpiX, int& dpiY) {
    if (window) {
        dpiX = window->logicalDpiX();
        dpiY = window->logicalDpiY();
        return;
    }
    // primaryScreen needs a QGuiApplication; the cast yields null under a plain QCoreApplication
    // or without any application.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen) {
        dpiX = dpiY = 96; // the platform's standard resolution when there is no screen at all
        return;
    }
    dpiX = static_cast<int>(roundHalfEven(screen->logicalDotsPerInchX()));
    dpiY = static_cast<int>(roundHalfEven(screen->logicalDotsPerInchY()));
}

bool ArrowHeadCorners(TPoint from, TPoint tip, int32_t length, std::array<TPoint, 3>& corners) {
    const Real dx = Real(from.x) - tip.x;
    const Real dy = Real(from.y) - tip.y;
    const Real distance = std::sqrt(dx * dx + dy * dy);
    if (distance == 0)
        return false;
    // Integer division: a length below 4 gives a half width of 0 and a head without area.
    const Real halfWidth = length / 4;
    // dx and dy lead from the tip back to from. With from (0, 0), tip (1000, 0) and length 400 the
    // base centre is (600, 0), the offset (0, -100), and the base corners are (600, -100) and
    // (600, 100).
    const int64_t baseX = tip.x + roundHalfEven(dx / distance * length);
    const int64_t baseY = tip.y + roundHalfEven(dy / distance * length);
    const int64_t offsetX = roundHalfEven(-dy / distance * halfWidth);
    const int64_t offsetY = roundHalfEven(dx / distance * halfWidth);
    corners = {tip, TPoint{static_cast<int32_t>(baseX + offsetX), static_cast<int32_t>(baseY + offsetY)},
               TPoint{static_cast<int32_t>(baseX - offsetX), static_cast<int32_t>(baseY - offsetY)}};
    return true;
}

void DrawArrowHeadPixels(QPainter& painter, const std::array<QPoint, 3>& pixels) {
    const QBrush previous = painter.brush();
    const QPen pen = painter.pen();
    const bool penPaints = pen.style() != Qt::NoPen && pen.color().alpha() != 0;
    painter.setBrush(penPaints ? QBrush(pen.color(), Qt::SolidPattern) : QBrush(Qt::NoBrush));
    painter.drawPolygon(pixels.data(), static_cast<int>(pixels.size()));
    // The brush is the only painter state changed above; a return added before this line would
    // leave it altered.
    painter.setBrush(previous);
}
