// The hydraulic relief and reducing valves and the hydraulic pressure switch, stepped on a real document
// with their worked values; their settings are display pressures in bar absolute.

#include "model/fluid/HydraulicPressureValves.h"
#include "tests/model/fluid/FluidTolerance.h"
#include "tests/model/fluid/HydraulicCircuitTest.h"
#include "tests/support/model/TestValveActuators.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Elements;

namespace {

// Each test calls a builder, which leaves the pipes and the slide in the members, then sets the
// levels and steps the circuit.
class HydraulicPressureValves : public HydraulicCircuitTest {
protected:
    void TearDown() override {
        // Runs after every test, whether or not it set hooks, and before the base fixture is torn
        // down.
        ClearValveHooks();
        HydraulicCircuitTest::TearDown();
    }

    // Builds a complete valve, with hydraulic P and T and a slide; a is not touched. Whether the
    // valve accepts these parts is asked through IsReady() once the circuit has started.
    TLHyPressureReliefValve* reliefValve(double responsePressure) {
        auto* valve = element<TLHyPressureReliefValve>();
        valve->SetResponsePressure(responsePressure);
        p = oilPipe(valve, ciP);
        t = oilPipe(valve, ciT);
        slide = part<TLHyValveSlide>(valve);
        return valve;
    }
    TLHyPressureReducingValve* reducingValve(double responsePressure) {
        auto* valve = element<TLHyPressureReducingValve>();
        valve->SetResponsePressure(responsePressure);
        a = oilPipe(valve, ciA);
        p = oilPipe(valve, ciP);
        t = oilPipe(valve, ciT);
        slide = part<TLHyValveSlide>(valve);
        return valve;
    }

    // Not owned here: they point to what the last builder call made. A loop that clears the layer
    // must call a builder again before it uses them.
    TLZELLinkLine* a = nullptr;
    TLZELLinkLine* p = nullptr;
    TLZELLinkLine* t = nullptr;
    TLHyValveSlide* slide = nullptr;
};

} // namespace

// The drain is the excess over the response level, raised to at least 0.5 and then limited by half
// the difference to T. With response 30 (level 39), P 80 and T 20 the excess is 41 but half the
// difference is 30, so both end at 50. In the last row the response level is 5 and the excess 5.4,
// yet only 0.1 moves.
TEST_F(HydraulicPressureValves, TheReliefValveDrainsPAboveItsResponsePressureAtLeastHalfAUnit) {
    const struct {
        double response;
        double pLevel;
        double tLevel;
        double pAfter;
        double tAfter;
        bool open;
    } cases[] = {
        {30, 45, 10, 39, 16, true},          // down to level 39, display 30 bar absolute
        {30, 39.2, 10, 38.7, 10.5, true},    // 0.2 above: at least 0.5
        {30, 38.9, 10, 38.9, 10, false},     // below the response pressure
        {30, 45, 50, 45, 50, false},         // T above P
        {30, 80, 20, 50, 50, true},          // at most half the difference
        {0.5, 10.4, 10.2, 10.3, 10.3, true}, // not above 10.5: no least drain
    };
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLHyPressureReliefValve* valve = reliefValve(c.response);
        start();
        ASSERT_TRUE(valve->IsReady());
        // Set once the circuit runs, so that the step begins from exactly these levels, whatever
        // start() left in the pipes.
        p->SetLevel(nullptr, c.pLevel);
        t->SetLevel(nullptr, c.tLevel);
        circuit->step();
        EXPECT_NEAR(p->GetLevel(), c.pAfter, Tolerance) << c.pLevel;
        EXPECT_NEAR(t->GetLevel(), c.tAfter, Tolerance) << c.pLevel;
        EXPECT_EQ(slide->IsOpen(), c.open) << c.pLevel;
        EXPECT_EQ(valve->HasFlowPath(portOf(p), portOf(t)), c.open) << c.pLevel;
        // The path is directed: an open valve still reports nothing from T to P.
        EXPECT_FALSE(valve->HasFlowPath(portOf(t), portOf(p))) << "only from P into T; " << c.pLevel;
        circuit->stop();
    }
}

TEST_F(HydraulicPressureValves, AReliefValveClosesAgainOnceItsLineIsBelowTheResponsePressure) {
    TLHyPressureReliefValve* valve = reliefValve(30);
    circuit->start();
    p->SetLevel(nullptr, 45);
    circuit->step();
    ASSERT_TRUE(slide->IsOpen());
    // This is a level, not a pressure in bar: level 30 is internal 3, which is display 21 and so
    // below the response pressure of 30.
    p->SetLevel(nullptr, 30);
    circuit->step();
    EXPECT_FALSE(slide->IsOpen());
    EXPECT_FALSE(valve->HasFlowPath(portOf(p), portOf(t)));
}

// The order of P and T among the first two hydraulic ports is free, but a hydraulic port before
// them spoils the valve: with A, T, P the first two are A and T.
TEST_F(HydraulicPressureValves, AReliefValveNeedsHydraulicPAndTFirstAndItsSlide) {
    const struct {
        const char* name;
        std::vector<TLConnectIdent> hydraulicRoles;
        bool pneumaticT;
        bool slide;
        bool ready;
    } cases[] = {{"complete", {ciT, ciP}, false, true, true},
                 {"no slide", {ciP, ciT}, false, false, false},
                 {"pneumatic T", {ciP}, true, true, false},
                 {"P third", {ciA, ciT, ciP}, false, true, false}};
    for (const auto& c : cases) {
        layer->ClearChildren();
        auto* valve = element<TLHyPressureReliefValve>();
        for (TLConnectIdent role : c.hydraulicRoles)
            oilPipe(valve, role);
        // This port has role T and the hydraulic element type; it differs from the complete row in
        // its pneumatic class and in having no pipe.
        if (c.pneumaticT)
            addPort<TLPneumaticConnector>(valve, Cad::etHydraulic)->SetConnectIdent(ciT);
        if (c.slide)
            part<TLHyValveSlide>(valve);
        start();
        EXPECT_EQ(valve->IsReady(), c.ready) << c.name;
        circuit->stop();
    }
}

TEST_F(HydraulicPressureValves, TheReducingValveFillsAUpToItsResponsePressureAndRelievesTheRestIntoT) {
    // Response pressure 30 bar absolute on the display scale: level 39.
    const struct {
        const char* name;
        double a, p, t;
        double aAfter, pAfter, tAfter;
        bool open;
    } cases[] = {
        {"A takes from P no more than up to the response level", 10, 70, 10, 39, 41, 10, false},
        {"below the response level A and P exchange", 20, 30, 10, 20 + 10 / 1.1, 30 - 10 / 1.1, 10, false},
        {"oil from an A above P flows back", 30, 20, 10, 30 - 10 / 1.1, 20 + 10 / 1.1, 10, false},
        {"at the response level the pump line keeps its pressure", 39, 70, 10, 39, 70, 10, true},
        {"above it A is relieved into T down to the response level", 60, 60, 10, 39, 60, 31, true},
        {"into a T not far below A at most its share", 45, 70, 40, 45 - 5 / 1.1, 70, 40 + 5 / 1.1, true},
        {"nothing into a T above A", 45, 70, 50, 45, 70, 50, true},
    };
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLHyPressureReducingValve* valve = reducingValve(30);
        start();
        ASSERT_TRUE(valve->IsReady());
        a->SetLevel(nullptr, c.a);
        p->SetLevel(nullptr, c.p);
        t->SetLevel(nullptr, c.t);
        circuit->step();
        EXPECT_NEAR(a->GetLevel(), c.aAfter, Tolerance) << c.name;
        EXPECT_NEAR(p->GetLevel(), c.pAfter, Tolerance) << c.name;
        EXPECT_NEAR(t->GetLevel(), c.tAfter, Tolerance) << c.name;
        EXPECT_NEAR(a->GetLevel() + p->GetLevel() + t->GetLevel(), c.a + c.p + c.t, Tolerance) << c.name;
        // The slide follows the level of A, not the flow: in the last row it is open although T
        // lies above A and nothing moves. The relief valve differs here and stays closed when T is
        // above P.
        EXPECT_EQ(slide->IsOpen(), c.open) << c.name;
        EXPECT_TRUE(valve->HasFlowPath(portOf(a), portOf(p))) << c.name;
        // Asked from T to A, although the oil runs from A into T. The path between A and P is
        // reported in every row, this one only with the slide open.
        EXPECT_EQ(valve->HasFlowPath(portOf(t), portOf(a)), c.open) << c.name;
        EXPECT_FALSE(valve->HasFlowPath(portOf(p), portOf(t))) << c.name;
        circuit->stop();
    }
}

TEST_F(HydraulicPressureValves, TheReducingValvesResponsePressureIsAtLeastOneBar) {
    TLHyPressureReducingValve* valve = reducingValve(0);
    // A setting of 0 reads back as 1, while 1.5 is kept as it is.
    EXPECT_EQ(valve->GetResponsePressure(), 1.0);
    valve->SetResponsePressure(1.5);
    EXPECT_EQ(valve->GetResponsePressure(), 1.5);
}

// The rows form one sequence and depend on their order. Level 18.5 is display 9.5 and appears
// twice: after the switch was on it stays on, after it fell back at 8.9 it stays off, because it
// turns on at 10 and off at 90 % of that.
TEST_F(HydraulicPressureValves, TheHydraulicSwitchComparesTheAbsoluteDisplayPressure) {
    AcceptTestContacts();
    auto* shown = element<TLHyPressureSwitch>();
    EXPECT_EQ(shown->GetSwitchingPressure(), 10.0);
    TLZELLinkLine* line = oilPipe(shown);
    auto* contact = element<TLTestContact>();
    shown->AttachTo(contact);
    // display 9.9 (off), 10.5 (on, though only 9.5 bar gauge), 9.5 (held), 8.9 (off at 90 %), 9.5 (off)
    const struct {
        double level;
        bool switched;
    } steps[] = {{18.9, false}, {19.5, true}, {18.5, true}, {17.9, false}, {18.5, false}};
    circuit->start();
    int step = 0;
    for (const auto& s : steps) {
        line->SetLevel(nullptr, s.level);
        circuit->step();
        ++step;
        EXPECT_EQ(shown->GetSwitched(), s.switched) << s.level;
        EXPECT_EQ(contact->operated, s.switched) << s.level;
        // The contact is operated once in each step, also when the state has not changed, and not
        // by start() alone.
        EXPECT_EQ(contact->operations, step);
    }
}
