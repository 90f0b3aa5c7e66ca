/*
 * Translates colours between their stored 32-bit value, their text and the QColor used for
 * painting. One identifier table serves both text directions: writing scans it for the first equal
 * value, while reading goes through a lookup table built from it on first use. Values without an
 * identifier are written as hex numbers, which the number parser reads back. Painting takes a
 * separate path that sorts a value into special, system or plain and asks the application palette
 * for the first two kinds, except for clNone.
 */
#include "cad/routines/Colors.h"

#include "cad/routines/IdentifierTable.h"

#include <QGuiApplication>
#include <QPalette>
#include <limits>

namespace {

// A value with this top byte is a system colour, and its low three bytes are the index into
// systemRoles.
constexpr uint32_t systemColorBase = 0xFF000000u;

// The order decides what is written, because ColorToIdent takes the first match: 0xC0C0C0 comes
// out as clSilver since clLtGray stands further down. A new alias has to go below the identifier
// that is to be written.
constexpr ColorIdentifier identifiers[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clScrollBar", systemColorBase + 0},
    {"clBackground", systemColorBase + 1},
    {"clActiveCaption", systemColorBase + 2},
    {"clInactiveCaption", systemColorBase + 3},
    {"clMenu", systemColorBase + 4},
    {"clWindow", systemColorBase + 5},
    {"clWindowFrame", systemColorBase + 6},
    {"clMenuText", systemColorBase + 7},
    {"clWindowText", systemColorBase + 8},
    {"clCaptionText", systemColorBase + 9},
    {"clActiveBorder", systemColorBase + 10},
    {"clInactiveBorder", systemColorBase + 11},
    {"clAppWorkSpace", systemColorBase + 12},
    {"clHighlight", systemColorBase + 13},
    {"clHighlightText", systemColorBase + 14},
    {"clBtnFace", systemColorBase + 15},
    {"clBtnShadow", systemColorBase + 16},
    {"clGrayText", systemColorBase + 17},
    {"clBtnText", systemColorBase + 18},
    {"clInactiveCaptionText", systemColorBase + 19},
    {"clBtnHighlight", systemColorBase + 20},
    {"cl3DDkShadow", systemColorBase + 21},
    {"cl3DLight", systemColorBase + 22},
    {"clInfoText", systemColorBase + 23},
    {"clInfoBk", systemColorBase + 24},
    {"clHotLight", systemColorBase + 26},
    {"clGradientActiveCaption", systemColorBase + 27},
    {"clGradientInactiveCaption", systemColorBase + 28},
    {"clMenuHighlight", systemColorBase + 29},
    {"clMenuBar", systemColorBase + 30},
    {"clNone", clNone.value},
    {"clDefault", clDefault.value},
    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
};

// One palette lookup. An entry's position in systemRoles is its system colour index, so entries
// cannot be dropped or reordered; index 25 is filled only to keep the later ones in place.
struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The application palette's counterpart of each system colour index (index 25 has no identifier).
constexpr SystemRole systemRoles[] = {
    {QPalette::Active, QPalette::Button},            // scroll bar
    {QPalette::Active, QPalette::Window},            // desktop background
    {QPalette::Active, QPalette::Highlight},         // active caption
    {QPalette::Inactive, QPalette::Highlight},       // inactive caption
    {QPalette::Active, QPalette::Window},            // menu
    {QPalette::Active, QPalette::Window},            // window
    {QPalette::Active, QPalette::WindowText},        // window frame
    {QPalette::Active, QPalette::WindowText},        // menu text
    {QPalette::Active, QPalette::WindowText},        // window text
    {QPalette::Active, QPalette::HighlightedText},   // caption text
    {QPalette::Active, QPalette::Button},            // active border
    {QPalette::Inactive, QPalette::Button},          // inactive border
    {QPalette::Active, QPalette::Dark},              // application work space
    {QPalette::Active, QPalette::Highlight},         // highlight
    {QPalette::Active, QPalette::HighlightedText},   // highlight text
    {QPalette::Active, QPalette::Button},            // button face
    {QPalette::Active, QPalette::Dark},              // button shadow
    {QPalette::Disabled, QPalette::WindowText},      // grey text
    {QPalette::Active, QPalette::ButtonText},        // button text
    {QPalette::Inactive, QPalette::HighlightedText}, // inactive caption text
    {QPalette::Active, QPalette::Light},             // button highlight
    {QPalette::Active, QPalette::Shadow},            // 3D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 3D light
    {QPalette::Active, QPalette::ToolTipText},       // info text
    {QPalette::Active, QPalette::ToolTipBase},       // info background
    {QPalette::Active, QPalette::Button},            // (no identifier)
    {QPalette::Active, QPalette::Link},              // hot light
    {QPalette::Active, QPalette::Highlight},         // gradient of the active caption
    {QPalette::Inactive, QPalette::Highlight},       // gradient of the inactive caption
    {QPalette::Active, QPalette::Highlight},         // menu highlight
    {QPalette::Active, QPalette::Window},            // menu bar
};

// The palette is asked at each call and nothing is cached, so a changed application palette takes
// effect the next time a colour is converted.
QColor paletteColor(QPalette::ColorGroup group, QPalette::ColorRole role) {
    return QGuiApplication::palette().color(group, role);
}

std::optional<uint32_t> parseColorNumber(const QString& text) {
    bool ok = false;
    // Hex digits are read as unsigned, so the whole 32-bit range fits, system colours included:
    // "$FF00000F" gives index 15.
    if (text.startsWith(QLatin1Char('$'))) {
        const QString digits = text.mid(1);
        const uint value = digits.toUInt(&ok, 16);
        // Signs are refused by hand, as the number conversion may accept one. A lone "$" fails as
        // well.
        if (!ok || digits.isEmpty() || digits.startsWith(QLatin1Char('+')) ||
            digits.startsWith(QLatin1Char('-')))
            return std::nullopt;
        return value;
    }
    // Decimal text is read as a signed 32-bit number and its bits are kept, so a value with the
    // top bit set has to be negative: -16777201 gives 0xFF00000F, while 4278190095, the same bits
    // unsigned, is out of range and refused.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<uint32_t>(static_cast<uint32_t>(value)) : std::nullopt;
}

} // namespace

std::span<const ColorIdentifier> ColorIdentifiers() {
    return identifiers;
}

std::optional<QString> ColorToIdent(TColor color) {
    for (const ColorIdentifier& entry : identifiers) {
        if (entry.value == color.value)
            return QString::fromLatin1(entry.name);
    }
    return std::nullopt;
}

std::optional<TColor> IdentToColor(QStringView ident) {
    // Built once, on the first call; C++ makes the initialisation of a local static thread-safe.
    static const TIdentifierTable table = [] {
        TIdentifierTable built;
        for (const ColorIdentifier& entry : identifiers)
            built.Add(QByteArrayView(entry.name), entry.value);
        return built;
    }();
    if (const std::optional<int64_t> value = table.Find(ident))
        return TColor(static_cast<uint32_t>(*value));
    // For pure ASCII text the table's answer is final, which spares unknown identifiers the slower
    // scan below.
    if (TIdentifierTable::IsAscii(ident))
        return std::nullopt;
    // Beyond ASCII, Unicode case folding may still match an identifier.
    for (const ColorIdentifier& entry : identifiers) {
        // An example is the Kelvin sign U+212A, which folds to "k", so "clBlac" followed by it
        // still finds clBlack.
        if (ident.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return TColor(entry.value);
    }
    return std::nullopt;
}

QString ColorToString(TColor color) {
    if (std::optional<QString> ident = ColorToIdent(color))
        return *ident;
    // Padding to 8 digits keeps the leading zeros: 0x00ABCDEF becomes "$00ABCDEF".
    return QLatin1Char('$') + QStringLiteral("%1").arg(color.value, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> StringToColor(const QString& text) {
    // The prefix settles the kind of text: an unknown identifier such as "clFoo" gives an empty
    // result and is not tried as a number.
    if (text.startsWith(QLatin1String("cl"), Qt::CaseInsensitive))
        return IdentToColor(text);
    const std::optional<uint32_t> value = parseColorNumber(text);
    return value ? std::optional<TColor>(TColor(*value)) : std::nullopt;
}

QColor ColorToQColor(TColor color, ColorUse use) {
    // The two special values are compared whole before the top byte is looked at, so neither can
    // be taken for an index or for plain colour bytes.
    if (color == clNone)
        return QColor(Qt::transparent);
    if (color == clDefault)
        return paletteColor(QPalette::Active,
                            use == ColorUse::Foreground ? QPalette::WindowText : QPalette::Window);
    if ((color.value & 0xFF000000u) == systemColorBase) {
        const uint32_t index = color.value & 0x00FFFFFFu;
        // An index from 31 up has no entry and falls back to the window colours, chosen by use.
        // For an index within the table, use plays no part.
        if (index < std::size(systemRoles))
            return paletteColor(systemRoles[index].group, systemRoles[index].role);
        return paletteColor(QPalette::Active,
                            use == ColorUse::Foreground ? QPalette::WindowText : QPalette::Window);
    }
    // Only the low three bytes carry the colour; blue is the highest of them.
    return QColor(color.value & 0xFF, (color.value >> 8) & 0xFF, (color.value >> 16) & 0xFF);
}
