// The directional valve: the force sums decide one shift per step toward the stronger side, the active
// position passes medium along its paths, the pilot and the pressure-operated actuators, and the two mends
// (no shift without an active position; the end of a run restores ShowValvePart without moving the parts).

#include "model/elements/ControlElements.h"
#include "model/fluid/ValveControls.h"
#include "tests/model/fluid/FluidTolerance.h"
#include "tests/model/fluid/ValveTestCircuit.h"

#include <gtest/gtest.h>

using namespace Cad;

namespace {

using Valves = ValveCircuitTest;

} // namespace

TEST_F(Valves, TheSumsDecideOneShiftPerStepTowardTheStrongerSide) {
    const struct {
        int positions;
        double left, right, top, bottom;
        int steps;
        int expectedNumber;
        int expectedShift; // in pitches, positive to the right
    } cases[] = {
        {2, 1, 1, 0, 0, 1, 0, 0},   // equal sums: stays
        {2, 1, 1, 5, 5, 1, 0, 0},   // both pairs equal: stays
        {2, 1, 0, 0, 0, 3, 0, 0},   // the end toward the greater sum is active already: stays
        {2, 0, 1, 0, 0, 1, 1, 1},   // right: the left position comes to the ports
        {2, 0, 1, 0, 0, 5, 1, 1},   // at the end it stays
        {2, 1, 1, 0, 3, 1, 1, 0},   // left and right equal: the vertical pair decides (down, as right)
        {3, 1, 0, 0, 0, 1, -1, -1}, // three positions: one step per position
        {3, 0, 2, 0, 0, 1, 1, 1},   {3, 0, 2, 0, 0, 2, 1, 1},
    };
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLValve* shown = valve(c.positions);
        const double forces[4] = {c.left, c.top, c.right, c.bottom};
        const TMoveDirection directions[4] = {mdLeft, mdTop, mdRight, mdBottom};
        for (int i = 0; i < 4; ++i)
            if (forces[i] != 0)
                actuator(shown, forces[i], directions[i]);
        const int partLeftBefore = shown->GetChild(0)->GetLeft();
        start();
        circuit->step(c.steps);
        EXPECT_EQ(activeNumber(shown), c.expectedNumber) << c.positions << " " << c.steps;
        EXPECT_EQ(shown->GetChild(0)->GetLeft() - partLeftBefore, c.expectedShift * Pitch);
        circuit->stop();
        EXPECT_EQ(shown->GetChild(0)->GetLeft(), partLeftBefore);
    }
}

TEST_F(Valves, AManualPushShiftsOnceAndAHeldButtonStopsTheValveFromWeighingForces) {
    TLValve* shown = valve(2);
    auto* button = control<TLManualControlElement>(shown, mdRight);
    auto* spring = control<TLSpringControlElement>(shown, mdLeft);
    start();
    circuit->step();
    EXPECT_EQ(activeNumber(shown), 0);
    button->SimulationMouseDown(0, 0, Qt::NoModifier);
    EXPECT_EQ(activeNumber(shown), 1);
    circuit->step(3);
    EXPECT_EQ(activeNumber(shown), 1) << "the spring is not weighed while the button is held";
    button->SimulationMouseUp();
    EXPECT_EQ(activeNumber(shown), 0);
    EXPECT_EQ(spring->GetForce(), 1.0);
}

TEST_F(Valves, APilotLetsTheSolenoidPushOnlyFromItsSwitchingPressureOn) {
    const struct {
        bool hydraulic;
        double pilotLevel;
        int expectedNumber;
    } cases[] = {
        {false, 19, 0},
        {false, 20, 1}, // 1.9 and 2.0 bar absolute
        {true, 19, 0},
        {true, 20, 1}, // hydraulic: internal 2.0 bar (display 11) as well
    };
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLTestLevelHolder* supply = holder(c.pilotLevel, -30 * M, 0);
        TLValve* shown = c.hydraulic ? valve<TLHyValve>(2) : valve(2);
        actuator(shown, 5, mdRight);
        TLPilotControlElement* pilot = c.hydraulic ? control<TLHyPilotControlElement>(shown, mdRight)
                                                   : control<TLPilotControlElement>(shown, mdRight);
        auto* pilotPort = circuit->addPort<TLPneumaticConnector>(pilot, {-5 * M, 0}, ldLeft);
        circuit->join(portOf(supply), pilotPort);
        actuator(shown, 1, mdLeft);
        start();
        circuit->step(2);
        EXPECT_EQ(activeNumber(shown), c.expectedNumber) << c.pilotLevel;
        circuit->stop();
    }
}

TEST_F(Valves, ThePilotRanksBeforeOtherKindsAndCancelsOnlyWhatWasSummedBeforeIt) {
    TLValve* shown = valve(2);
    auto* pilot = control<TLPilotControlElement>(shown, mdRight);
    circuit->addPort<TLPneumaticConnector>(pilot, {-5 * M, 0}, ldLeft); // no pipe: pressure 0
    auto* spring = control<TLSpringControlElement>(shown, mdLeft);
    auto* other = actuator(shown, 3, mdRight);
    ClearValveHooks(); // the test actuator is "other" now: it sorts last and the pilot cannot cancel it
    start();
    EXPECT_EQ(shown->GetControls(), (QList<TLControlElement*>{pilot, spring, other}));
    circuit->step();
    EXPECT_EQ(activeNumber(shown), 1);
}

TEST_F(Valves, ThePressureOperatedActuatorEngagesAtItsSwitchingPressureAndReleasesBelowFourFifths) {
    const struct {
        bool hydraulic;
        Elements::TLDifferentialType differential;
        std::vector<double> levels;
        std::vector<double> forces;
    } cases[] = {
        // gauge 1.99, 2.0 (engages), 1.61 (held), 1.59 (released), 1.61 (stays off)
        {false, Elements::dtNone, {29.9, 30, 26.1, 25.9, 26.1}, {0, 2.0, 1.61, 0, 0}},
        {false, Elements::dtBig, {30, 26.1}, {4.0, 3.22}},
        {false, Elements::dtSmall, {30}, {2.0}},
        // hydraulic at 15 display bar: internal 3.3 bar (display 14) stays off, 3.5 (display 16) engages with
        // the internal gauge pressure, never doubled
        {true, Elements::dtNone, {33, 35}, {0, 2.5}},
        {true, Elements::dtBig, {35}, {2.5}},
    };
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLTestLevelHolder* supply = holder(c.levels.front(), -30 * M, 0);
        TLValve* shown = valve(2);
        TLAutomaticControlElement* pushing = c.hydraulic
                                                 ? control<TLHyAutomaticControlElement>(shown, mdRight)
                                                 : control<TLAutomaticControlElement>(shown, mdRight);
        pushing->SetDifferentialType(c.differential);
        circuit->join(portOf(supply), circuit->addPort<TLPneumaticConnector>(pushing, {-5 * M, 0}, ldLeft));
        start();
        for (size_t i = 0; i < c.levels.size(); ++i) {
            supply->level = c.levels.at(i);
            circuit->step();
            EXPECT_NEAR(pushing->GetForce(), c.forces.at(i), Tolerance) << c.hydraulic << " " << i;
        }
        circuit->stop();
    }
}

// Two engaged plain pressure-operated actuators on opposite sides make a memory: the valve stays where
// the first signal put it until one of them releases; any other actuator keeps the sum rule.
TEST_F(Valves, EngagedPlainPressureActuatorsOnOppositeSidesKeepThePosition) {
    const struct {
        bool hydraulic;
        Elements::TLDifferentialType rightKind;
        std::vector<double> left, right; // the levels at the two actuators, step by step
        int expectedShift;               // in pitches, positive to the right
    } cases[] = {
        // the left one engaged first, then the right one at a higher pressure: stays
        {false, Elements::dtNone, {40, 40, 40}, {10, 60, 60}, 0},
        // the left one released (gauge 1.5, below 4/5 of 2.0): the right one shifts the valve
        {false, Elements::dtNone, {40, 40, 25}, {10, 60, 60}, 1},
        // the left one only ever below its switching pressure: the right one shifts at once
        {false, Elements::dtNone, {29}, {60}, 1},
        // a differential actuator against a plain one, both engaged: the sums decide
        {false, Elements::dtBig, {40, 40}, {10, 30}, 1},
        // hydraulic actuators (engaged at 15 display bar) hold alike
        {true, Elements::dtNone, {40, 40, 40}, {10, 60, 60}, 0},
    };
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLTestLevelHolder* leftSupply = holder(c.left.front(), -30 * M, 0);
        TLTestLevelHolder* rightSupply = holder(c.right.front(), -30 * M, 20 * M);
        TLValve* shown = valve(2);
        TLAutomaticControlElement* pilots[2];
        TLTestLevelHolder* supplies[2] = {leftSupply, rightSupply};
        const TMoveDirection sides[2] = {mdLeft, mdRight};
        for (int i = 0; i < 2; ++i) {
            pilots[i] = c.hydraulic ? control<TLHyAutomaticControlElement>(shown, sides[i])
                                    : control<TLAutomaticControlElement>(shown, sides[i]);
            circuit->join(portOf(supplies[i]),
                          circuit->addPort<TLPneumaticConnector>(pilots[i], {-5 * M, 5 * M * i}, ldLeft));
        }
        pilots[1]->SetDifferentialType(c.rightKind);
        const int partLeftBefore = shown->GetChild(0)->GetLeft();
        start();
        for (size_t i = 0; i < c.left.size(); ++i) {
            leftSupply->level = c.left.at(i);
            rightSupply->level = c.right.at(i);
            circuit->step();
        }
        EXPECT_EQ(shown->GetChild(0)->GetLeft() - partLeftBefore, c.expectedShift * Pitch)
            << c.hydraulic << " " << c.left.size();
        circuit->stop();
    }
}

TEST_F(Valves, TheActivePositionPassesMediumFromItsFromToItsToPort) {
    const struct {
        QString restPaths;
        bool exhaust; // port 2 is a port with a built-in exhaust
        double supplyLevel;
        double expectedLevel2;
    } cases[] = {
        {"1-2", false, 60, 10 + 50 / 1.1},
        {"2-1", false, 60, 10}, // the path passes only from 2 to 1, and 2 is lower
        {"", false, 60, 10},    // a closed position
        {"1-2", true, 60, 10},  // to an exhaust: the supply side is vented
        {"1-5", false, 60, 10}, // a number no port carries stays unbound
    };
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLTestLevelHolder* supply = holder(c.supplyLevel, -30 * M, 0);
        TLValve* shown = valve(2, {QString(), c.restPaths});
        TLValveConnector* port2 = c.exhaust ? valvePort<TLSinkConnector>(shown, 2, {Pitch + 2 * M, 0})
                                            : valvePort<TLValveConnector>(shown, 2, {Pitch + 2 * M, 0});
        circuit->join(portOf(supply), portOf(shown, 0));
        TLZELLinkLine* outlet = circuit->join(port2, farEnd(20 * M));
        start();
        circuit->step();
        EXPECT_NEAR(outlet->GetLevel(), c.expectedLevel2, Tolerance) << c.restPaths.toStdString();
        circuit->stop();
    }
}

TEST_F(Valves, OnlyTheActivePositionOffersAFlowPathBetweenItsPorts) {
    TLValve* shown = valve(2, {"1-3", "1-2"});
    auto* port2 = valvePort(shown, 2, {Pitch + 2 * M, 0});
    auto* port3 = valvePort(shown, 3, {Pitch + 4 * M, 0});
    auto* port1 = static_cast<TLConnector*>(portOf(shown, 0));
    actuator(shown, 1, mdRight);
    start();
    EXPECT_TRUE(shown->HasFlowPath(port2, port1));
    EXPECT_FALSE(shown->HasFlowPath(port1, port3));
    circuit->step();
    EXPECT_TRUE(shown->HasFlowPath(port1, port3));
    EXPECT_FALSE(shown->HasFlowPath(port1, port2));
}

TEST_F(Valves, TheDiagramFollowsThePartNumberOfTheActivePosition) {
    const struct {
        int positions;
        TMoveDirection direction;
        std::vector<double> expected;
    } cases[] = {
        {2, mdRight, {1, 1}},
        {3, mdRight, {1, 1}},
        {3, mdLeft, {-1, -1}},
        {4, mdLeft, {}}, // only two and three positions are reported
    };
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLValve* shown = valve(c.positions);
        actuator(shown, 1, c.direction);
        std::vector<double> reported;
        shown->SetOnStateChange([&reported](TLBase*, double value) { reported.push_back(value); });
        start();
        circuit->step(2);
        EXPECT_EQ(reported, c.expected) << c.positions;
        EXPECT_EQ(shown->GetStateCount(), c.positions);
        EXPECT_EQ(shown->GetMinValue(), c.positions == 3 ? -1 : 0);
        circuit->stop();
    }
}

TEST_F(Valves, AValveWithoutAnActivePositionNeverShiftsItsDrawing) {
    TLValve* shown = valve(2, {}, false);
    actuator(shown, 1, mdRight);
    const auto before = childBounds(shown);
    start();
    EXPECT_FALSE(shown->CanShift(mdRight));
    EXPECT_FALSE(shown->ShiftPosition(mdRight));
    std::vector<double> reported;
    shown->SetOnStateChange([&reported](TLBase*, double value) { reported.push_back(value); });
    for (int i = 0; i < 100; ++i) {
        circuit->step();
        ASSERT_EQ(childBounds(shown), before) << "step " << i + 1;
    }
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(activeNumber(shown), NoActivePart);
}

TEST_F(Valves, ARunLeavesTheShownPositionAndEveryChildExactlyAsBefore) {
    TLValve* shown = valve(3);
    actuator(shown, 1, mdLeft);
    shown->SetShowValvePart(1);
    EXPECT_EQ(shown->GetChild(0)->GetLeft(), Pitch) << "the left position moved under the ports";
    const auto before = childBounds(shown);
    start();
    EXPECT_EQ(shown->GetShowValvePart(), 0);
    EXPECT_EQ(activeNumber(shown), 0) << "every run starts at rest";
    circuit->step(4);
    EXPECT_EQ(activeNumber(shown), -1);
    circuit->stop();
    EXPECT_EQ(shown->GetShowValvePart(), 1);
    EXPECT_EQ(childBounds(shown), before);
}

TEST_F(Valves, ShowingAnotherPositionMovesItUnderThePorts) {
    const struct {
        int from, to;
        int expectedLeft; // of the left position
    } cases[] = {{0, 1, Pitch}, {0, -1, -Pitch}, {0, 0, 0}, {0, 7, 0}};
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLValve* shown = valve(3);
        shown->SetShowValvePart(c.to);
        EXPECT_EQ(shown->GetChild(0)->GetLeft(), c.expectedLeft) << c.to;
        EXPECT_EQ(shown->GetShowValvePart(), c.to);
    }
}

// A quarter turn toggles the orientation with the drawing; a locked valve, whose drawing stays, keeps it.
TEST_F(Valves, AQuarterTurnTogglesTheOrientationOfAnUnlockedValveOnly) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        TLValve* shown = valve(2);
        shown->SetLocked(locked);
        const TRect before = shown->GetBoundsRect();
        const TOrientation turned = locked ? orHorizontal : orVertical;
        shown->RotateLeft(0, 0);
        EXPECT_EQ(shown->GetOrientation(), turned);
        EXPECT_EQ(shown->GetBoundsRect() == before, locked);
        shown->RotateRight(0, 0);
        EXPECT_EQ(shown->GetOrientation(), orHorizontal);
        shown->RotateNodesLeft(0, 0);
        EXPECT_EQ(shown->GetOrientation(), turned);
    }
}

TEST_F(Valves, PositionsAddPathsFromACommaList) {
    TLValve* shown = valve(2);
    auto* part = static_cast<TLValvePart*>(shown->GetChild(0));
    part->AddInternalConnections(QStringLiteral("1-2,3-4,"));
    ASSERT_EQ(part->GetInternalConnections().size(), 2u);
    EXPECT_EQ(part->GetInternalConnections().at(1)->GetFromIndex(), 3);
    EXPECT_EQ(part->GetInternalConnections().at(1)->GetToIndex(), 4);
}
