#include "model/document/ZelDiagram.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/shapes/Text.h"
#include "tests/support/NamedCases.h"
#include "tests/support/cad/PaintProbe.h"
#include "tests/support/model/RecordableTestShape.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using NamedCases::CaseName;
using NamedCases::PrintTo;

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

class DiagramPaintTest : public testing::Test {
protected:
    TLZelDiagram& diagram() { return *draft.GetDiagram(); }

    // An image of the area and a painter on it; the diagram is laid out on it.
    void layOut(int width, int height) {
        image = WhiteCanvas(width, height);
        QPainter painter(&image);
        diagram().SetBounds(&painter, 0, 0, width, height);
    }

    void paint() {
        QPainter painter(&image);
        diagram().Paint(painter);
    }

    // The pixel X of time (ms) in a band after the last paint.
    int timeToPixel(const TLZelDiagramBand* band, int time) {
        return static_cast<int>(roundHalfEven(diagram().GetPixelsPerSecond() *
                                              (time - diagram().GetVisibleStart()) / 1000)) +
               band->GetBounds().left;
    }

    void step(int time) { diagram().BeforeSimulationStep(nullptr, time); }

    TLDiagramTestDraft draft;
    QImage image;
};

// --- Scale and layout ---

TEST(DiagramUnits, MillimetresBecomePixelsAt96PerInchAndAtLeastOne) {
    EXPECT_EQ(TLZelDiagram::MMToPixel(25.4), 96);
    EXPECT_EQ(TLZelDiagram::MMToPixel(5), 19);
    EXPECT_EQ(TLZelDiagram::MMToPixel(0.1), 1);
    EXPECT_EQ(TLZelDiagram::MMToPixel(0), 1);
    EXPECT_EQ(TLZelDiagram::MMToPixel(-3), 1);
    EXPECT_DOUBLE_EQ(TLZelDiagram::PixelToMM(96), 25.4);
}

TEST_F(DiagramPaintTest, A200MillimetreAreaShows30SecondsAndAutoFeedFollowsTheNewestTime) {
    diagram().SetMMperSec(6);
    layOut(TLZelDiagram::MMToPixel(200), 400);
    EXPECT_NEAR(diagram().GetPlotRightMM() - 15, 183, 0.05);
    paint();
    EXPECT_EQ(diagram().GetVisibleStart(), 0);
    EXPECT_EQ(diagram().GetVisibleEnd(), 30000);

    step(45000);
    paint();
    EXPECT_EQ(diagram().GetVisibleStart(), 15000);
    EXPECT_EQ(diagram().GetVisibleEnd(), 45000);
    EXPECT_EQ(diagram().GetDrawEnd(), 45000);
}

TEST_F(DiagramPaintTest, WithoutAutoFeedTheWindowStaysAndDrawsUpToTheNewestTime) {
    layOut(TLZelDiagram::MMToPixel(200), 400);
    diagram().SetAutoFeed(false);
    step(45000);
    paint();
    EXPECT_EQ(diagram().GetVisibleStart(), 0);
    EXPECT_EQ(diagram().GetDrawEnd(), 30000);
    step(12000);
    paint();
    EXPECT_EQ(diagram().GetDrawEnd(), 12000);
}

struct LabelStepCase {
    const char* name;
    int labelWidth;
    int step;
};

class DiagramLabelStepTest : public DiagramPaintTest, public testing::WithParamInterface<LabelStepCase> {};

// At 6 mm per second a second is 22.7 pixels: a label fits every second up to MMToPixel(5) pixels, every
// other up to MMToPixel(11), every fourth up to MMToPixel(23).
TEST_P(DiagramLabelStepTest, LabelsEveryStepSecondsWhereTheWidestLabelFits) {
    diagram().SetMMperSec(6);
    EXPECT_EQ(diagram().LabelStep(GetParam().labelWidth), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(At6MMperSec, DiagramLabelStepTest,
                         testing::Values(LabelStepCase{"Narrow", 8, 1}, LabelStepCase{"Width19", 19, 1},
                                         LabelStepCase{"Width20", 20, 2}, LabelStepCase{"Width42", 42, 2},
                                         LabelStepCase{"Width43", 43, 4}, LabelStepCase{"Width87", 87, 4},
                                         LabelStepCase{"Width88", 88, 8}),
                         CaseName());

TEST_F(DiagramPaintTest, TheTimeLabelsOfAPaintAreSpacedByTheWidthOfTheWidestLabel) {
    diagram().SetMMperSec(6);
    layOut(TLZelDiagram::MMToPixel(200), 300);
    paint();
    QPainter painter(&image);
    const int width = TLZelDiagram::TextWidth(painter, QString::number(diagram().GetVisibleEnd() / 1000));
    const int step = diagram().LabelStep(width);
    // Label "1" stands at one second when every second is labelled; otherwise the space there is empty.
    const int x = diagram().XToPixel(15 + 6);
    const QRect labelArea(x - width / 2, diagram().YToPixel(8), width, TLZelDiagram::MMToPixel(3));
    EXPECT_EQ(CountInk(image, labelArea) > 0, step == 1) << "label width " << width;
}

TEST_F(DiagramPaintTest, BandsAreStackedFromTheTopWithGapsOf4Millimetres) {
    TLZelDiagramBand* first = diagram().AddBand(draft.AddRecordable("Valve1"), clBlack);
    TLZelDiagramBand* second = diagram().AddBand(draft.AddRecordable("Gauge1", false), clBlack);
    layOut(600, TLZelDiagram::MMToPixel(99)); // plot 10 .. 94.0 mm: two bands of 36 mm
    const double top = diagram().GetPlotTopMM();
    const double height = (top - 10 - 12) / 2;
    const TRect plot = diagram().GetPlotRect();
    EXPECT_EQ(first->GetBounds(), (TRect{plot.left + 1, diagram().YToPixel(top - 4), plot.right - 1,
                                         diagram().YToPixel(top - 4 - height)}));
    EXPECT_EQ(second->GetBounds().top, diagram().YToPixel(top - 8 - height));
    EXPECT_EQ(second->GetBounds().bottom, diagram().YToPixel(top - 8 - 2 * height));
    EXPECT_EQ(first->GetMiddleLine(), first->GetBounds().top / 2 + first->GetBounds().bottom / 2);
}

TEST_F(DiagramPaintTest, DeletingARecordedElementReStacksTheOtherBandsAtOnce) {
    TLRecordableTestShape* valve = draft.AddRecordable("Valve1");
    TLRecordableTestShape* gauge = draft.AddRecordable("Gauge1", false);
    TLZelDiagramBand* kept = diagram().AddBand(gauge, clBlack);
    layOut(600, 400);
    const TRect alone = kept->GetBounds();

    diagram().ClearBands();
    diagram().AddBand(valve, clBlack);
    kept = diagram().AddBand(gauge, clBlack);
    layOut(600, 400);
    ASSERT_FALSE(kept->GetBounds() == alone);
    valve->Free();
    EXPECT_TRUE(kept->GetBounds() == alone);
}

// The band labels stand in a column of 12 mm with the plot 15 mm from the left. A longer part number or
// identification widens the column, up to half the area, and moves the plot right by as much; only
// a label wider than that is shortened, with "..".
TEST_F(DiagramPaintTest, TheLabelColumnWidensToTheLabelsUpToHalfTheArea) {
    const struct {
        const char* name;
        const char* partNumber;
        const char* identification;
        bool identificationWhole;
    } cases[] = {
        {"short labels keep the narrowest column", "1A1", "Zyl", true},
        {"a long identification shows whole", "1A1", "Doppeltwirkender Zylinder", true},
        {"a long part number shows whole", "Zylinder-1A1-Hubwerk", "Zyl", true},
        {"an identification wider than half the area is shortened", "1A1",
         "Doppeltwirkender Zylinder mit beidseitiger Endlagendämpfung und Magnetkolben", false},
    };
    constexpr int areaWidth = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        diagram().ClearBands();
        TLRecordableTestShape* shape = draft.AddRecordable(QStringLiteral("Cylinder"));
        TLText::CreateAt(shape, &draft, 0, 0);
        shape->SetPartNumber(QString::fromUtf8(c.partNumber));
        shape->SetIdentification(QString::fromUtf8(c.identification));
        TLZelDiagramBand* band = diagram().AddBand(shape, clBlack);
        layOut(areaWidth, 400);
        QPainter painter(&image);
        const int narrowest = TLZelDiagram::MMToPixel(12);
        const int widest = std::max(TLZelDiagram::TextWidth(painter, band->GetPartNumber()),
                                    TLZelDiagram::TextWidth(painter, band->GetIdentification()));
        const int column = std::clamp(widest, narrowest, areaWidth / 2);

        EXPECT_EQ(band->GetShortPartNumber(), band->GetPartNumber());
        const QString shown = band->GetShortIdentification();
        EXPECT_EQ(shown == band->GetIdentification(), c.identificationWhole) << shown.toStdString();
        EXPECT_LE(TLZelDiagram::TextWidth(painter, shown), column);
        if (!c.identificationWhole) {
            EXPECT_TRUE(shown.endsWith(".."));
            const QString oneMore = shown.chopped(2) + band->GetIdentification().at(shown.size() - 2) + "..";
            EXPECT_GT(TLZelDiagram::TextWidth(painter, oneMore), column) << "shortened no more than needed";
        }
        // The plot keeps the 3 mm between the column and the plot that the narrowest column has.
        EXPECT_NEAR(diagram().GetPlotLeftMM(), 15 + TLZelDiagram::PixelToMM(column - narrowest), 1e-9);
        EXPECT_EQ(diagram().GetPlotRect().left, diagram().XToPixel(diagram().GetPlotLeftMM()));
        EXPECT_GE(band->GetBounds().left - diagram().XToPixel(1) - column, TLZelDiagram::MMToPixel(2));
        shape->Free();
    }
}

// The time axis starts at the plot's left edge wherever the label column puts it: second 0 at the edge,
// and as many whole seconds as the narrower plot holds.
TEST_F(DiagramPaintTest, AWiderLabelColumnShortensTheVisibleSpanAndMovesTheTimeAxis) {
    diagram().SetMMperSec(6);
    TLRecordableTestShape* shape = draft.AddRecordable(QStringLiteral("Cylinder"));
    shape->SetIdentification(QStringLiteral("Doppeltwirkender Zylinder hydraulisch"));
    diagram().AddBand(shape, clBlack);
    layOut(TLZelDiagram::MMToPixel(200), 400);
    const double left = diagram().GetPlotLeftMM();
    ASSERT_GT(left, 15);
    paint();
    EXPECT_EQ(diagram().GetVisibleEnd(),
              static_cast<int>(std::trunc((diagram().GetPlotRightMM() - left) / 6)) * 1000);
    // The ticks hang from the plot's bottom edge down to 9 mm.
    const auto tickInk = [&](int x) { return CountInk(image, QRect(x, diagram().YToPixel(10) + 1, 1, 2)); };
    EXPECT_GT(tickInk(diagram().XToPixel(left)), 0) << "the tick of second 0";
    EXPECT_EQ(tickInk(diagram().XToPixel(15)), 0) << "no tick where the narrowest column would put it";
}

// --- Painting ---

// A digital valve (0 .. 1) switched on at 5 s and an analogue gauge (0 .. 10) rising from 2 to 8 between
// 2 s and 8 s, painted at 10 s.
TEST_F(DiagramPaintTest, PaintsTheCurvesOfADigitalAndAnAnalogueBand) {
    TLRecordableTestShape* valve = draft.AddRecordable("Valve1");
    TLRecordableTestShape* gauge = draft.AddRecordable("Gauge1", false);
    gauge->SetMaxValue(10);
    TLZelDiagramBand* digital = diagram().AddBand(valve, TColor(0x0000FF));
    TLZelDiagramBand* analogue = diagram().AddBand(gauge, TColor(0xFF0000));
    layOut(800, 500);
    diagram().SimulationPrepared(nullptr);
    const auto report = [&](int time, double valveState, double pressure) {
        step(time);
        valve->Report(valveState);
        gauge->Report(pressure);
    };
    report(0, 0, 2);
    report(2000, 0, 2);
    report(5000, 1, 5);
    report(8000, 1, 8);
    report(10000, 1, 8);
    paint();

    const TRect valveBox = digital->GetBounds();
    // Off along the bottom until 5 s, a rise at 5 s, on along the top after it.
    EXPECT_EQ(PixelAt(image, timeToPixel(digital, 2500), valveBox.bottom), red);
    EXPECT_EQ(PixelAt(image, timeToPixel(digital, 5000), (valveBox.top + valveBox.bottom) / 2), red);
    EXPECT_EQ(PixelAt(image, timeToPixel(digital, 7500), valveBox.top), red);
    EXPECT_NE(PixelAt(image, timeToPixel(digital, 7500), valveBox.bottom), red);
    // Straight from (2 s, 2) to (5 s, 5) to (8 s, 8), then flat to 10 s.
    EXPECT_EQ(PixelAt(image, timeToPixel(analogue, 2000), analogue->ValueToPixel(2)), blue);
    EXPECT_EQ(PixelAt(image, timeToPixel(analogue, 5000), analogue->ValueToPixel(5)), blue);
    EXPECT_EQ(PixelAt(image, timeToPixel(analogue, 9000), analogue->ValueToPixel(8)), blue);
    EXPECT_NE(PixelAt(image, timeToPixel(analogue, 9000), analogue->ValueToPixel(5)), blue);
    // Nothing is drawn past the newest time.
    const QRect future(timeToPixel(digital, 10000) + 2, valveBox.top - 1, 20,
                       valveBox.bottom - valveBox.top + 2);
    EXPECT_EQ(CountPixels(image, red, future), 0);
    // The plot frame is black.
    EXPECT_EQ(PixelAt(image, diagram().GetPlotRect().left, (valveBox.top + valveBox.bottom) / 2),
              QColor(Qt::black));
}

TEST_F(DiagramPaintTest, ACurveScrolledOutOfViewStartsAtTheValueInForce) {
    TLRecordableTestShape* valve = draft.AddRecordable("Valve1");
    TLZelDiagramBand* digital = diagram().AddBand(valve, TColor(0x0000FF));
    layOut(TLZelDiagram::MMToPixel(200), 300);
    diagram().SimulationPrepared(nullptr);
    step(1000);
    valve->Report(1);
    step(60000);
    valve->Report(1);
    paint(); // 30 .. 60 s: the value set at 1 s holds
    double value = -1;
    EXPECT_EQ(digital->FindStart(diagram().GetVisibleStart(), value), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(PixelAt(image, timeToPixel(digital, 45000), digital->GetBounds().top), red);
}

TEST_F(DiagramPaintTest, FindStartFindsTheFirstPointAtOrAfterTheStartFromAnyCursor) {
    TLRecordableTestShape* valve = draft.AddRecordable("Valve1");
    TLZelDiagramBand* band = diagram().AddBand(valve, clBlack);
    for (int second = 0; second < 10; ++second) {
        step(second * 1000);
        valve->Report(second % 2);
    }
    double value = -1;
    EXPECT_EQ(band->FindStart(6500, value), 7);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(band->FindStart(2000, value), 2); // backwards from the cursor
    EXPECT_EQ(value, 1);                        // the point at the start itself begins the curve
    EXPECT_EQ(band->FindStart(20000, value), 10);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(band->FindStart(0, value), 0);
    EXPECT_EQ(value, 0); // before the first point its value holds
}

// --- Scrolling ---

TEST_F(DiagramPaintTest, ScrollingBackStopsAtTheStartAndSwitchesAutoFeedOffOnce) {
    layOut(TLZelDiagram::MMToPixel(200), 300);
    step(45000);
    paint();
    ASSERT_EQ(diagram().GetVisibleStart(), 15000);
    int autoFeedChanges = 0;
    int changes = 0;
    diagram().OnAutoFeedChange = [&](TLZelDiagram*) { ++autoFeedChanges; };
    diagram().OnChange = [&](TLZelDiagram*) { ++changes; };

    diagram().ScrollBy(TLZelDiagram::MMToPixel(6)); // about a second back
    EXPECT_NEAR(diagram().GetVisibleStart(), 14000, 50);
    diagram().ScrollBy(1000000);
    EXPECT_EQ(diagram().GetVisibleStart(), 0);
    EXPECT_FALSE(diagram().GetAutoFeed());
    EXPECT_EQ(autoFeedChanges, 1);
    EXPECT_EQ(changes, 2);
    diagram().ScrollBy(-TLZelDiagram::MMToPixel(60));
    EXPECT_NEAR(diagram().GetVisibleStart(), 10000, 50);
}

// --- Scales and ranges that would divide by zero ---

struct ScaleCase {
    const char* name;
    double mmPerSec;
    double effective;
};

class DiagramScaleLimitTest : public DiagramPaintTest, public testing::WithParamInterface<ScaleCase> {};

QString writtenProperties(TLZelDiagram& diagram) {
    TLCadWriter writer;
    diagram.WriteProperties(writer);
    return writer.GetText();
}

// A scale that would divide by zero or run the axis loops without end is limited for painting and
// scrolling only; the diagram keeps and writes what it was given.
TEST_P(DiagramScaleLimitTest, PaintsAndScrollsWithTheLimitedScaleAndWritesTheValueBack) {
    const ScaleCase& scale = GetParam();
    TLRecordableTestShape* valve = draft.AddRecordable("Valve1");
    valve->SetMaxValue(0); // one state
    diagram().AddBand(valve, clBlack);
    diagram().AddBand(draft.AddRecordable("Gauge1", false), clBlack);
    diagram().SetMMperSec(scale.mmPerSec);
    const QString written = writtenProperties(diagram());
    EXPECT_DOUBLE_EQ(diagram().GetEffectiveMMperSec(), scale.effective);
    layOut(600, 300);
    step(100000);
    valve->Report(0);
    paint();
    diagram().ScrollBy(50);
    paint();
    EXPECT_GE(diagram().GetVisibleStart(), 0);
    EXPECT_EQ(writtenProperties(diagram()), written);
}

INSTANTIATE_TEST_SUITE_P(Scales, DiagramScaleLimitTest,
                         testing::Values(ScaleCase{"Zero", 0, 0.01}, ScaleCase{"Negative", -1, 0.01},
                                         ScaleCase{"Slow", 0.05, 0.05}, ScaleCase{"Tiny", 1e-300, 0.01},
                                         ScaleCase{"Huge", 1e9, 1000},
                                         ScaleCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(),
                                                   6}),
                         CaseName());

TEST_F(DiagramPaintTest, AOneStateBandPutsItsValueOnTheBottom) {
    TLRecordableTestShape* valve = draft.AddRecordable("Valve1");
    valve->SetMaxValue(0);
    TLZelDiagramBand* band = diagram().AddBand(valve, TColor(0x0000FF));
    layOut(600, 300);
    step(0);
    valve->Report(0);
    step(2000);
    paint();
    EXPECT_EQ(band->ValueToPixel(0), band->GetBounds().bottom);
    EXPECT_EQ(PixelAt(image, timeToPixel(band, 1000), band->GetBounds().bottom), red);
}

} // namespace
