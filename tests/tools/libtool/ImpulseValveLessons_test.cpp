// The double-pilot (impulse) valve as a memory: it keeps the position of the first signal while the
// opposite one is present too, shifts as soon as one side is vented, and a sequence whose signals overlap
// stays blocked. Circuits drawn from the shipped entries, opened as files and run on the simulation
// manager.

#include "tests/tools/libtool/DrawnCircuit.h"

#include "model/fluid/Valves.h"

namespace {

using Cad::ldBottom;
using Cad::ldLeft;
using Cad::ldRight;
using Cad::ldTop;

constexpr TEntryHandle doubleActing = Entry::PneumatikZylinderDoppeltwirkend;
constexpr TEntryHandle impulseValve = Entry::PneumatikWegeventile52PneumatischPneumatisch;
constexpr TEntryHandle pushButton = Entry::PneumatikWegeventile32DrucktasterFeder;
constexpr TEntryHandle rollerValve = Entry::PneumatikWegeventile32RollenhebelFeder;

// A double-acting cylinder on an impulse valve; the button 1S1 pilots 14 (out), 1S2 pilots 12 (back).
void impulseCircuit(TSampleBuilder& sample) {
    using TSample = TSampleBuilder;
    TLShape* cylinder = sample.Drop(doubleActing, QStringLiteral("1A1"));
    TLLinkPoint* capSide = TSample::PlaceAt(cylinder, ldBottom, 0, 0);
    TLLinkPoint* rodSide = TSample::Ports(cylinder, ldBottom).value(1);
    TLShape* valve = sample.Drop(impulseValve, QStringLiteral("1V1"));
    TSample::PlaceAt(valve, ldTop, 3, 24, QStringLiteral("4"));
    TLShape* out = sample.Drop(pushButton, QStringLiteral("1S1"));
    TSample::PlaceAt(out, ldTop, -38, 50, QStringLiteral("2"));
    TLShape* back = sample.Drop(pushButton, QStringLiteral("1S2"));
    TSample::PlaceAt(back, ldTop, 42, 50, QStringLiteral("2"));
    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("4")), capSide);
    sample.Pipe(TSample::Port(valve, ldTop, QStringLiteral("2")), rodSide);
    sample.Pipe(TSample::Port(out, ldTop, QStringLiteral("2")), TSample::Port(valve, ldLeft));
    sample.Pipe(TSample::Port(back, ldTop, QStringLiteral("2")), TSample::Port(valve, ldRight));
    SupplyLine(sample, -58, 72,
               {TSample::Port(out, ldBottom, QStringLiteral("1")),
                TSample::Port(valve, ldBottom, QStringLiteral("1")),
                TSample::Port(back, ldBottom, QStringLiteral("1"))});
}

class ImpulseValveLesson : public DrawnCircuit {
protected:
    void SetUp() override {
        DrawnCircuit::SetUp();
        open(impulseCircuit);
        valve = element<TLValve>(QStringLiteral("1V1"));
        out = button(element<TLValve>(QStringLiteral("1S1")));
        back = button(element<TLValve>(QStringLiteral("1S2")));
        ASSERT_TRUE(valve && out && back);
        valve->SetOnStateChange([this](TLBase*, double value) { position = value; });
        watch(QStringLiteral("1A1"), stroke);
    }
    // The actuator that the button's line pilots, found by pressing the button alone in a run of its own.
    TLAutomaticControlElement* pilotOf(TLShape* push) {
        document->StartSimulation();
        mouse(push, true);
        steps(50);
        TLAutomaticControlElement* found = nullptr;
        for (TLAutomaticControlElement* pilot : pilots(valve))
            found = pilot->GetLatched() ? pilot : found;
        mouse(push, false);
        document->StopSimulation();
        return found;
    }

    TLValve* valve = nullptr;
    TLShape* out = nullptr;
    TLShape* back = nullptr;
    double position = -1;
    double stroke = -1;
};

// The first signal, latched with Shift, sets the position; the second, held as long as a trainer would,
// does not change it while the first is still present.
struct OverlapCase {
    const char* name;
    bool outFirst;
};

class SignalOverlap : public ImpulseValveLesson, public testing::WithParamInterface<OverlapCase> {};

TEST_P(SignalOverlap, KeepsThePositionOfTheFirstSignalUntilItIsVented) {
    const bool outFirst = GetParam().outFirst;
    TLShape* first = outFirst ? out : back;
    TLShape* second = outFirst ? back : out;
    const double firstStroke = outFirst ? 100 : 0;
    const auto shifted = [this, firstStroke] { return stroke != firstStroke && stroke >= 0; };

    ASSERT_NO_THROW(document->StartSimulation());
    click(first, Qt::ShiftModifier);
    ASSERT_NE(stepsUntil([&] { return stroke == firstStroke; }, 1000), -1);
    const double firstPosition = position;
    mouse(second, true);
    for (int step = 0; step < 500; ++step) {
        steps(1);
        ASSERT_EQ(position, firstPosition) << "shifted while both signals are present, step " << step;
    }
    EXPECT_EQ(stroke, firstStroke);
    for (TLAutomaticControlElement* pilot : pilots(valve))
        EXPECT_TRUE(pilot->GetLatched()) << "both pilot lines are pressurised";
    mouse(second, false);
    click(first);
    steps(100);
    // The first signal vented: the second shifts the valve at once.
    mouse(second, true);
    EXPECT_NE(stepsUntil([&] { return position != firstPosition; }, 30), -1);
    EXPECT_NE(stepsUntil(shifted, 1000), -1);
    mouse(second, false);
    document->StopSimulation();
}

INSTANTIATE_TEST_SUITE_P(Orders, SignalOverlap,
                         testing::Values(OverlapCase{"OutHeldThenBack", true},
                                         OverlapCase{"BackHeldThenOut", false}),
                         [](const testing::TestParamInfo<OverlapCase>& c) { return c.param.name; });

// A pilot of double force (differential actuator) still wins against a plain one.
TEST_F(ImpulseValveLesson, ShiftsToTheDifferentialPilotWhileBothArePressurised) {
    TLAutomaticControlElement* outPilot = pilotOf(out);
    ASSERT_NE(outPilot, nullptr);
    outPilot->SetDifferentialType(Elements::dtBig);

    ASSERT_NO_THROW(document->StartSimulation());
    click(back, Qt::ShiftModifier);
    steps(50);
    const double backPosition = position;
    mouse(out, true);
    EXPECT_NE(stepsUntil([&] { return position != backPosition; }, 50), -1);
    EXPECT_NE(stepsUntil([&] { return stroke == 100; }, 1000), -1);
    mouse(out, false);
    document->StopSimulation();
}

// A+ B+ B- A- with roller valves and no signal cut-off: at rest B's back roller pilots A's valve back,
// so the start signal meets the opposite signal and nothing moves, however long start is held.
void blockedSequence(TSampleBuilder& sample) {
    using TSample = TSampleBuilder;
    TLShape* a = sample.Drop(doubleActing, QStringLiteral("1A1"));
    TLLinkPoint* aCap = TSample::PlaceAt(a, ldBottom, 0, 0);
    TLLinkPoint* aRod = TSample::Ports(a, ldBottom).value(1);
    TLShape* b = sample.Drop(doubleActing, QStringLiteral("2A1"));
    TLLinkPoint* bCap = TSample::PlaceAt(b, ldBottom, 90, 0);
    TLLinkPoint* bRod = TSample::Ports(b, ldBottom).value(1);
    TLShape* aValve = sample.Drop(impulseValve, QStringLiteral("1V1"));
    TSample::PlaceAt(aValve, ldTop, 0, 20, QStringLiteral("4"));
    TLShape* bValve = sample.Drop(impulseValve, QStringLiteral("2V1"));
    TSample::PlaceAt(bValve, ldTop, 90, 20, QStringLiteral("4"));
    TLShape* start = sample.Drop(pushButton, QStringLiteral("1S1"));
    TSample::PlaceAt(start, ldTop, -45, 50, QStringLiteral("2"));
    TLShape* bBack = sample.Drop(rollerValve, QStringLiteral("2S1"));
    TSample::PlaceAt(bBack, ldTop, 30, 50, QStringLiteral("2"));
    TLShape* aFront = sample.Drop(rollerValve, QStringLiteral("1S2"));
    TSample::PlaceAt(aFront, ldTop, 60, 50, QStringLiteral("2"));
    TLShape* bFront = sample.Drop(rollerValve, QStringLiteral("2S2"));
    TSample::PlaceAt(bFront, ldTop, 130, 50, QStringLiteral("2"));
    MarkRoller(bBack, b, 0);
    MarkRoller(aFront, a, 100);
    MarkRoller(bFront, b, 100);

    sample.Pipe(TSample::Port(aValve, ldTop, QStringLiteral("4")), aCap);
    sample.Pipe(TSample::Port(aValve, ldTop, QStringLiteral("2")), aRod);
    sample.Pipe(TSample::Port(bValve, ldTop, QStringLiteral("4")), bCap);
    sample.Pipe(TSample::Port(bValve, ldTop, QStringLiteral("2")), bRod);
    sample.Pipe(TSample::Port(start, ldTop, QStringLiteral("2")), TSample::Port(aValve, ldLeft));
    sample.Pipe(TSample::Port(bBack, ldTop, QStringLiteral("2")), TSample::Port(aValve, ldRight));
    sample.Pipe(TSample::Port(aFront, ldTop, QStringLiteral("2")), TSample::Port(bValve, ldLeft));
    sample.Pipe(TSample::Port(bFront, ldTop, QStringLiteral("2")), TSample::Port(bValve, ldRight));
    SupplyLine(sample, -65, 75,
               {TSample::Port(start, ldBottom, QStringLiteral("1")),
                TSample::Port(aValve, ldBottom, QStringLiteral("1")),
                TSample::Port(bBack, ldBottom, QStringLiteral("1")),
                TSample::Port(aFront, ldBottom, QStringLiteral("1")),
                TSample::Port(bValve, ldBottom, QStringLiteral("1")),
                TSample::Port(bFront, ldBottom, QStringLiteral("1"))});
}

TEST_F(DrawnCircuit, SequenceWithOverlappingSignalsStaysBlockedWhileStartIsHeld) {
    open(blockedSequence);
    double aStroke = -1;
    double bStroke = -1;
    watch(QStringLiteral("1A1"), aStroke);
    watch(QStringLiteral("2A1"), bStroke);
    auto* aValve = element<TLValve>(QStringLiteral("1V1"));
    TLShape* start = button(element<TLValve>(QStringLiteral("1S1")));
    ASSERT_TRUE(aValve && start);

    ASSERT_NO_THROW(document->StartSimulation());
    steps(100);
    mouse(start, true);
    for (int step = 0; step < 1000; ++step) {
        steps(1);
        ASSERT_EQ(aStroke, 0) << "A moved while start is held, step " << step;
        ASSERT_EQ(bStroke, 0) << "B moved while start is held, step " << step;
    }
    for (TLAutomaticControlElement* pilot : pilots(aValve))
        EXPECT_TRUE(pilot->GetLatched()) << "start and B's back roller both pilot A's valve";
    mouse(start, false);
    document->StopSimulation();
}

} // namespace
