// The hydraulic motor on a real document: its rotation display shows the direction from the higher port
// while the ports equalise, and hides again when the run ends.

#include "cad/shapes/Arc.h"
#include "model/fluid/HydraulicMotor.h"
#include "tests/model/fluid/FluidTolerance.h"
#include "tests/model/fluid/HydraulicCircuitTest.h"

#include <gtest/gtest.h>

namespace {

// Steps a motor with two oil pipes and checks how the levels equalise and what its rotation
// display shows. motor() builds the motor with a display and an arc inside it and stores the parts
// and pipes in the fixture for the checks. The run shows the display as a whole, while the arc
// appears only as long as the motor turns.
class HydraulicMotor : public HydraulicCircuitTest {
protected:
    TLHyMotor* motor() {
        auto* created = element<TLHyMotor>();
        display = part<TLRotationDisplay>(created);
        // Hidden before the run, so that its being visible after start() is the work of the start.
        display->SetVisible(false);
        arc = part<TLArc>(display);
        a = oilPipe(created);
        b = oilPipe(created);
        return created;
    }

    TLRotationDisplay* display = nullptr;
    TLArc* arc = nullptr;
    TLZELLinkLine* a = nullptr;
    TLZELLinkLine* b = nullptr;
};

} // namespace

TEST_F(HydraulicMotor, TheDisplayShowsTheDirectionFromTheHigherPortByMoreThanOnePercent) {
    const struct {
        double aLevel;
        double bLevel;
        bool turning;
        Cad::TArrowStyle arrow;
    } cases[] = {
        {10, 70, true, Cad::asLeft},    // B higher: clockwise
        {70, 10, true, Cad::asRight},   // A higher
        {50, 50.4, false, Cad::asNone}, // within 1 %
        {50.4, 50, false, Cad::asNone},
    };
    // 50.4 is 0.8 % above 50, so the arc stays hidden although oil still flows. For 10 and 70 the
    // mean is 40, and the ports end at about 37.27 and 42.73.
    for (const auto& c : cases) {
        layer->ClearChildren();
        motor();
        circuit->start();
        EXPECT_TRUE(display->GetVisible());
        EXPECT_FALSE(arc->GetVisible());
        a->SetLevel(nullptr, c.aLevel);
        b->SetLevel(nullptr, c.bLevel);
        circuit->step();
        EXPECT_EQ(arc->GetVisible(), c.turning) << c.aLevel << " " << c.bLevel;
        if (c.turning) {
            EXPECT_EQ(arc->GetArrowStyle(), c.arrow) << c.aLevel << " " << c.bLevel;
        }
        const double mean = (c.aLevel + c.bLevel) / 2;
        EXPECT_NEAR(a->GetLevel(), c.aLevel - (c.aLevel - mean) / 1.1, Tolerance);
        EXPECT_NEAR(b->GetLevel(), c.bLevel - (c.bLevel - mean) / 1.1, Tolerance);
        circuit->stop();
        EXPECT_FALSE(display->GetVisible());
    }
}

TEST_F(HydraulicMotor, TheDisplayHidesItsArcWhenTheMotorStops) {
    motor();
    circuit->start();
    a->SetLevel(nullptr, 70);
    circuit->step();
    ASSERT_TRUE(arc->GetVisible());
    // By the step checked above the difference falls to one eleventh each time: 60, 5.45, 0.5,
    // 0.05. Forty steps are far more than it takes to get within 1 %.
    circuit->step(40);
    EXPECT_FALSE(arc->GetVisible());
}

TEST_F(HydraulicMotor, AMotorWithoutDisplayStillPassesOil) {
    auto* created = element<TLHyMotor>();
    a = oilPipe(created);
    b = oilPipe(created);
    circuit->start();
    ASSERT_TRUE(created->IsReady());
    a->SetLevel(nullptr, 70);
    circuit->step();
    EXPECT_NEAR(b->GetLevel(), 10 + 30 / 1.1, Tolerance);
}
