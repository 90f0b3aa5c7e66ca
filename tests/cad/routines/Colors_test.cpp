/*
 * Checks how colour values turn into text, are read back from it, and become the QColor used for
 * painting. One table of names drives the round trip in both directions, while aliases, unnamed
 * values and malformed texts have tables of their own. Plain values hold blue, green and red from
 * the higher byte to the lowest, so 0x0000FF is red. The system colour test first swaps the
 * application palette for a known one through a scope object, then compares painted colours with
 * that palette.
 */
#include "cad/routines/Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// A value may stand in one row only, because the round trip expects ColorToString to give back
// exactly that row's name. A second name for a value, such as clLtGray for 0xC0C0C0, belongs in
// the alias test.
struct Named {
    const char* name;
    uint32_t value;
};

// Every identifier the drawing text knows, with the value it stands for.
constexpr Named namedColors[] = {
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
    {"clScrollBar", 0xFF000000},
    {"clBackground", 0xFF000001},
    {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003},
    {"clMenu", 0xFF000004},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clMenuText", 0xFF000007},
    {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009},
    {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010},
    {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013},
    {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018},
    {"clHotLight", 0xFF00001A},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuBar", 0xFF00001E},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
};

// A palette whose roles all differ, so a wrong role shows.
class WithDistinctPalette {
public:
    // The member initialiser copies the current palette before the body replaces it, so the
    // destructor has the right one to put back.
    WithDistinctPalette() : m_previous(QGuiApplication::palette()) {
        QPalette palette;
        int shade = 10;
        // Shade drives red up and green down, and the group sets blue, so no two role and group
        // pairs share a colour. Button is role 1 and becomes (17, 238, 0) in the Active group.
        for (int role = 0; role < QPalette::NColorRoles; ++role, shade += 7) {
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                palette.setColor(group, QPalette::ColorRole(role), QColor(shade, 255 - shade, group * 40));
        }
        QGuiApplication::setPalette(palette);
    }
    // Restores the palette even when a failed assertion leaves the test early, so later tests
    // don't inherit the artificial colours.
    ~WithDistinctPalette() { QGuiApplication::setPalette(m_previous); }

private:
    QPalette m_previous;
};

// Reads the Active group, so a conversion that used the Inactive or Disabled group would differ in
// blue and fail the comparison.
QColor paletteColor(QPalette::ColorRole role) {
    return QGuiApplication::palette().color(QPalette::Active, role);
}

} // namespace

TEST(Colors, EveryIdentifierBothWays) {
    for (const Named& c : namedColors) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringToColor(c.name), TColor(c.value));
        EXPECT_EQ(ColorToString(TColor(c.value)), QLatin1String(c.name));
    }
}

TEST(Colors, AliasesAreReadButTheFirstNameIsWritten) {
    EXPECT_EQ(StringToColor("clLtGray"), TColor(0xC0C0C0));
    EXPECT_EQ(StringToColor("clDkGray"), TColor(0x808080));
    EXPECT_EQ(ColorToString(TColor(0xC0C0C0)), "clSilver");
    EXPECT_EQ(ColorToString(TColor(0x808080)), "clGray");
}

// The values sit next to named ones on purpose: 0x000000FE is one below clRed, 0xFF000019 falls in
// the gap between clInfoBk and clHotLight, and 0xFF00001F follows clMenuBar.
TEST(Colors, UnnamedValuesAreWrittenAsEightHexDigits) {
    const struct {
        uint32_t value;
        const char* text;
    } cases[] = {{0x00123456, "$00123456"}, {0x000000FE, "$000000FE"}, {0xFF000019, "$FF000019"},
                 {0xFF00001F, "$FF00001F"}, {0xFFFFFFFF, "$FFFFFFFF"}, {0x00ABCDEF, "$00ABCDEF"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToString(TColor(c.value)), c.text);
        EXPECT_EQ(StringToColor(c.text), TColor(c.value)) << c.text;
    }
}

// Decimal text is read as a signed 32-bit number, so "-1" gives 0xFFFFFFFF while "4294967295" is
// refused. Hex text may be short and in either case, but takes no sign and must fit in 32 bits.
TEST(Colors, ReadingTexts) {
    const struct {
        const char* text;
        std::optional<TColor> color;
    } cases[] = {
        {"clRed", TColor(0x0000FF)},
        {"CLRED", TColor(0x0000FF)},
        {"clbtnface", TColor(0xFF00000F)},
        {"$000000FF", TColor(0xFF)},
        {"$ff", TColor(0xFF)},
        {"255", TColor(0xFF)},
        {"-1", TColor(0xFFFFFFFF)},
        {"0", TColor(0)},
        {"clNoSuchColor", std::nullopt},
        {"cl", std::nullopt},
        {"Cl123", std::nullopt},
        {"$", std::nullopt},
        {"$XYZ", std::nullopt},
        {"$-1", std::nullopt},
        {"$100000000", std::nullopt},
        {"red", std::nullopt},
        {"", std::nullopt},
        {"4294967295", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToColor(c.text), c.color) << c.text;
}

TEST(Colors, PlainColoursPaintAsTheirRgb) {
    EXPECT_EQ(ColorToQColor(TColor(0x0000FF)), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(TColor(0xFF0000)), QColor(0, 0, 255));
    // The lowest byte is red: 0x123456 splits into red 0x56, green 0x34 and blue 0x12.
    EXPECT_EQ(ColorToQColor(TColor(0x123456), ColorUse::Background), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(ColorToQColor(clNone).alpha(), 0);
    EXPECT_EQ(ColorToQColor(clNone, ColorUse::Background).alpha(), 0);
}

// The palette object must come first, since both the conversion and paletteColor read the
// application palette when called. The closing loop runs to index 39, past the last named index
// 0x1E, and also meets the unnamed 0x19.
TEST(Colors, SystemColoursAndDefaultPaintFromTheApplicationPalette) {
    WithDistinctPalette palette;
    const struct {
        uint32_t value;
        QPalette::ColorRole role;
    } cases[] = {{0xFF00000F, QPalette::Button},          {0xFF000005, QPalette::Window},
                 {0xFF000008, QPalette::WindowText},      {0xFF00000D, QPalette::Highlight},
                 {0xFF00000E, QPalette::HighlightedText}, {0xFF000012, QPalette::ButtonText},
                 {0xFF000017, QPalette::ToolTipText},     {0xFF000018, QPalette::ToolTipBase}};
    for (const auto& c : cases)
        EXPECT_EQ(ColorToQColor(TColor(c.value)), paletteColor(c.role)) << std::hex << c.value;
    // clDefault has no colour of its own; the use decides whether it takes the text role or the
    // window role.
    EXPECT_EQ(ColorToQColor(clDefault, ColorUse::Foreground), paletteColor(QPalette::WindowText));
    EXPECT_EQ(ColorToQColor(clDefault, ColorUse::Background), paletteColor(QPalette::Window));
    // Every system index, known or not, gives an opaque colour.
    for (uint32_t index = 0; index < 40; ++index)
        EXPECT_EQ(ColorToQColor(TColor(0xFF000000 + index)).alpha(), 255) << index;
}
