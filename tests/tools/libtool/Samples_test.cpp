// The sample drawings: each file the build made is what zel-libtool makes again (the samples are
// generated, never kept, so a second run must give the same bytes), and a sample loaded as the program
// opens files runs as its row in expectations.tsv says: which valves the trainer operates (or the
// cylinder's markers do) and which cylinder moves, within how many steps.

#include "tests/tools/libtool/LibraryData.h"
#include "tests/tools/libtool/SampleRun.h"
#include "tools/libtool/SampleDrawing.h"

#include "cad/shapes/Text.h"
#include "model/document/DocumentLayers.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLinkLine.h"
#include "model/electric/Contacts.h"
#include "model/electric/Loads.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/elements/Counter.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/Meters.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/sim/SimulationManager.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// Calls inside this unnamed namespace find this function before the inline one of the same name in
// SampleRun.h, so a change to that one does not reach the suites below.
std::vector<std::string> sampleNames() {
    std::vector<std::string> names;
    for (const QString& name : SampleNames())
        names.push_back(name.toStdString());
    return names;
}

// GoogleTest takes only letters, digits and underscores in a case name, so the hyphens of a sample
// name must not get in: "01-einfachwirkender-zylinder" becomes "Sample01". The first two
// characters must differ between samples, since case names within a suite may not repeat.
std::string sampleCaseName(const testing::TestParamInfo<std::string>& info) {
    return "Sample" + info.param.substr(0, 2);
}

class GeneratedSample : public testing::TestWithParam<std::string> {};

// The tool runs as its own process, as the build ran it: the shapes' numbered names count every shape
// the process has made before.
TEST_P(GeneratedSample, IsTheSameWhenMadeAgain) {
    const QString name = QString::fromStdString(GetParam());
    const QString file = name + QStringLiteral(".Zel2");
    // A file that cannot be opened reads as empty, so the assertion below stops on a missing
    // sample as well as on an empty one.
    const QByteArray built = readSample(file);
    ASSERT_FALSE(built.isEmpty()) << file.toStdString();
    // An absent row comes back as an empty list, so the size checks both that the row exists and
    // that it has its four columns: file, steps, valves and cylinder.
    EXPECT_EQ(expectations(file).size(), 4) << "no row for " << file.toStdString();
    // The folder is deleted with everything in it when this object goes out of scope, so the file
    // made again never lands beside the built one.
    QTemporaryDir folder;
    const QString made = folder.filePath(file);
    QProcess tool;
    tool.start(QStringLiteral(ZEL_LIBTOOL),
               {QStringLiteral("sample"), QStringLiteral("--name"), name, QStringLiteral("--manifest"),
                QStringLiteral(ZEL_LIBRARY_MANIFEST), QStringLiteral("--out"), made});
    // This is false when the tool does not start as well as when it runs past 60 seconds. The exit
    // code means something only once the process has finished, so this comes first.
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QFile result(made);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files into the test log.
    EXPECT_TRUE(result.readAll() == built) << file.toStdString() << " differs from the build's";
}

INSTANTIATE_TEST_SUITE_P(Samples, GeneratedSample, testing::ValuesIn(sampleNames()), sampleCaseName);

TEST(Samples, EveryRowNamesAShippedSample) {
    const QList<QStringList> rows = expectationRows();
    // GeneratedSample asks for a row for each sample; equal counts then leave no room for a
    // surplus or repeated row.
    ASSERT_EQ(rows.size(), SampleNames().size());
    // The first column holds the file name, and chopping five characters takes off ".Zel2" to
    // leave the sample's name.
    for (const QStringList& row : rows)
        EXPECT_TRUE(SampleNames().contains(row.value(0).chopped(5))) << row.value(0).toStdString();
}

TEST(Samples, AnUnknownNameIsRefusedWithTheKnownOnes) {
    QProcess tool;
    tool.start(QStringLiteral(ZEL_LIBTOOL),
               {QStringLiteral("sample"), QStringLiteral("--name"), QStringLiteral("99-nichts"),
                QStringLiteral("--manifest"), QStringLiteral(ZEL_LIBRARY_MANIFEST), QStringLiteral("--out"),
                QStringLiteral("/nonexistent/never.Zel2")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    // The exit code is checked together with the message, so a failure for some other reason does
    // not pass as the refusal of the name.
    EXPECT_EQ(tool.exitCode(), 1);
    const QString error = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("Unbekanntes Beispiel \"99-nichts\""))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("01-einfachwirkender-zylinder"))) << error.toStdString();
}

// SampleRun also serves the plain TEST_F cases below, so the parameter is mixed in here through
// WithParamInterface. Each case gets a fresh document from SampleRun::SetUp and has to load its
// sample itself.
class SampleDrawing : public SampleRun, public testing::WithParamInterface<std::string> {};

// A loaded element is renamed with the English name of its library entry, found by its German name; a
// duplicate part number would stop a drawing with a chart from starting (a contact shows the number of
// the relay or pressure switch that operates it).
TEST_P(SampleDrawing, NamesItsElementsByTheirLibraryEntriesAndNumbersThemOnce) {
    document->LoadFromFile(samplePath(QString::fromStdString(GetParam()) + QStringLiteral(".Zel2")));
    TLShapeList elements;
    for (TLLayer* layer : draft->GetLayers()) {
        // Only the direct children of a layer are taken, so an element nested inside another is
        // not expected to have a library entry or a number of its own.
        for (TLShape* shape : layer->GetChildren()) {
            if (qobject_cast<TLSimulatableElement*>(shape))
                elements.append(shape);
        }
    }
    // Without this an empty drawing would pass, since the loop below would check nothing.
    ASSERT_FALSE(elements.isEmpty());
    QStringList partNumbers;
    for (TLShape* shape : elements) {
        const auto* element = static_cast<TLSimulatableElement*>(shape);
        EXPECT_NE(ShippedManifest().FindEntry(element->GetIdentification()), nullptr)
            << element->GetIdentification().toStdString();
        const QString partNumber = element->GetPartNumber();
        // Contacts and solenoid coils show the number of the relay, switch or actuator they are linked to.
        if (partNumber.isEmpty() || qobject_cast<TLBaseContact*>(shape) || qobject_cast<TLSolenoid*>(shape))
            continue;
        // Each number is compared with those gathered so far, so the second element to carry a
        // number is the one reported.
        EXPECT_FALSE(partNumbers.contains(partNumber)) << partNumber.toStdString();
        partNumbers.append(partNumber);
    }
    // A finding is thrown as an exception. The assertion leaves the test at that point, so
    // StopSimulation is reached only after a start that succeeded.
    ASSERT_NO_THROW(document->StartSimulation()) << "starts without a finding";
    document->StopSimulation();
}

// The parts list, the properties command and the path-time diagram look for the elements on the drawing
// layer of the program's own name; a sample with its circuit on another layer would show them nothing.
TEST_P(SampleDrawing, KeepsItsCircuitOnTheLayerThatTheWindowsCommandsWorkOn) {
    document->LoadFromFile(samplePath(QString::fromStdString(GetParam()) + QStringLiteral(".Zel2")));
    const TLLayer* drawing = draft->FindLayer(QLatin1String(TLZelDraft::DrawingLayerName));
    ASSERT_NE(drawing, nullptr);
    // All layers are searched, not just the drawing layer, so that a misplaced element is found
    // and named with the layer it lies on.
    for (TLLayer* layer : draft->GetLayers()) {
        for (TLShape* shape : layer->GetChildren()) {
            if (qobject_cast<TLSimulatableElement*>(shape)) {
                EXPECT_EQ(layer, drawing)
                    << shape->GetName().toStdString() << " on " << layer->GetName().toStdString();
            }
        }
    }
}

// The circuit sits in the middle of the free area of the sheet (inside the border, above the title block)
// and its pipes run at right angles.
TEST_P(SampleDrawing, IsCentredAboveTheTitleBlockWithRightAnglePipes) {
    document->LoadFromFile(samplePath(QString::fromStdString(GetParam()) + QStringLiteral(".Zel2")));
    // The areas start out empty rather than as zero rectangles, which would stretch each union to
    // the origin of the sheet.
    std::optional<TRect> frame;
    std::optional<TRect> titleBlock;
    std::optional<TRect> circuit;
    // Grows the area to the smallest rectangle holding both, or takes the box as it is when the
    // area is still empty. For example 0, 0, 10, 10 united with 5, -5, 20, 8 (left, top, right,
    // bottom) gives 0, -5, 20, 10.
    const auto unite = [](std::optional<TRect>& area, const TRect& box) {
        area = area ? TRect{std::min(area->left, box.left), std::min(area->top, box.top),
                            std::max(area->right, box.right), std::max(area->bottom, box.bottom)}
                    : box;
    };
    for (TLLayer* layer : draft->GetLayers()) {
        // The layer's class picks the area that its shapes grow. Any layer that is neither frame
        // nor title block counts as circuit, so a stray shape on such a layer shifts the centre
        // measured below.
        std::optional<TRect>& area = qobject_cast<TLZelFrame*>(layer)     ? frame
                                     : qobject_cast<TLZelTextbox*>(layer) ? titleBlock
                                                                          : circuit;
        for (TLShape* shape : layer->GetChildren()) {
            unite(area, shape->GetBoundsRect());
            const auto* pipe = qobject_cast<TLZELLinkLine*>(shape);
            // For a shape that is not a pipe the pointer is null and ends the loop at once. A pipe
            // of n nodes has n - 1 segments, each checked from its previous node.
            for (int node = 1; pipe && node < pipe->NodeCount(); ++node) {
                const TPoint a = pipe->NodePoint(node - 1);
                const TPoint b = pipe->NodePoint(node);
                // One coordinate must match exactly, with no tolerance: (3, 5) to (3, 9) passes,
                // (3, 5) to (4, 9) does not.
                EXPECT_TRUE(a.x == b.x || a.y == b.y) << "a slanted pipe at " << a.x << ", " << a.y;
            }
        }
    }
    // The comparisons below dereference all three areas, which is defined only when each has
    // received at least one shape.
    ASSERT_TRUE(frame && titleBlock && circuit);
    // Model units in a millimetre, so the 10 mm margin below is 10,000,000 units.
    constexpr int Mm = 1000000;
    EXPECT_GT(circuit->left, frame->left + 10 * Mm);
    EXPECT_LT(circuit->right, frame->right - 10 * Mm);
    EXPECT_GT(circuit->top, frame->top + 10 * Mm);
    // Y grows downwards, so a bottom edge smaller than the title block's top lies above it.
    EXPECT_LT(circuit->bottom, titleBlock->top);
    EXPECT_NEAR((circuit->left + circuit->right) / 2, (frame->left + frame->right) / 2, 2 * Mm);
    // The free height runs from the frame's top to the title block's top. With those at 10 mm and
    // 250 mm the middle is 130 mm, and the circuit's centre may lie from 120 to 140 mm. Sideways
    // only 2 mm are allowed.
    EXPECT_NEAR((circuit->top + circuit->bottom) / 2, (frame->top + titleBlock->top) / 2, 10 * Mm);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleDrawing, testing::ValuesIn(sampleNames()), sampleCaseName);

TEST_F(SampleRun, SingleActingCylinderExtendsWhileThePushButtonIsHeld) {
    double stroke = 0;
    // load hangs a callback on the cylinder that writes into stroke, so the variable changes while
    // steps run, without being read from the cylinder again.
    const QStringList row = load(QStringLiteral("01-einfachwirkender-zylinder.Zel2"), stroke);
    // The row's step count is the time each phase gets to settle; the other tests also use it as
    // the bound for stepsUntil.
    const int count = row.value(1).toInt();
    const QList<TLShape*> buttons = valves(row);
    // valves returns an empty list when any named valve is missing, so this catches that as well
    // as a wrong number of names.
    ASSERT_EQ(buttons.size(), 1);
    TLShape* push = button(buttons[0]);
    // Without a part number the lookup gives null unless the drawing holds exactly one element of
    // the class.
    auto* gauge = element<TLPressureGauge>();
    const auto* source = element<TLSource>();
    ASSERT_TRUE(push && gauge && source);
    const double supply = source->GetPressure();

    ASSERT_NO_THROW(document->StartSimulation());
    steps(count);
    EXPECT_EQ(stroke, 0);
    // The button is pressed without click, which would let go after 20 steps, because the cylinder
    // must be watched while the button stays down.
    mouse(push, true);
    steps(count);
    EXPECT_EQ(stroke, 100);
    // A display with one decimal, such as "6.0 bar", can be off by up to 0.05 through rounding. A
    // gauge that shows no number yields NaN, which fails the comparison too.
    EXPECT_NEAR(shownBar(gauge), supply, 0.05) << shown(gauge).toStdString();
    mouse(push, false);
    steps(count);
    EXPECT_EQ(stroke, 0);
    EXPECT_NEAR(shownBar(gauge), 0, 0.05) << shown(gauge).toStdString();
    document->StopSimulation();
}

TEST_F(SampleRun, ImpulseValveKeepsTheCylinderOutUntilTheOtherButtonAndTheThrottlesSlowIt) {
    double stroke = 0;
    const QStringList row = load(QStringLiteral("02-doppeltwirkender-zylinder-impulsventil.Zel2"), stroke);
    const int count = row.value(1).toInt();
    const QList<TLShape*> buttons = valves(row);
    ASSERT_EQ(buttons.size(), 2);
    ASSERT_TRUE(button(buttons[0]) && button(buttons[1]));
    const auto extended = [&stroke] { return stroke == 100; };
    const auto retracted = [&stroke] { return stroke == 0; };

    ASSERT_NO_THROW(document->StartSimulation());
    steps(count);
    EXPECT_EQ(stroke, 0) << "at rest";
    click(button(buttons[0]));
    // The count begins after the 20 steps of the click. The run with open throttles below is
    // measured the same way, so the two counts can be compared.
    const int throttled = stepsUntil(extended, count);
    EXPECT_NE(throttled, -1) << "the start button extends it";
    steps(count);
    EXPECT_EQ(stroke, 100) << "the impulse valve keeps it out after the button is let go";
    click(button(buttons[1]));
    EXPECT_NE(stepsUntil(retracted, count), -1) << "the other button retracts it";
    document->StopSimulation();

    TLShapeList throttles;
    for (TLLayer* layer : draft->GetLayers())
        layer->CollectShapesOfClass(throttles, &TLThrottleCheckValve::staticMetaObject, false);
    ASSERT_EQ(throttles.size(), 2);
    // The throttles are changed between two runs of the same document, so their opening is the
    // only setting that differs when the strokes are compared.
    for (TLShape* throttle : throttles)
        static_cast<TLThrottleCheckValve*>(throttle)->SetThrottleOpening(100);
    ASSERT_NO_THROW(document->StartSimulation());
    click(button(buttons[0]));
    const int open = stepsUntil(extended, count);
    // This check is needed beside the next one: a stroke that never completes gives -1, which
    // would count as faster than any real time.
    EXPECT_NE(open, -1);
    EXPECT_LT(open, throttled) << "the throttles slow the stroke";
    document->StopSimulation();
}

// One hand works one button only: the other one is latched with Shift, as the simulation lets a mouse
// stand in for the second hand.
TEST_F(SampleRun, TwoHandControlExtendsOnlyWithBothButtonsAndExhaustsQuickly) {
    double stroke = 0;
    const QStringList row = load(QStringLiteral("03-zweihandschaltung-schnellentlueftung.Zel2"), stroke);
    const int count = row.value(1).toInt();
    const QList<TLShape*> buttons = valves(row);
    ASSERT_EQ(buttons.size(), 2);
    TLShape* left = button(buttons[0]);
    TLShape* right = button(buttons[1]);
    ASSERT_TRUE(left && right);
    const auto extended = [&stroke] { return stroke == 100; };
    const auto retracted = [&stroke] { return stroke == 0; };

    ASSERT_NO_THROW(document->StartSimulation());
    mouse(right, true);
    steps(count);
    EXPECT_EQ(stroke, 0) << "the right button alone";
    mouse(right, false);
    // The latched button stays down after the click lets go of the mouse, so from here on the
    // right button alone decides whether both are pressed.
    click(left, Qt::ShiftModifier);
    steps(count);
    EXPECT_EQ(stroke, 0) << "the left button alone";
    mouse(right, true);
    const int extending = stepsUntil(extended, count);
    EXPECT_NE(extending, -1) << "both buttons";
    mouse(right, false);
    // The cylinder starts from the front end here, as the wait above ended at 100, so both counts
    // cover a full stroke.
    const int exhausting = stepsUntil(retracted, count);
    EXPECT_NE(exhausting, -1) << "letting go of one";
    EXPECT_LT(exhausting, extending) << "the quick exhaust valve vents the cylinder at once";
    document->StopSimulation();
}

TEST_F(SampleRun, OperationFromTwoPlacesExtendsWithEitherButton) {
    double stroke = 0;
    const QStringList row = load(QStringLiteral("13-oder-verknuepfung-zwei-stellen.Zel2"), stroke);
    const int count = row.value(1).toInt();
    const QList<TLShape*> buttons = valves(row);
    ASSERT_EQ(buttons.size(), 2);
    const auto extended = [&stroke] { return stroke == 100; };
    const auto retracted = [&stroke] { return stroke == 0; };

    ASSERT_NO_THROW(document->StartSimulation());
    steps(count);
    EXPECT_EQ(stroke, 0) << "at rest";
    // Each pass waits for the return to 0 before the next begins, so the second button has to
    // extend the cylinder by itself.
    for (TLShape* valve : buttons) {
        TLShape* push = button(valve);
        ASSERT_NE(push, nullptr);
        mouse(push, true);
        EXPECT_NE(stepsUntil(extended, count), -1) << "one button alone runs it out";
        mouse(push, false);
        EXPECT_NE(stepsUntil(retracted, count), -1) << "let go, it returns";
    }
    document->StopSimulation();
}

TEST_F(SampleRun, OscillatingCylinderRestsAtTheBackForTheDelayAndShowsReservoirAndFlow) {
    double stroke = 0;
    const QStringList row = load(QStringLiteral("04-pendelzylinder-zeitglied.Zel2"), stroke);
    const int count = row.value(1).toInt();
    // No mouse is used in this test; the valves are only looked up to make sure the drawing has
    // both.
    ASSERT_EQ(valves(row).size(), 2) << "the roller valves";
    auto* reservoir = element<TLTank>(QStringLiteral("0Z3"));
    auto* meter = element<TLFlowMeter>();
    ASSERT_TRUE(reservoir && meter);

    ASSERT_NO_THROW(document->StartSimulation());
    // The strokes step by step, and the largest flow shown.
    QList<double> strokes;
    double flow = 0;
    // Single steps are needed because the rests are measured in steps; one call for the whole
    // count would leave only the last stroke.
    for (int step = 0; step < count; ++step) {
        steps(1);
        strokes.append(stroke);
        const double shownFlow = shownValue(meter, QStringLiteral("l/min"));
        if (!std::isnan(shownFlow))
            flow = std::max(flow, shownFlow);
    }
    // The runs between the ends: how long it rests at each end, in order.
    QList<std::pair<double, int>> rests;
    // Values between the ends are skipped, and equal neighbours among the rest are counted
    // together. Strokes of 0, 0, 40, 100, 100, 100, 60, 0 give the rests (0, 2), (100, 3) and (0,
    // 1).
    for (const double value : strokes) {
        if (value != 0 && value != 100)
            continue;
        if (!rests.isEmpty() && rests.last().first == value)
            ++rests.last().second;
        else
            rests.append({value, 1});
    }
    // Must stay an assertion, since the checks below index the first four rests.
    ASSERT_GE(rests.size(), 4) << "it runs out and back at least twice";
    EXPECT_EQ(rests[0].first, 0);
    EXPECT_EQ(rests[1].first, 100);
    EXPECT_EQ(rests[2].first, 0);
    EXPECT_EQ(rests[3].first, 100);
    // The first rest is left out because it includes the start-up. The third is complete, as a
    // fourth follows it. With 10 steps at the front, the cylinder must stay at least 31 at the
    // back.
    EXPECT_GT(rests[2].second, 3 * rests[1].second) << "the time-delay valve holds it at the back";
    EXPECT_GT(shownBar(reservoir), 4) << shown(reservoir).toStdString();
    EXPECT_GT(flow, 0) << "the flow meter shows the air the cylinder takes";
    document->StopSimulation();
}

} // namespace
