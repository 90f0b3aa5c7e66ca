// The check, throttle check, two-pressure, shuttle and quick exhaust valves with their balls and slides,
// stepped on a real document: which inlet feeds the outlet and how far the moving parts go.

#include "model/elements/ReturnSpring.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/SourcesAndSinks.h"
#include "tests/model/fluid/FluidCircuitTest.h"
#include "tests/model/fluid/FluidTolerance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace Cad;

namespace {

// Builds small valve circuits, sets levels on their pipes, steps the simulation and compares the
// new levels and the position of the ball or slide with worked values. The flow tests keep one
// order: valve, moving part and pipes, then start, then the levels, then step. A pipe whose level
// is not set is expected at 10, and an open passage moves the driving difference divided by 1.1 in
// one step. The port directions decide which pipe is the inlet, since a push to the right lifts a
// ball off its left seat. Stroke is how far a lifted check valve ball travels.
constexpr int Stroke = 9000000;

class CheckValves : public FluidCircuitTest {
protected:
    // A pipe at a directed port of owner that pushes in direction.
    TLZELLinkLine* directedPipe(TLShape* owner, TMoveDirection direction) {
        TLZELLinkLine* line = pipe<TLDirectedConnector>(owner);
        portOf<TLDirectedConnector>(line)->SetActionDirection(direction);
        return line;
    }
    // A ball seated on its left, at (0, 0).
    template <class Ball = TLBallSlide> Ball* ballIn(TLShape* owner) {
        auto* ball = TLBase::Create<Ball>(owner, draft, QString());
        // The seat is at left 0, so GetLeft in the tests reads directly as the distance travelled.
        ball->SetBoundsRect({0, 0, 2 * M, 2 * M});
        return ball;
    }
};

struct CheckCase {
    const char* name;
    double firstLevel;
    double secondLevel;
    bool inletFirst;    // the first port pushes the ball off its seat
    double springForce; // 0: none
    double firstAfter;
    double secondAfter;
};

// The parameter is added through WithParamInterface because CheckValves is already a gtest
// fixture; TestWithParam would bring in a second testing::Test base.
class CheckValveFlow : public CheckValves, public testing::WithParamInterface<CheckCase> {};

struct ShuttleCase {
    double higherLevel;
    bool switches;
};

class ShuttleValveSwitching : public CheckValves, public testing::WithParamInterface<ShuttleCase> {};

} // namespace

TEST_P(CheckValveFlow, ACheckValvePassesFromItsInletOnceTheBallLifts) {
    const CheckCase& c = GetParam();
    auto* valve = element<TLNoReturnValve>();
    TLBallSlide* ball = ballIn(valve);
    TLReturnSpring* spring = nullptr;
    if (c.springForce > 0) {
        spring = TLBase::Create<TLReturnSpring>(valve, draft, QString());
        spring->SetBoundsRect({-10 * M, 0, -2 * M, 2 * M});
        // Anchored on the right it pushes the ball onto its seat on the left.
        spring->SetAnchor(akRight);
        spring->SetForce(c.springForce);
    }
    // With inletFirst false the directions change places: the first pipe then pushes the ball onto
    // its seat, and its level of 70 must not open the valve.
    TLZELLinkLine* first = directedPipe(valve, c.inletFirst ? mdRight : mdLeft);
    TLZELLinkLine* second = directedPipe(valve, c.inletFirst ? mdLeft : mdRight);
    circuit->start();
    ASSERT_TRUE(valve->IsReady());
    first->SetLevel(nullptr, c.firstLevel);
    second->SetLevel(nullptr, c.secondLevel);
    circuit->step();
    EXPECT_NEAR(first->GetLevel(), c.firstAfter, 1e-9) << c.name;
    EXPECT_NEAR(second->GetLevel(), c.secondAfter, 1e-9) << c.name;
    // The table has no column for the open state; it follows from the first level, which stays
    // exactly as set when the ball remains seated.
    const bool open = c.firstAfter != c.firstLevel;
    EXPECT_EQ(ball->IsMoved(), open) << c.name;
    EXPECT_EQ(ball->GetLeft(), open ? Stroke : 0) << c.name;
    EXPECT_EQ(valve->HasFlowPath(nullptr, nullptr), open) << c.name;
    circuit->stop();
    // Stopping must bring the ball back to its seat, also after a step that left it at Stroke.
    EXPECT_EQ(ball->GetLeft(), 0) << c.name;
}

// Without a spring, 1 of the difference is held back: 70 against 10 passes 59 / 1.1, about 53.6,
// which leaves 16.4 and 63.6. A spring force of 50 holds back 10, so 50 / 1.1 passes. A difference
// of 8 (18 against 10) still lifts the ball, a difference of 7 does not.
INSTANTIATE_TEST_SUITE_P(
    Pressures, CheckValveFlow,
    testing::Values(CheckCase{"open, no spring", 70, 10, true, 0, 70 - 59 / 1.1, 10 + 59 / 1.1},
                    CheckCase{"back pressure", 10, 70, true, 0, 10, 70},
                    CheckCase{"spring keeps 10 below", 70, 10, true, 50, 70 - 50 / 1.1, 10 + 50 / 1.1},
                    CheckCase{"inlet found by direction", 70, 10, false, 0, 70, 10},
                    CheckCase{"excess just above 30", 18, 10, true, 0, 18 - 7 / 1.1, 10 + 7 / 1.1},
                    CheckCase{"excess just below 30", 17, 10, true, 0, 17, 10}),
    [](const testing::TestParamInfo<CheckCase>& caseInfo) {
        // The case names contain spaces and a comma, which gtest does not accept in test names:
        // "open, no spring" becomes "open__no_spring".
        std::string name = caseInfo.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST_F(CheckValves, ACheckValveWhoseSpringPushesTheBallOffItsSeatIsNeverReady) {
    auto* valve = element<TLNoReturnValve>();
    TLBallSlide* ball = ballIn(valve);
    auto* spring = TLBase::Create<TLReturnSpring>(valve, draft, QString());
    // Anchored on the left the spring pushes to the right, the same way as the inlet, so nothing
    // holds the ball on its left seat.
    spring->SetAnchor(akLeft);
    TLZELLinkLine* inlet = directedPipe(valve, mdRight);
    TLZELLinkLine* outlet = directedPipe(valve, mdLeft);
    circuit->start();
    inlet->SetLevel(nullptr, 70);
    // Several steps show that the valve stays out of action: the outlet keeps its 10 although the
    // inlet is at 70.
    circuit->step(3);
    EXPECT_FALSE(valve->IsReady());
    EXPECT_EQ(outlet->GetLevel(), 10);
    EXPECT_EQ(ball->GetLeft(), 0);
}

// Just the outlet is raised, which presses the ball onto its seat and leaves the throttle as the
// way back. Opening 50 passes 60 / 46, about 1.3 in one step; opening 100 passes 60 / 1.1, about
// 54.5, as much as an open passage; opening 0 passes nothing.
TEST_F(CheckValves, AThrottleCheckValveThrottlesAgainstTheClosedBallAndIsFreeFullyOpen) {
    const struct {
        double opening;
        double passed; // of the difference 60 from the outlet back to the inlet
    } cases[] = {{50, 60 / 46.0}, {100, 60 / 1.1}, {0, 0}};
    for (const auto& c : cases) {
        // Empties the layer so that the valve of the previous case takes no part in this one; that
        // circuit was stopped at the end of its pass.
        layer->ClearChildren();
        auto* valve = element<TLThrottleCheckValve>();
        valve->SetThrottleOpening(c.opening);
        ballIn(valve);
        TLZELLinkLine* inlet = directedPipe(valve, mdRight);
        TLZELLinkLine* outlet = directedPipe(valve, mdLeft);
        circuit->start();
        ASSERT_TRUE(valve->IsReady());
        outlet->SetLevel(nullptr, 70);
        circuit->step();
        EXPECT_NEAR(inlet->GetLevel(), 10 + c.passed, Tolerance) << c.opening;
        EXPECT_NEAR(outlet->GetLevel(), 70 - c.passed, Tolerance) << c.opening;
        circuit->stop();
    }
}

// With 60 and 40 at the inlets the outlet rises by 30 / 1.1 to about 37.3. The higher inlet pushes
// the slide its own way: to the right when it is A, to the left when it is B.
TEST_F(CheckValves, TheTwoPressureValvePassesTheLowerInlet) {
    const struct {
        double levelA;
        double levelB;
        double lowerLevel;
        int slideLeft;
    } cases[] = {{60, 40, 40, TLAndSlide::Shift}, {40, 60, 40, -TLAndSlide::Shift}};
    for (const auto& c : cases) {
        layer->ClearChildren();
        auto* valve = element<TLAndValve>();
        TLAndSlide* slide = ballIn<TLAndSlide>(valve);
        TLZELLinkLine* a = directedPipe(valve, mdRight);
        TLZELLinkLine* b = directedPipe(valve, mdLeft);
        TLZELLinkLine* outlet = pipe(valve);
        circuit->start();
        ASSERT_TRUE(valve->IsReady());
        a->SetLevel(nullptr, c.levelA);
        b->SetLevel(nullptr, c.levelB);
        circuit->step();
        EXPECT_NEAR(outlet->GetLevel(), 10 + (c.lowerLevel - 10) / 1.1, Tolerance);
        // What the outlet gains an inlet loses, so the sum stays at 110. The next check shows that
        // the higher inlet gives nothing, so it all comes from the lower one.
        EXPECT_NEAR(a->GetLevel() + b->GetLevel() + outlet->GetLevel(), c.levelA + c.levelB + 10, Tolerance);
        EXPECT_EQ(std::max(a->GetLevel(), b->GetLevel()), std::max(c.levelA, c.levelB));
        EXPECT_EQ(slide->GetLeft(), c.slideLeft);
        circuit->stop();
        EXPECT_EQ(slide->GetLeft(), 0);
    }
}

TEST_P(ShuttleValveSwitching, TheShuttleValveKeepsItsInletWithinFivePercent) {
    auto* valve = element<TLOrValve>();
    TLBallSlide* ball = ballIn(valve);
    TLZELLinkLine* a = directedPipe(valve, mdRight);
    TLZELLinkLine* b = directedPipe(valve, mdLeft);
    TLZELLinkLine* outlet = pipe(valve);
    circuit->start();
    ASSERT_TRUE(valve->IsReady());
    // A at 5.0 bar beats B at 3.0 bar: the ball closes B.
    a->SetLevel(nullptr, 50);
    b->SetLevel(nullptr, 30);
    circuit->step();
    // The second half needs the ball at B's seat; without that it would not show whether the valve
    // keeps its inlet.
    ASSERT_TRUE(ball->IsMoved());
    // Now B is the higher inlet.
    a->SetLevel(nullptr, 50);
    b->SetLevel(nullptr, GetParam().higherLevel);
    // The first step has already changed the levels, so all three are set again and the second
    // step starts from known values.
    outlet->SetLevel(nullptr, 10);
    circuit->step();
    const double fed = GetParam().switches ? GetParam().higherLevel : 50;
    EXPECT_NEAR(outlet->GetLevel(), 10 + (fed - 10) / 1.1, Tolerance);
    EXPECT_EQ(ball->IsMoved(), !GetParam().switches);
}

// A feeds with 50, so the limit is 50 * 1.05 = 52.5: at 52 the ball stays and the outlet reaches
// 10 + 40 / 1.1, about 46.4; at 53 it changes over and the outlet reaches about 49.1.
INSTANTIATE_TEST_SUITE_P(Inlets, ShuttleValveSwitching,
                         testing::Values(ShuttleCase{52, false}, ShuttleCase{53, true}));

TEST_F(CheckValves, AQuickExhaustValveVentsTheCylinderSideAtOnceIntoASink) {
    for (const bool vented : {true, false}) {
        layer->ClearChildren();
        auto* valve = element<TLDumpValve>();
        ballIn(valve);
        TLZELLinkLine* supply = directedPipe(valve, mdRight);
        TLZELLinkLine* exhaust = nullptr;
        // A sink at the exhaust takes the whole difference of 50 in one step, which brings the
        // cylinder side to 10. An ordinary pipe there takes 50 / 1.1, which leaves about 14.5.
        if (vented) {
            auto* exhaustPort = addPort<TLDirectedConnector>(valve);
            exhaustPort->SetActionDirection(mdLeft);
            auto* sink = element<TLSink>();
            exhaust = circuit->join(exhaustPort, addPort<TLPneumaticConnector>(sink));
        } else {
            exhaust = directedPipe(valve, mdLeft);
        }
        TLZELLinkLine* cylinderSide = pipe(valve);
        circuit->start();
        ASSERT_TRUE(valve->IsReady());
        supply->SetLevel(nullptr, 10);
        exhaust->SetLevel(nullptr, 10);
        cylinderSide->SetLevel(nullptr, 60);
        circuit->step();
        EXPECT_NEAR(cylinderSide->GetLevel(), vented ? 10 : 60 - 50 / 1.1, Tolerance) << vented;
        circuit->stop();
    }
}

TEST_F(CheckValves, TheSeatSideTurnsWithTheShape) {
    const struct {
        // Lambdas without captures convert to plain function pointers, so calls with different
        // argument lists fit into one table column.
        void (*operation)(TLOneWaySlide*);
        TAnchorKind fromLeft;
        TAnchorKind fromTop;
    } cases[] = {
        {[](TLOneWaySlide* s) { s->MirrorNodesX(0); }, akRight, akTop},
        {[](TLOneWaySlide* s) { s->MirrorNodesY(0); }, akLeft, akBottom},
        {[](TLOneWaySlide* s) { s->RotateNodesLeft(0, 0); }, akBottom, akLeft},
        {[](TLOneWaySlide* s) { s->RotateNodesRight(0, 0); }, akTop, akRight},
    };
    // The seat side turns without a valve or a running circuit, so the ball stands directly on the
    // layer.
    auto* ball = TLBase::Create<TLBallSlide>(layer, draft, QString());
    for (const auto& c : cases) {
        ball->SetOriginSlidePosition(akLeft);
        c.operation(ball);
        EXPECT_EQ(ball->GetOriginSlidePosition(), c.fromLeft);
        // Set anew before each operation, because the same ball is used throughout and the
        // previous call has already turned its seat.
        ball->SetOriginSlidePosition(akTop);
        c.operation(ball);
        EXPECT_EQ(ball->GetOriginSlidePosition(), c.fromTop);
    }
}
