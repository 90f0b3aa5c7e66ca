#include "cad/routines/Units.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// The conversion every drawing surface used to write out: round((value - origin) / 25400000 x dpi x zoom) in
// long double, halves to even.
int longDoublePixels(int value, int dpi, double zoom, int origin) {
    return static_cast<int>(
        roundHalfEven((static_cast<long double>(value) - origin) / 25400000.0L * dpi * zoom));
}

struct AxisCase {
    int dpi;
    double zoom;
    int origin;
};

class PixelAxisExactness : public ::testing::TestWithParam<AxisCase> {};

// Random positions over the whole model range, and positions right beside every value whose exact pixel is
// a half (where a double product could round the other way).
TEST_P(PixelAxisExactness, MatchesTheLongDoublePathEverywhere) {
    const AxisCase c = GetParam();
    const TLPixelAxis axis(c.dpi, c.zoom, c.origin);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> anyValue(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> nearValue(-300000000, 300000000);
    for (int i = 0; i < 200000; ++i) {
        const int value = i % 2 ? anyValue(random) : nearValue(random);
        ASSERT_EQ(axis.ToPixels(value), longDoublePixels(value, c.dpi, c.zoom, c.origin)) << value;
        ASSERT_EQ(ModelToPixels(static_cast<long double>(value) - c.origin, c.dpi, c.zoom),
                  longDoublePixels(value, c.dpi, c.zoom, c.origin))
            << value;
    }
    const long double unitsPerPixel = 25400000.0L / c.dpi / c.zoom;
    for (int pixel = -5000; pixel <= 5000; ++pixel) {
        const long double tie = (pixel + 0.5L) * unitsPerPixel + c.origin;
        if (tie < INT32_MIN + 2.0L || tie > INT32_MAX - 2.0L)
            continue; // beyond the model range at coarse zooms
        for (int offset = -2; offset <= 2; ++offset) {
            const int value = static_cast<int>(std::floor(tie)) + offset;
            ASSERT_EQ(axis.ToPixels(value), longDoublePixels(value, c.dpi, c.zoom, c.origin)) << value;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ResolutionsZoomsOrigins, PixelAxisExactness,
                         ::testing::Values(AxisCase{96, 1.0, 0}, AxisCase{96, 1.37, 10583333},
                                           AxisCase{127, 1.0, 0}, AxisCase{72, 0.5, -2540000},
                                           AxisCase{300, 2.33, 123456789}, AxisCase{120, 0.1, 7},
                                           AxisCase{96, 16.0, -99999999}, AxisCase{254, 4.0, 0}));

// At 127 dpi one pixel is exactly 200000 units: the halves are exact and go to the even neighbour.
TEST(PixelAxis, ExactHalvesRoundToEven) {
    const TLPixelAxis axis(127, 1.0, 0);
    EXPECT_EQ(axis.ToPixels(100000), 0);
    EXPECT_EQ(axis.ToPixels(300000), 2);
    EXPECT_EQ(axis.ToPixels(500000), 2);
    EXPECT_EQ(axis.ToPixels(-100000), 0);
    EXPECT_EQ(axis.ToPixels(-300000), -2);
    const TLPixelAxis shifted(127, 1.0, 100000);
    EXPECT_EQ(shifted.ToPixels(400000), 2); // (400000 - 100000) / 200000 = 1.5
}

TEST(Units, LengthConversionsKeepTheirFormulas) {
    EXPECT_EQ(ModelToPixels(25400000, 96), 96);
    EXPECT_EQ(ModelToPixels(25400000, 96, 0.5), 48);
    EXPECT_EQ(PixelsToModel(96, 96), 25400000);
    EXPECT_EQ(PixelsToModel(37, 96, 1.37), static_cast<int64_t>(roundHalfEven(37 / 1.37L / 96 * 25400000)));
    EXPECT_EQ(MillimetresToPixels(297, 96), static_cast<int64_t>(roundHalfEven(297 / 25.4L * 96)));
    EXPECT_EQ(PixelsPerMetreToDPI(3780), 96);
    EXPECT_EQ(PixelsPerMetreToDPI(2835), 72);
}

// Pictures and the painting surface both used round(dpi / 0.0254), one in double and one in long double:
// for whole resolutions they agree.
TEST(Units, DotsPerMetreAgreesWithTheDoubleFormula) {
    for (int dpi = 1; dpi <= 100000; ++dpi)
        ASSERT_EQ(DotsPerMetre(dpi), static_cast<int>(roundHalfEven(dpi / 0.0254))) << dpi;
}

} // namespace
