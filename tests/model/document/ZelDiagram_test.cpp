/*
 * Checks how a diagram records what shapes report during a simulation, how it gains and loses
 * bands, and how it is written as text. AddBand ties a band to a shape, BeforeSimulationStep hands
 * the bands a time, and a Report from the shape may then add a point at that time, so the time has
 * to come before the report. Most tests share a fixture whose draft holds the diagram and collects
 * the change reports. The time scale tests stand apart, because they need settings in place before
 * a diagram is created.
 */
#include "model/document/ZelDiagram.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/shapes/Text.h"
#include "model/elements/ModelServices.h"
#include "model/settings/ZelSettings.h"
#include "tests/support/NamedCases.h"
#include "tests/support/model/RecordableTestShape.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

// Stays outside the unnamed namespace because gtest finds PrintTo through the namespace of the
// argument's type. Without it a failed comparison would not show points in this readable form.
void PrintTo(const TLDiagramPoint& point, std::ostream* out) {
    *out << '(' << point.time << " ms, " << point.value << ')';
}

namespace {

using NamedCases::PrintTo;

using DiagramPoints = std::vector<TLDiagramPoint>;

// One report per step: the step's time (ms) and the value the element reports in it.
DiagramPoints constantRun(int steps, double value) {
    DiagramPoints reports;
    // Counts from 1, so the first report is at 10 ms and a run of 100 steps ends at 1000 ms, not
    // 990.
    for (int step = 1; step <= steps; ++step)
        reports.push_back({10 * step, value});
    return reports;
}

class DiagramTest : public testing::Test {
protected:
    void SetUp() override {
        // Keeps the sender of each report, so a test can count the diagram's own changes apart
        // from those that come from elsewhere in the draft.
        draft.OnChange = [this](TLBase* sender) { draftChanges.append(sender); };
    }

    TLZelDiagram& diagram() { return *draft.GetDiagram(); }
    int draftChangesBy(const TLBase* sender) const { return static_cast<int>(draftChanges.count(sender)); }

    // Runs one step per report: the step's time goes to the diagram, then the shape reports its value.
    void runSteps(TLRecordableTestShape* shape, const DiagramPoints& reports) {
        for (const TLDiagramPoint& report : reports) {
            // The band stamps a value with the time it was last given. With the two calls swapped,
            // each value would land on the time of the step before.
            diagram().BeforeSimulationStep(nullptr, report.time);
            shape->Report(report.value);
        }
    }

    TLDiagramTestDraft draft;
    // One entry per report, in order. The pointers are only compared, so an entry may stay after
    // its sender is freed.
    QList<const TLBase*> draftChanges;
};

// --- Recording ---

struct RecordingCase {
    const char* name;
    bool digital;
    // Given in rising time order, one report for each step.
    DiagramPoints reports;
    // A digital band keeps the first report and each change of value. An analogue band keeps the
    // first and the last point of each run of equal values.
    DiagramPoints expected;
};

class DiagramRecordingTest : public DiagramTest, public testing::WithParamInterface<RecordingCase> {};

TEST_P(DiagramRecordingTest, KeepsThePointsOfItsKind) {
    const RecordingCase& recording = GetParam();
    TLRecordableTestShape* shape = draft.AddRecordable("Valve1", recording.digital);
    TLZelDiagramBand* band = diagram().AddBand(shape, clBlack);
    // Stops the test here, since the band is dereferenced below.
    ASSERT_NE(band, nullptr);
    diagram().SimulationPrepared(nullptr);
    runSteps(shape, recording.reports);
    EXPECT_EQ(band->GetPoints(), recording.expected);
}

// In AnalogueRunThenChange the point at 20 goes, because 10 and 30 already span the flat run of 1.
// The point at 30 has to stay: without it a line from (10, 1) to (40, 2) would show a slow rise
// instead of a jump after 30. A digital band needs no such end point, so its unchanged report at
// 30 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Bands, DiagramRecordingTest,
    testing::Values(
        RecordingCase{"DigitalUnchangedFor100Steps", true, constantRun(100, 1), {{10, 1}}},
        RecordingCase{"DigitalKeepsTheChanges",
                      true,
                      {{10, 0}, {20, 1}, {30, 1}, {40, 0}},
                      {{10, 0}, {20, 1}, {40, 0}}},
        RecordingCase{"AnalogueConstantFor100Steps", false, constantRun(100, 2.5), {{10, 2.5}, {1000, 2.5}}},
        RecordingCase{"AnalogueRunThenChange",
                      false,
                      {{10, 1}, {20, 1}, {30, 1}, {40, 2}, {50, 2}},
                      {{10, 1}, {30, 1}, {40, 2}, {50, 2}}},
        RecordingCase{"AnalogueChangeStartsANewRun",
                      false,
                      {{10, 1}, {20, 1}, {30, 2}, {40, 2}, {50, 2}},
                      {{10, 1}, {20, 1}, {30, 2}, {50, 2}}}),
    [](const testing::TestParamInfo<RecordingCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(DiagramTest, APreparedRunStartsTheRecordingAfresh) {
    TLRecordableTestShape* shape = draft.AddRecordable("Valve1");
    TLZelDiagramBand* band = diagram().AddBand(shape, clBlack);
    // Ends on 0, the value that is also reported first after the reset. A band that still
    // remembered it could take that report for unchanged.
    runSteps(shape, {{10, 1}, {20, 0}});

    diagram().SimulationPrepared(nullptr);
    EXPECT_TRUE(band->GetPoints().empty());
    EXPECT_EQ(band->GetCurrentTime(), 0);
    EXPECT_EQ(diagram().GetNewestTime(), 0);
    EXPECT_EQ(diagram().GetVisibleStart(), 0);

    // The value last recorded before is no longer the last one: the first report is a point again.
    runSteps(shape, {{30, 0}});
    EXPECT_EQ(band->GetPoints(), (DiagramPoints{{30, 0}}));
}

TEST_F(DiagramTest, AStepGivesEveryBandItsTimeAndReportsAChange) {
    TLZelDiagramBand* valve = diagram().AddBand(draft.AddRecordable("Valve1"), clBlack);
    TLZelDiagramBand* gauge = diagram().AddBand(draft.AddRecordable("Gauge1", false), clBlack);
    int changes = 0;
    diagram().OnChange = [&](TLZelDiagram* sender) {
        EXPECT_EQ(sender, &diagram());
        ++changes;
    };
    // Both bands get the time, yet the diagram reports one change for the step, not one for each
    // band.
    diagram().BeforeSimulationStep(nullptr, 120);
    EXPECT_EQ(diagram().GetNewestTime(), 120);
    EXPECT_EQ(valve->GetCurrentTime(), 120);
    EXPECT_EQ(gauge->GetCurrentTime(), 120);
    EXPECT_EQ(changes, 1);
}

// --- Adding bands ---

struct BandKindCase {
    const char* name;
    bool digital;
    const char* bandClass;
};

class DiagramBandKindTest : public DiagramTest, public testing::WithParamInterface<BandKindCase> {};

// Everything the band shows about its shape is set before AddBand, and the checks then find it in
// the band.
TEST_P(DiagramBandKindTest, AddBandTakesTheShapesKindAndData) {
    TLRecordableTestShape* shape = draft.AddRecordable("Valve1", GetParam().digital);
    shape->SetMaxValue(3);
    TLText::CreateAt(shape, &draft, 0, 0);
    shape->SetPartNumber(QStringLiteral("Y1"));
    TLZelDiagramBand* band = diagram().AddBand(shape, TColor(0x123456));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->GetClassName(), GetParam().bandClass);
    EXPECT_EQ(band->GetShape(), shape);
    EXPECT_EQ(band->GetColor(), TColor(0x123456));
    EXPECT_EQ(band->IsDigital(), GetParam().digital);
    EXPECT_EQ(band->GetIdentification(), "Valve1");
    EXPECT_EQ(band->GetPartNumber(), "Y1");
    EXPECT_EQ(band->GetMaxValue(), 3);
    EXPECT_EQ(band->GetMinValue(), 0);
    // The states run from the minimum to the maximum with both ends included: 0, 1, 2 and 3 make
    // 4.
    EXPECT_EQ(band->GetStateCount(), 4);
    // The band listens through the shape's state change handler. This is the path by which a later
    // Report reaches it.
    EXPECT_TRUE(shape->GetOnStateChange());
    EXPECT_EQ(diagram().GetBandCount(), 1);
    EXPECT_EQ(draftChangesBy(&diagram()), 1);
}

INSTANTIATE_TEST_SUITE_P(Bands, DiagramBandKindTest,
                         testing::Values(BandKindCase{"Digital", true, "TLZelDigitalBand"},
                                         BandKindCase{"Analogue", false, "TLZelAnalogueBand"}),
                         [](const testing::TestParamInfo<BandKindCase>& paramInfo) {
                             // gtest uses the returned text as part of the test's name, so case
                             // names must be unique and made of letters and digits.
                             return std::string(paramInfo.param.name);
                         });

TEST_F(DiagramTest, AddBandTwiceForOneShapeAddsOne) {
    TLRecordableTestShape* shape = draft.AddRecordable("Valve1");
    TLZelDiagramBand* first = diagram().AddBand(shape, clBlack);
    // The refused call returns null and leaves the first band as it was, colour included. It
    // reports no change either, so the count below is still the 1 from the first call.
    EXPECT_EQ(diagram().AddBand(shape, clWhite), nullptr);
    EXPECT_EQ(diagram().GetBandCount(), 1);
    EXPECT_EQ(first->GetColor(), clBlack);
    EXPECT_EQ(draftChangesBy(&diagram()), 1);
}

TEST_F(DiagramTest, AShapeThatCannotBeRecordedGetsNoBand) {
    TLRectangle* box = TLRectangle::CreateAt(draft.GetDrawing(), &draft, 0, 0, 10, 10);
    EXPECT_EQ(diagram().AddBand(box, clBlack), nullptr);
    // Null is accepted as a shape that cannot be recorded: no band, no change report.
    EXPECT_EQ(diagram().AddBand(nullptr, clBlack), nullptr);
    EXPECT_EQ(diagram().GetBandCount(), 0);
    EXPECT_EQ(draftChangesBy(&diagram()), 0);
}

TEST_F(DiagramTest, AShapeThatRecordsLikeABandedOneGetsNoBand) {
    // Shapes of one "relay" (the first letters of the name) record alike.
    ModelServices().SameRecording = [](const TLShape* shape, const TLShape* recorded) {
        return shape->GetName()[0] == recorded->GetName()[0];
    };
    ASSERT_NE(diagram().AddBand(draft.AddRecordable("K1"), clBlack), nullptr);
    // K2 shares its first letter with the banded K1 and is refused, while S1 matches no banded
    // shape and gets the second band.
    EXPECT_EQ(diagram().AddBand(draft.AddRecordable("K2"), clBlack), nullptr);
    EXPECT_NE(diagram().AddBand(draft.AddRecordable("S1"), clBlack), nullptr);
    EXPECT_EQ(diagram().GetBandCount(), 2);
    // The hook belongs to the services, not to the fixture, so it would otherwise go on deciding
    // about bands in later tests.
    ModelServices().SameRecording = {};
}

// --- Binding and letting go ---

TEST_F(DiagramTest, DeletingARecordedShapeTakesItsBandOut) {
    TLRecordableTestShape* valve = draft.AddRecordable("Valve1");
    TLRecordableTestShape* gauge = draft.AddRecordable("Gauge1", false);
    diagram().AddBand(valve, clBlack);
    TLZelDiagramBand* kept = diagram().AddBand(gauge, clBlack);
    int changes = 0;
    diagram().OnChange = [&](TLZelDiagram*) { ++changes; };
    // Drops the reports made while adding the bands, so the count below covers only the freeing.
    draftChanges.clear();

    // Nothing is called on the diagram here. Freeing the shape alone has to bring the band out and
    // the change reports with it.
    valve->Free();
    ASSERT_EQ(diagram().GetBandCount(), 1);
    EXPECT_EQ(diagram().GetBand(0), kept);
    EXPECT_EQ(diagram().FindBand(valve), nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(draftChangesBy(&diagram()), 1);

    // The band that stays still records.
    runSteps(gauge, {{10, 4}});
    EXPECT_EQ(kept->GetPoints(), (DiagramPoints{{10, 4}}));
}

TEST_F(DiagramTest, AFreedBandLetsGoOfItsShape) {
    TLRecordableTestShape* shape = draft.AddRecordable("Valve1");
    // Establishes that the list starts empty, so finding it empty after ClearBands proves that the
    // band removed its own entry.
    ASSERT_TRUE(shape->GetFreeNotifies().isEmpty());
    diagram().AddBand(shape, clBlack);
    draftChanges.clear();

    diagram().ClearBands();
    EXPECT_EQ(diagram().GetBandCount(), 0);
    EXPECT_FALSE(shape->GetOnStateChange());
    EXPECT_TRUE(shape->GetFreeNotifies().isEmpty());
    EXPECT_EQ(draftChangesBy(&diagram()), 1);
    shape->Free(); // tells no freed band
}

TEST_F(DiagramTest, RebindingABandLetsGoOfTheFormerShape) {
    TLRecordableTestShape* first = draft.AddRecordable("Valve1");
    TLRecordableTestShape* second = draft.AddRecordable("Valve2");
    TLZelDiagramBand* band = diagram().AddBand(first, clBlack);

    // Rebinding has to undo both ties to the former shape, the state change handler and the free
    // notification, before the new shape's reports count.
    band->SetShape(second);
    EXPECT_EQ(band->GetShape(), second);
    EXPECT_FALSE(first->GetOnStateChange());
    EXPECT_TRUE(first->GetFreeNotifies().isEmpty());
    runSteps(second, {{10, 1}});
    EXPECT_EQ(band->GetPoints(), (DiagramPoints{{10, 1}}));
}

TEST_F(DiagramTest, ABandIsNotBoundToAShapeThatAnotherBandRecords) {
    TLRecordableTestShape* valve = draft.AddRecordable("Valve1");
    TLRecordableTestShape* other = draft.AddRecordable("Valve2");
    TLZelDiagramBand* recording = diagram().AddBand(valve, clBlack);
    TLZelDiagramBand* band = diagram().AddBand(other, clBlack);

    // The request is refused without an error: the band keeps the shape it had, and valve goes on
    // reporting to its first band alone.
    band->SetShape(valve);
    EXPECT_EQ(band->GetShape(), other);
    runSteps(valve, {{10, 1}});
    EXPECT_EQ(recording->GetPoints(), (DiagramPoints{{10, 1}}));
    EXPECT_TRUE(band->GetPoints().empty());
}

// --- Events ---

TEST_F(DiagramTest, AutoFeedReportsOnlyChanges) {
    int changes = 0;
    diagram().OnAutoFeedChange = [&](TLZelDiagram* sender) {
        EXPECT_EQ(sender, &diagram());
        ++changes;
    };
    // A new diagram starts with auto feed on, so of the four calls below only the second and the
    // fourth change anything: on to on, on to off, off to off, off to on.
    EXPECT_TRUE(diagram().GetAutoFeed());
    diagram().SetAutoFeed(true);
    diagram().SetAutoFeed(false);
    diagram().SetAutoFeed(false);
    diagram().SetAutoFeed(true);
    EXPECT_EQ(changes, 2);
}

// --- Writing ---

QString textLines(std::initializer_list<const char*> items) {
    QString text;
    // Each line ends in a carriage return and line feed, the last one too, as the writer's text
    // does.
    for (const char* item : items)
        text += QString::fromUtf8(item) + QStringLiteral("\r\n");
    return text;
}

// Colours hold red in the lowest byte, so 0x0000FF is written by its name clRed. 0x123456 comes
// out as eight hex digits after a dollar sign. The bands follow the scale in the order they were
// added, each naming its shape.
TEST_F(DiagramTest, WritesItsScaleAndItsBandsWithColourAndShape) {
    diagram().SetMMperSec(7.5);
    diagram().AddBand(draft.AddRecordable("Valve1"), TColor(0x0000FF));
    diagram().AddBand(draft.AddRecordable("Gauge1", false), TColor(0x123456));
    TLCadWriter writer;
    writer.WriteObject(&diagram());
    EXPECT_EQ(writer.GetText().toStdString(),
              textLines({"object TLZelDiagram", "  MMperSec = 7.5", "  object TLZelDigitalBand",
                         "    Color = clRed", "    #Shape = Valve1", "  end", "  object TLZelAnalogueBand",
                         "    Color = $00123456", "    #Shape = Gauge1", "  end", "end"})
                  .toStdString());
}

// --- The time scale of a new diagram ---

struct ScaleCase {
    const char* name;
    bool withSettings;
    std::optional<double> setting; // empty: the setting keeps its default
    const char* written;
};

// Has no draft of its own. The test body creates the diagram, because the setting must be in place
// before that.
class DiagramScaleTest : public testing::TestWithParam<ScaleCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        // Points the settings at the temporary folder, so the test neither depends on the user's
        // own configuration nor writes to it. This must happen before the settings objects are
        // created.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
    }
    // The settings objects are shared by the program, so they would otherwise carry over into the
    // next case. They go while the temporary folder still exists, since TearDown runs before the
    // fixture's members are destroyed.
    void TearDown() override { FreeSettingsObjects(); }

    QTemporaryDir m_home;
};

TEST_P(DiagramScaleTest, ANewDiagramTakesTheWidthPerSecondSetting) {
    if (GetParam().withSettings)
        CreateSettingsObjects();
    // A case that gives a value must also set withSettings, because the settings objects are used
    // here without a check.
    if (GetParam().setting)
        ZelSettings()->SetWidthPerSecond(*GetParam().setting);
    TLOwned<TLZelDiagram> diagram = CreateOwned<TLZelDiagram>(nullptr);
    TLCadWriter writer;
    writer.WriteObject(diagram.get());
    EXPECT_EQ(writer.GetText().toStdString(),
              textLines({"object TLZelDiagram", GetParam().written, "end"}).toStdString());
}

// The first two cases expect the same 6, so a diagram created without settings agrees with one
// that takes the unchanged default.
INSTANTIATE_TEST_SUITE_P(Settings, DiagramScaleTest,
                         testing::Values(ScaleCase{"WithoutSettings", false, std::nullopt, "  MMperSec = 6"},
                                         ScaleCase{"SettingsDefault", true, std::nullopt, "  MMperSec = 6"},
                                         ScaleCase{"SettingChanged", true, 12.5, "  MMperSec = 12.5"}),
                         [](const testing::TestParamInfo<ScaleCase>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

} // namespace
