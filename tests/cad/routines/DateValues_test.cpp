/*
 * Checks the conversion between day-count values and calendar dates, where the whole part counts
 * days and the fraction is the time of day. A parameterised table covers the split into days and
 * milliseconds, and a plain test covers the calendar side.
 */
#include "cad/routines/DateValues.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// When valid is false the split must return nothing, and the days and msOfDay of that row are not
// compared.
struct SplitCase {
    const char* name;
    long double value;
    bool valid;
    int64_t days;
    int64_t msOfDay;
};

const SplitCase splitCases[] = {
    {"DayZero", 0.0L, true, 0, 0},
    {"NoonOfADay", 46371.5L, true, 46371, 43200000},
    // Half a millisecond rounds to the even millisecond: 0.5 ms to 0, 1.5 ms to 2.
    {"HalfMillisecondToEvenDown", 0.5L / 86400000.0L, true, 0, 0},
    {"HalfMillisecondToEvenUp", 1.5L / 86400000.0L, true, 0, 2},
    // Before day zero the sign belongs to the day, the time still counts forward.
    {"BeforeDayZero", -1.25L, true, -1, 21600000},
    {"InsideTheSpan", 2999999.0L, true, 2999999, 0},
    {"BeyondTheSpan", 3.0e6L, false, 0, 0},
    {"BeyondTheSpanBefore", -3.0e6L, false, 0, 0},
    {"NoNumber", std::numeric_limits<long double>::quiet_NaN(), false, 0, 0},
};

class SplitDateValueTest : public testing::TestWithParam<SplitCase> {};

} // namespace

TEST_P(SplitDateValueTest, RoundsToWholeMillisecondsWithinTheSpan) {
    const SplitCase& c = GetParam();
    const std::optional<TDateValueParts> split = SplitDateValue(c.value);
    // Must be an ASSERT: a mismatch ends the test here, before an empty optional could be
    // dereferenced below.
    ASSERT_EQ(split.has_value(), c.valid);
    if (!split)
        return;
    EXPECT_EQ(split->days, c.days);
    EXPECT_EQ(split->msOfDay, c.msOfDay);
}

INSTANTIATE_TEST_SUITE_P(Values, SplitDateValueTest, testing::ValuesIn(splitCases),
                         [](const testing::TestParamInfo<SplitCase>& caseInfo) {
                             // GoogleTest builds the test name from this text, so row names must
                             // be unique and free of spaces and punctuation.
                             return caseInfo.param.name;
                         });

// Day -1 is 29 December 1899, which puts day 0 on the 30th. 18:00 is three quarters of a day,
// hence the .75.
TEST(DateValues, DaysAndMomentsCountFromTheThirtiethOfDecember1899) {
    EXPECT_EQ(DateValueDay(46371), QDate(2026, 12, 15));
    EXPECT_EQ(DateValueDays(QDate(2026, 12, 15)), 46371);
    EXPECT_EQ(DateValueDays(QDate(1899, 12, 29)), -1);
    EXPECT_DOUBLE_EQ(DateValueOf(QDateTime(QDate(2026, 12, 15), QTime(18, 0))), 46371.75);
}
