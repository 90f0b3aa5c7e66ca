/*
 * Checks the conversion between internal and display pressure in both directions against one
 * table: slope one up to internal 1, slope ten from 1 to 7 (2.5 gives 1 + 1.5 * 10 = 16), slope
 * one again above 7.
 */
#include "model/fluid/HydraulicPressureScale.h"

#include <gtest/gtest.h>

namespace {

struct ScalePoint {
    double internalPressure;
    double displayPressure;
};

class HydraulicPressureScaleTest : public testing::TestWithParam<ScalePoint> {};

} // namespace

// Both directions meet on the three pieces of the scale and at the two bends.
TEST_P(HydraulicPressureScaleTest, DisplayAndLevelAreInverseOnEveryPieceOfTheScale) {
    const ScalePoint point = GetParam();
    EXPECT_NEAR(HydraulicPressureToDisplay(point.internalPressure), point.displayPressure, 1e-9);
    // A level is ten times the internal pressure, so display 16 must give level 25.
    EXPECT_NEAR(DisplayPressureToLevel(point.displayPressure), point.internalPressure * 10, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Pieces, HydraulicPressureScaleTest,
                         testing::Values(ScalePoint{0.0, 0.0}, ScalePoint{0.5, 0.5}, ScalePoint{1.0, 1.0},
                                         ScalePoint{2.5, 16.0}, ScalePoint{7.0, 61.0}, ScalePoint{7.5, 61.5},
                                         ScalePoint{20.0, 74.0}));
