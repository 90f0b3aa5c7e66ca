// The flow control valve and the pilot-operated check valve stepped on a real document: free flow through
// the lifted ball, the limited flow against it, the pilot that opens both ways, and the container of two
// pilot-operated check valves.

#include "model/elements/ReturnSpring.h"
#include "model/fluid/HydraulicCheckValves.h"
#include "tests/model/fluid/FluidTolerance.h"
#include "tests/model/fluid/HydraulicCircuitTest.h"

#include <gtest/gtest.h>

using namespace Cad;

namespace {

// Builds the two valves with a ball and directed ports, sets the levels at A and B, steps once and
// compares levels, ball position and flow paths with worked values. checkValve() and pilotValve()
// store the ball and pipes of the valve built last in the fixture, and setLevels() and the checks
// work through them. The pilot pipe x exists only after pilotValve(). Valves placed on the layer
// run through the circuit, while a valve inside the container needs the nested run.
constexpr int BallStroke = 9000000;

class HydraulicCheckValves : public HydraulicCircuitTest {
protected:
    // A valve whose ball rests on its seat on the left, with the inlet port A (lifting the ball) and the
    // outlet B, in the order asked.
    template <class V> V* checkValve(bool inletFirst = true) {
        auto* valve = element<V>();
        ball = part<TLBallSlide>(valve);
        // With inletFirst false the port pushing left is created first, but a still names the pipe
        // whose port pushes right. The expected values thus keep their meaning in both port
        // orders.
        TLZELLinkLine* first = directedPipe(valve, inletFirst ? mdRight : mdLeft);
        TLZELLinkLine* second = directedPipe(valve, inletFirst ? mdLeft : mdRight);
        a = inletFirst ? first : second;
        b = inletFirst ? second : first;
        return valve;
    }
    TLHyPilotOperatedNoReturnValve* pilotValve(TLShape* owner = nullptr) {
        // Without an owner the valve stands on the layer, where the circuit steps it. With an
        // owner it is a part below that shape, and the test has to use startNested() and
        // stepNested().
        auto* valve =
            owner ? part<TLHyPilotOperatedNoReturnValve>(owner) : element<TLHyPilotOperatedNoReturnValve>();
        ball = part<TLBallSlide>(valve);
        a = directedPipe(valve, mdRight);
        b = directedPipe(valve, mdLeft);
        x = oilPipe(valve);
        return valve;
    }
    void setLevels(double aLevel, double bLevel) {
        a->SetLevel(nullptr, aLevel);
        b->SetLevel(nullptr, bLevel);
    }

    TLBallSlide* ball = nullptr;
    TLZELLinkLine* a = nullptr;
    TLZELLinkLine* b = nullptr;
    TLZELLinkLine* x = nullptr;
};

struct FlowControlCase {
    const char* name;
    double opening;
    bool inletFirst;
    double aLevel;
    double bLevel;
    double aAfter;
    double bAfter;
    bool ballOpen;
};

class FlowControl : public HydraulicCheckValves, public testing::WithParamInterface<FlowControlCase> {};

struct PilotCase {
    const char* name;
    double pilotLevel;
    double aLevel;
    double bLevel;
    double aAfter;
    double bAfter;
};

class PilotOperated : public HydraulicCheckValves, public testing::WithParamInterface<PilotCase> {};

} // namespace

TEST_P(FlowControl, FreeFlowLiftsTheBallAndTheOtherDirectionPassesALimitedFlow) {
    const FlowControlCase& c = GetParam();
    auto* valve = checkValve<TLHyFlowControlValve>(c.inletFirst);
    valve->SetThrottleOpening(c.opening);
    circuit->start();
    ASSERT_TRUE(valve->IsReady());
    setLevels(c.aLevel, c.bLevel);
    circuit->step();
    EXPECT_NEAR(a->GetLevel(), c.aAfter, Tolerance);
    EXPECT_NEAR(b->GetLevel(), c.bAfter, Tolerance);
    EXPECT_EQ(ball->GetLeft(), c.ballOpen ? BallStroke : 0);
    // A seated ball still leaves a path through the throttle unless the opening is 0, so the path
    // does not depend on the ball alone.
    EXPECT_EQ(valve->HasFlowPath(portOf(a), portOf(b)), c.ballOpen || c.opening > 0);
}

// Free flow gives up 1 unit of the difference: (70 - 10 - 1) / 1.1 is about 53.64, leaving about
// 16.36 at A. Against the ball the limit is 1 unit at opening 50 and 0.5 at 25. A difference of
// 0.5 lies below the limit of 1 and moves whole, so 10 and 10.5 change places. At 100 the limit no
// longer acts and 60 / 1.1 passes, although the ball stays seated.
INSTANTIATE_TEST_SUITE_P(
    Levels, FlowControl,
    testing::Values(FlowControlCase{"FreeFlowFromA", 50, true, 70, 10, 70 - 59 / 1.1, 10 + 59 / 1.1, true},
                    FlowControlCase{"InletFoundByDirection", 50, false, 70, 10, 70 - 59 / 1.1, 10 + 59 / 1.1,
                                    true},
                    FlowControlCase{"LimitedBackFlow", 50, true, 10, 70, 11, 69, false},
                    FlowControlCase{"SmallBackFlowUnlimited", 50, true, 10, 10.5, 10.5, 10, false},
                    FlowControlCase{"LimitScalesWithTheOpening", 25, true, 10, 70, 10.5, 69.5, false},
                    FlowControlCase{"Closed", 0, true, 10, 70, 10, 70, false},
                    FlowControlCase{"FullyOpen", 100, true, 10, 70, 10 + 60 / 1.1, 70 - 60 / 1.1, false}),
    [](const testing::TestParamInfo<FlowControlCase>& paramInfo) {
        return std::string(paramInfo.param.name);
    });

TEST_F(HydraulicCheckValves, AFlowControlValveNeedsTwoDirectedPortsFirstAndItsBall) {
    // Each round breaks one condition. With the ball, an oil port comes first and pushes a
    // directed port out of the first two places; without it, the ports are right and the ball is
    // missing.
    for (const bool withBall : {true, false}) {
        layer->ClearChildren();
        auto* valve = element<TLHyFlowControlValve>();
        if (withBall)
            part<TLBallSlide>(valve);
        if (withBall)
            oilPipe(valve);
        directedPipe(valve, mdRight);
        directedPipe(valve, mdLeft);
        circuit->start();
        EXPECT_FALSE(valve->IsReady()) << withBall;
        circuit->stop();
    }
}

TEST_P(PilotOperated, APilotAboveTheSwitchingPressureOpensBothWays) {
    const PilotCase& c = GetParam();
    TLHyPilotOperatedNoReturnValve* valve = pilotValve();
    circuit->start();
    ASSERT_TRUE(valve->IsReady());
    x->SetLevel(nullptr, c.pilotLevel);
    setLevels(c.aLevel, c.bLevel);
    circuit->step();
    EXPECT_NEAR(a->GetLevel(), c.aAfter, Tolerance);
    EXPECT_NEAR(b->GetLevel(), c.bAfter, Tolerance);
    // A change expected at A stands for an open valve, because A keeps its level only in the
    // LockedBackFlow row. The exact comparison works there since both values are the same literal
    // 10.
    const bool open = c.aAfter != c.aLevel;
    EXPECT_EQ(ball->IsMoved(), open);
    EXPECT_EQ(valve->HasFlowPath(portOf(a), portOf(b)), open);
    EXPECT_EQ(valve->HasFlowPath(portOf(b), portOf(a)), open);
    EXPECT_FALSE(valve->HasFlowPath(portOf(a), portOf(x)));
}

// The pilot at level 24.5 shows 15.5 bar absolute, at 23.5 14.5 bar.
INSTANTIATE_TEST_SUITE_P(
    Levels, PilotOperated,
    testing::Values(PilotCase{"UnlockedBackFlow", 24.5, 10, 70, 10 + 60 / 1.1, 70 - 60 / 1.1},
                    PilotCase{"UnlockedForwardWithoutOffset", 24.5, 70, 10, 70 - 60 / 1.1, 10 + 60 / 1.1},
                    PilotCase{"LockedBackFlow", 23.5, 10, 70, 10, 70},
                    PilotCase{"LockedForwardAsACheckValve", 23.5, 70, 10, 70 - 59 / 1.1, 10 + 59 / 1.1}),
    [](const testing::TestParamInfo<PilotCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(HydraulicCheckValves, APilotOperatedValveClosesAgainWhenThePilotFalls) {
    TLHyPilotOperatedNoReturnValve* valve = pilotValve();
    circuit->start();
    x->SetLevel(nullptr, 24.5);
    setLevels(10, 70);
    circuit->step();
    ASSERT_TRUE(ball->IsMoved());
    x->SetLevel(nullptr, 10);
    // The first step left A at about 64.55 and B at about 15.45. Without setting them again, A
    // would be the higher side and would lift the ball as in a plain check valve, so the fallen
    // pilot would not be tested.
    setLevels(10, 70);
    circuit->step();
    EXPECT_FALSE(ball->IsMoved());
    EXPECT_FALSE(valve->HasFlowPath(portOf(a), portOf(b)));
}

TEST_F(HydraulicCheckValves, ThePilotsSwitchingPressureStaysWithinFiveAndOneHundred) {
    auto* valve = element<TLHyPilotOperatedNoReturnValve>();
    EXPECT_EQ(valve->GetSwitchingPressure(), 15.0);
    // Pairs of the value set and the value read back: 3 is raised to 5, 120 is lowered to 100, and
    // the limits themselves and values just inside them stay as they are.
    const double cases[][2] = {{3, 5}, {5, 5}, {5.5, 5.5}, {99.5, 99.5}, {100, 100}, {120, 100}};
    for (const auto& c : cases) {
        valve->SetSwitchingPressure(c[0]);
        EXPECT_EQ(valve->GetSwitchingPressure(), c[1]) << c[0];
    }
}

TEST_F(HydraulicCheckValves, APilotOperatedValveWithoutPilotIsNotReady) {
    auto* valve = checkValve<TLHyPilotOperatedNoReturnValve>();
    circuit->start();
    EXPECT_FALSE(valve->IsReady());
}

TEST_F(HydraulicCheckValves, TheDoubleValveStepsNothingAndLeavesItsPartsDrawnStateAfterARun) {
    auto* container = element<TLHyDoublePilotOperatedNoReturnValve>();
    TLHyPilotOperatedNoReturnValve* first = pilotValve(container);
    // Anchored on the right the spring pushes the ball onto its seat; it is drawn compressed.
    auto* spring = part<TLReturnSpring>(first, {-10 * M, 0, -2 * M, 2 * M});
    spring->SetShowActivated(true);
    // Taken after SetShowActivated() and before the run, so these are the bounds of the compressed
    // drawing that stopNested() has to bring back.
    const TRect drawn = spring->GetBoundsRect();
    startNested();
    EXPECT_FALSE(container->IsReady());
    EXPECT_TRUE(first->IsReady());
    x->SetLevel(nullptr, 24.5);
    setLevels(10, 70);
    stepNested();
    EXPECT_TRUE(ball->IsMoved());
    stopNested();
    EXPECT_TRUE(spring->GetShowActivated());
    EXPECT_EQ(spring->GetBoundsRect(), drawn);
    EXPECT_EQ(ball->GetLeft(), 0);
}
