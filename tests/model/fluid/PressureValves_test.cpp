// The pneumatic elements with a threshold: the pressure control valve holds its A side at the response
// pressure, the pressure switch operates its contact every step with a 90 % release, and the roller actuator
// pushes while its marker operates it.

#include "model/fluid/PressureValves.h"
#include "model/fluid/ValveControls.h"
#include "tests/model/fluid/FluidTolerance.h"
#include "tests/model/fluid/ValveTestCircuit.h"

#include <gtest/gtest.h>

using namespace Cad;

namespace {

// Both builders return the element under test. controlValve also stores its slide and outlet in
// the fixture, so these stand for the valve built last, and a test that builds several must read
// them before the next call.
class PressureValves : public ValveCircuitTest {
protected:
    // A pressure control valve whose P port is fed by a holder at supplyLevel and whose A port leads to a
    // pipe that nothing else writes.
    TLPressureControlValve* controlValve(double supplyLevel, double responsePressure) {
        TLTestLevelHolder* supply = holder(supplyLevel, -30 * M, 0);
        auto* created = circuit->addElement<TLPressureControlValve>();
        // A response pressure of 5 bar gauge corresponds to level (5 + 1) * 10 = 60, the figure
        // the outlet is compared with.
        created->SetResponsePressure(responsePressure);
        auto* p = circuit->addPort<TLPneumaticConnector>(created, {0, 0}, ldLeft);
        p->SetConnectIdent(Elements::ciP);
        auto* a = circuit->addPort<TLPneumaticConnector>(created, {10 * M, 0}, ldRight);
        a->SetConnectIdent(Elements::ciA);
        slide = TLBase::Create<TLValveSlide>(created, draft, QString());
        // The slide is 2 mm high, and one slide position moves it by exactly that height.
        slide->SetBoundsRect({0, 0, 2 * M, 2 * M});
        slide->SetMoveDirection(mdTop);
        circuit->join(portOf(supply), p);
        outlet = circuit->join(a, farEnd(20 * M));
        return created;
    }
    // The holder comes back through the reference so that the test can change the level between
    // steps. It starts at 10, gauge 0, which leaves the switch off.
    TLPressureSwitch* pressureSwitch(TLTestLevelHolder*& supply) {
        supply = holder(10, -30 * M, 0);
        auto* created = circuit->addElement<TLPressureSwitch>();
        circuit->join(portOf(supply), circuit->addPort<TLPneumaticConnector>(created, {0, 0}, ldLeft));
        return created;
    }

    TLValveSlide* slide = nullptr;
    TLZELLinkLine* outlet = nullptr;
};

} // namespace

// While the mean of both sides is below 60, both take it. With 80 at P the outlet goes from 10 to
// 45 in the first step; the next mean would be (80 + 45) / 2 = 62.5, so the outlet is held at 60
// instead.
TEST_F(PressureValves, TheControlValveHoldsItsOutletAtTheResponsePressureOrPassesTheMean) {
    const struct {
        double supplyLevel;
        int steps;
        double expectedOutlet;
        int expectedSlidePosition;
    } cases[] = {
        {50, 1, 30, 0}, // the mean of 50 and 10 is below 60: both sides take it
        {80, 1, 45, 0}, // first step: the mean 45
        {80, 2, 60, 1}, // then held at 60 while P is higher (the slide half way: 60 lies within 1 %)
        {80, 20, 60, 1}, {200, 3, 60, 1},
    };
    for (const auto& c : cases) {
        // Each case gets an emptied layer, otherwise the valves of earlier cases would be stepped
        // along with the new one.
        layer->ClearChildren();
        controlValve(c.supplyLevel, 5.0);
        // Taken before the start, as the reference both for the slide's travel and for its return
        // at the end of the run.
        const int slideTop = slide->GetTop();
        start();
        circuit->step(c.steps);
        EXPECT_NEAR(outlet->GetLevel(), c.expectedOutlet, Tolerance) << c.supplyLevel << " " << c.steps;
        // The slide follows the level that the step found at A.
        circuit->step();
        EXPECT_EQ(slide->GetSlidePosition(), c.expectedSlidePosition);
        // Moving up lowers the top coordinate, hence the old top minus the new one.
        EXPECT_EQ(slideTop - slide->GetTop(), c.expectedSlidePosition * 2 * M);
        circuit->stop();
        // Stopping undoes the travel, so a run leaves the drawing as it was.
        EXPECT_EQ(slide->GetTop(), slideTop);
    }
}

TEST_F(PressureValves, TheResponsePressureIsAtLeastOneBar) {
    TLPressureControlValve* valve = controlValve(10, 0.5);
    EXPECT_EQ(valve->GetResponsePressure(), 1.0);
}

TEST_F(PressureValves, AControlValveWithoutSlideOrPortsIsNotReady) {
    TLPressureControlValve* valve = controlValve(80, 5);
    // Removing the slide alone is enough, as both ports stay joined. The pointer must not be used
    // after this.
    slide->Free();
    start();
    circuit->step();
    EXPECT_FALSE(valve->IsReady());
    // With 80 waiting at P, an outlet still at the atmosphere shows that an unready valve passes
    // nothing.
    EXPECT_EQ(outlet->GetLevel(), 10);
}

// The switch goes on above 3.0 bar and off below 0.9 * 3.0 = 2.7 bar. Between the two it keeps its
// state, so the rows depend on their order: 2.75 is on because 3.05 came before, and 2.95 is off
// because 2.65 did.
TEST_F(PressureValves, ThePressureSwitchSwitchesAboveItsPressureAndReleasesAtNinetyPercent) {
    TLTestLevelHolder* supply = nullptr;
    TLPressureSwitch* shown = pressureSwitch(supply);
    auto* contact = circuit->addElement<TLTestContact>();
    // The link succeeds because the fixture's SetUp has made test contacts acceptable partners.
    shown->AttachTo(contact);
    ASSERT_TRUE(shown->HasPartner(contact));
    // gauge 3.0 (not above), 3.05 (on), 2.75 (held), 2.65 (off), 2.95 (stays off), 3.0 (off), 3.05 (on)
    const struct {
        double level;
        bool switched;
    } steps[] = {{40, false},   {40.5, true}, {37.5, true}, {36.5, false},
                 {39.5, false}, {40, false},  {40.5, true}};
    start();
    int step = 0;
    for (const auto& s : steps) {
        supply->level = s.level;
        circuit->step();
        ++step;
        EXPECT_EQ(shown->GetSwitched(), s.switched) << s.level;
        EXPECT_EQ(contact->operated, s.switched);
        // The count rises even in steps where the state stays the same, so a partner cannot take a
        // call as a sign of change.
        EXPECT_EQ(contact->operations, step) << "the partner is operated every step";
        EXPECT_EQ(shown->GetIntValue(), s.switched ? 1 : 0);
    }
    EXPECT_EQ(contact->lastSender, shown);
}

// The second contact replaces the first because both are of one class, and the level holder is
// refused because no hook accepts it.
TEST_F(PressureValves, ThePressureSwitchLinksOnlyToAcceptedPartnersOneOfEachClass) {
    TLTestLevelHolder* supply = nullptr;
    TLPressureSwitch* shown = pressureSwitch(supply);
    auto* first = circuit->addElement<TLTestContact>();
    auto* second = circuit->addElement<TLTestContact>();
    auto* stranger = circuit->addElement<TLTestLevelHolder>();
    shown->AttachTo(first);
    shown->AttachTo(second);
    shown->AttachTo(stranger);
    EXPECT_EQ(shown->GetPartners(), (QList<TLZelElement*>{second}));
    // Dropping the hooks takes away the acceptance set up by the fixture, which brings out the
    // default.
    ClearValveHooks();
    auto* third = circuit->addElement<TLTestContact>();
    shown->AttachTo(third);
    EXPECT_FALSE(shown->HasPartner(third)) << "by default a pressure switch accepts no partner";
}

TEST_F(PressureValves, APressureSwitchNeedsExactlyOnePort) {
    TLTestLevelHolder* supply = nullptr;
    TLPressureSwitch* shown = pressureSwitch(supply);
    circuit->addPort<TLPneumaticConnector>(shown, {0, 5 * M}, ldLeft);
    // Level 80 is 7 bar gauge, far above the switching pressure, so only the surplus port can be
    // keeping the switch off.
    supply->level = 80;
    start();
    circuit->step();
    EXPECT_FALSE(shown->IsReady());
    EXPECT_FALSE(shown->GetSwitched());
}

// The roller pushes right against a steady force of 1 to the left. Operating it lets it win and
// brings position 1 to the ports; releasing it lets the opposing force return the valve to 0.
TEST_F(PressureValves, ARollerPushesWhileOperatedAndShowsItsWallMeanwhile) {
    TLValve* shown = valve(2);
    auto* roller = control<TLRollerLeverControlElement>(shown, mdRight);
    auto* wall = TLBase::Create<TLWall>(roller, draft, QString());
    wall->SetVisible(false);
    actuator(shown, 1, mdLeft);
    start();
    circuit->step();
    EXPECT_EQ(activeNumber(shown), 0);
    roller->Operate(nullptr, true);
    // The wall appears at once with the call, while the valve waits for the next step to shift.
    EXPECT_TRUE(wall->GetVisible());
    EXPECT_EQ(roller->GetForce(), TLRollerControlElement::OperatedForce);
    circuit->step();
    EXPECT_EQ(activeNumber(shown), 1);
    roller->Operate(nullptr, false);
    circuit->step();
    EXPECT_EQ(activeNumber(shown), 0);
    roller->Operate(nullptr, true);
    // Stopped while still operated, so the end of the run itself has to release the roller and
    // hide the wall.
    circuit->stop();
    EXPECT_FALSE(roller->GetOperated());
    EXPECT_FALSE(wall->GetVisible());
}

// Opening puts the slide 2 mm to the right, twice its own width, and closing brings it back to 0.
// The places are set directly here, with no pressure involved.
TEST_F(PressureValves, TheHydraulicSlideHasTwoPlacesOnly) {
    auto* owner = circuit->addElement<TLPressureControlValve>();
    owner->SetElementType(etHydraulic); // without ports, the medium the run sorts it by
    auto* hydraulicSlide = TLBase::Create<TLHyValveSlide>(owner, draft, QString());
    hydraulicSlide->SetBoundsRect({0, 0, M, M});
    start();
    hydraulicSlide->SetSlideOpen(true);
    EXPECT_EQ(hydraulicSlide->GetLeft(), 2 * M);
    EXPECT_TRUE(hydraulicSlide->IsOpen());
    hydraulicSlide->SetSlideOpen(false);
    EXPECT_EQ(hydraulicSlide->GetLeft(), 0);
}
