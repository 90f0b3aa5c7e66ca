/*
 * Tests a TLDraft from its unit conversions and snapping through grid painting and printing to
 * layers, stored text and mouse, drag and insertion events. Tests work on a fresh TestDraft at 96
 * DPI, where an inch is 96 pixels at zoom 1 and 25,400,000 model units. Grid lines are checked
 * either as the coordinates a LineRecorder collects from QPainter or as pixels of an image.
 * FakeHost, CountingLayer and handlers set on the draft record what it reports, and DraftHolder is
 * the root through which TLCadReader fills a draft from text. The helper classes with Q_OBJECT
 * need the moc file included at the end.
 */
#include "cad/widgets/Draft.h"

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Colors.h"
#include "tests/support/cad/FakeDraft.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Cad;

constexpr int Dpi = 96;

// A draft at 96 DPI in millimetres, 300 x 200 pixels, with the grid painting open to the tests.
class TestDraft : public TLDraft {
public:
    // The paper starts as A4 landscape, about 1123 x 794 pixels at zoom 1, so it covers the whole
    // 300 x 200 control until a test zooms out.
    TestDraft() : TLDraft(nullptr, Dpi, Dpi) {
        SetScale(scMM);
        resize(300, 200);
    }
    using TLDraft::DrawGrid;
};

// The editor side of a draft: records what the draft asks of it.
struct FakeHost : ILDraftHost {
    // Reports the scroll as fully carried out by moving the start point to the target; no offset
    // of the draft is changed.
    void ScrollBy(QPoint& from, const QPoint& to) override { from = to; }
    void DraftScaleChanged(TScale scale) override { scales.append(scale); }
    void DraftMouseMoved(int x, int y) override { moves.append(QPoint(x, y)); }
    void DraftMouseLeft() override { ++leaves; }
    void FocusEditor() override {}

    QList<TScale> scales;
    QList<QPoint> moves;
    int leaves = 0;
};

// A layer that counts the paper-size reports it gets.
class CountingLayer : public TLLayer {
    Q_OBJECT
public:
    using TLLayer::TLLayer;
    // Does not pass the report on to TLLayer, so only the count and the last paper change here.
    void PaperSizeChanged(TLPaperSize* paperSize) override {
        lastPaper = paperSize;
        ++paperChanges;
    }
    TLPaperSize* lastPaper = nullptr;
    int paperChanges = 0;
};

// A root that holds a draft the way the editor does, for reading a draft's text.
class DraftHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* Draft READ draft)
public:
    explicit DraftHolder(TLDraft* draft) : m_draft(draft) {}
    QObject* draft() const { return m_draft; }

private:
    // Not owned: the tests declare the draft before its holder, so it outlives the holder.
    TLDraft* m_draft;
};

// --- A paint device that records the lines drawn on it ---

class LineRecordingEngine : public QPaintEngine {
public:
    // With every feature claimed, QPainter hands the lines over as they are instead of emulating
    // pens or transforms on its own.
    LineRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Pen, clip and transform are ignored. The recorded coordinates are therefore the ones given
    // to the painter, and a line outside the clip would be recorded too instead of being cut away
    // unseen.
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Both overloads are needed to catch integer and floating-point lines alike; the latter are
    // rounded to whole pixels by toLine.
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i)
            recorded.append(lines[i]);
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            recorded.append(lines[i].toLine());
    }
    Type type() const override { return QPaintEngine::User; }

    QList<QLine> recorded;
};

// Stands in for a 300 x 200 pixel screen at the draft's resolution. Lines pile up in the engine
// over the recorder's whole life, so a test that wants one painting by itself takes a new
// recorder.
class LineRecorder : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 300;
        case PdmHeight:
            return 200;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return Dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same scale factor, so the factor itself stands for a
            // ratio of 1.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
    // The x of every vertical line and the y of every horizontal one, in drawing order.
    std::vector<int> Columns() const { return positions(true); }
    std::vector<int> Rows() const { return positions(false); }
    const QList<QLine>& Lines() const { return engine.recorded; }

    // Mutable because paintEngine() is const but has to return a pointer through which the painter
    // can change the engine.
    mutable LineRecordingEngine engine;

private:
    // A line counts as vertical when only its y changes and as horizontal when only its x changes;
    // slanted lines and single points fall out of both lists. Nothing is sorted or merged, so a
    // line drawn twice shows up twice.
    std::vector<int> positions(bool vertical) const {
        std::vector<int> result;
        for (const QLine& line : engine.recorded) {
            if (vertical && line.x1() == line.x2() && line.y1() != line.y2())
                result.push_back(line.x1());
            else if (!vertical && line.y1() == line.y2() && line.x1() != line.x2())
                result.push_back(line.y1());
        }
        return result;
    }
};

// The grid lines the draft draws into the clip rectangle.
void recordGrid(TestDraft& draft, LineRecorder& recorder, const QRect& clip, bool printing = false) {
    // The clip has to be set before DrawGrid, because the painter is the only way the rectangle
    // reaches it.
    QPainter canvas(&recorder);
    canvas.setClipRect(clip);
    draft.DrawGrid(canvas, printing);
}

// round(mm / 25.4 x 96 x zoom): a display value in mm as a pixel.
int pixelOfMillimetres(long double mm, long double zoom = 1) {
    // nearbyint rounds halves to the even pixel in the default rounding mode. For example 10 mm is
    // 37.795 and gives 38, and 7.4 mm is 27.97 and gives 28.
    return static_cast<int>(std::nearbyint(mm / 25.4L * Dpi * zoom));
}

// Matches the exact grey only, so a blended edge pixel does not count as grid. QColor drops the
// alpha of a QRgb, so that plays no part.
bool isGridColour(QRgb pixel) {
    return QColor(pixel) == QColor(0xC0, 0xC0, 0xC0);
}

// --- Conversions ---

struct ConversionCase {
    double zoom;
    int scroll;
    // A scroll of 10 pixels at zoom 1 is 10 x 25,400,000 / 96 = 2,645,833 units; at zoom 2 a pixel
    // is half as long and the origin 1,322,917.
    int origin;           // model units of the scroll offset
    int modelInchPixel;   // ModelToScreenX(25,400,000)
    // A negative value shows that rounding goes to the nearest pixel: -1,234,567 units are -4.67
    // pixels and give -5, and a scroll of 10 then makes it -15.
    int negativePixel;    // ModelToScreenX(-1,234,567)
    int pixel96Model;     // ScreenToModelX(96)
    int pixel0Model;      // ScreenToModelX(0)
    // Lengths leave the scroll out, so this column and the next depend on the zoom alone.
    int millimetrePixels; // LengthToPixelsX(1,000,000)
    int pixels37Length;   // PixelsToLengthX(37)
};

TEST(DraftConversions, ModelAndPixelsAtSeveralZoomsAndScrolls) {
    // The last row has exact halves: at zoom 4 a scroll of -3 is -198,437.5 units and pixel 96
    // lies at 6,151,562.5. Both go to the even neighbour, -198438 and 6151562, so plain rounding
    // away from zero would fail on the second.
    const ConversionCase cases[] = {
        {1.0, 0, 0, 96, -5, 25400000, 0, 4, 9789583},
        {1.0, 10, 2645833, 86, -15, 28045833, 2645833, 4, 9789583},
        {2.0, 0, 0, 192, -9, 12700000, 0, 8, 4894792},
        {2.0, 10, 1322917, 182, -19, 14022917, 1322917, 8, 4894792},
        {0.5, 7, 3704167, 41, -9, 54504167, 3704167, 2, 19579167},
        {1.06, 0, 0, 102, -5, 23962264, 0, 4, 9235456},
        {4.0, -3, -198438, 387, -16, 6151562, -198438, 15, 2447396},
    };
    for (const ConversionCase& c : cases) {
        // A new draft for each row keeps the zoom and scroll of one case out of the next.
        TestDraft draft;
        draft.SetZoom(c.zoom);
        draft.SetScrollX(c.scroll);
        draft.SetScrollY(c.scroll);
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " scroll " << c.scroll);
        EXPECT_EQ(draft.GetOriginX(), c.origin);
        EXPECT_EQ(draft.GetOriginY(), c.origin);
        EXPECT_EQ(draft.ModelToScreenX(25400000), c.modelInchPixel);
        EXPECT_EQ(draft.ModelToScreenY(25400000), c.modelInchPixel);
        EXPECT_EQ(draft.ModelToScreenX(-1234567), c.negativePixel);
        EXPECT_EQ(draft.ScreenToModelX(96), c.pixel96Model);
        EXPECT_EQ(draft.ScreenToModelY(0), c.pixel0Model);
        EXPECT_EQ(draft.LengthToPixelsX(1000000), c.millimetrePixels);
        EXPECT_EQ(draft.LengthToPixelsY(1000000), c.millimetrePixels);
        EXPECT_EQ(draft.PixelsToLengthX(37), c.pixels37Length);
        EXPECT_EQ(draft.PixelsToLengthY(37), c.pixels37Length);
        EXPECT_EQ(draft.ModelToScreenPoint({25400000, -1234567}),
                  (TPoint{c.modelInchPixel, c.negativePixel}));
        // The second edge is larger than the fourth here, and the result keeps it so: the edges
        // are converted in place and not put in order.
        EXPECT_EQ(draft.ModelToScreenRect({-1234567, 25400000, 25400000, -1234567}),
                  (TRect{c.negativePixel, c.modelInchPixel, c.modelInchPixel, c.negativePixel}));
        EXPECT_EQ(draft.ScreenToModelRect({0, 96, 96, 0}),
                  (TRect{c.pixel0Model, c.pixel96Model, c.pixel96Model, c.pixel0Model}));
    }
}

TEST(DraftConversions, DisplayUnitsFollowTheScale) {
    TestDraft draft;
    draft.SetScrollX(10);
    // Positions count the scroll: pixel 96 lies 106 pixels from the paper's origin, about 28.05
    // mm. The way back takes it off again, so 25.4 mm is 96 - 10 = 86.
    EXPECT_NEAR(static_cast<double>(draft.PixelXToDisplay(96)), 106 / 96.0 * 25.4, 1e-12);
    EXPECT_EQ(draft.DisplayToPixelX(25.4L), 86);
    EXPECT_NEAR(static_cast<double>(draft.ModelLengthToDisplay(2540000)), 2.54, 1e-12);
    EXPECT_EQ(draft.DisplayToModelLength(7.5L), 7500000);
    // Only the display unit changes to centimetres. The model stays as it was, so the same
    // 2,540,000 units now read 0.254, and 0.75 has to give the 7,500,000 units that 7.5 gave
    // before.
    draft.SetScale(scCM);
    EXPECT_NEAR(static_cast<double>(draft.ModelLengthToDisplay(2540000)), 0.254, 1e-12);
    EXPECT_EQ(draft.DisplayToModelLength(0.75L), 7500000);
    EXPECT_NEAR(static_cast<double>(draft.PixelsToDisplayY(96)), 2.54, 1e-12);
}

TEST(DraftConversions, ZoomOfZeroOrLessIsNeverSet) {
    TestDraft draft;
    draft.SetZoom(2.0);
    // HUGE_VAL is infinity. Each of the four is dropped without an error, and the zoom set before
    // stays.
    for (double zoom : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        draft.SetZoom(zoom);
        EXPECT_EQ(draft.GetZoom(), 2.0) << zoom;
    }
    // GetZoom alone would not show whether the conversion had been spoilt; an inch still has to be
    // 96 x 2 pixels.
    EXPECT_EQ(draft.ModelToScreenX(25400000), 192);
}

// --- Snapping, grid and snap sizes ---

TEST(DraftSnapping, SnapsToMultiplesOfSnapSizeOnlyWhenSwitchedOn) {
    TestDraft draft;
    draft.SetGridVisible(false); // snapping does not depend on the grid being shown
    // 28 pixels are 7,408,333 units, which is 2.96 snap steps of 2.5 mm. With snapping on, the
    // point therefore goes to step 3, 7.5 mm.
    const int pixel = pixelOfMillimetres(7.4L);
    ASSERT_EQ(pixel, 28);

    EXPECT_EQ(draft.ScreenToModelSnapped({pixel, pixel}), (TPoint{7408333, 7408333}));
    EXPECT_EQ(draft.SnapModelPoint({7400000, 1300000}), (TPoint{7400000, 1300000}));
    EXPECT_EQ(draft.SnapScreenPoint({60, 61}), QPoint(60, 61));

    draft.SetSnapToGrid(true);
    EXPECT_EQ(draft.ScreenToModelSnapped({pixel, pixel}), (TPoint{7500000, 7500000}));
    // The two coordinates snap on their own: 7.4 mm is 2.96 steps and goes to 3, 1.3 mm is 0.52
    // steps and goes to 1.
    EXPECT_EQ(draft.SnapModelPoint({7400000, 1300000}), (TPoint{7500000, 2500000}));
    draft.SetZoom(2.0);
    // 60 px at 200 % is 7.94 mm: it snaps to 7.5 mm, which is pixel 57.
    EXPECT_EQ(draft.SnapScreenPoint({60, 60}), QPoint(57, 57));
    // A scroll offset counts: the snap grid starts at the paper's origin.
    draft.SetScrollX(100);
    EXPECT_EQ(draft.ScreenToModelSnapped({0, 0}).x, 12500000); // 100 px at 200 % = 13.2 mm
}

// A point half-way between two snap steps goes to the even multiple of the snap size, on both sides of the
// origin (2.5 mm snap: 1.25 mm is 0.5 steps, 6.25 mm 2.5 steps, 11.25 mm 4.5 steps).
TEST(DraftSnapping, HalfWayPointsSnapToTheEvenStep) {
    TestDraft draft;
    // The table below holds only for this step, so another default has to stop the test here.
    ASSERT_EQ(draft.GetSnapSize(), 2.5);
    draft.SetSnapToGrid(true);
    // The last two entries lie one unit beside a half-way point and go to the nearer step, so the
    // even rule is for exact halves only.
    const struct {
        int32_t model;
        int32_t snapped;
    } cases[] = {
        {1250000, 0},  {3750000, 5000000},   {6250000, 5000000},   {8750000, 10000000}, {11250000, 10000000},
        {-1250000, 0}, {-3750000, -5000000}, {-6250000, -5000000}, {1250001, 2500000},  {6249999, 5000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(draft.SnapModelPoint({c.model, c.model}), (TPoint{c.snapped, c.snapped})) << c.model;
    }
}

TEST(DraftSnapping, GridAndSnapSizesKeepSnapADivisorOfTheGrid) {
    TestDraft draft;
    ASSERT_EQ(draft.GetGridSize(), 10.0);
    ASSERT_EQ(draft.GetSnapSize(), 2.5);
    // A new grid size brings its own snap size, a quarter of it: 4 gives 1.0, and 10 gives 2.5
    // again.
    draft.SetGridSize(4);
    EXPECT_EQ(draft.GetSnapSize(), 1.0);
    draft.SetGridSize(10);
    draft.SetSnapSize(2.5);
    // 3 does not go into 10 a whole number of times and snap is still 2.5 afterwards, while 5 goes
    // in twice and is taken.
    draft.SetSnapSize(3);
    EXPECT_EQ(draft.GetSnapSize(), 2.5);
    draft.SetSnapSize(5);
    EXPECT_EQ(draft.GetSnapSize(), 5.0);
    // Zero becomes a grid of 1, whose quarter is 0.25. The negative snap size below also becomes
    // 1, which divides that grid.
    draft.SetGridSize(0);
    EXPECT_EQ(draft.GetGridSize(), 1.0);
    EXPECT_EQ(draft.GetSnapSize(), 0.25);
    draft.SetSnapSize(-2);
    EXPECT_EQ(draft.GetSnapSize(), 1.0);
}

TEST(DraftSnapping, ScaleSetsTheUnitsDefaultsAndTellsTheHost) {
    TestDraft draft;
    FakeHost host;
    draft.SetHost(&host);
    // Moves the grid off its default first, so that the sizes below can only come from the change
    // of scale.
    draft.SetGridSize(5);
    // The defaults are the same lengths in either unit: 1 cm and 0.25 cm are the 10 mm and 2.5 mm
    // that come back with scMM.
    draft.SetScale(scCM);
    EXPECT_EQ(draft.GetGridSize(), 1.0);
    EXPECT_EQ(draft.GetSnapSize(), 0.25);
    draft.SetScale(scMM);
    EXPECT_EQ(draft.GetGridSize(), 10.0);
    EXPECT_EQ(draft.GetSnapSize(), 2.5);
    // One report for each change, in order. The scale set in TestDraft's constructor is missing
    // because the host was not yet attached.
    EXPECT_EQ(host.scales, (QList<TScale>{scCM, scMM}));
}

TEST(DraftSnapping, StoredSizesWinOverTheScaleWhenRead) {
    TestDraft draft;
    DraftHolder holder(&draft);
    TLCadReader reader(true);
    // Scale stands before the sizes, so its defaults of 1 and 0.25 are replaced by the values read
    // after it. SnapSize is written with a decimal comma, which the reader takes as well as a
    // point.
    reader.ReadFromText(&holder, QStringLiteral("object TLDraft\r\n"
                                                "  Scale = scCM\r\n"
                                                "  GridSize = 2\r\n"
                                                "  SnapSize = 0,5\r\n"
                                                "  object TLPaperSize\r\n"
                                                "    PaperFormat = User\r\n"
                                                "    Orientation = poLandscape\r\n"
                                                "    Height = 400\r\n"
                                                "    Width = 500\r\n"
                                                "  end\r\n"
                                                "end\r\n"));
    EXPECT_EQ(draft.GetScale(), scCM);
    EXPECT_EQ(draft.GetGridSize(), 2.0);
    EXPECT_EQ(draft.GetSnapSize(), 0.5);
    EXPECT_EQ(draft.GetPaperWidth(), 500);
    EXPECT_EQ(draft.GetPaperHeight(), 400);
}

TEST(DraftSnapping, StepsThePixelArithmeticCannotHoldAreReadErrors) {
    // Infinity and NaN are recognised as numbers in either case and then refused by value. 1000001
    // is just over the largest step, 1000000, and the message shows it with six significant digits
    // as 1e+06.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"GridSize = INF", "Ungültiger Wert für GridSize: inf"},
        {"GridSize = -inf", "Ungültiger Wert für GridSize: -inf"},
        {"GridSizeX = nan", "Ungültiger Wert für GridSizeX: nan"},
        {"SnapSize = NaN", "Ungültiger Wert für SnapSize: nan"},
        {"SnapSize = 1E300", "Ungültiger Wert für SnapSize: 1e+300"},
        {"GridSize = 1000001", "Ungültiger Wert für GridSize: 1e+06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TestDraft draft;
        DraftHolder holder(&draft);
        TLCadReader reader(true);
        const QString line = QString::fromUtf8(c.line);
        try {
            reader.ReadFromText(&holder, "object TLDraft\r\n  " + line + "\r\nend\r\n");
            ADD_FAILURE() << "read";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.message(),
                      "Fehler in Datei in Zeile 2: \r\n" + line + "\r\n" + QString::fromUtf8(c.message));
        }
        // The refused value must not have reached the draft: both sizes are still the defaults.
        EXPECT_EQ(draft.GetGridSize(), 10.0);
        EXPECT_EQ(draft.GetSnapSize(), 2.5);
    }
}

TEST(DraftSnapping, TheLargestStepIsReadAndNonFiniteStepsSetByCodeBecomeOne) {
    TestDraft draft;
    DraftHolder holder(&draft);
    TLCadReader(true).ReadFromText(
        &holder, "object TLDraft\r\n  GridSize = 1000000\r\n  SnapSize = 250000\r\nend\r\n");
    EXPECT_EQ(draft.GetGridSize(), 1e6);
    EXPECT_EQ(draft.GetSnapSize(), 250000.0);
    // Setters called from code do not throw as the reader does, but fall back to 1. 1e300 is
    // finite, yet far over the limit, and is treated the same way.
    for (double step : {double(INFINITY), -double(INFINITY), double(NAN), 1e300}) {
        draft.SetGridSize(step);
        EXPECT_EQ(draft.GetGridSize(), 1.0) << step;
        draft.SetSnapSize(step);
        EXPECT_EQ(draft.GetSnapSize(), 1.0) << step;
    }
}

// --- Painting ---

TEST(DraftGrid, DrawsEveryGridLineInsideTheClipOnce) {
    TestDraft draft;
    LineRecorder recorder;
    recordGrid(draft, recorder, QRect(0, 0, 300, 200));
    std::vector<int> columns, rows;
    // Gives 0, 38, 76, 113, 151, 189, 227 and 265; the next column would be 302, past the clip's
    // last pixel 299. The rows end at 189 in the same way.
    for (int k = 0; pixelOfMillimetres(10.0L * k) <= 299; ++k)
        columns.push_back(pixelOfMillimetres(10.0L * k));
    for (int k = 0; pixelOfMillimetres(10.0L * k) <= 199; ++k)
        rows.push_back(pixelOfMillimetres(10.0L * k));
    // Comparing the whole lists also catches a line drawn twice or out of order.
    EXPECT_EQ(recorder.Columns(), columns);
    EXPECT_EQ(recorder.Rows(), rows);
    // Columns run over the clip's height, rows over its width (the paper is larger than both).
    for (const QLine& line : recorder.Lines()) {
        if (line.x1() == line.x2())
            EXPECT_EQ(line, QLine(line.x1(), 0, line.x1(), 199));
        else
            EXPECT_EQ(line, QLine(0, line.y1(), 299, line.y1()));
    }
}

TEST(DraftGrid, OnlyTheLinesInsideAPartialClip) {
    TestDraft draft;
    LineRecorder recorder;
    recordGrid(draft, recorder, QRect(100, 50, 50, 50));
    // The clip covers x 100 to 149 and y 50 to 99. Of the columns at 76, 113 and 151 only 113 lies
    // inside, and of the rows at 38, 76 and 113 only 76.
    EXPECT_EQ(recorder.Columns(), std::vector<int>{113});
    EXPECT_EQ(recorder.Rows(), std::vector<int>{76});
    EXPECT_TRUE(recorder.Lines().contains(QLine(113, 50, 113, 99)));
    // A row starts at pixel 0 and not at the clip's left edge, though it ends at the clip's right
    // edge; the column above keeps to the clip at both ends.
    EXPECT_TRUE(recorder.Lines().contains(QLine(0, 76, 149, 76)));
}

TEST(DraftGrid, StopsAtThePapersEdge) {
    TestDraft draft;
    draft.SetZoom(0.1); // A4 landscape is 112 x 79 pixels
    LineRecorder recorder;
    recordGrid(draft, recorder, QRect(0, 0, 300, 200));
    // back() on an empty vector is undefined, so the test has to stop here if no column was drawn.
    ASSERT_FALSE(recorder.Columns().empty());
    EXPECT_LE(recorder.Columns().back(), 112);
    EXPECT_LE(recorder.Rows().back(), 79);
    // The clip reaches beyond the paper, so the paper ends the lines: of 112 x 79 pixels the last
    // ones are 111 and 78.
    for (const QLine& line : recorder.Lines()) {
        if (line.x1() == line.x2())
            EXPECT_EQ(line.y2(), 78);
        else
            EXPECT_EQ(line.x2(), 111);
    }
}

TEST(DraftGrid, TinyGridSizeDrawsEachPixelLineAtMostOnce) {
    TestDraft draft;
    draft.SetGridSize(1e-9);
    // A tiny positive size is kept as it is, unlike zero, which becomes 1. One pixel then holds
    // some 260 million grid steps, so walking every step over 300 columns would not end in
    // reasonable time.
    ASSERT_EQ(draft.GetGridSize(), 1e-9);
    LineRecorder recorder;
    recordGrid(draft, recorder, QRect(0, 0, 300, 200));
    std::vector<int> columns(300), rows(200);
    for (int i = 0; i < 300; ++i)
        columns[i] = i;
    for (int i = 0; i < 200; ++i)
        rows[i] = i;
    EXPECT_EQ(recorder.Columns(), columns);
    EXPECT_EQ(recorder.Rows(), rows);
}

// Against a plain walk over every k: the same pixel columns, each once, for steps around one pixel.
TEST(DraftGrid, ColumnsMatchAWalkOverEveryStep) {
    struct Case {
        double gridSize;
        double zoom;
        int scroll;
    };
    // The first four steps are 1.13, 1.02, 1.13 and 0.94 pixels, where rounding skips a pixel or
    // hits one twice. The last is 28 pixels wide under a large scroll.
    const Case cases[] = {{0.3, 1.0, 0}, {0.27, 1.0, 13}, {0.2, 1.5, 7}, {1.0, 0.25, -20}, {2.5, 3.0, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gridSize << " mm at " << c.zoom << ", scroll " << c.scroll);
        TestDraft draft;
        draft.SetGridSize(c.gridSize);
        draft.SetZoom(c.zoom);
        draft.SetScrollX(c.scroll);
        const QRect clip(10, 0, 250, 200);
        // The paper's right edge as a pixel of the control. In these cases it lies at 301 or
        // further right, so the clip's last pixel, 259, ends the walk first.
        const int64_t paperRight = std::llrint(c.zoom * Dpi * 297 / 25.4) - c.scroll;
        std::vector<int> expected;
        // Starts at the paper's left edge, as no grid lies before it: with a scroll of -20 the
        // first column is pixel 20, although the clip begins at 10.
        for (int64_t k = 0;; ++k) {
            const int column = draft.DisplayToPixelX(k * static_cast<long double>(c.gridSize));
            if (column > clip.right() || column > paperRight)
                break;
            // Columns only grow with k, so comparing with the last one is enough to drop a step
            // that rounds to the same pixel.
            if (column >= clip.left() && (expected.empty() || expected.back() != column))
                expected.push_back(column);
        }
        LineRecorder recorder;
        recordGrid(draft, recorder, clip);
        EXPECT_EQ(recorder.Columns(), expected);
    }
}

TEST(DraftGrid, TinyGridOnAHugeUserSheetFarScrolled) {
    TestDraft draft;
    draft.GetPaperSize()->SetPaperFormat(User);
    draft.GetPaperSize()->SetWidth(2000000000);
    draft.GetPaperSize()->SetHeight(2000000000);
    // 2,000,000,000 mm x 96 / 25.4 does not fit into 32 bits, so the width in pixels has to be
    // worked out and returned in 64.
    ASSERT_EQ(draft.PaperPixelWidth(), INT64_C(7559055118));
    draft.SetGridSize(1e-6);
    // This scroll is about 529 million mm, so the first visible grid step has a number near 5 x
    // 10^14. Counting steps in 32 bits or walking up from zero would fail here.
    draft.SetScrollX(2000000000);
    draft.SetScrollY(2000000000);
    LineRecorder recorder;
    recordGrid(draft, recorder, QRect(0, 0, 300, 200));
    EXPECT_EQ(recorder.Columns().size(), 300u);
    EXPECT_EQ(recorder.Rows().size(), 200u);
}

TEST(DraftGrid, PenGrowsWithTheZoomAndIsBlackWhenPrinting) {
    TestDraft draft;
    draft.SetZoom(8.0); // 0.1 mm is 3 pixels
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        canvas.setClipRect(QRect(0, 0, 300, 200));
        draft.DrawGrid(canvas, false);
    }
    // A column 3 pixels wide around x = 0 (the flat pen is centred on the line), dashed 6 on, 6 off.
    EXPECT_TRUE(isGridColour(image.pixel(0, 1)));
    EXPECT_TRUE(isGridColour(image.pixel(1, 1)));
    // Pixel 3 is right of the line, which covers columns 0 and 1 in the image, and row 40 is far
    // from any grid row: at this zoom the next one is at 302, outside the image.
    EXPECT_FALSE(isGridColour(image.pixel(3, 40)));
    int dashPixels = 0;
    for (int y = 0; y < 24; ++y)
        dashPixels += isGridColour(image.pixel(0, y)) ? 1 : 0;
    // 24 rows hold two periods of 12 pixels with 6 on in each. The grid row at the top falls into
    // the first dash and adds nothing.
    EXPECT_EQ(dashPixels, 12);

    // Wipes the grey grid, so that only the printed one is seen below.
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        canvas.setClipRect(QRect(0, 0, 300, 200));
        draft.DrawGrid(canvas, true);
    }
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(2, 40)), QColor(Qt::white)) << "half the width: one pixel";
}

// Printed, the grid's width is half of 0.1 mm at the printer's resolution, whatever the scale the paper is
// drawn at: at 1200 dpi a line two pixels wide, dashed four on, four off.
TEST(DraftGrid, PrintedPenIsThinAtThePrintersResolution) {
    TestDraft draft;
    constexpr double printerDpi = 1200;
    const qreal scale = printerDpi / Dpi;
    QImage image(600, 600, QImage::Format_RGB32);
    // The image has to carry the printer's resolution itself, since the painter's scale alone does
    // not tell a device's dots per inch.
    image.setDotsPerMeterX(int(printerDpi / 0.0254));
    image.setDotsPerMeterY(int(printerDpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        canvas.scale(scale, scale);
        // Set after scaling, so the clip is in the draft's pixels: 600 / 12.5 = 48, wide enough
        // for the column at 38.
        canvas.setClipRect(QRectF(0, 0, 600 / scale, 600 / scale));
        draft.DrawGrid(canvas, true);
    }
    // The grid column at 10 mm: 38 screen pixels, 475 printer pixels from the left.
    const int column = int(std::lround(pixelOfMillimetres(10) * scale));
    int widest = 0;
    // These rows lie clear of the grid rows at 0 and 475, so an unbroken black run across the
    // column is as long as the line is wide.
    for (int y = 10; y < 60; ++y) {
        int run = 0;
        for (int x = column - 10; x <= column + 10; ++x) {
            run = QColor(image.pixel(x, y)) == QColor(Qt::black) ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    EXPECT_EQ(widest, 2);
    int dashPixels = 0;
    // Two pixels centred on 475 are 474 and 475, so a row counts when either is dark. The 32 rows
    // hold four periods of eight, which makes 16.
    for (int y = 100; y < 132; ++y)
        dashPixels += qGray(image.pixel(column, y)) < 128 || qGray(image.pixel(column - 1, y)) < 128 ? 1 : 0;
    EXPECT_EQ(dashPixels, 16) << "dashed four on, four off";
}

TEST(DraftPaint, PaperGridAndOutsideProbes) {
    TestDraft draft;
    const QColor outside = draft.palette().color(QPalette::Window);
    const QImage shown = draft.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(300, 200));
    // The grid rows at 10 mm steps. Column 20 lies between the columns at 0 and 38, so only these
    // rows may colour it.
    const QSet<int> rows{0, 38, 76, 113, 151, 189};
    int gridColumn = 0;
    for (int y = 0; y < 200; ++y) {
        gridColumn += isGridColour(shown.pixel(38, y)) ? 1 : 0;
        if (isGridColour(shown.pixel(20, y))) {
            EXPECT_TRUE(rows.contains(y)) << "column 20 is grid-coloured only where a grid row crosses it";
        }
    }
    EXPECT_GT(gridColumn, 40) << "a dotted grid line at 10 mm";
    EXPECT_EQ(QColor(shown.pixel(20, 20)), QColor(Qt::white));

    // At 10 % the paper is 112 x 79 pixels; the rest of the control shows the parent's colour.
    draft.SetZoom(0.1);
    const QImage small = draft.grab().toImage();
    // Pixel 50 lies between the grid lines at 49 and 53, so the paper's own colour shows. The two
    // probes below are past the paper's right and lower edges.
    EXPECT_EQ(QColor(small.pixel(50, 50)), QColor(Qt::white));
    EXPECT_EQ(QColor(small.pixel(150, 50)), outside);
    EXPECT_EQ(QColor(small.pixel(50, 150)), outside);

    // The grid is hidden and the zoom set back so that every sample hits bare paper, which again
    // covers the whole control.
    draft.SetGridVisible(false);
    draft.SetZoom(1.0);
    // TColor keeps red in the lowest byte, so this value is full red and green without blue.
    draft.SetColor(TColor(0x00FFFF)); // clYellow
    const QImage plain = draft.grab().toImage();
    for (int x = 0; x < 300; x += 7)
        for (int y = 0; y < 200; y += 7)
            ASSERT_EQ(QColor(plain.pixel(x, y)), QColor(Qt::yellow)) << x << ", " << y;
}

TEST(DraftPaint, PrintsTheSheetAndKeepsTheView) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TestDraft draft;
    draft.SetZoom(2.0);
    draft.SetScrollX(40);
    QPrinter printer(QPrinter::HighResolution);
    // Writing to a PDF file needs no printer on the machine, and the temporary folder goes away
    // with the test.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
    draft.Print(printer);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("sheet.pdf"))).size(), 0);
    EXPECT_EQ(draft.GetZoom(), 2.0);
    EXPECT_EQ(draft.GetScrollX(), 40);
    // The origin has to fit the restored scroll and zoom as well: 40 pixels at 200 % are 5,291,667
    // units.
    EXPECT_EQ(draft.GetOriginX(), draft.PixelsToLengthX(40));
}

// --- Layers and writing ---

TEST(DraftLayers, AddFindAndGetLayers) {
    TestDraft draft;
    TestDraft other;
    TLLayer* first = other.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
    TLLayer* layer = draft.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), QStringLiteral("Drawing")) << "the name stands even when another has it";
    EXPECT_EQ(first->GetName(), QStringLiteral("Drawing"));
    EXPECT_EQ(layer->GetDraft(), static_cast<ILDraft*>(&draft));
    // The draft keeps its layers without being their owner in the TLBase sense; the layer knows it
    // through GetDraft instead.
    EXPECT_EQ(layer->GetOwner(), nullptr);
    EXPECT_EQ(draft.LayerCount(), 1);
    // Layers are found without regard to case, while an unknown name or an index outside the list
    // gives null and no error.
    EXPECT_EQ(draft.FindLayer(QStringLiteral("drawing")), layer);
    EXPECT_EQ(draft.FindLayer(QStringLiteral("Frame")), nullptr);
    EXPECT_EQ(draft.GetLayer(0), layer);
    EXPECT_EQ(draft.GetLayer(1), nullptr);
    EXPECT_EQ(draft.GetLayer(-1), nullptr);
    EXPECT_EQ(draft.AddLayer(TLClass::Of<TLUserData>(), QStringLiteral("x")), nullptr) << "no layer class";
}

TEST(DraftLayers, AFourLayerDraftWritesThePaperAndTheLastTwoLayers) {
    TestDraft draft;
    for (const char* name : {"Frame", "TextBox", "Drawing", "Notes"})
        draft.AddLayer(TLClass::Of<TLLayer>(), QString::fromLatin1(name));
    TLCadWriter writer;
    writer.WriteObject(&draft);
    // The whole text is compared, so the order of properties, default values that are written
    // anyway and the line ends all count. Frame and TextBox were added first and do not appear.
    // The decimal sign written is a point.
    EXPECT_EQ(writer.GetText(), QStringLiteral("object TLDraft\r\n"
                                               "  Color = clWhite\r\n"
                                               "  Scale = scMM\r\n"
                                               "  GridVisible = True\r\n"
                                               "  GridSize = 10\r\n"
                                               "  SnapToGrid = False\r\n"
                                               "  SnapSize = 2.5\r\n"
                                               "  object TLPaperSize\r\n"
                                               "    PaperFormat = A4\r\n"
                                               "    Orientation = poLandscape\r\n"
                                               "    Height = 210\r\n"
                                               "    Width = 297\r\n"
                                               "  end\r\n"
                                               "  object Drawing: TLLayer\r\n"
                                               "    Locked = False\r\n"
                                               "    Visible = True\r\n"
                                               "  end\r\n"
                                               "  object Notes: TLLayer\r\n"
                                               "    Locked = False\r\n"
                                               "    Visible = True\r\n"
                                               "  end\r\n"
                                               "end\r\n"));
}

TEST(DraftLayers, ReadingCreatesTheLayersAfterThePaper) {
    TestDraft draft;
    DraftHolder holder(&draft);
    TLCadReader reader(true);
    // The text has no paper object, so the layer is the only child read. The draft starts without
    // layers, and the reader makes this one with the name given before its class.
    reader.ReadFromText(&holder, QStringLiteral("object TLDraft\r\n"
                                                "  object Drawing: TLLayer\r\n"
                                                "  end\r\n"
                                                "end\r\n"));
    ASSERT_EQ(draft.LayerCount(), 1);
    EXPECT_EQ(draft.GetLayer(0)->GetName(), QStringLiteral("Drawing"));
}

TEST(DraftLayers, DraftJoinsTheRegistryRightBeforeThePaperSize) {
    const TLClass* draftClass = TLClassList::FindClass(QStringLiteral("tldraft"));
    ASSERT_NE(draftClass, nullptr);
    EXPECT_EQ(draftClass->metaObject, &TLDraft::staticMetaObject);
    const QList<const TLClass*>& classes = TLClassList::Instance().GetClasses();
    // The position in the registry is tested, not only the presence: TLPaperSize has to follow
    // directly. The bounds are asserted first because at() must not be given an index past the
    // end.
    const qsizetype at = classes.indexOf(draftClass);
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, classes.size());
    EXPECT_EQ(classes.at(at + 1)->ClassName(), QStringLiteral("TLPaperSize"));
}

TEST(DraftLayers, PaperChangeReachesEveryLayerThenTheLayout) {
    TestDraft draft;
    // The cast holds because AddLayer makes an object of the class it is given.
    auto* a = static_cast<CountingLayer*>(draft.AddLayer(TLClass::Of<CountingLayer>(), QStringLiteral("A")));
    auto* b = static_cast<CountingLayer*>(draft.AddLayer(TLClass::Of<CountingLayer>(), QStringLiteral("B")));
    QStringList order;
    // The order is checked from inside the handler: when it runs, both layers must already have
    // had exactly one report. The list shows that it ran once and that the checks were reached.
    draft.OnLayoutChanged = [&](TLDraft* sender) {
        EXPECT_EQ(sender, &draft);
        EXPECT_EQ(a->paperChanges, 1);
        EXPECT_EQ(b->paperChanges, 1);
        order << QStringLiteral("layout");
    };
    draft.GetPaperSize()->SetPaperFormat(A3);
    EXPECT_EQ(order, QStringList{QStringLiteral("layout")});
    EXPECT_EQ(a->lastPaper, draft.GetPaperSize());
    EXPECT_EQ(draft.GetPaperWidth(), 420);
    // A3 is taken over lying, like the A4 before it, so the width is 420 mm, and 420 x 96 / 25.4 =
    // 1587.4 pixels.
    EXPECT_EQ(draft.PaperPixelWidth(), 1587);
}

// --- Events ---

TEST(DraftEvents, ReportsOfShapesAndStatusTexts) {
    TestDraft draft;
    TLLayer* layer = draft.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
    QList<TLBase*> changed;
    QList<TLShape*> loaded;
    QStringList texts;
    // Set after the layer was added, so the list starts with the creation of the box. The check
    // asks only whether the box is in it, as one creation may report more than once.
    draft.OnChange = [&](TLBase* sender) { changed.append(sender); };
    draft.OnShapeLoaded = [&](TLShape* shape) { loaded.append(shape); };
    draft.OnStatusText = [&](TLGraphicControl* sender, const QString& text) {
        EXPECT_EQ(sender, &draft);
        texts << text;
    };
    TLTestBox* box = TLTestBox::CreateAt(layer, &draft, {0, 0, 1000, 1000});
    EXPECT_TRUE(changed.contains(box));
    draft.ShapeLoaded(box);
    EXPECT_EQ(loaded, QList<TLShape*>{box});
    draft.ShowStatusText(QStringLiteral("Ventil"));
    EXPECT_EQ(texts, QStringList{QStringLiteral("Ventil")});
}

TEST(DraftEvents, FreeingTheDraftReportsNoChange) {
    // Lives outside the inner block because the handler can still be called while the draft is
    // being destroyed.
    int changes = 0;
    {
        TestDraft draft;
        TLLayer* layer = draft.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
        TLTestBox::CreateAt(layer, &draft, {0, 0, 1000, 1000});
        // Attached last, so adding the layer and the box does not count and only the freeing
        // could.
        draft.OnChange = [&](TLBase*) { ++changes; };
    }
    EXPECT_EQ(changes, 0);
}

TEST(DraftEvents, MouseLeaveAndMovesReachTheHostAndTheWindow) {
    TestDraft draft;
    FakeHost host;
    draft.SetHost(&host);
    int leaves = 0;
    QList<QPoint> moves;
    draft.OnMouseLeave = [&](TLDraft* sender) {
        EXPECT_EQ(sender, &draft);
        ++leaves;
    };
    draft.OnMouseMove = [&](TLDraft*, Qt::KeyboardModifiers, int x, int y) { moves.append(QPoint(x, y)); };
    // Sent straight to the draft, so the test does not depend on where the real mouse is. The
    // inside state follows these enter and leave events.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&draft, &enter);
    EXPECT_TRUE(draft.IsMouseInside());
    // One move has to reach both listeners, the host and the window's handler, with the same
    // pixels.
    draft.DoPlatformMouseMove(Qt::NoModifier, 12, 34);
    EXPECT_EQ(host.moves, QList<QPoint>{QPoint(12, 34)});
    EXPECT_EQ(moves, QList<QPoint>{QPoint(12, 34)});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&draft, &leave);
    EXPECT_FALSE(draft.IsMouseInside());
    EXPECT_EQ(host.leaves, 1);
    EXPECT_EQ(leaves, 1);
}

TEST(DraftEvents, ZoomChangeReportsTheMousePositionWhileInside) {
    TestDraft draft;
    QList<QPointF> positions;
    draft.OnMousePosition = [&](TLDraft* sender, double x, double y) {
        EXPECT_EQ(sender, &draft);
        positions.append(QPointF(x, y));
    };
    draft.SetZoom(2.0);
    EXPECT_TRUE(positions.isEmpty()) << "not while the mouse is outside";
    QEnterEvent enter(QPointF(96, 48), QPointF(96, 48), QPointF(96, 48));
    QApplication::sendEvent(&draft, &enter);
    draft.SetZoom(1.0);
    // Puts the mouse at pixel (96, 48), which at zoom 1 is 25.4 x 12.7 mm; the handler gets
    // display units, not pixels.
    draft.MouseMove(Qt::NoModifier, 96, 48);
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_NEAR(positions.last().x(), 25.4, 1e-9);
    EXPECT_NEAR(positions.last().y(), 12.7, 1e-9);
    // Cleared so that the next check counts the reports of the zoom change alone. The mouse stays
    // on its pixel, and at twice the zoom that pixel is half as far from the origin: 12.7 x 6.35
    // mm.
    positions.clear();
    draft.SetZoom(2.0);
    ASSERT_EQ(positions.size(), 1);
    EXPECT_NEAR(positions.last().x(), 12.7, 1e-9);
    EXPECT_NEAR(positions.last().y(), 6.35, 1e-9);
}

TEST(DraftEvents, DragOverAndDropHandTheDataAndThePoint) {
    TestDraft draft;
    QMimeData data;
    data.setText(QStringLiteral("object LLine1: TLLine\r\nend\r\n"));
    QList<QPoint> overs, drops;
    // Captured by reference, so the test can switch the handler's answer between the two drag
    // events below.
    bool accept = false;
    draft.OnDragOver = [&](TLDraft* sender, QObject*, const QMimeData* mime, int x, int y) {
        EXPECT_EQ(sender, &draft);
        EXPECT_EQ(mime, &data);
        overs.append(QPoint(x, y));
        return accept;
    };
    draft.OnDragDrop = [&](TLDraft* sender, QObject*, const QMimeData* mime, int x, int y) {
        EXPECT_EQ(sender, &draft);
        EXPECT_EQ(mime->text(), data.text());
        drops.append(QPoint(x, y));
    };
    // The widget's own event handling (the application hands drag events only to a drag it runs).
    QObject& receiver = draft;
    QDragMoveEvent refused(QPoint(20, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Goes through the QObject reference because event() is public there but protected in QWidget.
    // The handler's false has to leave the event unaccepted, though the point is still reported.
    receiver.event(&refused);
    EXPECT_FALSE(refused.isAccepted());
    accept = true;
    QDragMoveEvent accepted(QPoint(21, 31), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    receiver.event(&accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_EQ(overs, (QList<QPoint>{QPoint(20, 30), QPoint(21, 31)}));
    QDropEvent drop(QPointF(40, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    receiver.event(&drop);
    EXPECT_EQ(drops, QList<QPoint>{QPoint(40, 50)});
}

// The insertion of a drawing tool: the owner's handler gets the release point and the kind and makes the
// shape; the draft fits it between press and release, selects it and records one undo step.
TEST(DraftEvents, InsertionRaisesInsertShapeAndInsertFinished) {
    TestDraft draft;
    TLLayer* layer = draft.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
    struct Call {
        TLDraft* sender;
        int x, y, kind;
        QList<TPoint> points;
    };
    QList<Call> calls;
    TLTestBox* made = nullptr;
    draft.OnInsertShape = [&](TLDraft* sender, int x, int y, int kind,
                              const QList<TPoint>& points) -> TLShape* {
        calls.append({sender, x, y, kind, points});
        // The bounds are a placeholder: the handler only makes the shape, and its size comes from
        // the draft.
        made = TLTestBox::CreateAt(layer, sender, {0, 0, 1, 1});
        return made;
    };
    int finished = 0;
    draft.OnInsertFinished = [&](TLDraft* sender) {
        EXPECT_EQ(sender, &draft);
        ++finished;
    };
    // The kind is chosen before the mode, so it is in place when the press begins the insertion.
    draft.SetInsertKind(TLDraft::ikRectangle);
    draft.SetMouseMode(TLDraft::mmInserting);
    draft.MouseDown(Qt::LeftButton, Qt::NoModifier, 10, 20);
    draft.MouseMove(Qt::NoModifier, 96, 48);
    draft.MouseUp(Qt::LeftButton, Qt::NoModifier, 96, 48);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].sender, &draft);
    // The handler gets the release point in model units: 96 and 48 pixels are 25,400,000 and
    // 12,700,000. The press at (10, 20) does not appear, and the point list stays empty for a
    // shape drawn by dragging.
    EXPECT_EQ(calls[0].x, 25400000);
    EXPECT_EQ(calls[0].y, 12700000);
    EXPECT_EQ(calls[0].kind, TLDraft::ikRectangle);
    EXPECT_TRUE(calls[0].points.isEmpty());
    EXPECT_EQ(finished, 1);
    // The tool is used up by one insertion: the draft goes back to idle by itself.
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetSelected());
    EXPECT_EQ(draft.GetUndoManager()->Count(), 1);
}

TEST(DraftEvents, ZoomDuringAMultiClickInsertionKeepsTheClickedModelPoints) {
    TestDraft draft;
    draft.SetInsertKind(TLDraft::ikPolyLine);
    draft.SetMouseMode(TLDraft::mmInserting);
    // Three clicks leave the polyline unfinished, so the draft still holds its points when the
    // view changes.
    for (QPoint point : {QPoint(10, 10), QPoint(100, 10), QPoint(100, 80)}) {
        draft.MouseDown(Qt::LeftButton, Qt::NoModifier, point.x(), point.y());
        draft.MouseUp(Qt::LeftButton, Qt::NoModifier, point.x(), point.y());
    }
    // Converts the stored pixels with the zoom and scroll in force at the time of the call, so it
    // has to be called once before and once after the change.
    auto modelPoints = [&] {
        QList<TPoint> points;
        for (const QPoint& p : draft.GetClickedPoints())
            points.append({draft.ScreenToModelX(p.x()), draft.ScreenToModelY(p.y())});
        return points;
    };
    const QList<TPoint> before = modelPoints();
    // At least three, as the list may hold more than the clicked points.
    ASSERT_GE(before.size(), 3);
    draft.SetZoom(2.0);
    draft.SetScrollX(50);
    const QList<TPoint> after = modelPoints();
    ASSERT_EQ(after.size(), before.size());
    const int pixel = draft.PixelsToLengthX(1); // at most one pixel's rounding
    for (qsizetype i = 0; i < before.size(); ++i) {
        EXPECT_LE(std::abs(after[i].x - before[i].x), pixel) << i;
        EXPECT_LE(std::abs(after[i].y - before[i].y), pixel) << i;
    }
    // The stored pixels themselves have moved: twice the zoom takes (100, 10) to (200, 20), and
    // the scroll of 50, set for x only, makes that (150, 20).
    EXPECT_EQ(draft.GetClickedPoints().at(1), QPoint(2 * 100 - 50, 2 * 10));
}

TEST(DraftEvents, CursorIsTheCrossWhereNothingIs) {
    TestDraft draft;
    // The layer is empty, so no shape or grab handle lies under the point to ask for another
    // cursor.
    draft.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
    EXPECT_EQ(draft.GetCursorAt(50, 50), Qt::CrossCursor);
}

} // namespace

#include "Draft_test.moc"
