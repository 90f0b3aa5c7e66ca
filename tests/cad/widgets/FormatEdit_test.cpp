/*
 * Checks how an edit field filters typed keys, formats its text and reads it back as a value,
 * under German and American separators. The per-type tests feed tables of rows through one runner
 * that enters a fresh field, types, leaves and enters again, comparing text and value at those
 * stages. Later tests cover settings, conversions, pasting, dropping and appearance. Qt events are
 * mostly sent straight to the widget, so few cases need a visible window. The default locale and
 * the clipboard are state shared by the process: a locale scope must be opened before the field is
 * made, and clipboard text set before the paste.
 */
#include "cad/widgets/FormatEdit.h"

#include "cad/routines/Colors.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace {

// The two locales swap the roles of comma and point: "1.234,5" in De is the number that "1,234.5"
// is in En. They also differ in date order and date separator.
enum class Loc { De, En };

const char* nameOf(Loc loc) {
    return loc == Loc::De ? "de_DE" : "en_US";
}

// Sets the application's locale for one case and restores the previous one. Fields take their separators
// when their type is set, so the locale is set before the field is made.
class LocaleScope {
public:
    // The previous locale is already saved when this body runs, because members are initialised
    // before the constructor body. Saving it after setDefault would make the destructor restore
    // the wrong locale.
    explicit LocaleScope(Loc loc) { QLocale::setDefault(QLocale(QString::fromLatin1(nameOf(loc)))); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }
    // A copy would restore the saved locale a second time, possibly while another scope is still
    // active.
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    // A default-constructed QLocale takes on the application's default locale at that moment, so
    // no explicit initialiser is needed.
    QLocale m_previous;
};

// The literals hold characters such as ä and €, so they are decoded as UTF-8. A Latin-1 conversion
// would turn each of them into several characters and upset the length and filter checks.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Days are counted from 30.12.1899, which is day 0; earlier dates are negative. For example
// 24.12.2024 is 45650 and 4.7.1776 is -45103.
long double dayOf(int year, int month, int day) {
    return QDate(1899, 12, 30).daysTo(QDate(year, month, day));
}
// A time is a fraction of a day: 18:30:00 gives 66600 / 86400, about 0.7708. The L suffix makes
// the division run in long double; a double quotient could differ in its last bits and fail the
// exact comparisons.
long double timeOf(int h, int m, int s) {
    return (h * 3600 + m * 60 + s) / 86400.0L;
}

// sendEvent delivers at once and directly to the widget, without the event queue or keyboard
// focus, so the result can be checked on the next line. The text is passed apart from the key
// code, which lets a case pair a key with a control character or an AltGr character.
void sendKey(QWidget& widget, Qt::Key key, const QString& text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&widget, &release);
}

// Types the characters one key at a time, as a keyboard would.
void typeText(QWidget& widget, const QString& text) {
    for (QChar c : text) {
        // Qt's key codes for letters and other ASCII characters equal the upper-case character
        // code, so 'a' is sent as Key_A with the text "a". Characters from 0x80 up, such as 'ä',
        // go out as Key_unknown and are carried by their text alone.
        const char16_t upper = c.toUpper().unicode();
        sendKey(widget, upper < 0x80 ? static_cast<Qt::Key>(upper) : Qt::Key_unknown, QString(c));
    }
}

// Sends only the event and leaves QApplication::focusWidget() as it was. The reason matters to the
// field: leaving for a popup does not end editing, while a Tab does.
void sendFocus(QWidget& widget, QEvent::Type type, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent event(type, reason);
    QCoreApplication::sendEvent(&widget, &event);
}
// Puts the field into its editing form: plain digits without unit or currency sign, left-aligned
// and fully selected.
void enter(QWidget& widget) {
    sendFocus(widget, QEvent::FocusIn);
}
// Ends editing, upon which the field reads its text, limits the value to its range and shows the
// display form.
void leave(QWidget& widget) {
    sendFocus(widget, QEvent::FocusOut);
}

// ---- One table per type
// -------------------------------------------------------------------------------------

// Keys typed into the entered field, the text the key filter let through, the display form after leaving,
// the editing form after entering again, and the value read after leaving.
struct Row {
    Loc loc;
    const char* typed;
    const char* shown;
    const char* display;
    const char* editing;
    // Compared with EXPECT_EQ, so it must match to the last bit. Fractions therefore carry the L
    // suffix: 0.1 as a double is a different number from 0.1L where long double is wider.
    long double value;
};

// The optional setup runs after the type is set, because changing the type resets settings such as
// the unit and the limits. A setup run earlier would be partly undone.
void runRows(TTypeFormat type, std::initializer_list<Row> rows,
             const std::function<void(TFormatEdit&)>& setup = nullptr) {
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << nameOf(row.loc) << " typing \"" << row.typed << "\"");
        // Declared before the field, so the field takes this row's separators and is destroyed
        // before the old locale returns.
        LocaleScope locale(row.loc);
        TFormatEdit edit;
        edit.SetTypeFormat(type);
        if (setup)
            setup(edit);
        enter(edit);
        typeText(edit, u(row.typed));
        // Checked before leaving, so this shows the work of the key filter and the length limit
        // alone, with no range limit or rounding yet.
        EXPECT_EQ(edit.text(), u(row.shown));
        leave(edit);
        EXPECT_EQ(edit.text(), u(row.display));
        // Read while the field shows its display form, so the value must come through group
        // separators, currency signs and units unharmed.
        EXPECT_EQ(edit.GetAsFloat(), row.value);
        enter(edit);
        EXPECT_EQ(edit.text(), u(row.editing));
        // Entering selects the whole text, so the next typed character replaces it. Other tests
        // rely on this when they type over an existing value.
        EXPECT_EQ(edit.selectedText(), edit.text());
    }
}

// The filter works on characters, not on values: "300" passes as three digits and becomes 255 only
// on leaving. In "1234" the fourth digit is refused by the length limit of 3, so the value is 123
// and not 255.
TEST(FormatEditTypes, Byte) {
    runRows(tfByte, {
                        {Loc::De, "12a-3", "123", "123", "123", 123},
                        {Loc::De, "300", "300", "255", "255", 255},
                        {Loc::En, " 4x5", "45", "45", "45", 45},
                        {Loc::En, "1234", "123", "123", "123", 123},
                    });
}

// One character is the limit, so "xyz" keeps only x. 'ä' lies below 256 and passes, '€' lies above
// and is dropped; a character that is no digit reads as 0.
TEST(FormatEditTypes, Char) {
    runRows(tfChar, {
                        {Loc::De, "xyz", "x", "x", "x", 0},
                        {Loc::De, "7", "7", "7", "7", 7},
                        {Loc::En, "ä", "ä", "ä", "ä", 0},
                        {Loc::En, "€", "", "", "", 0},
                    });
}

// Only members of the set pass, and case counts: "b1a" keeps just the 1. The value skips the
// letters, so "AB1" reads as 1.
TEST(FormatEditTypes, CharSet) {
    runRows(tfCharSet,
            {
                {Loc::De, "AxB1C", "AB1", "AB1", "AB1", 1},
                {Loc::En, "b1a", "1", "1", "1", 1},
            },
            [](TFormatEdit& edit) { edit.SetCharSet(u("AB1")); });
}

// Leaving rounds to the locale's two decimals, and the rounded value is what remains:
// 1.234.567,891 comes back for editing as 1234567,89. The half in 0.005 goes up to 0.01. In German
// form a no-break space stands before the euro sign, so an ordinary space would not match.
TEST(FormatEditTypes, Currency) {
    runRows(tfCurrency,
            {
                {Loc::De, "-1234,5", "-1234,5", "-1.234,50\u00a0€", "-1234,5", -1234.5L},
                {Loc::De, "1.234.567,891", "1.234.567,891", "1.234.567,89\u00a0€", "1234567,89", 1234567.89L},
                {Loc::De, "12a", "12", "12,00\u00a0€", "12", 12},
                {Loc::En, "1,234.5", "1,234.5", "$1,234.50", "1234.5", 1234.5L},
                {Loc::En, "0.005", "0.005", "$0.01", "0.01", 0.01L},
                // The minus stands before the digits so that the shown text reads back negative.
                {Loc::En, "-7", "-7", "$-7.00", "-7", -7},
            });
}

// The locale's own separator passes the filter and the other one is dropped, so "24/12/2024" in De
// becomes "24122024", which does not read as a date. Unreadable dates, including the impossible
// 2/29/2023, fall back to day 0, shown as 30.12.1899. A two-digit year 24 is taken as 2024, and a
// tenth character is the last one accepted.
TEST(FormatEditTypes, Date) {
    runRows(tfDate,
            {
                {Loc::De, "24.12.20245", "24.12.2024", "24.12.2024", "24.12.2024", dayOf(2024, 12, 24)},
                {Loc::De, "1.2.24", "1.2.24", "01.02.2024", "01.02.2024", dayOf(2024, 2, 1)},
                {Loc::De, "24/12/2024", "24122024", "30.12.1899", "30.12.1899", 0},
                {Loc::En, "12/24/2024", "12/24/2024", "12/24/2024", "12/24/2024", dayOf(2024, 12, 24)},
                {Loc::En, "2/29/2023", "2/29/2023", "12/30/1899", "12/30/1899", 0},
                {Loc::En, "7/4/1776", "7/4/1776", "07/04/1776", "07/04/1776", dayOf(1776, 7, 4)},
            });
}

// The limit is 19 characters, so the final 1 of "18:30:001" is refused; a missing time means
// midnight. With negative days the fraction is taken away from the whole number: 4.7.1776 at noon
// is -45103.5, where adding the half day would give -45102.5.
TEST(FormatEditTypes, DateTime) {
    runRows(tfDateTime, {
                            {Loc::De, "24.12.2024 18:30:001", "24.12.2024 18:30:00", "24.12.2024 18:30:00",
                             "24.12.2024 18:30:00", dayOf(2024, 12, 24) + timeOf(18, 30, 0)},
                            {Loc::De, "24.12.2024", "24.12.2024", "24.12.2024 00:00:00",
                             "24.12.2024 00:00:00", dayOf(2024, 12, 24)},
                            {Loc::En, "12/24/2024 6:05:09", "12/24/2024 6:05:09", "12/24/2024 06:05:09",
                             "12/24/2024 06:05:09", dayOf(2024, 12, 24) + timeOf(6, 5, 9)},
                            // Before 30.12.1899 the time still counts forward from the start of the day.
                            {Loc::En, "7/4/1776 12:00", "7/4/1776 12:00", "07/04/1776 12:00:00",
                             "07/04/1776 12:00:00", dayOf(1776, 7, 4) - 0.5L},
                        });
}

TEST(FormatEditTypes, Double) {
    runRows(tfDouble, {
                          {Loc::De, "0,1", "0,1", "0,1", "0,1", 0.1L},
                          {Loc::De, "1.234,5E", "1.234,5E", "1234,5", "1234,5", 1234.5L},
                          {Loc::De, "-1,5e-7", "-1,5e-7", "-1,5E-7", "-1,5E-7", -1.5e-7L},
                          {Loc::En, "12.3.4", "12.3.4", "12.3", "12.3", 12.3L},
                          {Loc::En, "2.5e400", "2.5e400", "1.7E308", "1.7E308", 1.7E308L},
                          {Loc::En, "1,000,000+", "1,000,000", "1000000", "1000000", 1e6L},
                          {Loc::En, "0.00001", "0.00001", "1E-5", "1E-5", 1e-5L},
                      });
}

// Here 2,5e400 is kept, while a tfDouble field limits it to 1.7E308. These literals need a long
// double with a wider exponent range than double; where both types are equal, they do not fit.
TEST(FormatEditTypes, Extended) {
    runRows(tfExtended, {
                            {Loc::De, "2,5e400", "2,5e400", "2,5E400", "2,5E400", 2.5e400L},
                            {Loc::En, "1e5000", "1e5000", "1.1E4932", "1.1E4932", 1.1E4932L},
                            {Loc::En, "0.1", "0.1", "0.1", "0.1", 0.1L},
                        });
}

// The unit belongs to the display form only and is gone while editing. -0,001 rounds to zero and
// must lose its minus, giving "0,00 m" and not "-0,00 m"; 2.005 rounds up to 2.01.
TEST(FormatEditTypes, Fixed) {
    runRows(tfFixed,
            {
                {Loc::De, "1234,567", "1234,567", "1234,57 m", "1234,57", 1234.57L},
                {Loc::De, "-0,001", "-0,001", "0,00 m", "0", 0},
                {Loc::En, "2.005", "2.005", "2.01 m", "2.01", 2.01L},
                {Loc::En, "-12", "-12", "-12.00 m", "-12", -12},
            },
            [](TFormatEdit& edit) {
                edit.SetDecimalPlaces(2);
                edit.SetTextUnit(tuLength);
            });
}

// Separators count towards the limit of 7 characters: "1.234.567" stops at "1.234.5", which reads
// as 12345 because the points are only grouping. The decimal separator is refused, so "-12,5"
// turns into -125 in De, while the comma of "2,5" in En passes as a group separator and gives 25.
TEST(FormatEditTypes, Integer) {
    runRows(tfInteger, {
                           {Loc::De, "1.234.567", "1.234.5", "12345", "12345", 12345},
                           {Loc::De, "-12,5", "-125", "-125", "-125", -125},
                           {Loc::En, "2,5", "2,5", "25", "25", 25},
                           {Loc::En, "-1e3", "-13", "-13", "-13", -13},
                       });
}

TEST(FormatEditTypes, LongInt) {
    runRows(tfLongInt,
            {
                {Loc::De, "12.345.678.901.234", "12.345.678.901", "2147483647", "2147483647", 2147483647},
                {Loc::En, "-99999999999", "-99999999999", "-2147483648", "-2147483648", -2147483648.0L},
            });
}

// Free text is shown unchanged, but the filter still drops '€' when typed. Reading skips the
// leading x, and in En the comma groups digits, so "x12,5" is 125.
TEST(FormatEditTypes, String) {
    runRows(tfString, {
                          {Loc::De, "Hallo Welt!", "Hallo Welt!", "Hallo Welt!", "Hallo Welt!", 0},
                          {Loc::En, "a€b ö", "ab ö", "ab ö", "ab ö", 0},
                          // Not a number kind: the value is read without any range.
                          {Loc::En, "x12,5", "x12,5", "x12,5", "x12,5", 125},
                      });
}

// The ceiling for this type is 1.7E38 on both sides of zero, so -1e39 is held at -1.7E38.
TEST(FormatEditTypes, Real) {
    runRows(tfReal, {
                        {Loc::De, "3,25", "3,25", "3,25", "3,25", 3.25L},
                        {Loc::En, "-1e39", "-1e39", "-1.7E38", "-1.7E38", -1.7E38L},
                    });
}

// Same scheme as tfReal with a higher ceiling: 5e38 is held at 3.4E38.
TEST(FormatEditTypes, Single) {
    runRows(tfSingle, {
                          {Loc::De, "-0,5", "-0,5", "-0,5", "-0,5", -0.5L},
                          {Loc::En, "5e38", "5e38", "3.4E38", "3.4E38", 3.4E38L},
                      });
}

// Missing seconds become 00, and the limit of 8 characters cuts "12:34:567" after 56. 24:00 is no
// valid time and falls back to midnight, as does "1230", left over when the filter drops the
// point.
TEST(FormatEditTypes, Time) {
    runRows(tfTime, {
                        {Loc::De, "7:05", "7:05", "07:05:00", "07:05:00", timeOf(7, 5, 0)},
                        {Loc::De, "12:34:567", "12:34:56", "12:34:56", "12:34:56", timeOf(12, 34, 56)},
                        {Loc::De, "24:00", "24:00", "00:00:00", "00:00:00", 0},
                        {Loc::En, "23:59:59", "23:59:59", "23:59:59", "23:59:59", timeOf(23, 59, 59)},
                        {Loc::En, "12.30", "1230", "00:00:00", "00:00:00", 0},
                    });
}

// Five characters are allowed, which lets 70000 in; it is then limited to 65535. The minus is
// refused while typing, so "-5" becomes 5, whereas a negative text set by code is raised to 0
// instead.
TEST(FormatEditTypes, Word) {
    runRows(tfWord, {
                        {Loc::De, "70000", "70000", "65535", "65535", 65535},
                        {Loc::De, "1.234", "1.234", "1234", "1234", 1234},
                        {Loc::En, "-5", "5", "5", "5", 5},
                        {Loc::En, "123456", "12345", "12345", "12345", 12345},
                    });
}

// ---- Settings
// ----------------------------------------------------------------------------------------------

TEST(FormatEditSettings, NewFieldStartsWithTheDocumentedValues) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    EXPECT_EQ(edit.TypeFormat(), tfString);
    EXPECT_EQ(edit.TextUnit(), tuNone);
    EXPECT_EQ(edit.Alignment(), taLeftJustify);
    EXPECT_EQ(edit.ColorNeg(), TColor(0x0000FFu));
    EXPECT_EQ(edit.ColorPos(), TColor(0xFF000008u)); // the window text colour, the field's font colour
    // Depends on the German scope above; a locale whose currency has no decimals would give
    // another number.
    EXPECT_EQ(edit.DecimalPlaces(), 2);              // the locale's currency decimals
    EXPECT_EQ(edit.Precision(), 18);
    EXPECT_EQ(edit.MaxLength(), 0);
    EXPECT_EQ(edit.Min(), 0);
    EXPECT_EQ(edit.Max(), 0);
    EXPECT_FALSE(edit.NilAllowed());
    EXPECT_EQ(edit.GetCharSet(), QString());
}

TEST(FormatEditSettings, MaxLengthFollowsTheTypesCapAndFloor) {
    // A request of 0 asks for the type's own limit, and stays 0, meaning unlimited, for types
    // without one. Dates and times have a fixed length in both directions: tfDate turns 4 and 20
    // alike into 10. The other capped types only limit the request from above, so tfByte keeps 2
    // but turns 9 into 3.
    const struct {
        TTypeFormat type;
        int requested;
        int expected;
    } cases[] = {
        {tfByte, 0, 3},     {tfByte, 2, 2},    {tfByte, 9, 3},     {tfChar, 0, 1},      {tfCharSet, 5, 5},
        {tfDate, 0, 10},    {tfDate, 4, 10},   {tfDate, 20, 10},   {tfDateTime, 0, 19}, {tfTime, 3, 8},
        {tfInteger, 0, 7},  {tfInteger, 9, 7}, {tfLongInt, 0, 14}, {tfWord, 0, 5},      {tfString, 0, 0},
        {tfString, 12, 12}, {tfFixed, 7, 7},   {tfDouble, 0, 0},
    };
    LocaleScope locale(Loc::De);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", requested " << c.requested);
        TFormatEdit edit;
        edit.SetTypeFormat(c.type);
        edit.SetMaxLength(c.requested);
        EXPECT_EQ(edit.MaxLength(), c.expected);
        // Format() reaches the same settings as the field's own methods, so the two must agree
        // here and in the tests that set through one and read through the other.
        EXPECT_EQ(edit.Format().MaxLength(), c.expected);
    }
}

TEST(FormatEditSettings, TheLengthLimitHoldsForTypingButNeverCutsASetText) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    edit.SetTypeFormat(tfInteger);
    edit.SetText(u("123456789"));
    EXPECT_EQ(edit.text(), u("123456789"));
    enter(edit);
    // Entering has selected the nine-digit text, so the first key replaces all of it and the limit
    // of 7 applies to the new text, dropping the last two digits.
    typeText(edit, u("987654321"));
    EXPECT_EQ(edit.text(), u("9876543"));
    // With part of the text selected, the selection makes room.
    edit.setSelection(0, 2);
    // The 1 replaces the selected 98 and leaves "176543", six characters, so there is room for the
    // 2 as the seventh.
    typeText(edit, u("12"));
    EXPECT_EQ(edit.text(), u("1276543"));
}

// A field of one character has no room for decimals; its DecimalPlaces become 0 instead of a negative or
// wrapped-around number.
TEST(FormatEditSettings, DecimalPlacesStayWithinTheFieldAndTheType) {
    // With a length limit, the rows leave two characters for a digit and the separator: length 4
    // gives 2 decimals, length 2 gives none. Length 0 is unlimited and keeps the requested 5. The
    // type then has its say: currency stops at the locale's 2, and whole numbers, times and
    // characters have none.
    const struct {
        TTypeFormat type;
        int maxLength;
        uint16_t requested;
        uint16_t expected;
    } cases[] = {
        {tfFixed, 1, 5, 0}, {tfFixed, 2, 5, 0},    {tfFixed, 4, 5, 2},    {tfFixed, 0, 5, 5},
        {tfFixed, 1, 0, 0}, {tfCurrency, 0, 5, 2}, {tfCurrency, 0, 1, 1}, {tfInteger, 0, 3, 0},
        {tfTime, 0, 2, 0},  {tfChar, 0, 2, 0},     {tfDouble, 0, 7, 7},
    };
    LocaleScope locale(Loc::De);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << ", MaxLength " << c.maxLength << ", requested " << c.requested);
        TFormatEdit edit;
        edit.SetTypeFormat(c.type);
        edit.SetMaxLength(c.maxLength);
        edit.Format().SetDecimalPlaces(c.requested);
        EXPECT_EQ(edit.DecimalPlaces(), c.expected);
    }
    // With no decimals left, 3,7 is rounded to 4 and not cut to 3. The three-character text is
    // read in full although MaxLength is 1, as the limit does not apply to a set text.
    TFormatEdit oneChar;
    oneChar.SetTypeFormat(tfFixed);
    oneChar.SetMaxLength(1);
    oneChar.SetDecimalPlaces(5);
    oneChar.SetText(u("3,7"));
    EXPECT_EQ(oneChar.text(), u("4"));
}

TEST(FormatEditSettings, MinAndMaxBoundTheValue) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    edit.SetTypeFormat(tfWord);
    edit.SetText(u("70000"));
    EXPECT_EQ(edit.text(), u("65535"));
    edit.SetText(u("-3"));
    EXPECT_EQ(edit.text(), u("0"));

    // Narrower bounds than the type's own now apply, and both ends are included: 0 is raised to 1
    // and 11 lowered to 10.
    edit.SetMin(1);
    edit.Format().SetMax(10);
    edit.SetText(u("0"));
    EXPECT_EQ(edit.text(), u("1"));
    edit.SetText(u("11"));
    EXPECT_EQ(edit.text(), u("10"));

    edit.SetMin(20); // above Max: Max follows
    EXPECT_EQ(edit.Max(), 20);
    edit.SetMax(5); // below Min: Min follows
    EXPECT_EQ(edit.Min(), 5);
    EXPECT_EQ(edit.Max(), 5);

    // Bounds outside the type's range are pulled back to it, so a byte field cannot be opened up
    // to 1000 or -5 in this way.
    TFormatEdit byte;
    byte.SetTypeFormat(tfByte);
    byte.SetMax(1000);
    byte.SetMin(-5);
    EXPECT_EQ(byte.Max(), 255);
    EXPECT_EQ(byte.Min(), 0);
}

TEST(FormatEditSettings, PrecisionIsAtMost18) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    edit.SetTypeFormat(tfDouble);
    edit.SetPrecision(25);
    EXPECT_EQ(edit.Precision(), 18);
    edit.SetText(u("3,14159"));
    // Changing the precision formats the present text again at once. It counts significant digits
    // and not decimals: three digits of 3,14159 are 3,14.
    edit.Format().SetPrecision(3);
    EXPECT_EQ(edit.text(), u("3,14"));
}

// The value typed as 0.1 is the 80-bit float nearest to 0.1, which shows as 0.1 with up to 18 digits.
TEST(FormatEditSettings, PointOneShowsAsPointOneAtEveryPrecision) {
    for (const Loc loc : {Loc::De, Loc::En}) {
        LocaleScope locale(loc);
        const QString typed = loc == Loc::De ? u("0,1") : u("0.1");
        for (const TTypeFormat type : {tfDouble, tfExtended}) {
            // Eighteen is the number of decimal digits that an 80-bit float surely keeps from text
            // to value and back. One step further could show the binary error of 0.1.
            for (uint16_t precision = 1; precision <= 18; ++precision) {
                SCOPED_TRACE(testing::Message()
                             << nameOf(loc) << ", type " << type << ", precision " << precision);
                TFormatEdit edit;
                edit.SetTypeFormat(type);
                edit.SetPrecision(precision);
                edit.SetText(typed);
                EXPECT_EQ(edit.text(), typed);
            }
        }
    }
}

TEST(FormatEditSettings, ChangingTheTypeClearsTheTextAndReappliesItsLimits) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    // Setting a unit also turns the new string field into a fixed one, which is why 5 is shown
    // with two decimals.
    edit.SetTextUnit(tuLength);
    edit.SetText(u("5"));
    EXPECT_EQ(edit.text(), u("5,00 m"));
    edit.SetMax(1000);

    // The new type drops the text and the unit, and its own maximum of 255 replaces the 1000 set
    // just before.
    edit.SetTypeFormat(tfByte);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.TextUnit(), tuNone);
    EXPECT_EQ(edit.MaxLength(), 3);
    EXPECT_EQ(edit.Max(), 255);

    edit.Format().SetTypeFormat(tfDate);
    EXPECT_EQ(edit.MaxLength(), 10);
    enter(edit);
    // The key filter must follow the new type as well: the letter is refused, while the point now
    // passes as the date separator.
    typeText(edit, u("1a.2"));
    EXPECT_EQ(edit.text(), u("1.2"));
}

TEST(FormatEditSettings, AUnitMakesTheFieldFixedAndShowsItsSymbol) {
    const struct {
        TTextUnit unit;
        const char* shown;
    } cases[] = {{tuTime, "1,50 s"},        {tuLength, "1,50 m"},      {tuMass, "1,50 kg"},
                 {tuCurrent, "1,50 A"},     {tuTemperature, "1,50 K"}, {tuLumIntunsity, "1,50 cd"},
                 {tuStoffMenge, "1,50 mol"}};
    LocaleScope locale(Loc::De);
    for (const auto& c : cases) {
        TFormatEdit edit;
        edit.SetTypeFormat(tfDouble);
        edit.SetDecimalPlaces(2);
        // Has to come after the type, since a change of type clears the unit. It also overrides
        // that type: the field was tfDouble and ends up tfFixed.
        edit.Format().SetTextUnit(c.unit);
        EXPECT_EQ(edit.TypeFormat(), tfFixed);
        edit.SetText(u("1,5"));
        EXPECT_EQ(edit.text(), u(c.shown));
    }
}

TEST(FormatEditSettings, CharSetKeepsCharactersBelow256InOrder) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    // Control characters and '€' are dropped, the second A is not repeated, and the rest is sorted
    // by character code, which gives "ABC".
    edit.SetCharSet(u("CBA\r€A\b"));
    EXPECT_EQ(edit.GetCharSet(), u("ABC"));
    EXPECT_EQ(edit.Format().CharSet(), u("ABC"));
}

TEST(FormatEditSettings, NilAllowedKeepsAnEmptyText) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    edit.SetTypeFormat(tfByte);
    edit.SetText(QString());
    EXPECT_EQ(edit.text(), u("0"));
    // Without this setting an empty text is formatted as the number 0. With it the text stays
    // empty, also through entering and leaving, though its value still reads as 0.
    edit.SetNilAllowed(true);
    edit.SetText(QString());
    EXPECT_EQ(edit.text(), QString());
    enter(edit);
    leave(edit);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.GetAsFloat(), 0);
}

// Inside the bracket the setters only store what they are given; the text is formatted once at the end.
TEST(FormatEditSettings, LoadingStoresTheSettingsAndFormatsTheTextAtTheEnd) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    edit.BeginLoad();
    // The text comes before the type on purpose. Outside the bracket the type change would clear
    // it; while loading it is kept, so settings can arrive in any order.
    edit.SetText(u("300"));
    edit.SetTypeFormat(tfByte);
    // Values beyond the type's limits are stored unchanged while loading: 1000 for a byte,
    // precision 30, length 7. They also survive EndLoad, so code that uses a loaded field cannot
    // count on the type's usual limits.
    edit.SetMax(1000);
    edit.SetPrecision(30);
    edit.SetMaxLength(7);
    edit.SetDecimalPlaces(4);
    EXPECT_EQ(edit.text(), u("300"));
    EXPECT_EQ(edit.MaxLength(), 7);
    edit.EndLoad();
    EXPECT_FALSE(edit.IsLoading());
    EXPECT_EQ(edit.Max(), 1000);
    EXPECT_EQ(edit.Precision(), 30);
    EXPECT_EQ(edit.DecimalPlaces(), 4);
    EXPECT_EQ(edit.text(), u("300")); // Min 0 and Max 1000 now bound the value

    // Shows that EndLoad really formats: the stored "0" turns into "0,0" with the one decimal set
    // inside the bracket.
    TFormatEdit fixed;
    fixed.BeginLoad();
    fixed.SetTypeFormat(tfFixed);
    fixed.SetMaxLength(7);
    fixed.SetDecimalPlaces(1);
    fixed.SetText(u("0"));
    fixed.EndLoad();
    EXPECT_EQ(fixed.text(), u("0,0"));
}

// ---- Values
// ------------------------------------------------------------------------------------------------

TEST(FormatEditValues, AsIntegerRoundsHalvesToEven) {
    // Numbers round halves to the even neighbour: 2,5 gives 2 and 3,5 gives 4. Values beyond 32
    // bits are limited. Date kinds drop the time instead of rounding, so 24.12.2024 18:30, about
    // 45650.77, gives 45650 and not the next day. The lowest int is written as a subtraction
    // because 2147483648 itself does not fit an int.
    const struct {
        TTypeFormat type;
        const char* text;
        int32_t expected;
    } cases[] = {
        {tfDouble, "2,5", 2},
        {tfDouble, "3,5", 4},
        {tfDouble, "-2,5", -2},
        {tfDouble, "1e12", 2147483647},
        {tfString, "7,5", 8},
        {tfString, "-1e12", -2147483647 - 1},
        {tfDateTime, "24.12.2024 18:30", static_cast<int32_t>(dayOf(2024, 12, 24))},
        {tfDate, "07.04.1776", static_cast<int32_t>(dayOf(1776, 4, 7))},
    };
    LocaleScope locale(Loc::De);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TFormatEdit edit;
        edit.SetTypeFormat(c.type);
        edit.SetText(u(c.text));
        EXPECT_EQ(edit.GetAsInteger(), c.expected);
    }
}

TEST(FormatEditValues, ParseNumberReadsLeniently) {
    // The second argument of ParseNumber, 7 here, comes back when no number can be read, as for
    // "", "-" and "12-3". Leading text is skipped and reading ends at a second decimal separator
    // or exponent, so "1,5e3e4" is 1500. A bare "1e" counts as 1, but "1e+" fails. Brackets do not
    // mean negative: "($7.00)" is 7.
    const struct {
        Loc loc;
        const char* text;
        long double expected;
    } cases[] = {
        {Loc::De, "1.234,5E", 1234.5L},
        {Loc::De, "12,3,4", 12.3L},
        {Loc::De, "abc-12,5xyz", -12.5L},
        {Loc::De, "EUR 3", 3},
        {Loc::De, "", 7},
        {Loc::De, "-", 7},
        {Loc::De, "1e", 1},
        {Loc::De, "1e+", 7},
        {Loc::De, ",5", 0.5L},
        {Loc::De, "5,", 5},
        {Loc::De, "1.2.3", 123},
        {Loc::De, "1,5e3e4", 1500},
        {Loc::De, "12-3", 7},
        {Loc::De, "+4", 4},
        {Loc::En, "1,234.5", 1234.5L},
        {Loc::En, "1.5,3", 1.5L},
        {Loc::En, "$-7.00", -7},
        {Loc::En, "($7.00)", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << nameOf(c.loc) << " \"" << c.text << "\"");
        LocaleScope locale(c.loc);
        TFormatEdit edit;
        EXPECT_EQ(edit.ParseNumber(u(c.text), 7), c.expected);
    }
}

// A field of no date kind reads a date with an optional time, else a time alone.
TEST(FormatEditValues, ParseDateTimeOfOtherKindsTakesADateOrATime) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    // The fallback is -1, because 0 would look the same as midnight on day 0. "18.30" is neither a
    // German date nor a time, so the fallback comes back.
    EXPECT_EQ(edit.ParseDateTime(u("24.12.2024 18:30"), -1), dayOf(2024, 12, 24) + timeOf(18, 30, 0));
    EXPECT_EQ(edit.ParseDateTime(u("18:30"), -1), timeOf(18, 30, 0));
    EXPECT_EQ(edit.ParseDateTime(u("18.30"), -1), -1);
    edit.SetTypeFormat(tfDate);
    // A date field insists on a date, so the time accepted a few lines above is refused here.
    EXPECT_EQ(edit.ParseDateTime(u("18:30"), -1), -1);
}

TEST(FormatEditValues, SetAsFloatAndSetAsIntegerShowTheValueByType) {
    // Three quarters of a day is 18:00 and is exact in binary, so the shown time cannot be a
    // second off through rounding. As an integer the value loses this part, and a date-time field
    // then shows midnight.
    const long double christmasEve = dayOf(2024, 12, 24) + 0.75L;
    const struct {
        Loc loc;
        TTypeFormat type;
        std::function<void(TFormatEdit&)> set;
        const char* expected;
    } cases[] = {
        {Loc::De, tfFixed, [](TFormatEdit& e) { e.SetAsFloat(12.5L); }, "12,50"},
        {Loc::En, tfFixed, [](TFormatEdit& e) { e.SetAsFloat(12.5L); }, "12.50"},
        {Loc::De, tfDouble, [](TFormatEdit& e) { e.SetAsFloat(0.1L); }, "0,1"},
        {Loc::De, tfDate, [&](TFormatEdit& e) { e.SetAsFloat(christmasEve); }, "24.12.2024"},
        {Loc::En, tfDate, [&](TFormatEdit& e) { e.SetAsFloat(christmasEve); }, "12/24/2024"},
        {Loc::De, tfTime, [&](TFormatEdit& e) { e.SetAsFloat(christmasEve); }, "18:00:00"},
        {Loc::De, tfDateTime, [&](TFormatEdit& e) { e.SetAsFloat(christmasEve); }, "24.12.2024 18:00:00"},
        {Loc::En, tfDateTime, [&](TFormatEdit& e) { e.SetAsFloat(christmasEve); }, "12/24/2024 18:00:00"},
        {Loc::De, tfDate, [&](TFormatEdit& e) { e.SetAsInteger(static_cast<int32_t>(christmasEve)); },
         "24.12.2024"},
        {Loc::De, tfDateTime, [&](TFormatEdit& e) { e.SetAsInteger(static_cast<int32_t>(christmasEve)); },
         "24.12.2024 00:00:00"},
        {Loc::En, tfTime, [](TFormatEdit& e) { e.SetAsInteger(5); }, "00:00:00"},
        {Loc::En, tfInteger, [](TFormatEdit& e) { e.SetAsInteger(-42); }, "-42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << nameOf(c.loc) << ", type " << c.type);
        LocaleScope locale(c.loc);
        TFormatEdit edit;
        // The type is set first, since setting it afterwards would clear the text just written.
        edit.SetTypeFormat(c.type);
        c.set(edit);
        EXPECT_EQ(edit.text(), u(c.expected));
    }
}

// ---- Keys, pasting, dropping
// --------------------------------------------------------------------------------

TEST(FormatEditInput, CommandKeysPassTheFilter) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    edit.SetTypeFormat(tfByte);
    int returns = 0;
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { ++returns; });
    enter(edit);
    typeText(edit, u("123"));
    // Command keys carry control characters as text, here \b. A filter that judged by text alone
    // would refuse them, so they have to be let through by what they do, even with the field at
    // its limit of 3 characters.
    sendKey(edit, Qt::Key_Backspace, u("\b"));
    EXPECT_EQ(edit.text(), u("12"));
    edit.setCursorPosition(0);
    // With the cursor at the front, Delete removes the 1 and leaves "2".
    sendKey(edit, Qt::Key_Delete, u("\x7f"));
    EXPECT_EQ(edit.text(), u("2"));
    sendKey(edit, Qt::Key_A, u("\x01"), Qt::ControlModifier);
    EXPECT_EQ(edit.selectedText(), u("2"));
    sendKey(edit, Qt::Key_Return, u("\r"));
    EXPECT_EQ(returns, 1);
}

// Ctrl+Alt types text where it stands for AltGr (German keyboards, remote desktops): the text goes through
// the key filter like any typed character. Ctrl alone and Ctrl+Shift are commands and type nothing.
TEST(FormatEditInput, CtrlAltTextGoesThroughTheKeyFilter) {
    const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
    struct Case {
        TTypeFormat type;
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
    };
    // Each field holds "1" with the cursor behind it when the key comes.
    const Case cases[] = {
        {tfByte, Qt::Key_Q, "@", altGr, "1"},
        {tfString, Qt::Key_Q, "@", altGr, "1@"},
        // The euro sign lies outside the characters of a field.
        {tfString, Qt::Key_E, "\xe2\x82\xac", altGr, "1"},
        {tfByte, Qt::Key_7, "7", altGr, "17"},
        {tfString, Qt::Key_Q, "@", Qt::ControlModifier, "1"},
        {tfString, Qt::Key_Q, "@", Qt::ControlModifier | Qt::ShiftModifier, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << ", \"" << c.text << "\" with modifiers " << c.modifiers.toInt());
        LocaleScope locale(Loc::De);
        TFormatEdit edit;
        edit.SetTypeFormat(c.type);
        enter(edit);
        typeText(edit, u("1"));
        sendKey(edit, c.key, u(c.text), c.modifiers);
        EXPECT_EQ(edit.text(), u(c.shown));
    }
}

TEST(FormatEditInput, InputMethodTextGoesThroughTheKeyFilter) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    edit.SetTypeFormat(tfByte);
    enter(edit);
    QInputMethodEvent commit;
    // The committed string is filtered character by character: a and - are dropped, 1, 2 and 3
    // fill the byte field, and the 4 finds no room.
    commit.setCommitString(u("1a2-34"));
    QCoreApplication::sendEvent(&edit, &commit);
    EXPECT_EQ(edit.text(), u("123"));

    // A string field that was never entered filters the commit too, here dropping '€' although
    // nothing else is restricted.
    TFormatEdit text;
    QInputMethodEvent wide;
    wide.setCommitString(u("x€y"));
    QCoreApplication::sendEvent(&text, &wide);
    EXPECT_EQ(text.text(), u("xy"));
}

// Pasted text goes in as it stands (no key filter, but within the length limit), then the whole text is
// formatted again.
TEST(FormatEditInput, PastingInsertsThenFormats) {
    LocaleScope locale(Loc::De);
    // The difference from typing shows in "12x34": typed, the x would be dropped and 1234 remain;
    // pasted, the x goes in and reading ends there, giving 12. Likewise '€' survives a paste into
    // a string field. The field is still being edited, so the number appears as 1000,5 without
    // grouping.
    const struct {
        TTypeFormat type;
        const char* clip;
        const char* expected;
    } cases[] = {
        {tfInteger, "12x34", "12"}, {tfString, "a€b", "a€b"},        {tfCharSet, "AxB", "AB"},
        {tfByte, "98765", "255"},   {tfDouble, "1.000,5", "1000,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        QGuiApplication::clipboard()->setText(u(c.clip));
        TFormatEdit edit;
        edit.SetTypeFormat(c.type);
        // Set for all rows to keep the loop simple; only the tfCharSet row is affected by it.
        edit.SetCharSet(u("AB"));
        enter(edit);
        sendKey(edit, Qt::Key_V, u("\x16"), Qt::ControlModifier);
        EXPECT_EQ(edit.text(), u(c.expected));
    }
}

TEST(FormatEditInput, TheContextMenuPastesByTheSameRule) {
    LocaleScope locale(Loc::De);
    // Has to precede the menu's creation, because Qt disables the paste action when the clipboard
    // is empty, and triggering a disabled action does nothing.
    QGuiApplication::clipboard()->setText(u("12x34"));
    TFormatEdit edit;
    edit.SetTypeFormat(tfInteger);
    enter(edit);
    // The caller owns the menu, so the unique_ptr deletes it together with its actions; the action
    // found below must not be used after that.
    std::unique_ptr<QMenu> menu(edit.CreateContextMenu());
    QAction* paste = nullptr;
    // Only the start of the label is compared, since Qt may append the shortcut to it. The match
    // relies on the untranslated English label.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(edit.text(), u("12"));
}

TEST(FormatEditInput, DroppedTextIsPasted) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    edit.SetTypeFormat(tfDouble);
    // Gives the field a known size, so that the point at x = 198 lies behind the text. The drop
    // then lands at the end, making "1,52x", which formats to "1,52".
    edit.resize(200, 30);
    enter(edit);
    typeText(edit, u("1,5"));
    QMimeData mime;
    mime.setText(u("2x"));
    // Qt hands a drop to the widget that accepted the drag's entry.
    QDragEnterEvent dragEnter(QPoint(198, 15), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &dragEnter);
    // Stops here if the drag is refused, since the drop after it would then prove nothing.
    ASSERT_TRUE(dragEnter.isAccepted());
    QDropEvent drop(QPointF(198, 15), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(edit.text(), u("1,52"));
}

TEST(FormatEditInput, AReadOnlyFieldTakesNoPaste) {
    LocaleScope locale(Loc::De);
    QGuiApplication::clipboard()->setText(u("99"));
    TFormatEdit edit;
    edit.SetTypeFormat(tfInteger);
    edit.SetText(u("5"));
    edit.setReadOnly(true);
    // Calls Paste directly instead of sending Ctrl+V, so the read-only check is tested in the
    // method itself and not only in the key handling.
    edit.Paste();
    EXPECT_EQ(edit.text(), u("5"));
}

// ---- Look and focus
// ----------------------------------------------------------------------------------------

QColor textColor(const TFormatEdit& edit) {
    // Reads the Active colour group, so the result does not depend on whether a window has the
    // focus. The disabled field is checked through its own group instead.
    return edit.palette().color(QPalette::Active, QPalette::Text);
}

TEST(FormatEditLook, NegativeNumbersTakeColorNegOnlyWhileNotEdited) {
    LocaleScope locale(Loc::De);
    // TColor keeps red in the lowest byte, so 0x0000FF is red and not blue.
    const QColor red = ColorToQColor(TColor(0x0000FFu));
    const QColor normal = ColorToQColor(TColor(0xFF000008u));
    TFormatEdit edit;
    edit.SetTypeFormat(tfFixed);
    edit.SetText(u("-5"));
    EXPECT_EQ(textColor(edit), red);
    enter(edit);
    EXPECT_EQ(textColor(edit), normal);
    leave(edit);
    EXPECT_EQ(textColor(edit), red);
    edit.SetText(u("5"));
    EXPECT_EQ(textColor(edit), normal);
    edit.SetColorPos(TColor(0x00FF00u));
    EXPECT_EQ(textColor(edit), ColorToQColor(TColor(0x00FF00u)));

    edit.SetText(u("-5"));
    edit.setEnabled(false);
    // A disabled field shows the system's grey text colour even for a negative number, so ColorNeg
    // does not apply here.
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Text), ColorToQColor(TColor(0xFF000011u)));

    // A string field is no number kind, so "-5" keeps the normal colour although it looks
    // negative.
    TFormatEdit text;
    text.SetText(u("-5"));
    EXPECT_EQ(textColor(text), normal);
}

TEST(FormatEditLook, AlignmentAppliesOnlyWhileNotEdited) {
    LocaleScope locale(Loc::De);
    TFormatEdit edit;
    edit.SetAlignment(taRightJustify);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    // Editing is left-aligned whatever the setting; leaving must bring back the chosen alignment,
    // so the setting has to be stored apart from the widget's current one.
    enter(edit);
    EXPECT_TRUE(edit.alignment() & Qt::AlignLeft);
    leave(edit);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.Format().SetAlignment(taCenter);
    EXPECT_TRUE(edit.alignment() & Qt::AlignHCenter);
}

// Moving the real keyboard focus between two fields enters and leaves them; a popup taking the focus for a
// moment (the context menu) does not leave the field.
TEST(FormatEditLook, RealFocusChangesEnterAndLeave) {
    LocaleScope locale(Loc::De);
    // Lives on the stack and owns the fields and the layout as their parent, so they are deleted
    // with it and need no delete of their own.
    QWidget window;
    auto* first = new TFormatEdit(&window);
    auto* second = new TFormatEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    first->SetTypeFormat(tfFixed);
    first->SetText(u("2"));
    EXPECT_EQ(first->text(), u("2,00"));
    window.show();
    window.activateWindow();
    first->setFocus(Qt::TabFocusReason);
    QElapsedTimer timer;
    timer.start();
    // The window system activates a window in its own time, so events are processed until the
    // field has the focus, for about five seconds at most. Without the time limit a desktop that
    // never activates the window would hang the test.
    while (QApplication::focusWidget() != first && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(first->IsEditing());
    EXPECT_EQ(first->text(), u("2"));

    // Only the event is sent and the real focus stays on the first field, as when its own context
    // menu opens. Ending editing here would reformat the text beneath the open menu.
    sendFocus(*first, QEvent::FocusOut, Qt::PopupFocusReason);
    EXPECT_TRUE(first->IsEditing());

    // The window is active by now, so setFocus delivers both focus events before it returns and no
    // further waiting is needed.
    second->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(first->IsEditing());
    EXPECT_EQ(first->text(), u("2,00"));
    EXPECT_TRUE(second->IsEditing());
}

} // namespace
