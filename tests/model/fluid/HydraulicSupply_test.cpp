// The hydraulic source, pump, accumulator, shut-off valve, throttle and gauge, stepped on a real document
// with their worked values; the mouse toggles while running and what the end of the run gives back.

#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "model/fluid/HydraulicPressureScale.h"
#include "model/fluid/HydraulicSupply.h"
#include "tests/model/fluid/FluidCircuitTest.h"
#include "tests/model/fluid/FluidTolerance.h"

#include <gtest/gtest.h>

using namespace Elements;

namespace {

// Red sits in the low byte of a colour value and blue in the high one, the reverse of the usual
// RGB notation.
constexpr TColor Red{0x0000FFu};
constexpr TColor Blue{0xFF0000u};

class HydraulicSupply : public FluidCircuitTest {
protected:
    // The role goes to the port at the pipe's start, which has to be the owner's port, since pumps
    // find their lines by role. Elements that treat their ports alike can leave it undefined.
    TLZELLinkLine* oilPipe(TLShape* owner, TLConnectIdent role = ciUndefined) {
        TLZELLinkLine* line = pipe<TLHydraulicConnector>(owner, Cad::etHydraulic);
        auto* port = static_cast<TLConnector*>(GetLinkPointConnector(line->GetLinkPoint(true)));
        port->SetConnectIdent(role);
        return line;
    }
    // An accumulator with the given precharge and volume on a pipe of its own.
    TLHyTank* accumulator(double pressure, double volume, TLZELLinkLine*& line) {
        auto* tank = element<TLHyTank>();
        tank->SetPressure(pressure);
        // A volume of 1 takes 1000 units of oil: 1.5 stands for 1500 units and 0.002 is full after
        // two.
        tank->SetVolume(volume);
        line = oilPipe(tank);
        return tank;
    }
};

// The pressure line is not set before the step and begins at 10, so 11 means the pump worked and
// 10 that it did not.
struct PumpCase {
    double tankLevel;
    double pressureLevelAfterStep;
    double tankLevelAfterStep;
};

class PumpLevels : public HydraulicSupply, public testing::WithParamInterface<PumpCase> {};

} // namespace

// A flow rate of 10 adds one level unit per step, so three steps lift 20 to 23. The second report
// belongs to level 21: internal 2.1, display 1 + 1.1 * 10 = 12. Once inactive, the source leaves
// the pipe as it is and reports 0.
TEST_F(HydraulicSupply, ASourcePumpsItsFlowRateWhileActiveAndReportsTheDisplayPressure) {
    auto* source = element<TLHySource>();
    source->SetVolumeFlowRate(10);
    TLZELLinkLine* line = oilPipe(source);
    QList<double> reported;
    source->SetOnStateChange([&](TLBase*, double value) { reported.append(value); });
    start();
    line->SetLevel(nullptr, 20);
    circuit->step(3);
    EXPECT_NEAR(line->GetLevel(), 23, Tolerance);
    EXPECT_NEAR(reported.at(1), HydraulicPressureToDisplay(2.1), Tolerance);
    source->SetActive(false);
    circuit->step();
    EXPECT_NEAR(line->GetLevel(), 23, Tolerance);
    EXPECT_EQ(reported.last(), 0);
}

// What the pressure line gains the tank line loses, 11 and 9 from 10 and 10. A tank line a little
// above or below 10 stops the pump, and both lines keep their levels.
TEST_P(PumpLevels, APumpFeedsFromATankLineAtTheAtmosphereOnly) {
    auto* pump = element<TLHyPump>();
    pump->SetVolumeFlowRate(10);
    TLZELLinkLine* pressureLine = oilPipe(pump, ciP);
    TLZELLinkLine* tankLine = oilPipe(pump, ciT);
    start();
    ASSERT_TRUE(pump->IsReady());
    tankLine->SetLevel(nullptr, GetParam().tankLevel);
    circuit->step();
    EXPECT_NEAR(pressureLine->GetLevel(), GetParam().pressureLevelAfterStep, Tolerance);
    EXPECT_NEAR(tankLine->GetLevel(), GetParam().tankLevelAfterStep, Tolerance);
}

INSTANTIATE_TEST_SUITE_P(TankLines, PumpLevels,
                         testing::Values(PumpCase{10, 11, 9}, PumpCase{10.5, 10, 10.5},
                                         PumpCase{9.9, 10, 9.9}));

// Each step takes a unit from the tank line, and a line off 10 would stop the pump. The rise over
// five steps therefore shows that the sink brings the line back to 10 in between.
TEST_F(HydraulicSupply, APumpBehindItsTankRaisesThePressureLineOneUnitAStep) {
    auto* pump = element<TLHyPump>();
    pump->SetVolumeFlowRate(10);
    TLZELLinkLine* pressureLine = oilPipe(pump, ciP);
    auto* tankPort = addPort<TLHydraulicConnector>(pump, Cad::etHydraulic);
    tankPort->SetConnectIdent(ciT);
    auto* tank = element<TLHySink>();
    circuit->join(tankPort, addPort<TLHydraulicConnector>(tank, Cad::etHydraulic));
    start();
    for (int step = 1; step <= 5; ++step) {
        circuit->step();
        EXPECT_NEAR(pressureLine->GetLevel(), 10 + step, Tolerance) << step;
    }
}

TEST_F(HydraulicSupply, APumpWithoutItsPressureAndTankPortsIsNotReady) {
    auto* pump = element<TLHyPump>();
    oilPipe(pump, ciP);
    pipe(pump);
    auto* pneumaticTank = static_cast<TLConnector*>(addPort<TLPneumaticConnector>(pump));
    // The role alone is not enough: the port is marked T, but it is a pneumatic one.
    pneumaticTank->SetConnectIdent(ciT);
    start();
    EXPECT_FALSE(pump->IsReady());
}

TEST_F(HydraulicSupply, AnAccumulatorChargesInUnitsUntilItsGasPressureReachesThePipe) {
    TLZELLinkLine* line = nullptr;
    TLHyTank* tank = accumulator(10, 1.5, line);
    TLText* text = addDisplay(tank);
    start();
    ASSERT_TRUE(tank->IsReady());
    EXPECT_EQ(tank->GetGasPressure(), 1.0);
    // Display 10.003 bar: one unit of oil lifts the gas above what is left in the pipe.
    line->SetLevel(nullptr, DisplayPressureToLevel(10.003));
    circuit->step();
    EXPECT_EQ(tank->GetOil(), 1);
    // The gas follows pressure times volume: one unit of oil leaves 1499 of the 1500 units to it.
    EXPECT_NEAR(tank->GetGasPressure(), 10.0 * 1500 / 1499, Tolerance);
    EXPECT_NEAR(line->GetLevel(), DisplayPressureToLevel(10.003) - 1, Tolerance);
    EXPECT_EQ(text->GetText(), QStringLiteral("0 %"));
    // The gas now stands above the pipe, so the unit goes back and the level returns to its start.
    // Near the balance the accumulator swings by one unit.
    circuit->step();
    EXPECT_EQ(tank->GetOil(), 0);
    EXPECT_NEAR(line->GetLevel(), DisplayPressureToLevel(10.003), Tolerance);
}

TEST_F(HydraulicSupply, AnAccumulatorGivesBackAtMostThreeUnitsAStep) {
    TLZELLinkLine* line = nullptr;
    TLHyTank* tank = accumulator(10, 1.5, line);
    start();
    line->SetLevel(nullptr, 70);
    circuit->step();
    const double stored = tank->GetOil();
    // More than three units must be stored, otherwise the store itself and not the limit per step
    // would end the discharge.
    ASSERT_GT(stored, 3);
    line->SetLevel(nullptr, 10);
    circuit->step();
    EXPECT_EQ(tank->GetOil(), stored - 3);
    EXPECT_NEAR(line->GetLevel(), 13, Tolerance);
}

// The pipe at display 61 lies far above the precharge, so the charge ends only because the volume
// is used up: two units are taken and level 70 falls to 68.
TEST_F(HydraulicSupply, AFullAccumulatorEndsItsCharge) {
    TLZELLinkLine* line = nullptr;
    TLHyTank* tank = accumulator(10, 0.002, line);
    TLText* text = addDisplay(tank);
    start();
    line->SetLevel(nullptr, 70);
    circuit->step();
    EXPECT_EQ(tank->GetOil(), 2);
    EXPECT_NEAR(line->GetLevel(), 68, Tolerance);
    EXPECT_EQ(text->GetText(), QStringLiteral("100 %"));
}

// Zero and negative values are tried for each setting in turn while the other stays valid, so each
// alone must keep the accumulator from getting ready. The exact comparison with 70 shows that not
// even a small amount moves.
TEST_F(HydraulicSupply, AnAccumulatorWithoutVolumeOrPrechargeIsNotReadyAndLeavesItsPipe) {
    for (const auto& [pressure, volume] : {std::pair{10.0, 0.0}, {10.0, -1.0}, {0.0, 1.5}, {-3.0, 1.5}}) {
        layer->ClearChildren();
        TLZELLinkLine* line = nullptr;
        TLHyTank* tank = accumulator(pressure, volume, line);
        start();
        line->SetLevel(nullptr, 70);
        circuit->step(3);
        EXPECT_FALSE(tank->IsReady()) << pressure << " " << volume;
        EXPECT_EQ(line->GetLevel(), 70) << pressure << " " << volume;
        circuit->stop();
    }
}

// Gauge pressure is display pressure less 1 bar: level 70 is display 61, shown as 60. At level 90
// the text goes on to 62, but the reported value stops at the maximum of 60, so the two may
// differ.
TEST_F(HydraulicSupply, TheGaugeShowsTheDisplayGaugePressureAfterTwentySteps) {
    auto* gauge = element<TLHyPressureGauge>();
    TLText* text = addDisplay(gauge);
    TLZELLinkLine* line = oilPipe(gauge);
    QList<double> reported;
    gauge->SetOnStateChange([&](TLBase*, double value) { reported.append(value); });
    start();
    line->SetLevel(nullptr, 70);
    circuit->step(20);
    EXPECT_EQ(text->GetText(), QStringLiteral("60 bar"));
    EXPECT_NEAR(reported.last(), 60, Tolerance);
    line->SetLevel(nullptr, 90);
    circuit->step(20);
    // Internal 9 bar is above the compressed range: display 63 bar absolute.
    EXPECT_EQ(text->GetText(), QStringLiteral("62 bar"));
    EXPECT_EQ(reported.last(), 60);
    EXPECT_EQ(gauge->GetMaxValue(), 60);
}

TEST_F(HydraulicSupply, AHydraulicThrottleWorksWithMoreThanTwoPorts) {
    auto* throttle = element<TLHyThrottleValve>();
    throttle->SetThrottleOpening(100);
    TLZELLinkLine* a = oilPipe(throttle);
    TLZELLinkLine* b = oilPipe(throttle);
    oilPipe(throttle);
    start();
    ASSERT_TRUE(throttle->IsReady());
    a->SetLevel(nullptr, 70);
    circuit->step();
    // The pipe gets the same 60 / 1.1 as in an exchange between two pipes alone; the third port
    // takes nothing from it.
    EXPECT_NEAR(b->GetLevel(), 10 + 60 / 1.1, Tolerance);
}

// A running click switches the state and the colour, black for active and blue for inactive. Both
// are put back by stop(), the colour to the red given before the start and not to the black of the
// run.
TEST_F(HydraulicSupply, TheMouseTogglesASourceWhileRunningAndTheEndRestoresStateAndColour) {
    for (bool pump : {false, true}) {
        layer->ClearChildren();
        TLHySource* source = pump ? element<TLHyPump>() : element<TLHySource>();
        source->SetVolumeFlowRate(10);
        auto* circle = TLBase::Create<TLEllipse>(source, draft, QString());
        circle->SetPenColor(Red);
        TLZELLinkLine* line = oilPipe(source, ciP);
        // A pump is not ready without its T port, the plain source needs only the one pipe.
        if (pump)
            oilPipe(source, ciT);
        // Before the start a click has no effect, so the source enters the run active.
        source->SimulationMouseDown(0, 0, Qt::NoModifier);
        EXPECT_TRUE(source->GetActive()) << "not running";
        start();
        EXPECT_EQ(circle->GetPenColor(), clBlack);
        source->SimulationMouseDown(0, 0, Qt::NoModifier);
        EXPECT_FALSE(source->GetActive());
        EXPECT_EQ(circle->GetPenColor(), Blue);
        circuit->step(2);
        EXPECT_EQ(line->GetLevel(), 10) << pump;
        source->SimulationMouseDown(0, 0, Qt::NoModifier);
        EXPECT_EQ(circle->GetPenColor(), clBlack);
        // Leaves the source switched off, so that stop() has a state to restore.
        source->SimulationMouseDown(0, 0, Qt::NoModifier);
        circuit->stop();
        EXPECT_TRUE(source->GetActive()) << pump;
        EXPECT_EQ(circle->GetPenColor(), Red) << pump;
        EXPECT_NE(Supports<IManualOperable>(source), nullptr);
    }
}

TEST_F(HydraulicSupply, TheMouseTogglesAShutOffValveWhileRunningAndTheEndRestoresStateAndColour) {
    auto* valve = element<TLHyShutOffValve>();
    auto* symbol = TLBase::Create<TLPolyLine>(valve, draft, QString());
    symbol->SetPenColor(Red);
    TLZELLinkLine* a = oilPipe(valve);
    TLZELLinkLine* b = oilPipe(valve);
    start();
    EXPECT_EQ(symbol->GetPenColor(), clBlack);
    // Null ports are enough here, since the answer changes with the closed state alone.
    EXPECT_TRUE(valve->HasFlowPath(nullptr, nullptr));
    valve->SimulationMouseDown(0, 0, Qt::NoModifier);
    EXPECT_TRUE(valve->GetClosed());
    EXPECT_EQ(symbol->GetPenColor(), Blue);
    EXPECT_FALSE(valve->HasFlowPath(nullptr, nullptr));
    a->SetLevel(nullptr, 70);
    circuit->step();
    EXPECT_EQ(b->GetLevel(), 10);
    valve->SimulationMouseDown(0, 0, Qt::NoModifier);
    circuit->step();
    // Only the kept sum and a rise in b are checked after reopening, not how much is passed on.
    EXPECT_NEAR(a->GetLevel() + b->GetLevel(), 80, Tolerance);
    EXPECT_GT(b->GetLevel(), 10);
    // The third click closes the valve again, so the open state found after stop() comes from the
    // restore and not from the clicks.
    valve->SimulationMouseDown(0, 0, Qt::NoModifier);
    circuit->stop();
    EXPECT_FALSE(valve->GetClosed());
    EXPECT_EQ(symbol->GetPenColor(), Red);
}
