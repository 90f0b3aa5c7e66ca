// An upright cylinder lifting a load, fed from a power unit through a 4/3 lever valve, as the trainer
// builds it: a load the set pressure can carry rises steadily while the lever is held and never falls
// back, and a restriction in the cap side's line never makes the lift faster.

#include "tests/tools/libtool/HydraulicLessonRun.h"

#include <QString>

namespace {

// Simulated time in steps of 10 ms.
constexpr int Second = 100;

// The opening is in percent and reaches only a throttle or flow control valve; for a plain pipe it
// serves just to pick the time bound in the steady-rise test.
struct TMetering {
    TMeteringElement element;
    double opening;
};

QString nameOf(const TMetering& metering) {
    switch (metering.element) {
    case TMeteringElement::Pipe:
        return QStringLiteral("plain pipe");
    case TMeteringElement::Throttle:
        return QStringLiteral("throttle at %1 %").arg(metering.opening);
    case TMeteringElement::FlowControl:
        return QStringLiteral("flow control valve at %1 %").arg(metering.opening);
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

class LiftedLoad : public HydraulicLessonRun {
protected:
    // Opens the circuit with the metering element at its opening, starts it and lets it rest.
    void start(const TMetering& metering, double load) {
        TLessonCircuit circuit;
        circuit.metering = metering.element;
        circuit.load = load;
        open(circuit);
        // TLessonCircuit carries no opening, so it is set on the valve in the opened document,
        // before the simulation starts.
        if (auto* throttle = element<TLHyThrottleValve>())
            throttle->SetThrottleOpening(metering.opening);
        if (auto* flowControl = element<TLHyFlowControlValve>())
            flowControl->SetThrottleOpening(metering.opening);
        ASSERT_NO_THROW(document->StartSimulation());
        steps(AtRest);
        ASSERT_LT(stroke(), 0.001) << "the load rests below";
    }
    // The steps from 10 % to 90 % of the stroke with the lever held.
    int timeOf(const TMetering& metering, double load) {
        start(metering, load);
        mouse(liftLever(), true);
        // The bound is 60000 steps, 600 s of simulated time. A lift that misses 90 % gives -1 and
        // one that passes both marks in a single step gives 0, so callers require a time above 0.
        const int time = liftTime(600 * Second);
        document->StopSimulation();
        return time;
    }
};

const TMetering meterings[] = {
    {TMeteringElement::Pipe, 100},       {TMeteringElement::Throttle, 100},
    {TMeteringElement::Throttle, 60},    {TMeteringElement::Throttle, 30},
    {TMeteringElement::Throttle, 10},    {TMeteringElement::FlowControl, 100},
    {TMeteringElement::FlowControl, 60}, {TMeteringElement::FlowControl, 30},
    {TMeteringElement::FlowControl, 10},
};

TEST_F(LiftedLoad, RisesSteadilyWhileTheLeverIsHeldAndNeverFallsBack) {
    for (const double load : {100.0, 300.0, 600.0}) {
        for (const TMetering& metering : meterings) {
            SCOPED_TRACE(QStringLiteral("%1 kg, %2").arg(load).arg(nameOf(metering)).toStdString());
            start(metering, load);
            mouse(liftLever(), true);
            // An opening of 10 % gets 60000 steps, every other one 12000.
            const bool slow = metering.opening <= 10;
            const int bound = (slow ? 600 : 120) * Second;
            double highest = 0;
            double lastTen = 0;
            int step = 0;
            for (; step < bound && stroke() < 0.999; ++step) {
                steps(1);
                // The peak is never lowered, so a slow creep downwards adds up and is caught too:
                // after a peak of 0.50, a stroke of 0.489 fails.
                highest = std::max(highest, stroke());
                ASSERT_GE(stroke(), highest - 0.01) << "fell back after " << step << " steps";
                // True at steps 999, 1999 and so on, at the end of each 10 s window. Each window
                // must gain a tenth of the stroke; the cap keeps the last one reachable, as from
                // 0.95 it asks for 0.999 and not 1.05.
                if (slow && step % (10 * Second) == 10 * Second - 1) {
                    ASSERT_GE(stroke(), std::min(lastTen + 0.1, 0.999))
                        << "too slow after " << step << " steps";
                    lastTen = stroke();
                }
            }
            EXPECT_GE(stroke(), 0.999) << "reaches the top";
            steps(2 * Second);
            EXPECT_GE(stroke(), 0.99) << "stays at the top while the lever is held";
            document->StopSimulation();
        }
    }
}

TEST_F(LiftedLoad, ARestrictionNeverMakesTheLiftFaster) {
    for (const double load : {100.0, 300.0}) {
        const int plain = timeOf({TMeteringElement::Pipe, 100}, load);
        ASSERT_GT(plain, 0);
        for (const TMeteringElement element : {TMeteringElement::Throttle, TMeteringElement::FlowControl}) {
            // Starts afresh for each element, so its widest opening is compared with the plain
            // pipe alone.
            int previous = 0;
            // The order from wide to narrow matters: each time is held against that of the next
            // wider opening.
            for (const double opening : {100.0, 60.0, 30.0, 10.0}) {
                const TMetering metering{element, opening};
                SCOPED_TRACE(QStringLiteral("%1 kg, %2").arg(load).arg(nameOf(metering)).toStdString());
                const int time = timeOf(metering, load);
                ASSERT_GT(time, 0);
                // Five percent, but at least two steps, so that short lifts are not judged on step
                // rounding: 200 steps allow 10, 20 steps allow 2.
                const auto tolerance = [](int steps) { return std::max(0.05 * steps, 2.0); };
                EXPECT_GE(time, previous - tolerance(previous)) << "closing it further made it faster";
                EXPECT_GE(time, plain - tolerance(plain)) << "faster than the plain pipe (" << plain << ")";
                if (opening == 10) {
                    // Shows that the opening takes effect at all, which the two lower bounds above
                    // would not: with 150 steps for the pipe, 10 % must need at least 300.
                    EXPECT_GE(time, 2 * plain) << "hardly slower than the plain pipe (" << plain << ")";
                }
                previous = time;
            }
        }
    }
}

} // namespace
