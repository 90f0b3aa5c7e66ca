/*
 * Implements a line edit that keeps its content in the form of a chosen value type. Typed and
 * input-method text passes a key filter and a length limit, while pasted or dropped text is cut to
 * length and then reformatted as a whole. SetText is the common path: FormatText parses, clamps
 * and rewrites the text, depending on whether m_editing is set. No numeric value is stored beside
 * the text, so the getters parse it anew. Between BeginLoad and EndLoad the text is kept raw and
 * settings are stored without being fitted to the type.
 */
#include "cad/widgets/FormatEdit.h"

#include "cad/routines/Colors.h"
#include "cad/widgets/FormatEditText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>

using namespace FormatEditText;

namespace {

constexpr TColor kWindowTextColor{0xFF000008u};
constexpr TColor kGrayTextColor{0xFF000011u};
constexpr TColor kRedColor{0x0000FFu};

// Per type: the largest and the smallest MaxLength (0: none) and the range of values.
struct TypeRule {
    int cap;
    int floor;
    bool hasRange;
    // Read only when hasRange is true.
    long double low;
    long double high;
};

// Indexed by the numeric value of TTypeFormat, so the rows must stay in the order of the
// enumerators.
constexpr std::array<TypeRule, 16> kTypeRules{{
    {3, 0, true, 0.0L, 255.0L},                   // tfByte
    {1, 0, false, 0.0L, 0.0L},                    // tfChar
    {0, 0, false, 0.0L, 0.0L},                    // tfCharSet
    {0, 0, true, -1.1E4932L, 1.1E4932L},          // tfCurrency
    {10, 10, false, 0.0L, 0.0L},                  // tfDate
    {19, 19, false, 0.0L, 0.0L},                  // tfDateTime
    {0, 0, true, -1.7E308L, 1.7E308L},            // tfDouble
    {0, 0, true, -1.1E4932L, 1.1E4932L},          // tfExtended
    {0, 0, true, -1.1E4932L, 1.1E4932L},          // tfFixed
    {7, 0, true, -2147483648.0L, 2147483647.0L},  // tfInteger
    {14, 0, true, -2147483648.0L, 2147483647.0L}, // tfLongInt
    {0, 0, false, 0.0L, 0.0L},                    // tfString
    {0, 0, true, -1.7E38L, 1.7E38L},              // tfReal
    {0, 0, true, -3.4E38L, 3.4E38L},              // tfSingle
    {8, 8, false, 0.0L, 0.0L},                    // tfTime
    {5, 0, true, 0.0L, 65535.0L},                 // tfWord
}};

const TypeRule& ruleOf(TTypeFormat type) {
    return kTypeRules[static_cast<size_t>(type)];
}

bool isNumberKind(TTypeFormat type) {
    switch (type) {
    case tfByte:
    case tfCurrency:
    case tfDouble:
    case tfExtended:
    case tfFixed:
    case tfInteger:
    case tfLongInt:
    case tfReal:
    case tfSingle:
    case tfWord:
        return true;
    default:
        return false;
    }
}

bool isIntegerKind(TTypeFormat type) {
    return type == tfByte || type == tfInteger || type == tfLongInt || type == tfWord;
}

bool isDateKind(TTypeFormat type) {
    return type == tfDate || type == tfDateTime || type == tfTime;
}

const char* unitSymbol(TTextUnit unit) {
    // Indexed by the enumerator's value, so the order must match TTextUnit and a new unit needs an
    // entry here.
    static constexpr const char* symbols[] = {"", "s", "m", "kg", "A", "K", "cd", "mol"};
    return symbols[static_cast<size_t>(unit)];
}

// ---- Keys ----------------------------------------------------------------------------------------------

std::bitset<256> keysOf(TTypeFormat type, const std::bitset<256>& charSet) {
    // Builds the set the key filter tests against. tfCharSet takes the caller's set, tfChar and
    // tfString admit everything but NUL, and the remaining types start from Backspace, Return and
    // the digits and add their signs and separators.
    std::bitset<256> keys;
    if (type == tfCharSet)
        return charSet;
    if (type == tfChar || type == tfString)
        return keys.set().reset(0);
    // A locale separator beyond U+00FF, such as the narrow no-break space U+202F, has no bit in
    // the set and is left out.
    const auto add = [&](QChar c) {
        if (c.unicode() < keys.size())
            keys.set(c.unicode());
    };
    const auto addAll = [&](const char* chars) {
        for (; *chars; ++chars)
            add(QLatin1Char(*chars));
    };
    const QChar decimal = decimalSeparator(), thousands = thousandsSeparator();
    const DateStyle style = dateStyle();
    addAll("\b\r0123456789");
    switch (type) {
    case tfCurrency:
    case tfFixed:
        addAll("-");
        add(decimal);
        add(thousands);
        break;
    case tfDouble:
    case tfExtended:
    case tfReal:
    case tfSingle:
        addAll("-Ee");
        add(decimal);
        add(thousands);
        break;
    case tfInteger:
    case tfLongInt:
        addAll("-");
        add(thousands);
        break;
    case tfWord:
        add(thousands);
        break;
    case tfDate:
        add(style.dateSeparator);
        break;
    case tfDateTime:
        addAll(" ");
        add(style.dateSeparator);
        add(style.timeSeparator);
        break;
    case tfTime:
        add(style.timeSeparator);
        break;
    default:
        break;
    }
    return keys;
}

// A key whose text the line edit would insert (Qt's own rule); other keys are commands (Backspace, Delete,
// arrows, shortcuts) and never reach the key filter.
bool typesText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    // The modifiers are compared exactly, so Ctrl+Alt, which is how AltGr arrives on Windows,
    // still counts as typing.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    // A character outside the basic plane arrives as a surrogate pair, whose first half alone is
    // not printable.
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

int32_t roundToInt32(long double value) {
    // NaN has no place in an ordering, so it is sorted out before the clamp. The clamp in turn
    // comes before the cast, because converting an out-of-range value to an integer is undefined:
    // 3000000000 ends up as 2147483647.
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(roundHalfEven(std::clamp(value, -2147483648.0L, 2147483647.0L)));
}

} // namespace

// ---- TFormat ---------------------------------------------------------------------------------------------

TAlignment TFormat::Alignment() const {
    // The accessors of TFormat forward to the owning edit, so a change made here gets the same
    // limits and reformatting as one made on the edit itself.
    return m_owner.Alignment();
}
void TFormat::SetAlignment(TAlignment value) {
    m_owner.SetAlignment(value);
}
TColor TFormat::ColorNeg() const {
    return m_owner.ColorNeg();
}
void TFormat::SetColorNeg(TColor value) {
    m_owner.SetColorNeg(value);
}
TColor TFormat::ColorPos() const {
    return m_owner.ColorPos();
}
void TFormat::SetColorPos(TColor value) {
    m_owner.SetColorPos(value);
}
uint16_t TFormat::DecimalPlaces() const {
    return m_owner.DecimalPlaces();
}
void TFormat::SetDecimalPlaces(uint16_t value) {
    m_owner.SetDecimalPlaces(value);
}
bool TFormat::NilAllowed() const {
    return m_owner.NilAllowed();
}
void TFormat::SetNilAllowed(bool value) {
    m_owner.SetNilAllowed(value);
}
long double TFormat::Min() const {
    return m_owner.Min();
}
void TFormat::SetMin(long double value) {
    m_owner.SetMin(value);
}
long double TFormat::Max() const {
    return m_owner.Max();
}
void TFormat::SetMax(long double value) {
    m_owner.SetMax(value);
}
int TFormat::MaxLength() const {
    return m_owner.MaxLength();
}
void TFormat::SetMaxLength(int value) {
    m_owner.SetMaxLength(value);
}
uint16_t TFormat::Precision() const {
    return m_owner.Precision();
}
void TFormat::SetPrecision(uint16_t value) {
    m_owner.SetPrecision(value);
}
TTextUnit TFormat::TextUnit() const {
    return m_owner.TextUnit();
}
void TFormat::SetTextUnit(TTextUnit value) {
    m_owner.SetTextUnit(value);
}
TTypeFormat TFormat::TypeFormat() const {
    return m_owner.TypeFormat();
}
void TFormat::SetTypeFormat(TTypeFormat value) {
    m_owner.SetTypeFormat(value);
}
QString TFormat::CharSet() const {
    return m_owner.GetCharSet();
}
void TFormat::SetCharSet(const QString& value) {
    m_owner.SetCharSet(value);
}

// ---- TFormatEdit: construction, loading, text ------------------------------------------------------------

TFormatEdit::TFormatEdit(QWidget* parent)
    : QLineEdit(parent), m_colorPos(kWindowTextColor), m_colorNeg(kRedColor),
      m_decimalPlaces(static_cast<uint16_t>(currencyDecimals())) {
    // Matches what keysOf gives for tfChar and tfString; SetTypeFormat replaces it when the type
    // changes.
    m_allowedKeys.set().reset(0);
    m_charSet.set('\b').set('\r');
    // Lets the colour for negative numbers follow the text as it changes, whether typed or set by
    // code.
    connect(this, &QLineEdit::textChanged, this, &TFormatEdit::updateLook);
    updateLook();
}

void TFormatEdit::BeginLoad() {
    // With this flag set, a limit can be loaded before the type it belongs to without being
    // clamped to the range of the previous type.
    m_loading = true;
}

void TFormatEdit::EndLoad() {
    // Must be cleared before SetText, which would otherwise keep the text unformatted.
    m_loading = false;
    SetText(text());
    updateLook();
}

void TFormatEdit::SetText(const QString& value) {
    // While loading the text is kept as given; EndLoad formats it with the final settings.
    QLineEdit::setText(m_loading ? value : FormatText(value));
}

void TFormatEdit::reapplyText() {
    SetText(text());
    // textChanged fires only when the text really differs, so a new colour or alignment needs this
    // explicit call.
    updateLook();
}

long double TFormatEdit::GetAsFloat() const {
    if (isDateKind(m_typeFormat))
        return ParseDateTime(text(), 0);
    // Text without a readable number counts as 0 and is then clamped like any value: with Min 5
    // and Max 10 an empty number field reads as 5.
    const long double value = ParseNumber(text(), 0);
    return isNumberKind(m_typeFormat) ? ClampValue(value) : value;
}

int32_t TFormatEdit::GetAsInteger() const {
    // The whole part of a date value is the day and the fraction the time, so 45000.75 gives
    // 45000.
    if (isDateKind(m_typeFormat))
        return roundToInt32(std::trunc(ParseDateTime(text(), 0)));
    // ClampValue can move the value out of the 32-bit range again: with limits of 3000000000 and
    // 4000000000 it returns at least 3000000000, which roundToInt32 brings back to 2147483647.
    long double value = std::clamp(ParseNumber(text(), 0), -2147483648.0L, 2147483647.0L);
    if (isNumberKind(m_typeFormat))
        value = ClampValue(value);
    return roundToInt32(value);
}

void TFormatEdit::SetAsFloat(long double value) {
    // Only the part the type shows is kept: 45000.75 passes on 45000 for tfDate and 0.75 for
    // tfTime.
    switch (m_typeFormat) {
    case tfDate:
        SetText(dateTimeText(std::trunc(value), DateParts::Date));
        break;
    case tfTime:
        SetText(dateTimeText(value - std::trunc(value), DateParts::Time));
        break;
    case tfDateTime:
        SetText(dateTimeText(value, DateParts::DateAndTime));
        break;
    default:
        // The value travels as text. For number types SetText parses it again and clamps it, so a
        // value beyond the limits is stored as the nearest limit.
        SetText(floatToStr(value));
        break;
    }
}

void TFormatEdit::SetAsInteger(int32_t value) {
    switch (m_typeFormat) {
    case tfDate:
    case tfDateTime:
        SetText(dateTimeText(value, DateParts::Date));
        break;
    case tfTime:
        // An integer carries no fraction of a day, so the time is zero whatever the value.
        SetText(dateTimeText(0, DateParts::Time));
        break;
    default:
        SetText(QString::number(value));
        break;
    }
}

// ---- Formatting and reading ------------------------------------------------------------------------------

QString TFormatEdit::FormatText(const QString& text) const {
    // Has to come before any parsing, which would turn the empty text into a zero or the nearest
    // limit.
    if (m_nilAllowed && text.isEmpty())
        return {};
    switch (m_typeFormat) {
    case tfChar:
        return text.left(1);
    case tfCharSet:
        return FilterChars(text);
    case tfString:
        return text;
    default:
        break;
    }
    // Integers have one form for editing and display. With German separators "1.234,7" reads as
    // 1234.7 and becomes "1235".
    if (isIntegerKind(m_typeFormat))
        return QString::number(roundToInt32(ClampValue(ParseNumber(text, 0))));
    // During editing a date stays exactly as entered, and a number is written without its unit.
    // The display forms below apply once the field is left.
    if (m_editing)
        return isDateKind(m_typeFormat) ? text : floatToStr(ClampValue(ParseNumber(text, 0)));
    switch (m_typeFormat) {
    case tfDate:
        return dateTimeText(ParseDateTime(text, 0), DateParts::Date);
    case tfTime:
        return dateTimeText(ParseDateTime(text, 0), DateParts::Time);
    case tfDateTime:
        return dateTimeText(ParseDateTime(text, 0), DateParts::DateAndTime);
    default:
        break;
    }
    // Only the number types with a fraction get this far; every other type has returned above.
    const long double value = ClampValue(ParseNumber(text, 0));
    if (m_typeFormat == tfCurrency)
        return floatToCurrency(value, m_precision, m_decimalPlaces);
    if (m_typeFormat != tfFixed)
        return floatToGeneral(value, m_precision, 1);
    const QString number = floatToFixed(value, m_precision, m_decimalPlaces);
    // The unit becomes part of the text, and ParseNumber has to read the number back from it: in
    // "12,50 kg" the scan ends at the space or, where the space is the thousands separator, at the
    // k.
    return m_textUnit == tuNone ? number : number + QLatin1Char(' ') + QLatin1String(unitSymbol(m_textUnit));
}

// Skips to the first sign, digit or decimal separator, then collects signs, digits, at most one decimal
// separator and one exponent letter; thousands separators before the decimal separator are skipped. The scan
// ends at the first other character, and a trailing exponent letter is dropped: "1.234,5E" reads as 1234.5
// and "12,3,4" as 12.3 with German separators.
long double TFormatEdit::ParseNumber(const QString& text, long double fallback) const {
    const QChar decimal = decimalSeparator(), thousands = thousandsSeparator();
    const auto isSign = [](QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); };
    qsizetype i = 0;
    // Leading text is skipped, but a sign in it already starts the number: "A-12" is collected as
    // "-12".
    while (i < text.size() && !isSign(text.at(i)) && !isDigit(text.at(i)) && text.at(i) != decimal)
        ++i;
    std::string collected;
    // Both flags are true as long as the character in question may still be taken, and turn false
    // once it has been.
    bool separatorsTaken = true, exponentTaken = true;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isSign(c) || isDigit(c)) {
            collected += static_cast<char>(c.unicode());
        } else if (separatorsTaken && c == decimal) {
            collected += '.';
            separatorsTaken = false;
        } else if (separatorsTaken && c == thousands) {
            continue;
        } else if (exponentTaken && (c == QLatin1Char('E') || c == QLatin1Char('e'))) {
            collected += 'E';
            exponentTaken = false;
        } else {
            break;
        }
    }
    if (!collected.empty() && collected.back() == 'E')
        collected.pop_back();
    // Signs are collected at any position, so "5-3" reaches plainNumber unchanged. Whatever it
    // yields no value for becomes the fallback.
    return plainNumber(collected).value_or(fallback);
}

long double TFormatEdit::ParseDateTime(const QString& text, long double fallback) const {
    const DateStyle style = dateStyle();
    std::optional<long double> value;
    switch (m_typeFormat) {
    case tfDate:
        value = parseDate(text, style);
        break;
    case tfTime:
        value = parseTime(text, style);
        break;
    case tfDateTime:
        value = parseDateAndTime(text, style);
        break;
    default:
        // A type that is no date type does not say what the text holds, so a date with time is
        // tried first and a time alone second.
        value = parseDateAndTime(text, style);
        if (!value)
            value = parseTime(text, style);
        break;
    }
    return value.value_or(fallback);
}

long double TFormatEdit::ClampValue(long double value) const {
    // Equal limits mean that none are set, and the range of the type applies instead: a tfByte
    // field with Min and Max both 0 turns 300 into 255. With limits set, the type's range is not
    // consulted here, because SetMin and SetMax have already fitted them to it. NaN passes
    // through, as both comparisons are false.
    if (m_min != m_max)
        return value < m_min ? m_min : value > m_max ? m_max : value;
    const TypeRule& rule = ruleOf(m_typeFormat);
    if (!rule.hasRange)
        return value;
    return value < rule.low ? rule.low : value > rule.high ? rule.high : value;
}

QString TFormatEdit::FilterChars(const QString& text) const {
    QString out;
    for (QChar c : text)
        if (isAllowed(c))
            out += c;
    return out;
}

// ---- Setters ---------------------------------------------------------------------------------------------

void TFormatEdit::SetAlignment(TAlignment value) {
    if (value == m_alignment)
        return;
    m_alignment = value;
    // Alignment does not enter into the text; the call is needed for the updateLook at its end.
    if (!m_loading)
        reapplyText();
}

void TFormatEdit::SetColorNeg(TColor value) {
    if (value == m_colorNeg)
        return;
    m_colorNeg = value;
    if (!m_loading)
        reapplyText();
}

void TFormatEdit::SetColorPos(TColor value) {
    if (value == m_colorPos)
        return;
    m_colorPos = value;
    if (!m_loading)
        reapplyText();
}

void TFormatEdit::SetNilAllowed(bool value) {
    if (value == m_nilAllowed)
        return;
    m_nilAllowed = value;
    // Switching this off fills an empty number field, for instance with "0" in an integer field
    // without limits.
    if (!m_loading)
        reapplyText();
}

void TFormatEdit::SetDecimalPlaces(uint16_t value) {
    if (m_loading) {
        m_decimalPlaces = value;
        return;
    }
    // Currency is held to the locale's number of decimals, and types without a fraction get none.
    // A MaxLength of 5 leaves at most 3 decimals, since a digit and the separator need the other
    // two places.
    int places = value;
    if (m_typeFormat == tfCurrency)
        places = std::min(places, currencyDecimals());
    else if (isIntegerKind(m_typeFormat) || isDateKind(m_typeFormat) || m_typeFormat == tfChar ||
             m_typeFormat == tfCharSet)
        places = 0;
    // A field of one character has no room for decimals: the range [0, MaxLength - 2] is empty there.
    if (m_maxLength != 0)
        places = std::clamp(places, 0, std::max(0, m_maxLength - 2));
    if (places == m_decimalPlaces)
        return;
    m_decimalPlaces = static_cast<uint16_t>(places);
    reapplyText();
}

void TFormatEdit::SetMax(long double value) {
    if (m_loading) {
        m_max = value;
        return;
    }
    const TypeRule& rule = ruleOf(m_typeFormat);
    // Clamped before the comparison, so a value that lands on the current limit changes nothing.
    if (rule.hasRange)
        value = std::clamp(value, rule.low, rule.high);
    if (value == m_max)
        return;
    m_max = value;
    // Keeps Min from exceeding Max: with limits of 10 and 20, setting Max to 8 takes Min down to 8
    // as well.
    m_min = std::min(m_min, m_max);
    reapplyText();
}

void TFormatEdit::SetMin(long double value) {
    if (m_loading) {
        m_min = value;
        return;
    }
    const TypeRule& rule = ruleOf(m_typeFormat);
    if (rule.hasRange)
        value = std::clamp(value, rule.low, rule.high);
    if (value == m_min)
        return;
    m_min = value;
    // The counterpart of SetMax: Max moves up with Min where needed.
    m_max = std::max(m_max, m_min);
    reapplyText();
}

void TFormatEdit::SetPrecision(uint16_t value) {
    if (m_loading) {
        m_precision = value;
        return;
    }
    // Capped before the comparison, so repeating a too large value does not reformat the text
    // again.
    value = std::min<uint16_t>(value, kMaxDigits);
    if (value == m_precision)
        return;
    m_precision = value;
    reapplyText();
}

void TFormatEdit::SetMaxLength(int value) {
    if (m_loading) {
        m_maxLength = value;
        return;
    }
    const TypeRule& rule = ruleOf(m_typeFormat);
    // tfDate, tfDateTime and tfTime have equal floor and cap, which pins their length whatever is
    // asked for.
    if (rule.floor > 0)
        value = std::max(value, rule.floor);
    // With a cap, zero or less means the cap itself: for tfByte 0 gives 3, 5 gives 3 and 2 stays
    // 2. Without a cap a negative value becomes 0, which stands for no limit.
    value = value > 0 && rule.cap > 0 ? std::min(rule.cap, value) : std::max(rule.cap, value);
    if (value == m_maxLength)
        return;
    // Qt's own maxLength is not touched. The limit acts on input through roomLeft, while text
    // passed to SetText is not cut.
    m_maxLength = value;
    reapplyText();
}

void TFormatEdit::SetTextUnit(TTextUnit value) {
    if (value == m_textUnit)
        return;
    m_textUnit = value;
    if (m_loading)
        return;
    // Only tfFixed shows a unit, so choosing one switches the type, which empties the field if it
    // had another type. m_textUnit is set beforehand and survives, because SetTypeFormat resets it
    // only for types other than tfFixed.
    if (value != tuNone)
        SetTypeFormat(tfFixed);
    reapplyText();
}

void TFormatEdit::SetTypeFormat(TTypeFormat value) {
    if (value == m_typeFormat)
        return;
    // Stored first, because keysOf gets the new type and the setters below look up its rule
    // through this field.
    m_typeFormat = value;
    if (value != tfFixed)
        m_textUnit = tuNone;
    // The separators among the keys are the locale's at this moment.
    m_allowedKeys = keysOf(value, m_charSet);
    if (!m_loading) {
        // Passing the current values through their own setters fits them to the new type: going to
        // tfByte, a Max of 1000 becomes 255.
        SetMaxLength(m_maxLength);
        SetMin(m_min);
        SetMax(m_max);
        // Bypasses FormatText on purpose of the result: the field ends up empty even where
        // NilAllowed is false.
        QLineEdit::setText(QString());
    }
    // Needed even after the text was cleared, since an already empty field emits no textChanged.
    updateLook();
}

QString TFormatEdit::GetCharSet() const {
    QString out;
    // Backspace and Return are left out because SetCharSet adds them itself. The result is in code
    // order without duplicates, so a set given as "cab" reads back as "abc".
    for (size_t c = 0; c < m_charSet.size(); ++c)
        if (m_charSet.test(c) && c != '\b' && c != '\r')
            out += QChar(static_cast<char16_t>(c));
    return out;
}

void TFormatEdit::SetCharSet(const QString& value) {
    m_charSet.reset().set('\b').set('\r');
    for (QChar c : value)
        if (c.unicode() < m_charSet.size())
            m_charSet.set(c.unicode());
    // For other types the set is only remembered; SetTypeFormat hands it to keysOf when tfCharSet
    // is chosen. Text already in the field is not filtered again here.
    if (m_typeFormat == tfCharSet)
        m_allowedKeys = m_charSet;
}

// ---- Input -----------------------------------------------------------------------------------------------

bool TFormatEdit::isAllowed(QChar c) const {
    // The set covers codes up to U+00FF; the size check keeps test() from throwing for higher
    // ones, which count as not allowed.
    return c.unicode() < m_allowedKeys.size() && m_allowedKeys.test(c.unicode());
}

int TFormatEdit::roomLeft() const {
    if (m_maxLength <= 0)
        return INT_MAX;
    // Selected text is about to be replaced and does not count: with MaxLength 10, 8 characters
    // and 3 of them selected, 5 are kept and 5 more fit. Text set by code may exceed the limit,
    // hence the lower bound of 0.
    const auto kept = text().size() - selectedText().size();
    return static_cast<int>(std::max<qsizetype>(0, m_maxLength - kept));
}

QString TFormatEdit::admissible(const QString& typed) const {
    // Filtering comes before cutting, so rejected characters use up no room: with room for two,
    // "1a2b" in an integer field gives "12" and not "1".
    return FilterChars(typed).left(roomLeft());
}

void TFormatEdit::keyPressEvent(QKeyEvent* event) {
    // Caught before the base class, whose own paste would skip the cut and the reformatting in
    // pasteText.
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    if (typesText(event)) {
        const QString typed = admissible(event->text());
        if (typed.isEmpty()) {
            event->accept(); // discarded before the edit sees it
            return;
        }
        if (typed != event->text()) {
            // The event is replaced by a copy carrying the reduced text, and the accepted state is
            // copied back so that Qt propagates the original correctly.
            QKeyEvent filtered(event->type(), event->key(), event->modifiers(), typed, event->isAutoRepeat(),
                               event->count());
            QLineEdit::keyPressEvent(&filtered);
            event->setAccepted(filtered.isAccepted());
            return;
        }
    }
    // Commands and fully admissible text go on unchanged.
    QLineEdit::keyPressEvent(event);
}

void TFormatEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Only the commit string enters the text, so only it is filtered. The preedit string is passed
    // on even when nothing may be committed, which keeps the composition display in step.
    const QString commit = admissible(event->commitString());
    if (commit == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void TFormatEdit::Paste() {
    // insert and setText also change a read-only edit, so the check has to be made here.
    if (!isReadOnly())
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

void TFormatEdit::pasteText(const QString& pasted) {
    // The text is cut but not run through the key filter; SetText sorts it out afterwards. Pasting
    // "12 kg" into an empty integer field leaves "12".
    const QString part = pasted.left(roomLeft());
    if (!part.isEmpty())
        insert(part);
    SetText(text());
}

QMenu* TFormatEdit::CreateContextMenu() {
    // The caller owns the returned menu.
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // Qt's menu connects its paste entry to QLineEdit::paste(), by name or by pointer.
        const bool wasPaste = disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
                              disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        // disconnect returns true only if the connection existed, which identifies the paste entry
        // without relying on its title or position.
        if (wasPaste)
            connect(action, &QAction::triggered, this, &TFormatEdit::Paste);
    }
    return menu;
}

void TFormatEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TFormatEdit::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Without a selection the drop replaces nothing and roomLeft counts the whole text. The cursor
    // has to be placed before pasteText, which inserts at it.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    pasteText(event->mimeData()->text());
    event->acceptProposedAction();
}

void TFormatEdit::mouseReleaseEvent(QMouseEvent* event) {
    // X11's middle-click paste of the selection is a paste like any other.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        deselect();
        pasteText(clipboard->text(QClipboard::Selection));
        // The base class is not called in this branch, as it would paste the selection a second
        // time.
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// ---- Entering, leaving, look -----------------------------------------------------------------------------

// Focus that only passes to a popup (the context menu) or leaves with the whole window does not leave the
// field: the text keeps its editing form until the focus moves to another control.
void TFormatEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Still set when the focus returns from a popup or another window; the text, cursor and
    // selection are then left alone.
    if (m_editing)
        return;
    // Set before SetText, because FormatText chooses the form by it.
    m_editing = true;
    SetText(text());
    selectAll();
    updateLook();
}

void TFormatEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!m_editing || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Cleared first so that SetText writes the display form. Typed numbers meet their limits here
    // and not at each key: with Min 0 and Max 100, a typed "250" becomes "100" on leaving.
    m_editing = false;
    SetText(text());
    updateLook();
}

void TFormatEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // Qt sends this event after the state has changed, so isEnabled in updateLook already gives
    // the new one.
    if (event->type() == QEvent::EnabledChange)
        updateLook();
}

// The edit aligns left while it is being edited; otherwise as Alignment says. The text takes ColorPos, a
// negative number ColorNeg while the field is not being edited, and a disabled field the grey text colour.
void TFormatEdit::updateLook() {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (!m_editing && m_alignment == taRightJustify)
        horizontal = Qt::AlignRight;
    else if (!m_editing && m_alignment == taCenter)
        horizontal = Qt::AlignHCenter;
    // This runs at every text change, so the alignment is set only when it differs.
    if (alignment() != (horizontal | Qt::AlignVCenter))
        setAlignment(horizontal | Qt::AlignVCenter);

    TColor color = m_colorPos;
    if (!isEnabled())
        color = kGrayTextColor;
    else if (!m_editing && isNumberKind(m_typeFormat) && GetAsFloat() < 0)
        color = m_colorNeg;
    const QColor paint = ColorToQColor(color);
    QPalette pal = palette();
    bool changed = false;
    // All three groups get the same colour, so it does not depend on whether the window is active
    // or on Qt's own disabled colour.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (pal.color(group, QPalette::Text) != paint) {
            pal.setColor(group, QPalette::Text, paint);
            changed = true;
        }
    }
    // setPalette sends a change event and repaints, which is spared when the colour is already
    // right.
    if (changed)
        setPalette(pal);
}
