// The value forms of the drawing text on their own: integers in decimal and hex.

#include "cad/drawingtext/TextFormat.h"

#include <gtest/gtest.h>

namespace {

struct IntegerCase {
    const char* text;
    std::optional<int64_t> value;
};

class ParseInteger : public testing::TestWithParam<IntegerCase> {};

} // namespace

TEST_P(ParseInteger, ReadsTheRangeOf64BitsAndRefusesTheRest) {
    EXPECT_EQ(drawingtext::parseInteger(QString::fromLatin1(GetParam().text)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseInteger,
    testing::Values(
        IntegerCase{"0", 0}, IntegerCase{"-12", -12}, IntegerCase{"+7", 7}, IntegerCase{"$FF", 255},
        IntegerCase{"-$10", -16}, IntegerCase{"9223372036854775807", INT64_MAX},
        IntegerCase{"-9223372036854775807", -INT64_MAX}, IntegerCase{"$7FFFFFFFFFFFFFFF", INT64_MAX},
        IntegerCase{"-$7FFFFFFFFFFFFFFF", -INT64_MAX},
        // All 64 bits in hex are the two's complement, as drawing files written elsewhere hold them.
        IntegerCase{"$8000000000000000", INT64_MIN}, IntegerCase{"$FFFFFFFFFFFFFFFF", -1},
        // The smallest integer negated has no value.
        IntegerCase{"-$8000000000000000", std::nullopt}, IntegerCase{"9223372036854775808", std::nullopt},
        IntegerCase{"-9223372036854775808", std::nullopt}, IntegerCase{"$10000000000000000", std::nullopt},
        IntegerCase{"", std::nullopt}, IntegerCase{"-", std::nullopt}, IntegerCase{"$", std::nullopt},
        IntegerCase{"12a", std::nullopt}));
