// The electro-pneumatic samples as a trainer runs them: buttons clicked on the drawing, the relays' delays
// on a clock the test advances, and the cylinder, the lamps and the current-path frame watched.

#include "model/elements/ModelServices.h"
#include "tests/tools/libtool/SampleRun.h"

#include "model/electric/Contacts.h"
#include "model/electric/CurrentPaths.h"
#include "model/electric/Loads.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/MillisecondClock.h"

#include <algorithm>
#include <cstdlib>

namespace {

const QString selfHolding = QStringLiteral("07-elektropneumatik-selbsthaltung.Zel2");
const QString timeRelays = QStringLiteral("08-zeitrelais-druckschalter-zylinderschalter.Zel2");

// The relays read their time from m_now through the clock service instead of from real time, so
// stepping the circuit alone never lets a delay run out: a test has to energise or release a coil,
// call wait(), then step again so that the contacts can follow.
class ElectroPneumaticSample : public SampleRun {
protected:
    void SetUp() override {
        SampleRun::SetUp();
        ModelServices().MillisecondClock = [this] { return m_now; };
    }
    void TearDown() override {
        // The installed lambda holds this fixture's address, so it is taken out before the fixture
        // goes; a later clock reading through it would use a dead m_now.
        ModelServices().MillisecondClock = {};
        SampleRun::TearDown();
    }
    // Advances the relays' clock.
    void wait(qint64 milliseconds) { m_now += milliseconds; }

    // The sample loaded with its row; the push buttons the row names, in its order.
    QList<TLShape*> loadWithButtons(const QString& file, double& stroke, int& count) {
        // The caller's stroke is bound here and follows the piston while the circuit steps, so it
        // has to outlive the run. The row's second field is the step limit for the waits; a
        // missing or non-numeric field gives 0.
        const QStringList row = load(file, stroke);
        count = row.value(1).toInt();
        QList<TLShape*> buttons;
        for (TLShape* button : valves(row)) {
            // The row can name operable shapes that are not push buttons; they are left out and
            // the order is kept, so that buttons[0] and buttons[1] mean the row's first and second
            // push button. Callers check the size before they index.
            if (qobject_cast<TLFeeler*>(button))
                buttons.append(button);
        }
        return buttons;
    }
    bool lit(const QString& partNumber) const {
        // A part number that is not found fails the test here and then reads as unlit instead of
        // being dereferenced, so an EXPECT_FALSE around this call does not hide a missing lamp.
        const auto* lamp = element<TLSignalLamp>(partNumber);
        EXPECT_NE(lamp, nullptr) << partNumber.toStdString();
        return lamp && lamp->GetBoolValue();
    }

private:
    // Milliseconds. GoogleTest builds a new fixture for each test, so every test starts at 0.
    qint64 m_now = 0;
};

TEST_F(ElectroPneumaticSample, SelfHoldingRunsTheCylinderOutUntilTheFrontLimitSwitchReturnsIt) {
    double stroke = 0;
    int count = 0;
    const QList<TLShape*> buttons = loadWithButtons(selfHolding, stroke, count);
    ASSERT_EQ(buttons.size(), 2) << "start and stop";
    const auto* relay = element<TLRelay>(QStringLiteral("K1"));
    ASSERT_NE(relay, nullptr);
    double furthest = 0;
    const auto back = [&] {
        // The maximum is taken whenever the condition is evaluated, so one wait both finds the
        // return and records how far the piston got. The condition already holds for a piston that
        // has not started, which is why the test below first waits for stroke > 0.
        furthest = std::max(furthest, stroke);
        return stroke == 0;
    };

    ASSERT_NO_THROW(document->StartSimulation());
    // A full run of steps without a click shows that the cylinder does not start by itself.
    steps(count);
    EXPECT_EQ(stroke, 0);
    EXPECT_TRUE(lit(QStringLiteral("H1"))) << "the back limit switch shows the cylinder at rest";
    click(buttons[0]);
    EXPECT_TRUE(relay->GetBoolValue()) << "the relay holds itself after the start button is let go";
    // stepsUntil gives -1 when the condition has not come true within count steps.
    EXPECT_NE(stepsUntil([&stroke] { return stroke > 0; }, count), -1);
    // The wait ends as soon as the stroke exceeds 0; one more step lets the limit switch and its
    // lamp follow.
    steps(1);
    EXPECT_FALSE(lit(QStringLiteral("H1"))) << "the cylinder has left the back end";
    EXPECT_NE(stepsUntil(back, count), -1) << "the front limit switch breaks the holding";
    EXPECT_EQ(furthest, 100) << "it ran out to the front end";
    EXPECT_FALSE(relay->GetBoolValue());
    steps(count);
    EXPECT_EQ(stroke, 0) << "it stays back";
    EXPECT_TRUE(lit(QStringLiteral("H1")));
    document->StopSimulation();
}

TEST_F(ElectroPneumaticSample, StopButtonBreaksTheHoldingBeforeTheFrontEnd) {
    double stroke = 0;
    int count = 0;
    const QList<TLShape*> buttons = loadWithButtons(selfHolding, stroke, count);
    ASSERT_EQ(buttons.size(), 2);
    const auto* relay = element<TLRelay>(QStringLiteral("K1"));
    ASSERT_NE(relay, nullptr);
    double furthest = 0;
    const auto back = [&] {
        furthest = std::max(furthest, stroke);
        return stroke == 0;
    };

    ASSERT_NO_THROW(document->StartSimulation());
    steps(10);
    // Only one step passes between press and release, here and for the stop button, to keep the
    // travel short: the check on furthest needs the stop to come before the piston reaches 100.
    mouse(buttons[0], true);
    steps(1);
    mouse(buttons[0], false);
    EXPECT_TRUE(relay->GetBoolValue()) << "held";
    mouse(buttons[1], true);
    steps(1);
    mouse(buttons[1], false);
    EXPECT_FALSE(relay->GetBoolValue()) << "the stop button breaks the holding";
    EXPECT_NE(stepsUntil(back, count), -1);
    EXPECT_LT(furthest, 100) << "it returned before reaching the front end";
    steps(count);
    EXPECT_EQ(stroke, 0);
    document->StopSimulation();
}

// The frame's numbers stand over the paths from left to right, each relay contact knows its path, and the
// table under the coil's path lists the paths of the relay's normally open contacts.
TEST_F(ElectroPneumaticSample, CurrentPathFrameNumbersThePaths) {
    document->LoadFromFile(samplePath(selfHolding));
    TLShapeList frames;
    // The list gathers the finds of each layer, so the size check below covers the whole draft.
    // The simulation is not started in this test.
    for (TLLayer* layer : draft->GetLayers())
        layer->CollectShapesOfClass(frames, &TLCurrentPathsDisplay::staticMetaObject, false);
    ASSERT_EQ(frames.size(), 1);
    auto* frame = static_cast<TLCurrentPathsDisplay*>(frames.first());
    // Reads the numbers from the frame's drawn texts, afresh on each call, so that the state
    // before and after the command can be compared.
    const auto numbers = [frame] {
        TLShapeList texts;
        frame->CollectShapesOfClass(texts, &TLText::staticMetaObject, true);
        // The numbers hang from the frame's top edge; the tables stand at its bottom.
        const int top = frame->GetBoundsRect().top;
        QList<std::pair<int, QString>> found;
        for (TLShape* text : texts) {
            const TRect bounds = text->GetBoundsRect();
            // In drawing units: a text whose top lies 400000 from the frame's top edge counts as a
            // path number, one 3000000 away does not.
            if (std::abs(bounds.top - top) < 1000000)
                found.append({bounds.left, static_cast<TLText*>(text)->GetText()});
        }
        // Pairs compare by their left edge first, so texts found as (30, "2") and (10, "1") come
        // out as "1", "2".
        std::sort(found.begin(), found.end());
        QStringList ordered;
        for (const auto& [x, number] : found)
            ordered.append(number);
        return ordered;
    };
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3", "4"})) << "as the sample was saved";

    // The frame's command, as the trainer gives it after loading.
    auto* command = dynamic_cast<IShapeCommands*>(static_cast<TLShape*>(frame));
    ASSERT_NE(command, nullptr);
    command->ExecuteCommand(nullptr, 0, 0, 0);
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3", "4"}));
    // Stops the test before the index below could run past the end; index 0 is path 1.
    ASSERT_EQ(frame->GetPaths().size(), 4u);
    EXPECT_EQ(frame->GetPaths()[0]->Relays().size(), 1) << "the coil of K1 stands in path 1";
    TLShapeList contacts;
    for (TLLayer* layer : draft->GetLayers())
        layer->CollectShapesOfClass(contacts, &TLContact::staticMetaObject, false);
    QList<int> paths;
    for (TLShape* contact : contacts)
        paths.append(static_cast<TLContact*>(contact)->GetPathNumber());
    // Contacts are collected layer by layer, not by path, so the numbers are sorted before the
    // comparison. It covers every contact found, so one more contact in the sample would fail it.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, QList<int>({2, 3})) << "the holding contact and the solenoid's contact";
}

TEST_F(ElectroPneumaticSample, OnDelayRelaySwitchesTheValveOnlyAfterItsDelay) {
    double stroke = 0;
    int count = 0;
    const QList<TLShape*> buttons = loadWithButtons(timeRelays, stroke, count);
    ASSERT_EQ(buttons.size(), 2);
    const auto* relay = element<TLResponseLagRelay>(QStringLiteral("K1"));
    ASSERT_NE(relay, nullptr);
    // GetDelay() is in seconds, the clock in milliseconds: 2 s becomes 2000, and the waits below
    // bring the clock to 1900 and then to exactly 2000. The first wait subtracts 100, so a shorter
    // delay would turn the clock back.
    const auto delay = static_cast<qint64>(relay->GetDelay() * 1000);
    ASSERT_GT(delay, 0);

    ASSERT_NO_THROW(document->StartSimulation());
    steps(10);
    mouse(buttons[0], true);
    // The coil has to be energised while the clock still stands at 0, so that the delay counts
    // from there.
    steps(10);
    wait(delay - 100);
    steps(10);
    EXPECT_EQ(stroke, 0) << "a tenth of a second before the delay ran out";
    wait(100);
    EXPECT_NE(stepsUntil([&stroke] { return stroke == 100; }, count), -1) << "once the delay ran out";
    // The clock is not advanced after the release, so the return cannot depend on a delay.
    mouse(buttons[0], false);
    EXPECT_NE(stepsUntil([&stroke] { return stroke == 0; }, count), -1) << "at once when let go";
    document->StopSimulation();
}

TEST_F(ElectroPneumaticSample, OffDelayRelayKeepsItsLampLitForItsDelay) {
    double stroke = 0;
    int count = 0;
    const QList<TLShape*> buttons = loadWithButtons(timeRelays, stroke, count);
    ASSERT_EQ(buttons.size(), 2);
    const auto* relay = element<TLTimeDelayedRelay>(QStringLiteral("K2"));
    ASSERT_NE(relay, nullptr);
    const auto delay = static_cast<qint64>(relay->GetDelay() * 1000);
    ASSERT_GT(delay, 0);

    ASSERT_NO_THROW(document->StartSimulation());
    steps(10);
    EXPECT_FALSE(lit(QStringLiteral("H1")));
    click(buttons[1]);
    EXPECT_TRUE(lit(QStringLiteral("H1"))) << "just let go";
    wait(delay - 100);
    steps(10);
    EXPECT_TRUE(lit(QStringLiteral("H1"))) << "a tenth of a second before the delay ran out";
    // Goes a tenth of a second past the end: with a delay of 3000 the lamp is checked at 2900 and
    // at 3100.
    wait(200);
    steps(10);
    EXPECT_FALSE(lit(QStringLiteral("H1"))) << "once the delay ran out";
    document->StopSimulation();
}

// The pressure switch on the cap-side line closes its contact while the cap side is under pressure; the
// cylinder switch closes as the piston reaches its marker at the front end and its relay's changeover
// moves from H3 to H4; the proximity switch is a symbol and never lights H5.
TEST_F(ElectroPneumaticSample, PressureSwitchFollowsThePressureAndTheCylinderSwitchThePiston) {
    double stroke = 0;
    int count = 0;
    const QList<TLShape*> buttons = loadWithButtons(timeRelays, stroke, count);
    ASSERT_EQ(buttons.size(), 2);
    auto* cylinderSwitch = element<TLCylinderPositionSwitch>(QStringLiteral("1B4"));
    ASSERT_NE(cylinderSwitch, nullptr);
    double strokeAtClosing = -1;
    // Keeps the stroke at the first closing only; -1 marks that none has happened yet and cannot
    // be mistaken for a stroke from 0 to 100. The handler refers to local variables, so the run
    // has to end before they go out of scope.
    cylinderSwitch->SetOnStateChange([&](TLBase*, double value) {
        if (value == 1 && strokeAtClosing == -1)
            strokeAtClosing = stroke;
    });
    const auto* relay = element<TLResponseLagRelay>(QStringLiteral("K1"));
    ASSERT_NE(relay, nullptr);

    ASSERT_NO_THROW(document->StartSimulation());
    steps(10);
    EXPECT_FALSE(lit(QStringLiteral("H2"))) << "no pressure at rest";
    EXPECT_TRUE(lit(QStringLiteral("H3")));
    EXPECT_FALSE(lit(QStringLiteral("H4")));
    mouse(buttons[0], true);
    // One step energises the coil before the clock jumps over the whole delay at once.
    steps(1);
    wait(static_cast<qint64>(relay->GetDelay() * 1000));
    ASSERT_NE(stepsUntil([&stroke] { return stroke == 100; }, count), -1);
    // Waited for separately, since the pressure can go on rising after the piston has stopped at
    // 100.
    EXPECT_NE(stepsUntil([this] { return lit(QStringLiteral("H2")); }, count), -1)
        << "the pressure on the cap side rises above the switching pressure at the end";
    EXPECT_EQ(strokeAtClosing, 100) << "the cylinder switch closed as the piston reached it, not before";
    EXPECT_FALSE(lit(QStringLiteral("H3")));
    EXPECT_TRUE(lit(QStringLiteral("H4")));
    mouse(buttons[0], false);
    ASSERT_NE(stepsUntil([&stroke] { return stroke == 0; }, count), -1);
    EXPECT_NE(stepsUntil([this] { return !lit(QStringLiteral("H2")); }, count), -1) << "the cap side vented";
    EXPECT_TRUE(lit(QStringLiteral("H3")));
    EXPECT_FALSE(lit(QStringLiteral("H4")));
    EXPECT_FALSE(lit(QStringLiteral("H5"))) << "the proximity switch joins nothing";
    document->StopSimulation();
}

} // namespace
