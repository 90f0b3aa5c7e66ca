// Pressure lessons on a power unit and a 4/3 lever valve with closed centre, as the trainer builds them:
// the relief valve holds the pressure it is set to whatever the pump delivers, the tank line stays at tank
// pressure, an accumulator behind a check valve drives the cylinder with the pump switched off, and a
// reducing valve holds a clamping cylinder at its setting while a working cylinder beside it gets the full
// pump pressure.

#include "tests/tools/libtool/HydraulicLessonRun.h"

#include "model/document/ZelLinkLine.h"

namespace {

constexpr int Averaged = 100;

class PressureLesson : public HydraulicLessonRun {
protected:
    // The display pressure of the port averaged over the next steps.
    double averageAt(const QString& partNumber, const QString& port) {
        double sum = 0;
        for (int step = 0; step < Averaged; ++step) {
            steps(1);
            sum += displayAt(partNumber, port);
        }
        return sum / Averaged;
    }
};

TEST_F(PressureLesson, TheReliefValveHoldsItsSettingWhateverThePumpDelivers) {
    for (const double setting : {20.0, 30.0, 50.0, 60.0}) {
        for (const double flow : {5.0, 20.0, 40.0}) {
            SCOPED_TRACE(QStringLiteral("set to %1 bar, pump flow %2").arg(setting).arg(flow).toStdString());
            TLessonCircuit circuit;
            circuit.unitPressure = setting;
            circuit.pumpFlow = flow;
            open(circuit);
            ASSERT_NO_THROW(document->StartSimulation());
            steps(10 * AtRest);
            EXPECT_NEAR(averageAt(QStringLiteral("1V1"), QStringLiteral("P")) - 1, setting, 0.5)
                << "the valve centred";
            mouse(liftLever(), true);
            ASSERT_NE(stepsUntil([this] { return stroke() >= 0.999; }, 100 * AtRest), -1);
            steps(10 * AtRest);
            EXPECT_NEAR(averageAt(QStringLiteral("1V1"), QStringLiteral("P")) - 1, setting, 0.5)
                << "at the end of the stroke";
            document->StopSimulation();
        }
    }
}

// The tank line: from the valve's T to the power unit's T, at rest with the valve centred and with the lever
// held at the end of the stroke; the pump's oil returns through the relief valve all the while.
TEST_F(PressureLesson, TheTankLineStandsAtTankPressureAndIsDrawnBlack) {
    open(TLessonCircuit{});
    ASSERT_NO_THROW(document->StartSimulation());
    const auto checkTankLine = [this](const char* when) {
        SCOPED_TRACE(when);
        auto* valve = element<TLSimulatableElement>(QStringLiteral("1V1"));
        TLShapeList connectors;
        valve->CollectShapesOfClass(connectors, &TLConnector::staticMetaObject, true);
        TLConnector* tankPort = nullptr;
        for (TLShape* shape : connectors) {
            if (auto* connector = static_cast<TLConnector*>(shape); connector->GetConnectionText() == "T")
                tankPort = connector;
        }
        ASSERT_TRUE(tankPort && tankPort->GetLine());
        double highest = 0;
        for (int step = 0; step < Averaged; ++step) {
            steps(1);
            highest = std::max(highest, tankPort->GetPressure());
            ASSERT_EQ(tankPort->GetLine()->GetPenColor(), clBlack) << "drawn as a pressure line";
        }
        EXPECT_LE(highest, 1.1) << "bar absolute, internal";
    };
    steps(10 * AtRest);
    checkTankLine("the valve centred");
    mouse(liftLever(), true);
    ASSERT_NE(stepsUntil([this] { return stroke() >= 0.999; }, 100 * AtRest), -1);
    steps(AtRest);
    checkTankLine("the lever held at the end of the stroke");
    document->StopSimulation();
}

class ReducingLesson : public PressureLesson {
protected:
    struct TPressures {
        double clamping = 0;
        double a = 0;
        double working = 0;
        double pump = 0;
    };
    // Both levers held until both cylinders stand at the end of their stroke, then the pressures averaged;
    // on the way the highest pressure at the reducing valve's A.
    TPressures clampAndWork(bool reducer, double& highestA) {
        TLessonCircuit circuit;
        circuit.workingCylinder = true;
        circuit.reducer = reducer;
        circuit.load = 0;
        open(circuit);
        EXPECT_NE(m_work, nullptr);
        if (!m_work)
            return {};
        EXPECT_NO_THROW(document->StartSimulation());
        steps(AtRest);
        mouse(liftLever(QStringLiteral("1V1")), true);
        mouse(liftLever(QStringLiteral("2V1")), true);
        highestA = 0;
        const int bound = 100 * AtRest;
        for (int step = 0; step < bound && (stroke() < 0.999 || strokeOf(m_work) < 0.999); ++step) {
            steps(1);
            highestA = std::max(highestA, displayAt(QStringLiteral("1V1"), QStringLiteral("P")));
        }
        EXPECT_GE(stroke(), 0.999) << "the clamping cylinder reaches its end";
        EXPECT_GE(strokeOf(m_work), 0.999) << "the working cylinder reaches its end";
        // The pressures settle.
        steps(10 * AtRest);
        TPressures shown;
        for (int step = 0; step < Averaged; ++step) {
            steps(1);
            shown.clamping += chamberDisplay(m_lift, 0) / Averaged;
            shown.a += displayAt(QStringLiteral("1V1"), QStringLiteral("P")) / Averaged;
            shown.working += chamberDisplay(m_work, 0) / Averaged;
            shown.pump += displayAt(QStringLiteral("0P1"), QStringLiteral("P")) / Averaged;
        }
        document->StopSimulation();
        return shown;
    }
};

TEST_F(ReducingLesson, TheClampingCylinderStandsAtTheSettingAndThePumpLineKeepsItsPressure) {
    double highestA = 0;
    const TPressures plain = clampAndWork(false, highestA);
    for (const double setting : {20.0, 30.0, 40.0}) {
        SCOPED_TRACE(QStringLiteral("reducing valve set to %1 bar").arg(setting).toStdString());
        m_reducingSetting = setting;
        const TPressures reduced = clampAndWork(true, highestA);
        EXPECT_NEAR(reduced.clamping, setting, 0.5) << "the clamping cylinder";
        EXPECT_NEAR(reduced.a, setting, 0.5) << "the reducing valve's outlet";
        EXPECT_NEAR(reduced.working, plain.working, 1) << "the working cylinder";
        EXPECT_NEAR(reduced.pump, plain.pump, 1) << "the pump line";
        EXPECT_LE(highestA, setting + 0.5) << "the outlet while the clamping cylinder moves";
    }
}

// The accumulator lesson: a check valve after the pump keeps the oil in the line; the pump charges the
// accumulator, is switched off with the mouse, and the accumulator alone drives the cylinder its whole
// stroke when the lever is pushed.
TEST_F(PressureLesson, TheAccumulatorDrivesTheCylinderWithThePumpSwitchedOff) {
    TLessonCircuit circuit;
    circuit.unitPressure = 30;
    circuit.load = 0;
    circuit.checkValve = true;
    circuit.accumulator = true;
    open(circuit);
    ASSERT_NO_THROW(document->StartSimulation());
    auto* valve = element<TLSimulatableElement>(QStringLiteral("1V1"));
    // Holds the lever until the cylinder stands at the end it drives to.
    const auto run = [this](TLShape* lever, bool out) {
        const auto atEnd = [this, out] { return out ? stroke() >= 0.999 : stroke() <= 0.001; };
        mouse(lever, true);
        ASSERT_NE(stepsUntil(atEnd, 10 * AtRest), -1);
        mouse(lever, false);
    };
    steps(5 * AtRest);
    run(liftLever(), true);
    run(lever(valve, false), false);
    steps(5 * AtRest);
    auto* pump = element<TLHySource>();
    ASSERT_TRUE(pump && pump->GetActive());
    mouse(pump, true);
    mouse(pump, false);
    ASSERT_FALSE(pump->GetActive()) << "the click switches the pump off";
    steps(AtRest / 3);
    const double charged = displayAt(QStringLiteral("1V1"), QStringLiteral("P")) - 1;
    EXPECT_GT(charged, 20) << "the accumulator holds the line's pressure";
    mouse(liftLever(), true);
    EXPECT_NE(stepsUntil([this] { return stroke() >= 0.999; }, 5 * AtRest / 3), -1)
        << "the accumulator drives the whole stroke within 5 s";
    document->StopSimulation();
}

} // namespace
