/*
 * Converts long double values to text in the user's locale and typed text back to values. Number
 * output goes through toDecimal, which rounds in decimal digits; the general or the fixed and
 * currency layout then places point, zeros, grouping and sign, and the fixed one hands over to the
 * general one when there are too many integer digits. Number input is scanned by hand before the C
 * library converts it. Date input is split by the DateStyle the caller passes, while date output
 * asks the locale itself. Parsers answer bad input with an empty optional.
 */
#include "cad/widgets/FormatEditText.h"

#include "cad/core/Types.h"
#include "cad/routines/DateValues.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace FormatEditText {
namespace {

// Far above the decimal exponents of an 80-bit float (below 5000 either way), so in toDecimal this
// place limit never undercuts the precision.
constexpr int kNoDecimalLimit = 100000;
constexpr int kDigitsOfFloatToStr = 15;
// Two-digit years are taken within this many years before and after the current year.
constexpr int kTwoDigitYearWindow = 50;

// QLocale returns separators as strings; just the first character is used, and the fallback covers
// an empty one.
QChar firstCharOr(const QString& text, QChar fallback) {
    return text.isEmpty() ? fallback : text.at(0);
}

// "dd.MM.yy" gives '.', "HH:mm" gives ':'. Blanks that a pattern puts beside its separator are
// dropped.
QChar separatorIn(const QString& pattern, QChar fallback) {
    for (QChar c : pattern)
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    return fallback;
}

// What the locale puts before and after the amount of a currency value (see floatToCurrency).
struct CurrencyPattern {
    QString prefix;
    QString suffix;
};

CurrencyPattern currencyPattern(bool negative) {
    const QLocale locale;
    // Formats the sample without decimals and cuts the text at the digit: "1 €" gives an empty
    // prefix and the suffix " €". A locale that writes digits of another script has no '1' here,
    // and the positive form falls back to amount, blank and symbol.
    const auto patternOf = [&](double sample) -> std::optional<CurrencyPattern> {
        const QString text = locale.toCurrencyString(sample, locale.currencySymbol(), 0);
        const qsizetype at = text.indexOf(QLatin1Char('1'));
        if (at < 0)
            return std::nullopt;
        return CurrencyPattern{text.left(at), text.mid(at + 1)};
    };
    const CurrencyPattern positive =
        patternOf(1.0).value_or(CurrencyPattern{QString(), QLatin1Char(' ') + locale.currencySymbol()});
    if (!negative)
        return positive;
    const auto own = patternOf(-1.0);
    // Tests for the ASCII minus, the sign plainNumber reads. A locale that writes U+2212 fails the
    // test and gets its positive form with '-' before the digits.
    if (own && own->prefix.endsWith(QLatin1Char('-')))
        return *own;
    return {positive.prefix + QLatin1Char('-'), positive.suffix};
}

// |value| = 0.d1d2d3... x 10^exponent; digits without trailing zeros, empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Carries from the right: "129" becomes "130". If all digits are 9, or none is left, a new leading
// 1 raises the exponent: "99" with exponent 2 becomes "100" with exponent 3. toDecimal trims the
// zeros this leaves.
void roundUpLastDigit(Decimal& d) {
    for (auto it = d.digits.rbegin(); it != d.digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
}

// The value's 18 leading digits, then rounded half up to at most `precision` significant digits and at most
// `decimals` places after the point.
Decimal toDecimal(long double value, int precision, int decimals) {
    // Each path that ends in zero returns the default Decimal, so neither -0.0 nor -0.001 rounded
    // to two places shows a minus.
    if (value == 0)
        return {};
    char buffer[64];
    // Prints one digit, the point, 17 digits and the exponent, at most 25 characters. The point
    // stands after the first digit, hence the + 1 below: 1234.565 prints as 1.234565...e+03 and is
    // stored as 1234565 and zeros with exponent 4.
    std::snprintf(buffer, sizeof buffer, "%.*Le", kMaxDigits - 1, std::fabs(value));
    const char* e = std::strchr(buffer, 'e');
    const char* digits = buffer + 2;
    Decimal d{value < 0, std::string(1, buffer[0]) + std::string(digits, e), std::atoi(e + 1) + 1};
    // The number of leading digits to keep. 1234.565 at two places keeps min(18, 4 + 2) = 6, and
    // the next digit 5 rounds it to 1234.57. With 0 kept, the carry can still create a digit:
    // 0.006 has exponent -2 and becomes 0.01. Below 0 the value is less than a tenth of the last
    // place, hence zero.
    const long long keep = std::min<long long>(precision, static_cast<long long>(d.exponent) + decimals);
    if (keep < 0)
        return {};
    if (keep < static_cast<long long>(d.digits.size())) {
        // Half up is decided on the printed digits, not the binary value: 0.145 has no exact
        // binary form, but its 18 digits are 145 and zeros, so two places give 0.15.
        const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
        d.digits.resize(static_cast<size_t>(keep));
        if (up)
            roundUpLastDigit(d);
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        return {};
    return d;
}

QString specialText(long double value) {
    // NaN compares false with 0 and would come out as "INF" if it were not tested first.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The general format: fixed notation while the value has at most `precision` integer digits and is at least
// 0.0001, else scientific ("1,5E-7"); trailing zeros removed.
QString generalWithSeparator(long double value, int precision, int exponentDigits, QChar separator) {
    // Must precede toDecimal, which cuts the printed number at its point and 'e'; infinities and
    // NaN print as words without them.
    if (!std::isfinite(value))
        return specialText(value);
    precision = std::clamp(precision, 1, kMaxDigits);
    const Decimal d = toDecimal(value, precision, kNoDecimalLimit);
    if (d.digits.empty())
        return QStringLiteral("0");
    const QString digits = QString::fromLatin1(d.digits);
    QString out = d.negative ? QStringLiteral("-") : QString();
    // This exponent is one above the scientific one. 0.0001 has -3 and stays fixed; 0.00000015 has
    // digits 15 and exponent -6 and is written with E-7.
    if (d.exponent > precision || d.exponent < -3) {
        out += digits.at(0);
        if (digits.size() > 1)
            out += separator + digits.mid(1);
        const int exponent = d.exponent - 1;
        out += QLatin1Char('E');
        if (exponent < 0)
            out += QLatin1Char('-');
        return out + QString::number(std::abs(exponent)).rightJustified(exponentDigits, QLatin1Char('0'));
    }
    // 0.0012 has digits 12 and exponent -2: "0", the separator, two zeros, then 12.
    if (d.exponent <= 0)
        return out + QLatin1Char('0') + separator + QString(-d.exponent, QLatin1Char('0')) + digits;
    // Restores trimmed zeros up to the point: 1200 arrives as 12 with exponent 4.
    out += digits.left(d.exponent).leftJustified(d.exponent, QLatin1Char('0'));
    if (digits.size() > d.exponent)
        out += separator + digits.mid(d.exponent);
    return out;
}

// A value rounded to a fixed number of decimals, split into its parts.
struct FixedParts {
    bool negative = false;
    bool tooLong = false; // more integer digits than the precision: the general format takes over
    QString integer;
    QString fraction;
};

FixedParts fixedParts(long double value, int precision, int decimals) {
    const Decimal d = toDecimal(value, precision, decimals);
    FixedParts parts;
    parts.negative = d.negative;
    // Judged after rounding: 999.5 at precision 3 without decimals carries to 1000, exponent 4,
    // and is shown as "1E3".
    parts.tooLong = d.exponent > precision;
    const QString digits = QString::fromLatin1(d.digits);
    parts.integer = d.exponent > 0 ? digits.left(d.exponent).leftJustified(d.exponent, QLatin1Char('0'))
                                   : QStringLiteral("0");
    for (int i = 0; i < decimals; ++i) {
        // Where this decimal place lies in the digits. 0.05 is digit 5 with exponent -1: the first
        // place looks at -1 and gives 0, the second at 0 and gives 5. Places past the end are
        // trimmed zeros.
        const int at = d.exponent + i;
        parts.fraction += at >= 0 && at < digits.size() ? digits.at(at) : QLatin1Char('0');
    }
    return parts;
}

// Expects bare digits, since a sign would be counted as one. A separator goes wherever a multiple
// of three digits remains: in 1234567 before the 2 and the 5.
QString groupThousands(const QString& integer, QChar separator) {
    QString out;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0)
            out += separator;
        out += integer.at(i);
    }
    return out;
}

// Fixed decimals ("1234,50"), or with `currency` grouped thousands and the locale's currency pattern.
QString fixedOrCurrency(long double value, int precision, int decimals, bool currency) {
    if (!std::isfinite(value))
        return specialText(value);
    precision = std::clamp(precision, 1, kMaxDigits);
    decimals = std::clamp(decimals, 0, kMaxDigits);
    const QChar separator = decimalSeparator();
    const FixedParts parts = fixedParts(value, precision, decimals);
    // The general form drops the currency symbol and the grouping.
    if (parts.tooLong)
        return generalWithSeparator(value, precision, 0, separator);
    QString number = currency ? groupThousands(parts.integer, thousandsSeparator()) : parts.integer;
    if (decimals > 0)
        number += separator + parts.fraction;
    if (!currency)
        return parts.negative ? QLatin1Char('-') + number : number;
    // The sign sits in the prefix: -1234.5 at two places in en_US is "1,234.50" behind "$-".
    const CurrencyPattern pattern = currencyPattern(parts.negative);
    return pattern.prefix + number + pattern.suffix;
}

// Created on the first call and kept until the program ends. With it strtold_l reads '.' as the
// point, whatever locale the process has set.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// Admits no sign, and the length cap keeps the later toInt() from overflowing.
bool digitsOnly(const QString& text, int maxLength) {
    return !text.isEmpty() && text.size() <= maxLength && std::all_of(text.begin(), text.end(), isDigit);
}

// Moves the year into the century of base, and one further if it then lies before base. If the
// current year is 2030, base is 1980: 85 becomes 1985, while 79 becomes 1979 and then 2079.
int expandTwoDigitYear(int year) {
    const int base = QDate::currentDate().year() - kTwoDigitYearWindow;
    year += base / 100 * 100;
    return year < base ? year + 100 : year;
}

QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString dateText(int64_t days, const DateStyle& style) {
    const QDate date = DateValueDay(days);
    // The empty text also tells dateTimeText to leave out the time. The year limits keep the year
    // at four digits.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return {};
    const QString day = twoDigits(date.day()), month = twoDigits(date.month());
    const QString year = QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
    const QChar sep = style.dateSeparator;
    switch (style.order) {
    case DateOrder::MonthDayYear:
        return month + sep + day + sep + year;
    case DateOrder::YearMonthDay:
        return year + sep + month + sep + day;
    case DateOrder::DayMonthYear:
        break;
    }
    return day + sep + month + sep + year;
}

QString timeText(int64_t msOfDay, const DateStyle& style) {
    // Milliseconds are cut off, not rounded, so 23:59:59.9 cannot turn into 24:00:00. 45296789 ms
    // is 45296 s, shown as 12:34:56.
    const int seconds = static_cast<int>(msOfDay / 1000);
    const QChar sep = style.timeSeparator;
    return twoDigits(seconds / 3600) + sep + twoDigits(seconds / 60 % 60) + sep + twoDigits(seconds % 60);
}

} // namespace

// ---- The user's locale --------------------------------------------------------------------------------

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QChar decimalSeparator() {
    return firstCharOr(QLocale().decimalPoint(), QLatin1Char('.'));
}

QChar thousandsSeparator() {
    return firstCharOr(QLocale().groupSeparator(), QLatin1Char(','));
}

DateStyle dateStyle() {
    const QLocale locale;
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    // A letter missing from the pattern counts as standing at its end. "M/d/yy" has M at 0, d at 2
    // and y at 4, which gives MonthDayYear.
    const auto at = [&](char letter) {
        const qsizetype i = date.indexOf(QLatin1Char(letter));
        return i < 0 ? date.size() : i;
    };
    DateOrder order = DateOrder::DayMonthYear;
    if (at('y') < at('M') && at('y') < at('d'))
        order = DateOrder::YearMonthDay;
    else if (at('M') < at('d'))
        order = DateOrder::MonthDayYear;
    return {separatorIn(date, QLatin1Char('/')),
            separatorIn(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':')), order};
}

// The number of decimals the locale gives its currency.
int currencyDecimals() {
    const QLocale locale;
    const QString sample = locale.toCurrencyString(1.0);
    // Counts the digits behind the point of a sample: "1,00 €" gives 2, "¥1" has no point and
    // gives 0.
    const qsizetype at = sample.indexOf(locale.decimalPoint());
    if (at < 0)
        return 0;
    int count = 0;
    for (qsizetype i = at + locale.decimalPoint().size(); i < sample.size() && isDigit(sample.at(i)); ++i)
        ++count;
    return count;
}

// ---- Numbers to text ------------------------------------------------------------------------------------

QString floatToGeneral(long double value, int precision, int exponentDigits) {
    return generalWithSeparator(value, precision, exponentDigits, decimalSeparator());
}

// 15 digits hide the noise of values that came from a double: 0.1 widened from double would show
// as 0.100000000000000006 with 18.
QString floatToStr(long double value) {
    return floatToGeneral(value, kDigitsOfFloatToStr, 0);
}

QString floatToFixed(long double value, int precision, int decimals) {
    return fixedOrCurrency(value, precision, decimals, false);
}

QString floatToCurrency(long double value, int precision, int decimals) {
    return fixedOrCurrency(value, precision, decimals, true);
}

// ---- Text to numbers and dates ---------------------------------------------------------------------------

// The number of a text in the plain decimal form with an optional exponent ("-12.5E3", ".5", "5."); empty
// when the text is not such a number. Overflow gives an infinite value, which the caller's range then bounds.
std::optional<long double> plainNumber(const std::string& text) {
    // The scan settles the form first, because strtold_l alone would also take leading blanks,
    // hexadecimal, "inf" and "nan" and ignore a trailing rest. It knows just '.' and a capital
    // 'E', so the caller has to replace the locale's separators beforehand.
    size_t i = 0;
    const auto digitsFrom = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissaDigits = digitsFrom();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digitsFrom();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digitsFrom() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return strtold_l(text.c_str(), nullptr, cLocale());
}

std::optional<long double> parseDate(const QString& text, const DateStyle& style) {
    QStringList parts = text.trimmed().split(style.dateSeparator);
    if (parts.size() != 3)
        return std::nullopt;
    for (QString& part : parts) {
        part = part.trimmed();
        if (!digitsOnly(part, 4))
            return std::nullopt;
    }
    int dayAt = 0, monthAt = 1, yearAt = 2;
    if (style.order == DateOrder::MonthDayYear)
        std::swap(dayAt, monthAt);
    else if (style.order == DateOrder::YearMonthDay)
        yearAt = 0, monthAt = 1, dayAt = 2;
    int year = parts[yearAt].toInt();
    // The number of typed digits decides, not the value: "05" goes through the two-digit window,
    // "0005" is the year 5.
    if (parts[yearAt].size() <= 2)
        year = expandTwoDigitYear(year);
    const QDate date(year, parts[monthAt].toInt(), parts[dayAt].toInt());
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return static_cast<long double>(DateValueDays(date));
}

std::optional<long double> parseTime(const QString& text, const DateStyle& style) {
    QStringList parts = text.trimmed().split(style.timeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // Seconds that are left out stay 0.
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        if (!digitsOnly(part, 2))
            return std::nullopt;
        values[i] = part.toInt();
    }
    if (values[0] > 23 || values[1] > 59 || values[2] > 59)
        return std::nullopt;
    // Lies in [0, 1), as 24:00 was rejected above: "6:30" gives 23400 / 86400, about 0.2708.
    return (values[0] * 3600 + values[1] * 60 + values[2]) / 86400.0L;
}

// A date, optionally followed by a blank and a time.
std::optional<long double> parseDateAndTime(const QString& text, const DateStyle& style) {
    const QString trimmed = text.trimmed();
    // Splits at the first blank, so the date itself must hold none here; further blanks before the
    // time are trimmed by parseTime.
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return parseDate(trimmed, style);
    const auto date = parseDate(trimmed.left(blank), style);
    const auto time = parseTime(trimmed.mid(blank + 1), style);
    if (!date || !time)
        return std::nullopt;
    // On negative days the fraction grows away from zero: 29.12.1899 06:00 is day -1 and 0.25,
    // hence -1.25. Day 0 takes the plain sum.
    return *date >= 0 ? *date + *time : *date - *time; // before 1899 the time still counts forward
}

// ---- Dates to text -------------------------------------------------------------------------------------

QString dateTimeText(long double value, DateParts parts) {
    const std::optional<TDateValueParts> split = SplitDateValue(value);
    if (!split)
        return {};
    const DateStyle style = dateStyle();
    switch (parts) {
    case DateParts::Date:
        return dateText(split->days, style);
    case DateParts::Time:
        return timeText(split->msOfDay, style);
    case DateParts::DateAndTime:
        break;
    }
    const QString date = dateText(split->days, style);
    return date.isEmpty() ? date : date + QLatin1Char(' ') + timeText(split->msOfDay, style);
}
} // namespace FormatEditText
