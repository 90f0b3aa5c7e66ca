// The pneumatic sources, sinks, joints, throttles, the reservoir, the pressure gauge and the flow meter,
// stepped on a real document with their worked values.

#include "model/elements/Counter.h"
#include "model/fluid/Joints.h"
#include "model/fluid/Meters.h"
#include "model/fluid/SourcesAndSinks.h"
#include "tests/model/fluid/FluidCircuitTest.h"
#include "tests/model/fluid/FluidTolerance.h"

#include <gtest/gtest.h>

namespace {

using PassiveElements = FluidCircuitTest;

// One row per starting level of the pipe. Level 10 is the atmosphere and ten levels make one bar,
// so the source's 6 bar gauge stands at level 70.
struct SourceCase {
    double pipeLevel;
    double levelAfterStep;
};

class SourceLevels : public FluidCircuitTest, public testing::WithParamInterface<SourceCase> {};

// Below full opening the expected shares follow opening / 2300, so 50 gives 1/46. Full opening
// does not continue that line: it jumps from about 0.043 at 99 to 1 / 1.1.
struct ThrottleCase {
    double opening;
    double passedShare; // of the difference of 60, in one step
};

class ThrottleLevels : public FluidCircuitTest, public testing::WithParamInterface<ThrottleCase> {};

struct FlowMeterCase {
    double flowSum;
    const char* text;
};

class FlowMeterReading : public FluidCircuitTest, public testing::WithParamInterface<FlowMeterCase> {};

} // namespace

// A pipe at 69.9 is lifted to 70, while one at 80 keeps its level: the source does not drain a
// pipe that stands higher than itself.
TEST_P(SourceLevels, ASourceOnlyRaisesItsPipe) {
    auto* source = element<TLSource>();
    TLZELLinkLine* line = pipe(source);
    QList<double> reported;
    // The callback is in place before the start, so the single report expected below also shows
    // that starting the run reports nothing. It captures the list by reference, so the list must
    // outlive the stepping.
    source->SetOnStateChange([&](TLBase*, double value) { reported.append(value); });
    circuit->start();
    line->SetLevel(nullptr, GetParam().pipeLevel);
    circuit->step();
    EXPECT_NEAR(line->GetLevel(), GetParam().levelAfterStep, Tolerance);
    ASSERT_EQ(reported.size(), 1);
    // The report carries the gauge pressure found before the lift: 69.9 / 10 - 1 = 5.99, not the
    // 6.0 that the pipe holds afterwards.
    EXPECT_NEAR(reported.first(), GetParam().pipeLevel / 10 - 1, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(SixBar, SourceLevels, testing::Values(SourceCase{80, 80}, SourceCase{69.9, 70}));

// The pair 6.5 and 7.5 tells the rounding rule apart: rounding halves up would give 7 and 8,
// halves to even gives 6 and 8.
TEST_F(PassiveElements, ASourceReportsItsPressureRoundedHalvesToEvenAsDiagramMaximum) {
    auto* source = element<TLSource>();
    for (const auto& [pressure, maximum] : {std::pair{6.5, 6}, {7.5, 8}, {6.4, 6}}) {
        source->SetPressure(pressure);
        EXPECT_EQ(source->GetMaxValue(), maximum) << pressure;
    }
    // A negative pressure is stored as 0, not as its magnitude and not ignored in favour of the
    // earlier 6.4.
    source->SetPressure(-2);
    EXPECT_EQ(source->GetPressure(), 0);
}

TEST_F(PassiveElements, ASinkVentsItsPipeEveryStep) {
    auto* sink = element<TLSink>();
    TLZELLinkLine* line = pipe(sink);
    circuit->start();
    line->SetLevel(nullptr, 55);
    circuit->step();
    // Compared exactly, because the sink puts the pipe at 10 in a single step instead of closing
    // only a share of the gap as a joint does.
    EXPECT_EQ(line->GetLevel(), 10);
}

// The mean of 10, 10 and 70 is 30, and each port covers 1 / 1.1 of its distance to it: 10 + 20 /
// 1.1 = 28.18 and 70 - 40 / 1.1 = 33.64.
TEST_F(PassiveElements, AJointMovesEveryPortTowardTheMeanAndKeepsTheSum) {
    auto* joint = element<TLTJoint>();
    TLZELLinkLine* lines[] = {pipe(joint), pipe(joint), pipe(joint)};
    circuit->start();
    lines[2]->SetLevel(nullptr, 70);
    circuit->step();
    EXPECT_NEAR(lines[0]->GetLevel(), 28.181818181818, 1e-9);
    EXPECT_NEAR(lines[1]->GetLevel(), 28.181818181818, 1e-9);
    EXPECT_NEAR(lines[2]->GetLevel(), 33.636363636364, 1e-9);
    // The distances to the mean cancel out, so moving each port by the same share of its own
    // distance creates or loses no medium.
    EXPECT_NEAR(lines[0]->GetLevel() + lines[1]->GetLevel() + lines[2]->GetLevel(), 90, Tolerance);
    EXPECT_TRUE(joint->HasFlowPath(nullptr, nullptr));
}

// The amount taken from one pipe arrives in the other. At opening 50 it is 60 / 46 = 1.304,
// leaving 68.696 and 11.304; at opening 100 it is 54.545, leaving 15.455 and 64.545.
TEST_P(ThrottleLevels, AThrottlePassesItsShareOfTheDifference) {
    auto* throttle = element<TLThrottleValve>();
    throttle->SetThrottleOpening(GetParam().opening);
    TLZELLinkLine* a = pipe(throttle);
    TLZELLinkLine* b = pipe(throttle);
    circuit->start();
    a->SetLevel(nullptr, 70);
    circuit->step();
    const double passed = 60 * GetParam().passedShare;
    EXPECT_NEAR(a->GetLevel(), 70 - passed, Tolerance);
    EXPECT_NEAR(b->GetLevel(), 10 + passed, Tolerance);
    // The flow path depends on the opening alone: a fully closed throttle offers none, a barely
    // open one would.
    EXPECT_EQ(throttle->HasFlowPath(nullptr, nullptr), GetParam().opening > 0);
}

INSTANTIATE_TEST_SUITE_P(Openings, ThrottleLevels,
                         testing::Values(ThrottleCase{100, 1 / 1.1}, ThrottleCase{99, 99.0 / 2300},
                                         ThrottleCase{50, 1 / 46.0}, ThrottleCase{0, 0}));

TEST_F(PassiveElements, TheThrottleOpeningIsClampedToPercent) {
    auto* throttle = element<TLThrottleValve>();
    throttle->SetThrottleOpening(130);
    EXPECT_EQ(throttle->GetThrottleOpening(), 100);
    throttle->SetThrottleOpening(-1);
    EXPECT_EQ(throttle->GetThrottleOpening(), 0);
}

// The figures fit a tank that counts as thirty pipes and starts at level 10, with 300 of air. The
// mean is (70 + 10 + 300) / 32 = 11.875, and each pipe covers 1 / 1.1 of its distance to it: 70 -
// 58.125 / 1.1 = 17.159. The tank takes the rest, so the three results still add up to 380.
TEST_F(PassiveElements, TheReservoirMixesItsAirWithBothPipesAndShowsItsGaugePressure) {
    auto* tank = element<TLTank>();
    auto* count = TLBase::Create<TLCount>(tank, draft, QString());
    TLText* text = TLBase::Create<TLText>(count, draft, QString());
    TLZELLinkLine* a = pipe(tank);
    TLZELLinkLine* b = pipe(tank);
    circuit->start();
    ASSERT_TRUE(tank->IsReady());
    a->SetLevel(nullptr, 70);
    circuit->step();
    EXPECT_NEAR(a->GetLevel(), 17.159090909091, 1e-9);
    EXPECT_NEAR(b->GetLevel(), 11.704545454545, 1e-9);
    EXPECT_NEAR(tank->GetAmount(), 351.136363636364, 1e-9);
    // 351.136 spread over thirty shares is level 11.705, a gauge pressure of 0.17 bar, shown with
    // one decimal.
    EXPECT_EQ(text->GetText(), QStringLiteral("0.2 bar"));
}

// A pressure that rounds to zero shows without a sign, on every display that shows bar; one that does
// not round to zero keeps it.
TEST(PressureText, ARoundedZeroShowsWithoutASign) {
    // The second argument is the number of decimals. The sign is judged after rounding, so -0.04
    // loses it at one decimal while -0.06 becomes -0.1.
    EXPECT_EQ(FormatBar(-0.04, 1), QStringLiteral("0.0 bar"));
    EXPECT_EQ(FormatBar(-0.0, 1), QStringLiteral("0.0 bar"));
    EXPECT_EQ(FormatBar(-0.06, 1), QStringLiteral("-0.1 bar"));
    EXPECT_EQ(FormatBar(-0.4, 0), QStringLiteral("0 bar"));
    EXPECT_EQ(FormatBar(-0.6, 0), QStringLiteral("-1 bar"));
    EXPECT_EQ(FormatBar(5.96, 1), QStringLiteral("6.0 bar"));
}

TEST_F(PassiveElements, AGaugeAHairBelowTheAtmosphereReadsZero) {
    auto* gauge = element<TLPressureGauge>();
    TLText* text = addDisplay(gauge);
    TLZELLinkLine* line = pipe(gauge);
    circuit->start();
    line->SetLevel(nullptr, 9.99);
    // Twenty steps fill the whole averaging window with -0.001 bar, the value that plain
    // formatting would print as a negative zero.
    circuit->step(20);
    EXPECT_EQ(text->GetText(), QStringLiteral("0.0 bar"));
}

// The window starts with twenty zeros, so a steady 6 bar shows 6 / 20 = 0.3 after one step, 19 * 6
// / 20 = 5.7 after nineteen and the full 6.0 only after twenty.
TEST_F(PassiveElements, TheGaugeShowsTheAverageOfTheLastTwentySteps) {
    auto* gauge = element<TLPressureGauge>();
    TLText* text = addDisplay(gauge);
    TLZELLinkLine* line = pipe(gauge);
    QList<double> reported;
    gauge->SetOnStateChange([&](TLBase*, double value) { reported.append(value); });
    circuit->start();
    line->SetLevel(nullptr, 70);
    circuit->step();
    EXPECT_EQ(text->GetText(), QStringLiteral("0.3 bar"));
    circuit->step(18);
    EXPECT_EQ(text->GetText(), QStringLiteral("5.7 bar"));
    circuit->step();
    EXPECT_EQ(text->GetText(), QStringLiteral("6.0 bar"));
    line->SetLevel(nullptr, 90);
    circuit->step(20);
    EXPECT_EQ(text->GetText(), QStringLiteral("8.0 bar"));
    // One report for each of the 1 + 18 + 1 + 20 steps, whether or not the shown text changed.
    ASSERT_EQ(reported.size(), 40);
    for (double value : reported)
        EXPECT_LE(value, 6.0);
    // Reports stop at the gauge's diagram maximum of 6, although the display has climbed to 8.0.
    EXPECT_EQ(reported.last(), 6.0);
    EXPECT_EQ(gauge->GetMaxValue(), 6);
}

TEST_F(PassiveElements, TheGaugeQueueKeepsItsRunningSum) {
    TLQueue queue;
    queue.Fill(2);
    EXPECT_EQ(queue.GetAverage(), 2);
    // The new value displaces one of the twenty twos: (19 * 2 + 22) / 20 = 3.
    queue.Push(22);
    EXPECT_EQ(queue.GetAverage(), 3);
    queue.Clear();
    EXPECT_EQ(queue.GetAverage(), 0);
    for (int i = 0; i < 25; ++i)
        queue.Push(i);
    // The last twenty values: 5 .. 24.
    EXPECT_NEAR(queue.GetAverage(), 14.5, Tolerance);
}

// The display shows a tenth of the sum's magnitude, so 123 and -123 both read 12.3 and the
// direction of flow is lost. The second run shows that the count of a hundred starts again after a
// reading.
TEST_P(FlowMeterReading, TheFlowMeterShowsTheFlowOnlyEveryHundredthStepAndClearsIt) {
    auto* meter = element<TLFlowMeter>();
    TLText* text = addDisplay(meter);
    TLZELLinkLine* measured = pipe(meter);
    // The second pipe is never read, but the meter needs it to be ready.
    pipe(meter);
    circuit->start();
    ASSERT_TRUE(meter->IsReady());
    for (int run = 0; run < 2; ++run) {
        circuit->step(99);
        // After 99 steps the display still holds the previous reading, which is empty in the first
        // run.
        EXPECT_EQ(text->GetText(), run == 0 ? QString() : QString::fromLatin1(GetParam().text));
        // Both pipes stand at the atmosphere: nothing flows in the step, the sum is the test's.
        measured->SetFlowSum(GetParam().flowSum);
        circuit->step();
        EXPECT_EQ(text->GetText(), QString::fromLatin1(GetParam().text));
        EXPECT_EQ(measured->GetFlowSum(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sums, FlowMeterReading,
                         testing::Values(FlowMeterCase{123, "12.3 l/min"}, FlowMeterCase{-123, "12.3 l/min"},
                                         FlowMeterCase{0.4, "0.0 l/min"}));

// Which structures the elements accept at the reset.
TEST_F(PassiveElements, ElementsAreReadyOnlyWithThePortsAndPartsTheyNeed) {
    // A source takes a single pipe, so the second one makes it unready.
    auto* source = element<TLSource>();
    pipe(source);
    pipe(source);
    auto* sink = element<TLSink>();
    pipe(sink);
    auto* lonelyJoint = element<TLJoint>();
    pipe(lonelyJoint);
    auto* pairedJoint = element<TLJoint>();
    pipe(pairedJoint);
    pipe(pairedJoint);
    auto* throttle = element<TLThrottleValve>();
    pipe(throttle);
    pipe(throttle);
    pipe(throttle);
    auto* tankWithoutCounter = element<TLTank>();
    pipe(tankWithoutCounter);
    pipe(tankWithoutCounter);
    auto* gaugeWithoutDisplay = element<TLPressureGauge>();
    pipe(gaugeWithoutDisplay);
    auto* meterOfThree = element<TLFlowMeter>();
    addDisplay(meterOfThree);
    pipe(meterOfThree);
    pipe(meterOfThree);
    pipe(meterOfThree);
    circuit->start();
    EXPECT_FALSE(source->IsReady());
    EXPECT_TRUE(sink->IsReady());
    EXPECT_FALSE(lonelyJoint->IsReady());
    EXPECT_TRUE(pairedJoint->IsReady()) << "two ports are enough";
    EXPECT_FALSE(throttle->IsReady());
    EXPECT_FALSE(tankWithoutCounter->IsReady());
    EXPECT_FALSE(gaugeWithoutDisplay->IsReady());
    EXPECT_FALSE(meterOfThree->IsReady());
    // Nothing is expected after these steps; they only have to run through with unready elements
    // in the circuit.
    circuit->step(3);
}
