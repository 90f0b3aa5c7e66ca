/*
 * Converts between day counts and Qt dates, measured from one day zero, with times of day in
 * milliseconds.
 */
#include "cad/routines/DateValues.h"

#include "cad/core/Types.h"

#include <cmath>
#include <cstdlib>

namespace {

const QDate dayZero(1899, 12, 30);
constexpr int64_t msPerDay = 86400000;
constexpr long double daySpan = 3.0e6L;

} // namespace

QDate DateValueDay(int64_t days) {
    return dayZero.addDays(days);
}

int64_t DateValueDays(const QDate& date) {
    return dayZero.daysTo(date);
}

std::optional<TDateValueParts> SplitDateValue(long double value) {
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(std::fabs(value) < daySpan))
        return std::nullopt;
    const int64_t total = roundHalfEven(value * msPerDay);
    // Division truncates toward zero: -1.25 is -108000000 ms, giving day -1 and 21600000 ms,
    // 06:00.
    return TDateValueParts{total / msPerDay, std::llabs(total) % msPerDay};
}

double DateValueOf(const QDateTime& moment) {
    return static_cast<double>(DateValueDays(moment.date())) +
           moment.time().msecsSinceStartOfDay() / static_cast<double>(msPerDay);
}
