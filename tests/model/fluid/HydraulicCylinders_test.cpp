// The hydraulic cylinder's display-scale forces and its two special steps, called directly (the hydraulic
// trace of the simulation engine chooses them in a run), and the telescope piston's stages.

#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicPressureScale.h"
#include "tests/model/fluid/CylinderTestCircuit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Cad;
using namespace Elements;

namespace {

// Drives cylinders by hand and compares chamber lengths, amounts, forces and pipe levels. The
// tests of the special steps call SimulateWithLockedPorts() or SimulateDifferential() themselves,
// two of them beside a twin that takes the normal Simulate(), so a difference between the two
// comes from the special step. start() has to come before any such call. The telescope tests
// replace the piston of the built cylinder with two nested stages before the start.
class HydraulicCylinders : public CylinderTestCircuit<TLHyCylinder> {
protected:
    // An outer stage on the cylinder with one inner stage, both extending to the right.
    TLTelescopePiston* telescope(TLHyCylinder* cylinder, int outerStroke, int innerStroke) {
        // The built cylinder already has a piston, which must go before the outer stage takes its
        // place. The inner stage is created below the outer one, where GetInner() finds it.
        piston(cylinder)->Free();
        auto* outer = TLBase::Create<TLTelescopePiston>(cylinder, draft, QString());
        auto* inner = TLBase::Create<TLTelescopePiston>(outer, draft, QString());
        outer->SetMaxStroke(outerStroke);
        inner->SetMaxStroke(innerStroke);
        return outer;
    }
};

} // namespace

TEST_F(HydraulicCylinders, ChamberPressuresAreDisplayPressures) {
    TLHyCylinder* cylinder = build({mdRight, mdLeft});
    feed(cylinder, 0, 40);
    vent(cylinder, 1);
    start();
    EXPECT_EQ(cylinder->GetElementType(), etHydraulic);
    EXPECT_NEAR(cylinder->GetPortQuotient(0), 1, 1e-12);
    circuit->step();
    // The amount divided by area and length gives the pressure on the internal scale; the port
    // quotient is expected to be that value converted to the display scale.
    const double internal =
        cylinder->GetChamberAmount(0) / cylinder->GetChamberArea(0) / cylinder->GetChamberLength(0);
    EXPECT_NEAR(cylinder->GetPortQuotient(0), HydraulicPressureToDisplay(internal), 1e-9);
}

TEST_F(HydraulicCylinders, ATwoStageTelescopeExtendsTheOuterStageToItsOwnStroke) {
    TLHyCylinder* cylinder = build({mdRight, mdLeft});
    TLTelescopePiston* outer = telescope(cylinder, 40, 100);
    TLTelescopePiston* inner = outer->GetInner();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetInner(), nullptr);
    start();
    ASSERT_TRUE(cylinder->IsReady());
    // telescope() gave the outer stage a stroke of 40; after the start it reports 100, the larger
    // stroke of the inner stage.
    EXPECT_EQ(outer->GetMaxStroke(), 100);
    EXPECT_NEAR(cylinder->GetTotalLen(), 10.1, 1e-12);
    // The outer stage covers its own stroke of 40 and the inner one the full 100. At 60 the outer
    // is therefore fully out and the inner at 6/10 of its travel; at 20 the outer is at 20 / 40,
    // half of its travel.
    const double percent = outer->MovePiston(outer->GetOffsetForStroke(60), 60);
    EXPECT_DOUBLE_EQ(percent, 60);
    EXPECT_EQ(outer->GetLeft() - outer->GetStartPosition().x, outer->GetSimulationStroke()); // fully out
    EXPECT_EQ(inner->GetLeft() - inner->GetStartPosition().x, inner->GetSimulationStroke() * 6 / 10);
    EXPECT_DOUBLE_EQ(outer->MovePiston(outer->GetOffsetForStroke(20), 20), 20);
    EXPECT_EQ(outer->GetLeft() - outer->GetStartPosition().x, outer->GetSimulationStroke() / 2);
}

TEST_F(HydraulicCylinders, ATelescopeWithADegenerateInnerStageIsNotReady) {
    TLHyCylinder* cylinder = build({mdRight, mdLeft});
    telescope(cylinder, 40, 0);
    TLZELLinkLine* pipe = feed(cylinder, 0, 40);
    start();
    EXPECT_FALSE(cylinder->IsReady());
    circuit->step(12);
    // A stroke of 0 must not reach the pipe as a NaN level, even after a dozen steps of a cylinder
    // that is not Ready.
    EXPECT_FALSE(std::isnan(pipe->GetLevel()));
}

TEST_F(HydraulicCylinders, AWeightedCylinderLockedAtBothPortsHoldsItsPosition) {
    TLHyCylinder* cylinder = build({mdBottom, mdTop});
    addWeight(cylinder, 10);
    TLZELLinkLine* cap = block(cylinder, 0);
    TLZELLinkLine* rod = block(cylinder, 1);
    start();
    const QList<TLConnector*> locked{port(cylinder, 0), port(cylinder, 1)};
    for (int step = 0; step < 30; ++step)
        cylinder->SimulateWithLockedPorts(locked);
    EXPECT_GT(rod->GetLevel(), 10); // the trapped oil under the load carries it
    EXPECT_NEAR(cap->GetLevel(), 10, 1);
    // Brings the forces up to date before they are compared. A ratio within 2 % of 1 means that
    // the two sides balance and the load is held.
    cylinder->ComputeForces();
    EXPECT_NEAR(cylinder->GetForce(0) / cylinder->GetForce(1), 1, 0.02);
    EXPECT_LT(cylinder->GetChamberLength(0), 0.2);
}

TEST_F(HydraulicCylinders, AWeakerSideThatIsNotLockedTakesTheNormalStep) {
    TLHyCylinder* normal = build({mdBottom, mdTop});
    TLHyCylinder* partlyLocked = build({mdBottom, mdTop});
    QList<TLZELLinkLine*> rodPipes;
    for (TLHyCylinder* cylinder : {normal, partlyLocked}) {
        addWeight(cylinder, 10);
        block(cylinder, 0);
        rodPipes.append(block(cylinder, 1));
    }
    start();
    for (int step = 0; step < 30; ++step) {
        normal->Simulate();
        // Port 1 is blocked but missing from the list, so the call has to fall back to the normal
        // step. Both cylinders then do the same arithmetic, which is why the comparisons below are
        // exact.
        partlyLocked->SimulateWithLockedPorts({port(partlyLocked, 0)});
    }
    EXPECT_EQ(partlyLocked->GetChamberLength(0), normal->GetChamberLength(0));
    EXPECT_EQ(rodPipes[1]->GetLevel(), rodPipes[0]->GetLevel());
}

TEST_F(HydraulicCylinders, ADifferentialCylinderFeedsTheCapSideAtMost20UnitsAStep) {
    TLHyCylinder* normal = build({mdRight, mdLeft});
    TLHyCylinder* differential = build({mdRight, mdLeft});
    for (TLHyCylinder* cylinder : {normal, differential}) {
        block(cylinder, 0);
        block(cylinder, 1);
    }
    start();
    bool fedOnce = false;
    for (int step = 0; step < 50 && !fedOnce; ++step) {
        for (TLHyCylinder* cylinder : {normal, differential})
            for (int i = 0; i < 2; ++i)
                port(cylinder, i)->SetLevel(40);
        const double rodLength = differential->GetChamberLength(1);
        normal->Simulate();
        differential->SimulateDifferential();
        ASSERT_EQ(differential->GetChamberLength(0), normal->GetChamberLength(0));
        // Oil is fed across only when the rod chamber shrinks. Until then the twins stay alike and
        // the loop goes on; it ends after the first fed step, since their amounts differ from then
        // on.
        if (differential->GetChamberLength(1) >= rodLength)
            continue;
        // Both twins made the same move in this step, so the surplus on the cap side is the oil
        // fed across. The rod side must be short by the same amount, so that no oil appears or is
        // lost.
        const double fed = differential->GetChamberAmount(0) - normal->GetChamberAmount(0);
        EXPECT_GT(fed, 0);
        EXPECT_LE(fed, 20);
        EXPECT_NEAR(differential->GetChamberAmount(1), normal->GetChamberAmount(1) - fed, 1e-9);
        fedOnce = true;
    }
    // Without this check the test would pass even if no step had ever fed oil and the checks in
    // the loop had been skipped.
    EXPECT_TRUE(fedOnce);
}

TEST_F(HydraulicCylinders, ADifferentialCylinderOnThePumpLineExtendsToTheEnd) {
    TLHyCylinder* cylinder = build({mdRight, mdLeft});
    feed(cylinder, 0, 40);
    feed(cylinder, 1, 40);
    start();
    for (int step = 0; step < 300 && cylinder->GetChamberLength(0) < cylinder->GetTotalLen(); ++step) {
        // The pump holds the joined line.
        port(cylinder, 0)->SetLevel(40);
        port(cylinder, 1)->SetLevel(40);
        cylinder->SimulateDifferential();
    }
    EXPECT_EQ(cylinder->GetChamberLength(0), cylinder->GetTotalLen());
}
