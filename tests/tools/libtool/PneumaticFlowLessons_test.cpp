// How fast air moves in the textbook circuits: the quick exhaust valve lets the air of a cylinder out at
// the cylinder, past a throttle in the line, and a one-way flow control valve slows the stroke the more
// the further it is closed. Circuits drawn from the shipped entries, opened as
// files and run on the simulation manager.

#include "tests/tools/libtool/DrawnCircuit.h"

#include "model/fluid/CheckValves.h"
#include "model/fluid/Joints.h"
#include "model/fluid/Valves.h"

namespace {

using Cad::ldBottom;
using Cad::ldRight;
using Cad::ldTop;

// The basic circuit: a single-acting cylinder on a 3/2-way push-button valve (1S1), with a quick exhaust
// valve at the cylinder (its exhaust to a silencer) and a throttle in the line when asked for.
void basicCircuit(TSampleBuilder& sample, bool quickExhaust, double throttleOpening) {
    using TSample = TSampleBuilder;
    TLShape* cylinder = sample.Drop(Entry::PneumatikZylinderEinfachwirkendFeder, QStringLiteral("1A1"));
    TLLinkPoint* line = TSample::PlaceAt(cylinder, ldBottom, 0, 0);
    double y = 0;
    if (quickExhaust) {
        TLShape* valve = sample.Drop(Entry::PneumatikSperrventileSchnellentlueftungsventil);
        TSample::TurnLeft(valve);
        y += 12;
        sample.Pipe(TSample::PlaceAt(valve, ldTop, 0, y), line);
        TLShape* silencer = sample.Drop(Entry::PneumatikVersorgungAbluft);
        TLLinkPoint* exhaust = TSample::Port(valve, ldRight);
        sample.Pipe(exhaust, TSample::PlaceBeside(silencer, ldTop, exhaust, 8, 6));
        line = TSample::Port(valve, ldBottom);
    }
    if (throttleOpening > 0) {
        TLShape* throttle = sample.Drop(Entry::PneumatikSperrventileDrosselventil);
        TSample::TurnLeft(throttle);
        y += 16;
        sample.Pipe(TSample::PlaceAt(throttle, ldTop, 0, y), line);
        static_cast<TLThrottleValve*>(throttle)->SetThrottleOpening(throttleOpening);
        line = TSample::Port(throttle, ldBottom);
    }
    TLShape* push = sample.Drop(Entry::PneumatikWegeventile32DrucktasterFeder, QStringLiteral("1S1"));
    sample.Pipe(TSample::PlaceAt(push, ldTop, 0, y + 24, QStringLiteral("2")), line);
    TLShape* air = sample.Drop(Entry::PneumatikVersorgungDruckluftquelle, QStringLiteral("0Z1"));
    sample.Pipe(TSample::PlaceAt(air, ldTop, 0, y + 50), TSample::Port(push, ldBottom, QStringLiteral("1")));
}

// The steps of the outward stroke while the button is held, and of the return after it is let go.
struct Strokes {
    int out = -1;
    int back = -1;
};

class BasicCircuit : public DrawnCircuit {
protected:
    Strokes strokes(bool quickExhaust, double throttleOpening) {
        open([=](TSampleBuilder& sample) { basicCircuit(sample, quickExhaust, throttleOpening); });
        stroke = -1;
        watch(QStringLiteral("1A1"), stroke);
        TLShape* push = button(element<TLValve>(QStringLiteral("1S1")));
        EXPECT_NE(push, nullptr);
        Strokes result;
        if (!push)
            return result;
        EXPECT_NO_THROW(document->StartSimulation());
        steps(20);
        mouse(push, true);
        result.out = stepsUntil([&] { return stroke == 100; }, 20000);
        steps(300);
        mouse(push, false);
        result.back = stepsUntil([&] { return stroke == 0; }, 20000);
        document->StopSimulation();
        return result;
    }

    double stroke = -1;
};

TEST_F(BasicCircuit, QuickExhaustValveBypassesAThrottleInTheLine) {
    const Strokes plain = strokes(false, 20);
    const Strokes quick = strokes(true, 20);
    ASSERT_GT(plain.back, 0);
    ASSERT_GT(quick.back, 0);
    EXPECT_LE(quick.back, 0.5 * plain.back) << quick.back << " steps with it, " << plain.back << " without";
}

// Meter-out speed control: the shipped sample with its two one-way flow control valves set to the same
// opening; the further they are closed, the slower the cylinder runs out and back.
TEST_F(SampleRun, MeterOutThrottlesSlowTheStrokeTheMoreTheFurtherTheyAreClosed) {
    double stroke = 0;
    const QStringList row = load(QStringLiteral("02-doppeltwirkender-zylinder-impulsventil.Zel2"), stroke);
    const QList<TLShape*> buttons = valves(row);
    ASSERT_EQ(buttons.size(), 2);
    TLShapeList throttles;
    for (TLLayer* layer : draft->GetLayers())
        layer->CollectShapesOfClass(throttles, &TLThrottleCheckValve::staticMetaObject, false);
    ASSERT_EQ(throttles.size(), 2);
    Strokes previous;
    for (const double opening : {100.0, 90.0, 50.0}) {
        for (TLShape* throttle : throttles)
            static_cast<TLThrottleCheckValve*>(throttle)->SetThrottleOpening(opening);
        ASSERT_NO_THROW(document->StartSimulation());
        Strokes now;
        click(button(buttons[0]));
        now.out = stepsUntil([&] { return stroke == 100; }, 20000);
        click(button(buttons[1]));
        now.back = stepsUntil([&] { return stroke == 0; }, 20000);
        document->StopSimulation();
        ASSERT_GT(now.out, 0) << opening;
        ASSERT_GT(now.back, 0) << opening;
        EXPECT_GT(now.out, previous.out) << opening << " % opening";
        EXPECT_GT(now.back, previous.back) << opening << " % opening";
        previous = now;
    }
}

} // namespace
