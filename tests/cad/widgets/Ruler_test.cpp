#include "cad/widgets/Ruler.h"

#include <QImage>
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Cad;

constexpr int Dpi = 96;
constexpr int Offset = 30;

// A horizontal ruler as the editor places it: mm, 96 DPI, 400 x 20 pixels, zero 30 pixels in.
struct HorizontalRuler {
    HorizontalRuler() {
        ruler.SetScale(scMM);
        ruler.SetOffset(Offset);
        ruler.resize(400, 20);
    }
    TLHorizontalRuler ruler{nullptr, Dpi, Dpi};
};

bool isDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// The steps the ruler chooses from: the first one larger than the smallest label distance.
long double expectedStep(long double distance) {
    for (long double step : {0.1L, 0.2L, 0.5L, 1.0L, 2.0L, 5.0L, 10.0L, 20.0L, 50.0L, 100.0L})
        if (step > distance)
            return step;
    return 100;
}

struct StepCase {
    TScale scale;
    double zoom;
};

// The smallest label distance is one and a half widths of "1189", measured with the ruler's own routine.
TEST(Ruler, MajorStepFollowsTheMeasuredLabelWidth) {
    const StepCase cases[] = {{scMM, 1.0}, {scMM, 4.0}, {scMM, 0.1}, {scCM, 1.0}, {scCM, 16.0}, {scMM, 0.01}};
    for (const StepCase& c : cases) {
        HorizontalRuler h;
        h.ruler.SetScale(c.scale);
        h.ruler.SetZoom(c.zoom);
        const int width = h.ruler.LabelWidth(QStringLiteral("1189"));
        ASSERT_GT(width, 0);
        const long double unitsPerInch = c.scale == scCM ? 2.54L : 25.4L;
        const long double distance = 1.5L * width / c.zoom / Dpi * unitsPerInch;
        EXPECT_EQ(h.ruler.MajorStep(), expectedStep(distance)) << "zoom " << c.zoom;
    }
}

// Long ticks with labels at every major step, four short ticks between them, measured from the paper's
// zero at the offset.
TEST(Ruler, DrawsLongTicksWithLabelsAndShortTicksBetween) {
    HorizontalRuler h;
    const long double step = h.ruler.MajorStep();
    const QImage image = h.ruler.grab().toImage();
    auto pixelOf = [&](long double value) { return h.ruler.DisplayToPixelX(value) + Offset; };
    // Tick ends: long ticks reach up to y = 20 / 3 + 1 = 7, short ones to 13.
    for (int k = 0; pixelOf(k * step / 5) < 400; ++k) {
        const int x = pixelOf(k * step / 5);
        SCOPED_TRACE(testing::Message() << "tick " << k << " at " << x);
        EXPECT_TRUE(isDark(image.pixel(x, 19)));
        EXPECT_TRUE(isDark(image.pixel(x, 13)));
        if (k % 5 == 0)
            EXPECT_TRUE(isDark(image.pixel(x, 7)));
        else
            EXPECT_FALSE(isDark(image.pixel(x, 12)));
    }
    // Nothing left of the paper's zero.
    for (int x = 0; x < Offset - 12; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_FALSE(isDark(image.pixel(x, y))) << x << ", " << y;
}

// A label is centred on its tick: its ink lies within the measured width around the tick.
TEST(Ruler, LabelsAreCentredByTheirMeasuredWidth) {
    HorizontalRuler h;
    const long double step = h.ruler.MajorStep();
    const QImage image = h.ruler.grab().toImage();
    const QString text = TLRuler::LabelText(step);
    const int width = h.ruler.LabelWidth(text);
    const int x = h.ruler.DisplayToPixelX(step) + Offset;
    int inkLeft = 400, inkRight = -1;
    for (int px = x - width; px <= x + width; ++px)
        for (int y = 0; y < 6; ++y)
            if (isDark(image.pixel(px, y))) {
                inkLeft = std::min(inkLeft, px);
                inkRight = std::max(inkRight, px);
            }
    ASSERT_LE(inkLeft, inkRight) << "the label " << text.toStdString() << " is drawn";
    EXPECT_GE(inkLeft, x - width / 2 - 1);
    EXPECT_LE(inkRight, x - width / 2 + width + 1);
}

TEST(Ruler, LabelTextsUseTheUsersNumberFormat) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TLRuler::LabelText(2.5L), QStringLiteral("2,5"));
    EXPECT_EQ(TLRuler::LabelText(1189), QStringLiteral("1189"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TLRuler::LabelText(2.5L), QStringLiteral("2.5"));
    EXPECT_EQ(TLRuler::LabelText(10), QStringLiteral("10"));
    EXPECT_EQ(TLRuler::LabelText(3 * 0.1L), QStringLiteral("0.3"));
    QLocale::setDefault(previous);
}

TEST(Ruler, VerticalRulerTurnsItsLabels) {
    TLVerticalRuler ruler(nullptr, Dpi, Dpi);
    ruler.SetScale(scMM);
    ruler.SetOffset(Offset);
    ruler.resize(20, 300);
    const long double step = ruler.MajorStep();
    const QImage image = ruler.grab().toImage();
    const int y = ruler.DisplayToPixelY(step) + Offset;
    EXPECT_TRUE(isDark(image.pixel(19, y)));
    EXPECT_TRUE(isDark(image.pixel(7, y)));
    // The label runs upwards along the ruler, centred on its tick by its measured width.
    const int width = ruler.LabelWidth(TLRuler::LabelText(step));
    int inkTop = 300, inkBottom = -1;
    for (int py = y - width; py <= y + width; ++py)
        for (int x = 0; x < 6; ++x)
            if (isDark(image.pixel(x, py))) {
                inkTop = std::min(inkTop, py);
                inkBottom = std::max(inkBottom, py);
            }
    ASSERT_LE(inkTop, inkBottom);
    EXPECT_GE(inkTop, y + width / 2 - width - 1);
    EXPECT_LE(inkBottom, y + width / 2 + 1);
    EXPECT_GT(inkBottom - inkTop, width / 2);
}

TEST(Ruler, MouseMarkerIsKeptOnlyByItsOwnRepaint) {
    HorizontalRuler h;
    h.ruler.ShowMouseMarker(nullptr, 55, false);
    EXPECT_TRUE(h.ruler.IsMarkerShown());
    EXPECT_EQ(h.ruler.GetMarkerPos(), 55 + Offset);
    const QImage marked = h.ruler.grab().toImage();
    EXPECT_EQ(QColor(marked.pixel(85, 10)), QColor(Qt::gray));
    EXPECT_TRUE(h.ruler.IsMarkerShown());

    // Any other repaint removes it.
    const QImage repainted = h.ruler.grab().toImage();
    EXPECT_FALSE(h.ruler.IsMarkerShown());
    EXPECT_NE(QColor(repainted.pixel(85, 10)), QColor(Qt::gray));

    h.ruler.ShowMouseMarker(nullptr, 55, false);
    h.ruler.ShowMouseMarker(nullptr, 60, false);
    EXPECT_EQ(h.ruler.GetMarkerPos(), 60 + Offset);
    h.ruler.ShowMouseMarker(nullptr, 0, true);
    EXPECT_FALSE(h.ruler.IsMarkerShown());

    h.ruler.ShowMouseMarker(nullptr, 55, false);
    h.ruler.SetScrollX(10);
    EXPECT_FALSE(h.ruler.IsMarkerShown()) << "scrolling repaints without the marker";
}

TEST(Ruler, CornerShowsTheUnit) {
    TLRulerCorner corner(nullptr, Dpi, Dpi);
    corner.resize(20, 20);
    corner.SetScale(scMM);
    const QImage image = corner.grab().toImage();
    int ink = 0;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            ink += isDark(image.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(ink, 5);
    EXPECT_FALSE(isDark(image.pixel(0, 0)));
}

} // namespace
