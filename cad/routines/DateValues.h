#pragma once

// Date values as drawing files and the property texts keep them: days since 30 December 1899 with the
// time of day as the fraction (the sign of a value before day zero belongs to the day, the time still
// counts forward).

#include <QDate>
#include <QDateTime>
#include <cstdint>
#include <optional>

struct TDateValueParts {
    int64_t days = 0;    // whole days from day zero, toward zero
    int64_t msOfDay = 0; // milliseconds of the time of day, 0 .. 86399999
};

// The day of a value's whole days.
QDate DateValueDay(int64_t days);
// The whole days from day zero to date.
int64_t DateValueDays(const QDate& date);
// The value rounded to whole milliseconds (halves to even) and split into days and time; empty beyond
// 3,000,000 days from day zero (outside the years 1 to 9999) and for values that are no number.
std::optional<TDateValueParts> SplitDateValue(long double value);
// The value of a point in local time.
double DateValueOf(const QDateTime& moment);
