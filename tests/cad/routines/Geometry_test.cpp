#include "cad/routines/Geometry.h"

#include "cad/routines/Units.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, which wouldn't look into the unnamed
// namespace below. That is why this stands outside it.
static void PrintTo(const TPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
static void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// Model to pixel conversion of a drawing at 10 pixels per mm, shifted by (5, 5) pixels.
struct FakeDraft {
    // Ten pixels per millimetre make kMillimetre / 10 units one pixel, so x = 5 mm lands on 5 + 50
    // = 55. DrawArrowHead accepts any type with these two methods.
    int ModelToScreenX(int32_t x) const { return 5 + x / (kMillimetre / 10); }
    int ModelToScreenY(int32_t y) const { return 5 + y / (kMillimetre / 10); }
};

} // namespace

// The matrix is given row by row: {2, 1, 1, 3} with {5, 10} means 2x + y = 5 and x + 3y = 10,
// solved by x = 1, y = 3. The row starting with 0 needs a solver that doesn't divide by the first
// element. Without a unique solution the result is {0, 0}, which a caller can't tell from a real
// zero solution.
TEST(Geometry, SolveLinear2x2) {
    const struct {
        std::array<long double, 4> a;
        std::array<long double, 2> b;
        std::array<long double, 2> x;
    } cases[] = {
        {{1, 0, 0, 1}, {3, 4}, {3, 4}}, {{2, 1, 1, 3}, {5, 10}, {1, 3}},
        {{0, 2, 3, 0}, {4, 9}, {3, 2}}, {{1, 2, 2, 4}, {1, 2}, {0, 0}}, // singular
        {{0, 0, 0, 0}, {1, 1}, {0, 0}},
    };
    for (const auto& c : cases) {
        const auto x = SolveLinear2x2(c.a, c.b);
        EXPECT_DOUBLE_EQ(double(x[0]), double(c.x[0]));
        EXPECT_DOUBLE_EQ(double(x[1]), double(c.x[1]));
    }
}

// The foot of the perpendicular is clamped to the segment. For (3, 4) against (0, 0) to (1, 2) it
// would lie at 11 / 5 = 2.2 times the length, so the nearest point is the end B.
TEST(Geometry, NearestPointOnSegment) {
    const struct {
        TPoint p, a, b, nearest;
        double distance;
    } cases[] = {
        {{5, 5}, {0, 0}, {10, 0}, {5, 0}, 5},
        {{15, 5}, {0, 0}, {10, 0}, {10, 0}, std::hypot(5.0, 5.0)},
        {{-3, 1}, {0, 0}, {10, 0}, {0, 0}, std::hypot(3.0, 1.0)},
        {{0, 10}, {0, 0}, {10, 10}, {5, 5}, std::hypot(5.0, 5.0)},
        {{3, 7}, {4, 4}, {4, 4}, {4, 4}, std::sqrt(10.0)}, // a point segment: the foot is A
        {{5, 0}, {0, 0}, {10, 0}, {5, 0}, 0},              // on the segment
        {{0, 5}, {0, 0}, {0, 10}, {0, 5}, 0},              // vertical segment
        {{-2, -7}, {10, 0}, {0, 0}, {0, 0}, std::hypot(2.0, 7.0)},
        {{5, 3}, {0, 0}, {10, 0}, {5, 0}, 3},
        {{3, 4}, {0, 0}, {1, 2}, {1, 2}, std::hypot(2.0, 2.0)}, // foot beyond B
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.p));
        EXPECT_EQ(NearestPointOnSegment(c.p, c.a, c.b), c.nearest);
        EXPECT_DOUBLE_EQ(DistanceToSegment(c.p, c.a, c.b), c.distance);
    }
}

TEST(Geometry, RectangleRoutines) {
    EXPECT_EQ(NormalizeRect({10, 20, 0, 5}), (TRect{0, 5, 10, 20}));
    EXPECT_EQ(ExtendRect({10, 10, 0, 0}, {20, -5}), (TRect{0, -5, 20, 10}));
    EXPECT_EQ(ExtendRect({0, 0, 10, 10}, {5, 5}), (TRect{0, 0, 10, 10}));

    // All four edges belong to the rectangle, and swapped corners are put in order first, so {10,
    // 10, 0, 0} contains (10, 0).
    const struct {
        TPoint point;
        TRect rect;
        bool inside;
    } points[] = {{{0, 0}, {0, 0, 10, 10}, true},   {{10, 10}, {0, 0, 10, 10}, true},
                  {{11, 5}, {0, 0, 10, 10}, false}, {{5, -1}, {0, 0, 10, 10}, false},
                  {{10, 0}, {10, 10, 0, 0}, true},  {{3, 3}, {3, 3, 3, 3}, true}};
    for (const auto& c : points)
        EXPECT_EQ(PointInRect(c.point, c.rect), c.inside) << testing::PrintToString(c.point);

    // A rectangle is empty only when both width and height are zero; a line still counts as
    // something.
    EXPECT_TRUE(IsEmptyRect({5, 5, 5, 5}));
    EXPECT_FALSE(IsEmptyRect({5, 5, 5, 6}));
    EXPECT_FALSE(IsEmptyRect({5, 5, 6, 5}));

    // An all-zero intersection means no overlap, and an empty rectangle gives it too, even when it
    // lies inside the other. Touching edges do intersect, in a rectangle of zero width. Unordered
    // corners are normalised first: {30, 40, 20, 25} joins as {20, 25, 30, 40}.
    const struct {
        TRect a, b, unionRect, intersection;
    } pairs[] = {
        {{10, 10, 0, 0}, {5, 5, 5, 5}, {0, 0, 10, 10}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 30, 30}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {0, 0, 15, 15}, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 20, 10}, {10, 0, 10, 10}}, // touching edges
        {{0, 0, 10, 10}, {30, 40, 20, 25}, {0, 0, 30, 40}, {0, 0, 0, 0}},
        {{5, 5, 5, 5}, {0, 0, 1, 2}, {0, 0, 5, 5}, {0, 0, 0, 0}}, // a point grows to include b
    };
    for (const auto& c : pairs) {
        SCOPED_TRACE(testing::PrintToString(c.a) + " " + testing::PrintToString(c.b));
        EXPECT_EQ(UnionRects(c.a, c.b), c.unionRect);
        EXPECT_EQ(IntersectRects(c.a, c.b), c.intersection);
    }
}

// The result is where the ray from the box's centre towards the given point meets the ellipse,
// whether that point lies inside or outside. In the 200 by 200 box the diagonal reaches 100 +
// 70.7, rounded to 171, and 100 - 70.7, rounded to 29.
TEST(Geometry, PointOnEllipse) {
    const struct {
        TRect box;
        TPoint towards, result;
    } cases[] = {
        {{0, 0, 200, 100}, {300, 50}, {200, 50}},    {{0, 0, 200, 100}, {100, -20}, {100, 0}},
        {{0, 0, 200, 100}, {-100, 50}, {0, 50}},     {{0, 0, 200, 100}, {100, 300}, {100, 100}},
        {{0, 0, 200, 100}, {100, 50}, {100, 0}},  // the centre itself: straight up
        {{200, 100, 0, 0}, {300, 50}, {200, 50}}, // not normalised
        {{0, 0, 200, 200}, {300, 300}, {171, 171}},  {{0, 0, 200, 200}, {-100, -100}, {29, 29}},
        {{-100, -100, 100, 100}, {0, 50}, {0, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.towards));
        EXPECT_EQ(PointOnEllipse(c.box.left, c.box.top, c.box.right, c.box.bottom, c.towards), c.result);
    }
}

// A box less than 2 units high or wide has a radius of 0: the ellipse is a segment (or a point), and the
// ray still gives a point on it instead of a division by zero.
TEST(Geometry, PointOnEllipseOfAFlatBoxDoesNotDivideByZero) {
    const struct {
        TRect box;
        TPoint towards, result;
    } cases[] = {
        {{0, 0, 200, 1}, {300, 0}, {200, 0}},  // along a flat box: its right end
        {{0, 0, 200, 1}, {-300, 0}, {0, 0}},   // its left end
        {{0, 0, 200, 0}, {150, 30}, {100, 0}}, // off its line: leaves at the centre
        {{0, 0, 200, 0}, {150, -30}, {100, 0}}, {{0, 0, 200, 0}, {100, 40}, {100, 0}},
        {{0, 0, 1, 100}, {10, 50}, {0, 50}}, // a thin box
        {{0, 0, 1, 100}, {0, 300}, {0, 100}},   {{0, 0, 1, 100}, {0, -300}, {0, 0}},
        {{5, 5, 5, 5}, {100, 5}, {5, 5}}, // a point
        {{5, 5, 5, 5}, {5, 5}, {5, 5}},         {{5, 5, 6, 6}, {-100, 5}, {5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.box) + " towards " + testing::PrintToString(c.towards));
        EXPECT_EQ(PointOnEllipse(c.box.left, c.box.top, c.box.right, c.box.bottom, c.towards), c.result);
    }
}

// The tip comes first, then the two base corners. The base is half as wide as the head is long.
// From (0, 0) to (30, 40) with length 10, the base centre is (24, 32) and the sideways offset is
// (2, -1.5); the 1.5 counts as 1, giving (26, 31) and (22, 33).
TEST(Geometry, ArrowHeadCorners) {
    const struct {
        TPoint from, tip;
        int32_t length;
        std::array<TPoint, 3> corners;
    } cases[] = {
        {{0, 0},
         {10 * kMillimetre, 0},
         2 * kMillimetre,
         {{{10 * kMillimetre, 0}, {8 * kMillimetre, -kMillimetre / 2}, {8 * kMillimetre, kMillimetre / 2}}}},
        {{10 * kMillimetre, 0},
         {0, 0},
         2 * kMillimetre,
         {{{0, 0}, {2 * kMillimetre, kMillimetre / 2}, {2 * kMillimetre, -kMillimetre / 2}}}},
        {{0, 0},
         {0, 10 * kMillimetre},
         4 * kMillimetre,
         {{{0, 10 * kMillimetre}, {kMillimetre, 6 * kMillimetre}, {-kMillimetre, 6 * kMillimetre}}}},
        {{0, 0}, {30, 40}, 10, {{{30, 40}, {26, 31}, {22, 33}}}},
    };
    for (const auto& c : cases) {
        std::array<TPoint, 3> corners;
        ASSERT_TRUE(ArrowHeadCorners(c.from, c.tip, c.length, corners));
        for (size_t i = 0; i < corners.size(); ++i)
            EXPECT_EQ(corners[i], c.corners[i]) << i;
    }
    std::array<TPoint, 3> untouched{};
    // With both points equal there is no direction to build a head from, so the function returns
    // false and callers have to test for it.
    EXPECT_FALSE(ArrowHeadCorners({7, 7}, {7, 7}, kMillimetre, untouched));
}

// The green brush is a decoy: the fill must come from the pen, and an absent or transparent pen
// must leave the paper white.
TEST(Geometry, DrawArrowHeadFillsWithThePenColour) {
    const struct {
        QPen pen;
        QColor inside;
    } cases[] = {{QPen(Qt::red), Qt::red}, {QPen(Qt::NoPen), Qt::white}, {QPen(Qt::transparent), Qt::white}};
    for (const auto& c : cases) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(c.pen);
        painter.setBrush(Qt::green);
        FakeDraft draft;
        // Tip at (5 mm, 2 mm), 4 mm long: pixels (55, 25) back to a base at x = 15.
        DrawArrowHead(painter, TPoint{0, 2 * kMillimetre}, TPoint{5 * kMillimetre, 2 * kMillimetre},
                      4 * kMillimetre, draft);
        EXPECT_EQ(painter.brush().color(), QColor(Qt::green)); // the caller's brush is kept
        // Painting has to be finished before the image's pixels are read.
        painter.end();
        EXPECT_EQ(image.pixelColor(40, 25), c.inside);
        // The base reaches 10 pixels to each side of y = 25, so y = 40 lies outside at any x.
        EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::white)); // outside the head
    }

    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::red);
    FakeDraft draft;
    DrawArrowHead(painter, TPoint{kMillimetre, kMillimetre}, TPoint{kMillimetre, kMillimetre},
                  4 * kMillimetre, draft); // no direction: nothing
    painter.end();
    // ASSERT stops at the first wrong pixel instead of reporting up to 400 of them.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white));
}

TEST(Geometry, ScreenDpiOfADeviceAndOfTheScreen) {
    QImage image(10, 10, QImage::Format_RGB32);
    // 3937 dots per metre are 99.9998 per inch, so the result has to be rounded; cutting off the
    // fraction would give 99.
    image.setDotsPerMeterX(3937);  // 100 dpi
    image.setDotsPerMeterY(11811); // 300 dpi
    int dpiX = 0, dpiY = 0;
    GetScreenDPI(&image, dpiX, dpiY);
    EXPECT_EQ(dpiX, 100);
    EXPECT_EQ(dpiY, 300);
    // Without a device the resolution comes from the screen, which differs between machines, so
    // the test only asks for positive numbers.
    GetScreenDPI(nullptr, dpiX, dpiY);
    EXPECT_GT(dpiX, 0);
    EXPECT_GT(dpiY, 0);
}
