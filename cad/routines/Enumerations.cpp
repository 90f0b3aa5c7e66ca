/*
 * Translates between the values the program works with and the texts that drawings and combo boxes
 * hold. Identifier conversions go through the QMetaEnum keys, while several display names, the
 * paper sizes and the direction maps rest on tables that must keep the enumerators' order.
 * Displayed lengths follow the user's locale, the drawing text a fixed format with a decimal
 * point. The list functions quote items that hold blanks so that SplitCommaText can take them
 * apart again. StrToEnum throws on an unknown name; the zoom, length and scale readers fall back
 * to a default instead.
 */
#include "cad/routines/Enumerations.h"

#include "cad/core/Types.h"
#include "cad/routines/Units.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Cad;

namespace {

// The display texts are marked with QT_TRANSLATE_NOOP in the context "Enumerations" and translated here.
QString translated(const char* text) {
    return QCoreApplication::translate("Enumerations", text);
}

const char* const millimetreText = QT_TRANSLATE_NOOP("Enumerations", "mm");
const char* const milText = QT_TRANSLATE_NOOP("Enumerations", "mil");

// The number before the first blank (the whole text when it has none).
QString textBeforeBlank(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

// Display texts follow the user's locale for the decimal separator, without digit grouping.
QLocale displayLocale() {
    QLocale locale;
    // With grouping rejected, "1.500" under a German locale fails to parse instead of being read
    // as 1500.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

constexpr double unitsPerMillimetre = static_cast<double>(kNanometresPerMillimetre);
constexpr double unitsPerInch = static_cast<double>(kNanometresPerInch);

double lengthInUnit(int32_t length, bool metric) {
    return metric ? length / unitsPerMillimetre : length * 1000.0 / unitsPerInch;
}

QString formatLength(int32_t length, bool metric, int metricDecimals) {
    // Mils are shown without decimals, so a text read back may differ from the length it came
    // from: 1,500,000 units show as "59 mil", which reads as 1,498,600.
    const int decimals = metric ? metricDecimals : 0;
    return displayLocale().toString(lengthInUnit(length, metric), 'f', decimals) + QLatin1Char(' ') +
           translated(metric ? millimetreText : milText);
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// --- Identifier conversions ---

std::optional<int> FindEnumValue(const QMetaEnum& type, QStringView name) {
    // Compares whole names and ignores case, which QMetaEnum::keyToValue does not; if two keys
    // differed only in case, the first declared would win.
    for (int i = 0; i < type.keyCount(); ++i) {
        if (name.compare(QLatin1String(type.key(i)), Qt::CaseInsensitive) == 0)
            return type.value(i);
    }
    return std::nullopt;
}

int StrToEnum(const QMetaEnum& type, const QString& name) {
    const std::optional<int> value = FindEnumValue(type, name);
    if (!value)
        throw GetEnumValueException();
    return *value;
}

QString EnumNamesList(const QMetaEnum& type) {
    QStringList names;
    for (int i = 0; i < type.keyCount(); ++i)
        names << QLatin1String(type.key(i));
    return names.join(QLatin1Char(','));
}

TPaperFormat StrToPaperFormat(const QString& name) {
    return StrToEnum<TPaperFormat>(name);
}
TPrinterOrientation StrToPrinterOrientation(const QString& name) {
    return StrToEnum<TPrinterOrientation>(name);
}
TScale StrToScale(const QString& name) {
    return StrToEnum<TScale>(name);
}
QString PaperFormatNames() {
    return EnumNamesList<TPaperFormat>();
}

QString PaperFormatToStr(TPaperFormat value) {
    return EnumToStr(value);
}
QString PrinterOrientationToStr(TPrinterOrientation value) {
    return EnumToStr(value);
}
QString ScaleToStr(TScale value) {
    return EnumToStr(value);
}
QString BrushStyleToStr(TBrushStyle value) {
    return EnumToStr(value);
}
QString PenModeToStr(TPenMode value) {
    return EnumToStr(value);
}
QString LinkDirectionToStr(TLinkDirection value) {
    return EnumToStr(value);
}
QString OrientationToStr(TOrientation value) {
    return EnumToStr(value);
}
QString TransparentModeToStr(TTransparentMode value) {
    return EnumToStr(value);
}
QString AlphaFormatToStr(TAlphaFormat value) {
    return EnumToStr(value);
}
QString ArrowStyleToStr(TArrowStyle value) {
    return EnumToStr(value);
}
QString PenStyleToStr(TPenStyle value) {
    return EnumToStr(value);
}
QString TextDirectionToStr(TTextDirection value) {
    return EnumToStr(value);
}
QString MoveDirectionToStr(TMoveDirection value) {
    return EnumToStr(value);
}
QString ElementTypeToStr(TElementType value) {
    return EnumToStr(value);
}
QString AnchorKindToStr(TAnchorKind value) {
    return EnumToStr(value);
}

// --- Display names ---

QString ArrowStyleToDisplayStr(TArrowStyle value) {
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("Enumerations", "kein"), QT_TRANSLATE_NOOP("Enumerations", "links"),
        QT_TRANSLATE_NOOP("Enumerations", "rechts"), QT_TRANSLATE_NOOP("Enumerations", "beide")};
    // The range check keeps the value from indexing past the four texts, which must stay in the
    // order of TArrowStyle.
    return value >= asNone && value <= asBoth ? translated(texts[value]) : ArrowStyleToStr(value);
}

QString PenStyleToDisplayStr(TPenStyle value) {
    switch (value) {
    case psSolid:
        return translated(QT_TRANSLATE_NOOP("Enumerations", "durchgezogen"));
    case psDash:
        return translated(QT_TRANSLATE_NOOP("Enumerations", "gestrichelt"));
    case psDot:
        return translated(QT_TRANSLATE_NOOP("Enumerations", "gepunktet"));
    case psDashDot:
        return translated(QT_TRANSLATE_NOOP("Enumerations", "Strich-Punkt"));
    default:
        return PenStyleToStr(value);
    }
}

namespace {
const char* const scaleTexts[] = {QT_TRANSLATE_NOOP("Enumerations", "cm"),
                                  QT_TRANSLATE_NOOP("Enumerations", "mm")};
} // namespace

QString ScaleToDisplayStr(TScale value) {
    return value >= scCM && value <= scMM ? translated(scaleTexts[value]) : ScaleToStr(value);
}

QString ScaleDisplayNames() {
    return ScaleToDisplayStr(scCM) + QLatin1Char(',') + ScaleToDisplayStr(scMM);
}

TScale DisplayStrToScale(const QString& text) {
    // The comparison is exact and in the current language; any text other than the one for scCM
    // gives scMM.
    return text == ScaleToDisplayStr(scCM) ? scCM : scMM;
}

// --- Paper sizes ---

void GetPaperFormatSize(TPaperFormat format, QSize& size) {
    // Row n belongs to the enumerator with value n, from A0 (0) to E (10); a format added after E
    // also needs the check below widened.
    static constexpr int sizes[][2] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420},
                                       {210, 297},  {148, 210}, {216, 279}, {279, 432},
                                       {432, 559},  {559, 864}, {864, 1118}};
    if (format < A0 || format > E)
        return;
    size = QSize(sizes[format][0], sizes[format][1]);
}

// --- Zoom ---

namespace {
const char* const fitWidthText = QT_TRANSLATE_NOOP("Enumerations", "Breite");
const char* const fitSheetText = QT_TRANSLATE_NOOP("Enumerations", "Zeichenblatt");
} // namespace

QString ZoomToStr(int value) {
    if (value == ZoomFitSheet)
        return translated(fitSheetText);
    if (value == ZoomFitWidth)
        return translated(fitWidthText);
    return QString::number(value) + QLatin1String(" %");
}

int StrToZoom(const QString& text) {
    if (text.compare(translated(fitWidthText), Qt::CaseInsensitive) == 0)
        return ZoomFitWidth;
    if (text.compare(translated(fitSheetText), Qt::CaseInsensitive) == 0)
        return ZoomFitSheet;
    bool ok = false;
    // "150 %" gives 150, but "150%" has no blank to cut at, fails to parse and gives 100. The
    // number is not limited to ZoomSteps.
    const int value = textBeforeBlank(text).toInt(&ok);
    return ok ? value : 100;
}

QString ZoomNames() {
    QStringList names;
    // The blank in "100 %" would split the item in SplitCommaText, hence the quotes. The two fit
    // words go in bare, so their translations must hold no blank or comma.
    for (int step : ZoomSteps)
        names << quoted(QString::number(step) + QLatin1String(" %"));
    names << translated(fitWidthText) << translated(fitSheetText);
    return names.join(QLatin1Char(','));
}

// --- Lengths ---

QString LengthToDisplayStr(int32_t length, bool metric) {
    return formatLength(length, metric, 2);
}

QString LengthToShortDisplayStr(bool metric, int32_t length) {
    return formatLength(length, metric, 1);
}

QString LengthPresetNames(bool metric) {
    QStringList names;
    for (int32_t length : LengthPresets)
        names << quoted(LengthToShortDisplayStr(metric, length));
    return names.join(QLatin1Char(','));
}

int32_t DisplayStrToLength(const QString& text) {
    bool ok = false;
    double number = displayLocale().toDouble(textBeforeBlank(text), &ok);
    // The default is taken in the unit the text selects: "x mm" gives 3,500,000 units, "x" gives
    // 3.5 mil or 88,900 units.
    if (!ok)
        number = 3.5;
    // Only the literal "mm" selects millimetres; a bare number counts as mils, so "100" gives
    // 2,540,000 units.
    const long double units = text.contains(QLatin1String("mm"))
                                  ? static_cast<long double>(number) * unitsPerMillimetre
                                  : static_cast<long double>(number) * unitsPerInch / 1000.0L;
    // A typed length far outside the model's range is held at the range's end instead of overflowing.
    constexpr long double lowest = std::numeric_limits<int32_t>::min();
    constexpr long double highest = std::numeric_limits<int32_t>::max();
    // Clamping has to precede the cast, since int32_t cannot hold every typed length: 3000 mm
    // would be 3,000,000,000 units and is held at 2,147,483,647.
    return static_cast<int32_t>(roundHalfEven(std::clamp(units, lowest, highest)));
}

// Each pass reads one item and then its separator: blanks, at most one comma, and further blanks.
// "a b" gives a and b, "a,,b" gives a, an empty item and b, and a text without characters gives an
// empty list.
QStringList SplitCommaText(const QString& text) {
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Tabs and line breaks count as blanks too. The bounds test comes first because the loops call
    // this at the end of the text.
    auto isSeparatorBlank = [&](qsizetype at) { return at < n && text[at] <= QLatin1Char(' '); };
    while (isSeparatorBlank(i))
        ++i;
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        }
        // Also runs after a closing quote, so characters directly behind it join the same item:
        // "a"b gives ab.
        while (i < n && text[i] != QLatin1Char(',') && !isSeparatorBlank(i))
            item += text[i++];
        items << item;
        while (isSeparatorBlank(i))
            ++i;
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            while (isSeparatorBlank(i))
                ++i;
            // After a final comma the outer loop ends without another pass, so the empty last item
            // is added here: "a," gives two items.
            if (i == n)
                items << QString();
        }
    }
    return items;
}

// --- Number format of the drawing text ---

QLocale InitCadFormatSettings() {
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// Builds the text from the digits and exponent of a scientific rendering. For 39800.75 that is
// "3.98007500000000e+04": digits 3980075 after trimming and exponent 4, hence five integer digits
// and "39800.75". Some doubles need more than fifteen digits and do not survive a round trip
// exactly.
QString CadFloatToStr(double value) {
    // NaN and infinity must be handled first, as their rendering has no exponent to split at.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero compares equal too and so loses its sign.
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits: "d.dddddddddddddde±x".
    const QString scientific = QString::asprintf("%.14e", value);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const bool negative = scientific.startsWith(QLatin1Char('-'));
    QString digits = scientific.left(e).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt(); // value = d.ddd * 10^exponent
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString result;
    const int integerDigits = exponent + 1;
    // Fixed notation covers the exponents -4 to 14: 0.0001 stays "0.0001" while 0.00001 becomes
    // "1E-5", and 1E15 is the first power of ten written with an exponent.
    if (integerDigits > 15 || integerDigits < -3) {
        result = digits.left(1);
        if (digits.size() > 1)
            result += QLatin1Char('.') + digits.mid(1);
        result += QLatin1Char('E') + QString::number(exponent);
    } else if (integerDigits <= 0) {
        result = QLatin1String("0.") + QString(-integerDigits, QLatin1Char('0')) + digits;
    } else if (digits.size() <= integerDigits) {
        result = digits + QString(integerDigits - digits.size(), QLatin1Char('0'));
    } else {
        result = digits.left(integerDigits) + QLatin1Char('.') + digits.mid(integerDigits);
    }
    return negative ? QLatin1Char('-') + result : result;
}

std::optional<double> CadStrToFloat(QStringView text) {
    static const QLocale locale = InitCadFormatSettings();
    // A comma is a decimal sign, not grouping: "1,5" gives 1.5, while "1,234.5" turns into
    // "1.234.5" and is refused.
    const QStringView trimmed = text.trimmed();
    bool ok = false;
    // Only a text with a decimal comma needs a copy.
    const double value =
        trimmed.contains(QLatin1Char(','))
            ? locale.toDouble(trimmed.toString().replace(QLatin1Char(','), QLatin1Char('.')), &ok)
            : locale.toDouble(trimmed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// --- Published properties ---

int GetIntegerProperty(const QObject* object, const char* name) {
    if (!object)
        return 0;
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0)
        return 0;
    const QMetaProperty property = meta->property(index);
    const QVariant value = property.read(object);
    // Colours are integer properties too: their 32-bit value as a signed integer.
    if (property.metaType() == QMetaType::fromType<TColor>())
        return static_cast<int>(value.value<TColor>().value);
    // The declared type decides, so a bool or 64-bit integer property gives 0 even though its
    // value could be converted.
    switch (property.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // A large unsigned value keeps its low 32 bits and may turn negative: 4294967295 becomes
        // -1.
        return static_cast<int>(value.toLongLong());
    default:
        return 0;
    }
}

// --- Directions ---

namespace DirectionDetail {

namespace {
// The tables assume left 0, top 1, right 2, bottom 3, the order shared by the three enumerations
// FourWayDirection admits. A number outside 0 to 3 passes through unchanged instead of indexing
// past the table.
int mapDirection(int direction, const std::array<int, 4>& table) {
    return direction >= 0 && direction < 4 ? table[direction] : direction;
}
} // namespace

int mirrorHorizontal(int direction) {
    return mapDirection(direction, {2, 1, 0, 3});
}
int mirrorVertical(int direction) {
    return mapDirection(direction, {0, 3, 2, 1});
}
int rotateLeft(int direction) {
    return mapDirection(direction, {3, 0, 1, 2});
}
int rotateRight(int direction) {
    // The inverse table of rotateLeft, so one undoes the other: left goes to top here and top to
    // left there.
    return mapDirection(direction, {1, 2, 3, 0});
}
int opposite(int direction) {
    // Equals two rotations in the same direction.
    return mapDirection(direction, {2, 3, 0, 1});
}

} // namespace DirectionDetail
