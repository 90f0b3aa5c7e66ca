/*
 * Checks that roundHalfEven sends ties to the even neighbour, so 1.5 and 2.5 both give 2, and that
 * TRect sizes are plain edge differences, negative coordinates included.
 */
#include "cad/core/Types.h"

#include <gtest/gtest.h>

TEST(Types, RoundHalfEvenTakesTheEvenNeighbourOnTies) {
    const struct {
        long double in;
        int64_t out;
    } cases[] = {{0.5L, 0},   {1.5L, 2},   {2.5L, 2},    {-0.5L, 0},
                 {-1.5L, -2}, {-2.5L, -2}, {2.4999L, 2}, {2.5001L, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << static_cast<double>(c.in);
}

TEST(Types, RectWidthIsRightMinusLeft) {
    const TRect r{-5, 10, 15, 40};
    EXPECT_EQ(r.width(), 20);
    EXPECT_EQ(r.height(), 30);
}
