// The sample drawings: each committed file is what zel-libtool makes from the shipped library now, and a
// sample loaded as the program opens files runs as its row in expectations.tsv says: which valves the
// trainer operates (or the cylinder's markers do) and which cylinder moves, within how many steps.

#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/support/model/CircuitBuilder.h"
#include "tests/tools/libtool/LibraryData.h"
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

QString samplePath(const QString& file) {
    return QStringLiteral(ZEL_SAMPLES_DIR "/") + file;
}

QByteArray readSample(const QString& file) {
    QFile sample(samplePath(file));
    return sample.open(QIODevice::ReadOnly) ? sample.readAll() : QByteArray();
}

// The rows of expectations.tsv below its heading, split into their columns.
QList<QStringList> expectationRows() {
    QFile table(samplePath(QStringLiteral("expectations.tsv")));
    QList<QStringList> rows;
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    table.readLine();
    while (!table.atEnd())
        rows.append(QString::fromUtf8(table.readLine()).trimmed().split(QLatin1Char('\t')));
    return rows;
}

// The row of expectations.tsv for a sample file.
QStringList expectations(const QString& file) {
    for (const QStringList& row : expectationRows()) {
        if (row.value(0) == file)
            return row;
    }
    return {};
}

std::vector<std::string> sampleNames() {
    std::vector<std::string> names;
    for (const QString& name : SampleNames())
        names.push_back(name.toStdString());
    return names;
}

std::string sampleCaseName(const testing::TestParamInfo<std::string>& info) {
    return "Sample" + info.param.substr(0, 2);
}

class CommittedSample : public testing::TestWithParam<std::string> {};

// The tool runs as its own process, as the committed file was made: the shapes' numbered names count
// every shape the process has made before.
TEST_P(CommittedSample, IsWhatTheToolMakesNow) {
    const QString name = QString::fromStdString(GetParam());
    const QString file = name + QStringLiteral(".Zel2");
    const QByteArray committed = readSample(file);
    ASSERT_FALSE(committed.isEmpty()) << file.toStdString();
    EXPECT_EQ(expectations(file).size(), 4) << "no row for " << file.toStdString();
    QTemporaryDir folder;
    const QString made = folder.filePath(file);
    QProcess tool;
    tool.start(QStringLiteral(ZEL_LIBTOOL),
               {QStringLiteral("sample"), QStringLiteral("--name"), name, QStringLiteral("--manifest"),
                QStringLiteral(ZEL_LIBRARY_MANIFEST), QStringLiteral("--out"), made});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QFile result(made);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_TRUE(result.readAll() == committed)
        << "stale: run zel-libtool sample --name " << GetParam()
        << " --manifest data/library/manifest.tsv --out data/samples/" << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Samples, CommittedSample, testing::ValuesIn(sampleNames()), sampleCaseName);

TEST(Samples, EveryRowNamesAShippedSample) {
    const QList<QStringList> rows = expectationRows();
    ASSERT_EQ(rows.size(), SampleNames().size());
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
    EXPECT_EQ(tool.exitCode(), 1);
    const QString error = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("Unbekanntes Beispiel \"99-nichts\""))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("01-einfachwirkender-zylinder"))) << error.toStdString();
}

class SampleRun : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        m_spies.reset();
        m_managers.emplace();
        document = newDocument();
        document->resize(1200, 900);
        document->Relayout();
        draft = document->GetZelDraft();
    }
    void TearDown() override {
        DocumentTest::TearDown();
        m_managers.reset();
    }

    // The element of the class with the part number; with none given, the only one of the class.
    template <class Element> Element* element(const QString& partNumber = {}) const {
        TLShapeList shapes;
        for (TLLayer* layer : draft->GetLayers())
            layer->CollectShapesOfClass(shapes, &Element::staticMetaObject, true);
        if (partNumber.isEmpty())
            return shapes.size() == 1 ? static_cast<Element*>(shapes.first()) : nullptr;
        for (TLShape* shape : shapes) {
            if (auto* found = static_cast<Element*>(shape); found->GetPartNumber() == partNumber)
                return found;
        }
        return nullptr;
    }
    void steps(int count) const {
        for (int i = 0; i < count; ++i)
            document->GetManager()->ExecuteStep();
    }
    // A left click on the middle of the shape on the screen, pressed or let go.
    void mouse(TLShape* shape, bool press, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        const TRect bounds = shape->GetBoundsRect();
        const int x = draft->ModelToScreenX((bounds.left + bounds.right) / 2);
        const int y = draft->ModelToScreenY((bounds.top + bounds.bottom) / 2);
        if (press)
            draft->MouseDown(Qt::LeftButton, modifiers, x, y, false);
        else
            draft->MouseUp(Qt::LeftButton, modifiers, x, y);
    }
    // A click on the shape: pressed for a fifth of a simulated second (20 steps), then let go.
    void click(TLShape* shape, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        mouse(shape, true, modifiers);
        steps(20);
        mouse(shape, false, modifiers);
    }
    // The push button of the valve.
    static TLShape* button(TLShape* valve) {
        return valve ? valve->FindShape(&TLManualControlElement::staticMetaObject, -1) : nullptr;
    }
    // Steps until the condition holds: the step count, or -1 when it does not within the bound.
    template <class Condition> int stepsUntil(Condition condition, int bound) const {
        for (int step = 1; step <= bound; ++step) {
            steps(1);
            if (condition())
                return step;
        }
        return -1;
    }
    // The sample loaded as the program opens files, its row of expectations.tsv (file, steps, the valves
    // operated or watched, the cylinder) and the cylinder's stroke in percent as it reports it to the
    // diagram.
    QStringList load(const QString& file, double& stroke) {
        const QStringList row = expectations(file);
        EXPECT_EQ(row.size(), 4) << "no row for " << file.toStdString();
        document->LoadFromFile(samplePath(file));
        EXPECT_TRUE(document->IsSystemFile());
        if (auto* cylinder = element<TLCylinder>(row.value(3)))
            cylinder->SetOnStateChange([&stroke](TLBase*, double value) { stroke = value; });
        else
            ADD_FAILURE() << "no cylinder " << row.value(3).toStdString();
        return row;
    }
    // The valves the row names, in its order; empty when one is missing.
    QList<TLShape*> valves(const QStringList& row) const {
        QList<TLShape*> found;
        for (const QString& partNumber : row.value(2).split(QLatin1Char(','))) {
            TLShape* valve = element<TLSimulatableElement>(partNumber);
            if (!valve)
                return {};
            found.append(valve);
        }
        return found;
    }
    // The first text of the element's display (its TLDisplay or TLCount).
    static QString shown(TLShape* element) {
        TLShapeList displays;
        element->CollectShapesOfClass(displays, &TLDisplay::staticMetaObject, true);
        element->CollectShapesOfClass(displays, &TLCount::staticMetaObject, false);
        TLShapeList texts;
        if (!displays.isEmpty())
            displays.first()->CollectShapesOfClass(texts, &TLText::staticMetaObject, true);
        return texts.isEmpty() ? QString() : static_cast<TLText*>(texts.first())->GetText();
    }

    // The number the element shows before its unit ("6.0 bar"); NaN when it shows none.
    static double shownValue(TLShape* element, const QString& unit) {
        const QString text = shown(element);
        bool number = false;
        const double value = text.section(QLatin1Char(' '), 0, 0).toDouble(&number);
        return number && text.endsWith(QStringLiteral(" ") + unit) ? value : std::nan("");
    }
    static double shownBar(TLShape* element) { return shownValue(element, QStringLiteral("bar")); }

    TLZelCAD* document = nullptr;
    TLZelDraft* draft = nullptr;

private:
    std::optional<CircuitBuilder::Managers> m_managers;
};

class SampleDrawing : public SampleRun, public testing::WithParamInterface<std::string> {};

// A loaded element is renamed with the English name of its library entry, found by its German name; a
// duplicate part number would stop a drawing with a chart from starting.
TEST_P(SampleDrawing, NamesItsElementsByTheirLibraryEntriesAndNumbersThemOnce) {
    document->LoadFromFile(samplePath(QString::fromStdString(GetParam()) + QStringLiteral(".Zel2")));
    TLShapeList elements;
    for (TLLayer* layer : draft->GetLayers()) {
        for (TLShape* shape : layer->GetChildren()) {
            if (qobject_cast<TLSimulatableElement*>(shape))
                elements.append(shape);
        }
    }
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
        EXPECT_FALSE(partNumbers.contains(partNumber)) << partNumber.toStdString();
        partNumbers.append(partNumber);
    }
    ASSERT_NO_THROW(document->StartSimulation()) << "starts without a finding";
    document->StopSimulation();
}

// The circuit sits in the middle of the free area of the sheet (inside the border, above the title block)
// and its pipes run at right angles.
TEST_P(SampleDrawing, IsCentredAboveTheTitleBlockWithRightAnglePipes) {
    document->LoadFromFile(samplePath(QString::fromStdString(GetParam()) + QStringLiteral(".Zel2")));
    std::optional<TRect> frame;
    std::optional<TRect> titleBlock;
    std::optional<TRect> circuit;
    const auto unite = [](std::optional<TRect>& area, const TRect& box) {
        area = area ? TRect{std::min(area->left, box.left), std::min(area->top, box.top),
                            std::max(area->right, box.right), std::max(area->bottom, box.bottom)}
                    : box;
    };
    for (TLLayer* layer : draft->GetLayers()) {
        std::optional<TRect>& area = qobject_cast<TLZelFrame*>(layer)     ? frame
                                     : qobject_cast<TLZelTextbox*>(layer) ? titleBlock
                                                                          : circuit;
        for (TLShape* shape : layer->GetChildren()) {
            unite(area, shape->GetBoundsRect());
            const auto* pipe = qobject_cast<TLZELLinkLine*>(shape);
            for (int node = 1; pipe && node < pipe->NodeCount(); ++node) {
                const TPoint a = pipe->NodePoint(node - 1);
                const TPoint b = pipe->NodePoint(node);
                EXPECT_TRUE(a.x == b.x || a.y == b.y) << "a slanted pipe at " << a.x << ", " << a.y;
            }
        }
    }
    ASSERT_TRUE(frame && titleBlock && circuit);
    constexpr int Mm = 1000000;
    EXPECT_GT(circuit->left, frame->left + 10 * Mm);
    EXPECT_LT(circuit->right, frame->right - 10 * Mm);
    EXPECT_GT(circuit->top, frame->top + 10 * Mm);
    EXPECT_LT(circuit->bottom, titleBlock->top);
    EXPECT_NEAR((circuit->left + circuit->right) / 2, (frame->left + frame->right) / 2, 2 * Mm);
    EXPECT_NEAR((circuit->top + circuit->bottom) / 2, (frame->top + titleBlock->top) / 2, 10 * Mm);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleDrawing, testing::ValuesIn(sampleNames()), sampleCaseName);

TEST_F(SampleRun, SingleActingCylinderExtendsWhileThePushButtonIsHeld) {
    double stroke = 0;
    const QStringList row = load(QStringLiteral("01-einfachwirkender-zylinder.Zel2"), stroke);
    const int count = row.value(1).toInt();
    const QList<TLShape*> buttons = valves(row);
    ASSERT_EQ(buttons.size(), 1);
    TLShape* push = button(buttons[0]);
    auto* gauge = element<TLPressureGauge>();
    const auto* source = element<TLSource>();
    ASSERT_TRUE(push && gauge && source);
    const double supply = source->GetPressure();

    ASSERT_NO_THROW(document->StartSimulation());
    steps(count);
    EXPECT_EQ(stroke, 0);
    mouse(push, true);
    steps(count);
    EXPECT_EQ(stroke, 100);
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
    for (TLShape* throttle : throttles)
        static_cast<TLThrottleCheckValve*>(throttle)->SetThrottleOpening(100);
    ASSERT_NO_THROW(document->StartSimulation());
    click(button(buttons[0]));
    const int open = stepsUntil(extended, count);
    EXPECT_NE(open, -1);
    EXPECT_LT(open, throttled) << "the throttles slow the stroke";
    document->StopSimulation();
}

TEST_F(SampleRun, TwoHandControlExtendsWithBothButtonsOrTheThirdAndExhaustsQuickly) {
    double stroke = 0;
    const QStringList row = load(QStringLiteral("03-zweihandschaltung-schnellentlueftung.Zel2"), stroke);
    const int count = row.value(1).toInt();
    const QList<TLShape*> buttons = valves(row);
    ASSERT_EQ(buttons.size(), 3);
    TLShape* left = button(buttons[0]);
    TLShape* right = button(buttons[1]);
    TLShape* third = button(buttons[2]);
    ASSERT_TRUE(left && right && third);
    const auto extended = [&stroke] { return stroke == 100; };
    const auto retracted = [&stroke] { return stroke == 0; };

    ASSERT_NO_THROW(document->StartSimulation());
    // One hand alone: the left button latched with Shift, the right one held.
    click(left, Qt::ShiftModifier);
    steps(count);
    EXPECT_EQ(stroke, 0) << "the left button alone";
    mouse(right, true);
    const int extending = stepsUntil(extended, count);
    EXPECT_NE(extending, -1) << "both buttons";
    mouse(right, false);
    const int exhausting = stepsUntil(retracted, count);
    EXPECT_NE(exhausting, -1) << "letting go of one";
    EXPECT_LT(exhausting, extending) << "the quick exhaust valve vents the cylinder at once";
    click(left);
    mouse(right, true);
    steps(count);
    EXPECT_EQ(stroke, 0) << "the right button alone";
    mouse(right, false);
    mouse(third, true);
    EXPECT_NE(stepsUntil(extended, count), -1) << "the third button alone";
    mouse(third, false);
    EXPECT_NE(stepsUntil(retracted, count), -1);
    document->StopSimulation();
}

TEST_F(SampleRun, OscillatingCylinderRestsAtTheBackForTheDelayAndShowsReservoirAndFlow) {
    double stroke = 0;
    const QStringList row = load(QStringLiteral("04-pendelzylinder-zeitglied.Zel2"), stroke);
    const int count = row.value(1).toInt();
    ASSERT_EQ(valves(row).size(), 2) << "the roller valves";
    auto* reservoir = element<TLTank>(QStringLiteral("0Z3"));
    auto* meter = element<TLFlowMeter>();
    ASSERT_TRUE(reservoir && meter);

    ASSERT_NO_THROW(document->StartSimulation());
    // The strokes step by step, and the largest flow shown.
    QList<double> strokes;
    double flow = 0;
    for (int step = 0; step < count; ++step) {
        steps(1);
        strokes.append(stroke);
        const double shownFlow = shownValue(meter, QStringLiteral("l/min"));
        if (!std::isnan(shownFlow))
            flow = std::max(flow, shownFlow);
    }
    // The runs between the ends: how long it rests at each end, in order.
    QList<std::pair<double, int>> rests;
    for (const double value : strokes) {
        if (value != 0 && value != 100)
            continue;
        if (!rests.isEmpty() && rests.last().first == value)
            ++rests.last().second;
        else
            rests.append({value, 1});
    }
    ASSERT_GE(rests.size(), 4) << "it runs out and back at least twice";
    EXPECT_EQ(rests[0].first, 0);
    EXPECT_EQ(rests[1].first, 100);
    EXPECT_EQ(rests[2].first, 0);
    EXPECT_EQ(rests[3].first, 100);
    EXPECT_GT(rests[2].second, 3 * rests[1].second) << "the time-delay valve holds it at the back";
    EXPECT_GT(shownBar(reservoir), 4) << shown(reservoir).toStdString();
    EXPECT_GT(flow, 0) << "the flow meter shows the air the cylinder takes";
    document->StopSimulation();
}

} // namespace
