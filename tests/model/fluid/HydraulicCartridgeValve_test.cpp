// The cartridge valve stepped on a real document: where its poppet goes for the pilot and A levels, when
// it passes oil between A and B, and which port sets leave it not Ready.

#include "model/elements/ReturnSpring.h"
#include "model/fluid/HydraulicCartridgeValve.h"
#include "tests/model/fluid/FluidTolerance.h"
#include "tests/model/fluid/HydraulicCircuitTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Cad;
using namespace Elements;

namespace {

// Builds a cartridge valve with a pipe at each port, sets pipe levels, steps the circuit and
// compares the poppet, the levels and the flow paths with worked values. build() fills the
// fixture's pointers, and the balance and return tests then push on A and X through them. Levels
// are set after start() and before step(), because the step turns them into a poppet position and
// a flow. The readiness test makes its own port sets instead, leaves those pointers null and never
// steps.
constexpr int PoppetStroke = 30000000;

class CartridgeValve : public HydraulicCircuitTest {
protected:
    // A valve with the ports A (lifting the poppet off its seat on the left), B and X, and its poppet.
    TlHyCartridgeValve* build(TSwitchState switchState) {
        auto* valve = element<TlHyCartridgeValve>();
        valve->SetSwitchState(switchState);
        poppet = part<TLHyCartridgeSlide>(valve);
        // The ports are added in the order A, B, X so that they take the first three places; with
        // X in fourth place the valve would not be Ready. A pushes right, off the seat, and X
        // pushes left, back onto it.
        a = directedPipe(valve, mdRight, ciA);
        b = oilPipe(valve, ciB);
        x = directedPipe(valve, mdLeft, ciX);
        return valve;
    }
    // A spring that pushes the poppet toward direction.
    void addSpring(TLShape* valve, TMoveDirection direction) {
        auto* spring = part<TLReturnSpring>(valve, {-10 * M, 0, -2 * M, 2 * M});
        // The bounds are the same for both directions, so the anchored side decides the push:
        // anchored left, the spring pushes right and helps A; anchored right, it pushes left and
        // helps the pilot.
        spring->SetAnchor(direction == mdRight ? akLeft : akRight);
    }

    TLHyCartridgeSlide* poppet = nullptr;
    TLZELLinkLine* a = nullptr;
    TLZELLinkLine* b = nullptr;
    TLZELLinkLine* x = nullptr;
};

struct PoppetCase {
    const char* name;
    TSwitchState switchState;
    double pilotLevel; // A at 40, B at 10
    int spring;        // +1 with A, -1 against A, 0 none
    bool lifted;
    bool passes;
};

class PoppetBalance : public CartridgeValve, public testing::WithParamInterface<PoppetCase> {};

} // namespace

TEST_P(PoppetBalance, ThePilotAgainstAAndTheSpringPlaceThePoppetAndTheSwitchStateDecidesTheFlow) {
    const PoppetCase& c = GetParam();
    TlHyCartridgeValve* valve = build(c.switchState);
    if (c.spring != 0)
        addSpring(valve, c.spring > 0 ? mdRight : mdLeft);
    QList<double> reported;
    // Set before start(), so a report made while starting would be counted too. Exactly one is
    // expected for start and step together, also when the poppet stays seated.
    valve->SetOnStateChange([&](TLBase*, double value) { reported.append(value); });
    circuit->start();
    ASSERT_TRUE(valve->IsReady());
    a->SetLevel(nullptr, 40);
    x->SetLevel(nullptr, c.pilotLevel);
    circuit->step();
    EXPECT_EQ(poppet->IsMoved(), c.lifted);
    EXPECT_EQ(poppet->GetLeft(), c.lifted ? PoppetStroke : 0);
    // One step passes half the difference divided by 1.1: from 40 and 10 that is 15 / 1.1, about
    // 13.64, leaving about 26.36 at A and 23.64 at B. 30 / 2 is an integer division, exact because
    // 30 is even.
    const double passed = c.passes ? 30 / 2 / 1.1 : 0;
    EXPECT_NEAR(a->GetLevel(), 40 - passed, Tolerance);
    EXPECT_NEAR(b->GetLevel(), 10 + passed, Tolerance);
    EXPECT_EQ(valve->HasFlowPath(portOf(a), portOf(b)), c.passes);
    EXPECT_EQ(valve->HasFlowPath(portOf(b), portOf(a)), c.passes);
    EXPECT_FALSE(valve->HasFlowPath(portOf(a), portOf(x)));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported.first(), c.lifted ? 1.0 : 0.0);
    circuit->stop();
    EXPECT_EQ(poppet->GetLeft(), 0);
}

// A pilot equal to A still lets the poppet lift, and 0.5 more keeps it seated. The ssNC and ssNO
// rows with the same levels place the poppet alike but expect the opposite flow. The spring rows
// turn the result that the levels alone would give.
INSTANTIATE_TEST_SUITE_P(
    Levels, PoppetBalance,
    testing::Values(PoppetCase{"NcPilotEqualToA", ssNC, 40, 0, true, true},
                    PoppetCase{"NcPilotAboveA", ssNC, 40.5, 0, false, false},
                    PoppetCase{"NoPilotEqualToA", ssNO, 40, 0, true, false},
                    PoppetCase{"NoPilotAboveA", ssNO, 40.5, 0, false, true},
                    PoppetCase{"SpringWithAOutweighsThePilot", ssNC, 40.5, 1, true, true},
                    PoppetCase{"SpringAgainstAHoldsThePoppet", ssNC, 39.5, -1, false, false}),
    [](const testing::TestParamInfo<PoppetCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(CartridgeValve, ThePoppetGoesBackOnceThePilotRises) {
    TlHyCartridgeValve* valve = build(ssNC);
    circuit->start();
    a->SetLevel(nullptr, 40);
    x->SetLevel(nullptr, 20);
    circuit->step();
    ASSERT_TRUE(valve->IsOpen());
    x->SetLevel(nullptr, 60);
    // The first step has already taken oil from A, so its present level is the reference. The
    // later comparison is exact because a seated poppet in an ssNC valve passes nothing.
    const double aBefore = a->GetLevel();
    circuit->step();
    EXPECT_FALSE(poppet->IsMoved());
    EXPECT_EQ(a->GetLevel(), aBefore);
}

TEST_F(CartridgeValve, ReadyNeedsAAndXDirectedAndBHydraulicAmongTheFirstThreePortsAndThePoppet) {
    // The kind picks the connector class. The element type passed to addPort is etHydraulic for
    // all three, so the cases differ in class, role and order, not in that type.
    enum Kind { Directed, Hydraulic, Pneumatic };
    struct Port {
        Kind kind;
        TLConnectIdent role;
    };
    const struct {
        const char* name;
        std::vector<Port> ports;
        bool poppet;
        bool ready;
    } cases[] = {
        {"complete", {{Directed, ciA}, {Hydraulic, ciB}, {Directed, ciX}}, true, true},
        {"a fourth port of any kind",
         {{Directed, ciA}, {Hydraulic, ciB}, {Directed, ciX}, {Pneumatic, ciP}},
         true,
         true},
        {"no poppet", {{Directed, ciA}, {Hydraulic, ciB}, {Directed, ciX}}, false, false},
        {"two ports", {{Directed, ciA}, {Hydraulic, ciB}}, true, false},
        {"hydraulic A", {{Hydraulic, ciA}, {Hydraulic, ciB}, {Directed, ciX}}, true, false},
        {"pneumatic B", {{Directed, ciA}, {Pneumatic, ciB}, {Directed, ciX}}, true, false},
        {"directed B", {{Directed, ciA}, {Directed, ciB}, {Directed, ciX}}, true, false},
        {"X fourth", {{Directed, ciA}, {Hydraulic, ciB}, {Directed, ciP}, {Directed, ciX}}, true, false},
    };
    for (const auto& c : cases) {
        layer->ClearChildren();
        auto* valve = element<TlHyCartridgeValve>();
        if (c.poppet)
            part<TLHyCartridgeSlide>(valve);
        for (const Port& port : c.ports) {
            TLConnector* added = nullptr;
            if (port.kind == Directed)
                added = addPort<TLDirectedConnector>(valve, etHydraulic);
            else if (port.kind == Hydraulic)
                added = addPort<TLHydraulicConnector>(valve, etHydraulic);
            else
                added = addPort<TLPneumaticConnector>(valve, etHydraulic);
            added->SetConnectIdent(port.role);
        }
        start();
        EXPECT_EQ(valve->IsReady(), c.ready) << c.name;
        circuit->stop();
    }
}
