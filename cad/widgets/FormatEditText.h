#pragma once

// Numbers and dates to text and back for the typed edit field, with the separators and formats of the
// user's locale (QLocale()) at the moment of the call.
//
// Numbers are 80-bit floats. A number is shown from its 18 leading significant digits, rounded half up to
// the digits a format keeps, so that a value typed as 0.1 shows as 0.1 at any precision up to 18.
//
// Dates always show two-digit days and months and four-digit years in the locale's order, with its date
// separator; times are 24-hour with seconds and the locale's time separator:
//   German  (de_DE): "dd.MM.yyyy", "HH:mm:ss", "dd.MM.yyyy HH:mm:ss"
//   English (en_US): "MM/dd/yyyy", "HH:mm:ss", "MM/dd/yyyy HH:mm:ss"
// A date value counts days since 30.12.1899 with the time of day as the fraction.

#include <QChar>
#include <QString>
#include <optional>
#include <string>

namespace FormatEditText {

// The 80-bit float carries 18 reliable decimal digits; no format shows more.
constexpr int kMaxDigits = 18;

bool isDigit(QChar c);
QChar decimalSeparator();
QChar thousandsSeparator();
// The number of decimals the locale gives its currency.
int currencyDecimals();

// The general form: fixed notation while the value has at most `precision` integer digits and is at least
// 0.0001, else scientific ("1,5E-7", the exponent with at least `exponentDigits` digits); no trailing zeros.
QString floatToGeneral(long double value, int precision, int exponentDigits);
// The general form with 15 digits.
QString floatToStr(long double value);
// Exactly `decimals` places ("1234,50"); the general form when the value has more integer digits than
// `precision`.
QString floatToFixed(long double value, int precision, int decimals);
// As floatToFixed, with grouped thousands inside the locale's currency form ("1.234,50 €", "$1,234.50"). A
// negative amount takes the locale's own form only where its minus sign stands right before the digits;
// elsewhere ("($1.00)" in the US) the minus goes there inside the positive form ("$-1.00"), so that the shown
// text reads back as the same number.
QString floatToCurrency(long double value, int precision, int decimals);

// The number of a text in the plain decimal form with an optional exponent ("-12.5E3", ".5", "5."); empty
// when the text is not such a number. Overflow gives an infinite value, which the caller's range then bounds.
std::optional<long double> plainNumber(const std::string& text);

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

struct DateStyle {
    QChar dateSeparator;
    QChar timeSeparator;
    DateOrder order;
};

DateStyle dateStyle();

// Day, month and year of one or two digits each, the year of up to four (one of two digits lies within 50
// years of the current year).
std::optional<long double> parseDate(const QString& text, const DateStyle& style);
// Hours and minutes, optionally seconds, of one or two digits each.
std::optional<long double> parseTime(const QString& text, const DateStyle& style);
// A date, optionally followed by a blank and a time.
std::optional<long double> parseDateAndTime(const QString& text, const DateStyle& style);

enum class DateParts { Date, Time, DateAndTime };

// The date, the time of day or both of a date value; empty outside the years 1 to 9999.
QString dateTimeText(long double value, DateParts parts);

} // namespace FormatEditText
