// Connection objects: the class a line gets by its media, the check for open lines, the colours a line
// takes while live and gets back at the stop.

#include "model/document/ZelLinkLine.h"
#include "model/sim/ConnectionObjects.h"
#include "model/sim/SimulationLists.h"
#include "tests/model/sim/SimulationTestEnvironment.h"

#include <gtest/gtest.h>

using namespace Cad;

namespace {

// TColor holds red in its lowest byte and blue in its third, the reverse of the usual RGB
// notation.
constexpr TColor red{0x0000FFu};
constexpr TColor blue{0xFF0000u};
constexpr TColor green{0x33BB33u};

// The fixture's document exists only after SetUp; the lists are made for it there.
class BuiltConnectionObjectTest : public SimulationDocumentTest {
protected:
    void SetUp() override {
        SimulationDocumentTest::SetUp();
        // The simulation lists take a pointer to the connection list, so that one has to be made
        // first.
        connections = std::make_unique<TConnectionObjectList>(document);
        lists = std::make_unique<TSimulationLists>(document, connections.get());
    }
    void TearDown() override {
        // Reverse order of SetUp: the lists refer to the connections, and both were made for the
        // document, which belongs to the base fixture.
        lists.reset();
        connections.reset();
        SimulationDocumentTest::TearDown();
    }
    // Brings the circuit to the state of a started simulation. Lines must be drawn before this
    // call, and pen colours set before it are the ones FinishAll gives back.
    void buildAndPrepare() {
        connections->Build();
        lists->Build();
        connections->PrepareAll();
    }
    template <class C> C* portOf(TLTypedZelElement* element, const QString& name) {
        return circuit->Port<C>(element, name);
    }
    // Adds a new switch and returns its first connector, named after the switch: S gives S1.
    TLElectricalConnector* wirePortOfNewSwitch(const QString& name) {
        return circuit->Port<TLElectricalConnector>(circuit->Element<TSpySwitch>(name, etElectric),
                                                    name + "1");
    }

    std::unique_ptr<TConnectionObjectList> connections;
    // Declared after connections, so it is also destroyed first if TearDown has not already done
    // so.
    std::unique_ptr<TSimulationLists> lists;
};

struct MediumCase {
    const char* name;
    TElementType medium;
    const char* expectedClass;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const MediumCase& c, std::ostream* out) {
    *out << c.name;
}

class LineClassByMedium : public BuiltConnectionObjectTest, public testing::WithParamInterface<MediumCase> {};

// The first cast that succeeds decides, so a class must be asked for before any base class of it.
// A null object falls through to other.
const char* classOf(const TConnectionObject* object) {
    if (dynamic_cast<const THydraulicConnectionObject*>(object))
        return "hydraulic";
    if (dynamic_cast<const TElectricConnectionObject*>(object))
        return "electric";
    if (dynamic_cast<const TPneumaticConnectionObject*>(object))
        return "pneumatic";
    return "other";
}

} // namespace

TEST_P(LineClassByMedium, FollowsTheStartConnectorOrElseTheEnd) {
    auto* element = circuit->Element<TSpyPneumaticElement>("E", GetParam().medium);
    auto* start = portOf<TLConnector>(element, "a");
    auto* end = portOf<TLConnector>(element, "b");
    circuit->Line(start, end);
    // A second line from the same start connector, this time without an end.
    circuit->OpenLine(start);
    connections->Build();
    // Stops the test if an object is missing, because both indexes are used below. Objects follow
    // the order in which the lines were drawn.
    ASSERT_EQ(connections->Count(), 2);
    EXPECT_STREQ(classOf(connections->At(0)), GetParam().expectedClass);
    EXPECT_STREQ(classOf(connections->At(1)), GetParam().expectedClass)
        << "an open end leaves the start to decide";
}

// A connector without medium and one of a chart both fall back to the pneumatic class.
INSTANTIATE_TEST_SUITE_P(Media, LineClassByMedium,
                         testing::Values(MediumCase{"None", etNone, "pneumatic"},
                                         MediumCase{"Pneumatic", etPneumatic, "pneumatic"},
                                         MediumCase{"Hydraulic", etHydraulic, "hydraulic"},
                                         MediumCase{"Electric", etElectric, "electric"},
                                         MediumCase{"Grafcet", etGrafcet, "pneumatic"}),
                         [](const testing::TestParamInfo<MediumCase>& c) {
                             return std::string(c.param.name);
                         });

TEST_F(BuiltConnectionObjectTest, AChartLineStaysBlackThroughAStep) {
    auto* element = circuit->Element<TSpyGrafcetElement>("G", etGrafcet);
    TLZELLinkLine* line = circuit->Line(portOf<TLConnector>(element, "a"), portOf<TLConnector>(element, "b"));
    // Starts with a colour other than black, so that the final black can only have been set during
    // the run.
    line->SetPenColor(red);
    buildAndPrepare();
    connections->BeginStepAll();
    connections->UpdateColors();
    EXPECT_EQ(line->GetPenColor(), clBlack);
}

TEST_F(BuiltConnectionObjectTest, FindConnectionAnswersTheLineAtAConnectorAndNothingElsewhere) {
    auto* element = circuit->Element<TSpyPneumaticElement>("E", etPneumatic);
    auto* a = portOf<TLConnector>(element, "a");
    auto* b = portOf<TLConnector>(element, "b");
    // Gets no line, so the search has to come back empty for it.
    auto* loose = portOf<TLConnector>(element, "c");
    circuit->Line(a, b);
    connections->Build();
    EXPECT_EQ(connections->FindConnection(a), connections->At(0));
    EXPECT_EQ(connections->FindConnection(b), connections->At(0));
    EXPECT_EQ(connections->FindConnection(loose), nullptr);
    // Ends are counted from 0, and b is the second one.
    EXPECT_EQ(connections->At(0)->FindEnd(b), 1);
}

TEST_F(BuiltConnectionObjectTest, AFluidLineWithAnOpenEndIsMarkedAndAWireIsNot) {
    auto* valve = circuit->Element<TSpyPneumaticElement>("V", etPneumatic);
    TLZELLinkLine* pipe = circuit->OpenLine(portOf<TLConnector>(valve, "a"));
    TLZELLinkLine* wire = circuit->OpenLine(wirePortOfNewSwitch("S"));
    connections->Build();
    lists->Build();
    // One open fluid line is enough to fail the whole check, although the wire passes.
    EXPECT_FALSE(connections->CheckLines());
    EXPECT_TRUE(pipe->GetErrorMarked());
    EXPECT_EQ(pipe->GetErrorText(), QStringLiteral("Offene Leitung"));
    EXPECT_FALSE(wire->GetErrorMarked()) << "a wire is always connected";
}

TEST_F(BuiltConnectionObjectTest, LinesBetweenBoundElementsPassTheCheck) {
    auto* element = circuit->Element<TSpyPneumaticElement>("E", etPneumatic);
    TLZELLinkLine* line = circuit->Line(portOf<TLConnector>(element, "a"), portOf<TLConnector>(element, "b"));
    // The check needs both lists built but not prepared, so the shorter sequence is used here
    // instead of buildAndPrepare.
    connections->Build();
    lists->Build();
    EXPECT_TRUE(connections->CheckLines());
    EXPECT_FALSE(line->GetErrorMarked());
}

// The colour of a fluid line by its level (10 x absolute bar).
struct FluidColourCase {
    const char* name;
    TElementType medium;
    double level;
    TColor expected;
};

void PrintTo(const FluidColourCase& c, std::ostream* out) {
    *out << c.name;
}

class FluidLineColour : public BuiltConnectionObjectTest,
                        public testing::WithParamInterface<FluidColourCase> {};

TEST_P(FluidLineColour, IsBlackUpTo1Point1BarAndTheMediumsColourAbove) {
    const FluidColourCase& c = GetParam();
    auto* element = circuit->Element<TSpyPneumaticElement>("E", c.medium);
    TLZELLinkLine* line = circuit->Line(portOf<TLConnector>(element, "a"), portOf<TLConnector>(element, "b"));
    buildAndPrepare();
    // The level is set after the preparation and is ten times the pressure: 11 means 1.1 bar and
    // still gives black, while 12 means 1.2 bar and gives blue in a pneumatic line.
    line->SetLevel(nullptr, c.level);
    connections->UpdateColors();
    EXPECT_EQ(line->GetPenColor(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, FluidLineColour,
                         testing::Values(FluidColourCase{"PneumaticAt1Point1Bar", etPneumatic, 11, clBlack},
                                         FluidColourCase{"PneumaticAt1Point2Bar", etPneumatic, 12, blue},
                                         FluidColourCase{"HydraulicAt1Point1Bar", etHydraulic, 11, clBlack},
                                         FluidColourCase{"HydraulicAt6Bar", etHydraulic, 60, green}),
                         [](const testing::TestParamInfo<FluidColourCase>& c) {
                             return std::string(c.param.name);
                         });

// The colour of a wire by the state of its two ends after the potentials were set.
struct WireColourCase {
    const char* name;
    // A floating end counts as not live, whatever potential is stored for it.
    bool startFloating;
    double startPotential;
    bool endFloating;
    double endPotential;
    TColor expected;
};

void PrintTo(const WireColourCase& c, std::ostream* out) {
    *out << c.name;
}

class WireColour : public BuiltConnectionObjectTest, public testing::WithParamInterface<WireColourCase> {};

TEST_P(WireColour, IsRedOnlyForTheSamePotentialAboveZeroAtTwoLiveEnds) {
    const WireColourCase& c = GetParam();
    TLElectricalConnector* start = wirePortOfNewSwitch("S");
    TLElectricalConnector* end = wirePortOfNewSwitch("T");
    TLZELLinkLine* wire = circuit->Line(start, end);
    // Neither expected colour is green, so a wire that was not recoloured at all fails in every
    // case.
    wire->SetPenColor(green);
    buildAndPrepare();
    // A new step floats both ends, so it has to begin before the potentials are assigned.
    connections->BeginStepAll();
    // Assigning a potential ends the floating state, so the flag comes last.
    start->SetPotential(c.startPotential);
    start->SetFloating(c.startFloating);
    end->SetPotential(c.endPotential);
    end->SetFloating(c.endFloating);
    connections->UpdateColors();
    EXPECT_EQ(wire->GetPenColor(), c.expected);
}

// In FloatingToLive both potentials are 24 and only the flag differs, so black there comes from
// the floating end alone. BothAtZero shows that equal potentials are not enough: they must be
// above zero.
INSTANTIATE_TEST_SUITE_P(
    Ends, WireColour,
    testing::Values(WireColourCase{"BothAt24Volt", false, 24, false, 24, red},
                    WireColourCase{"FloatingToLive", true, 24, false, 24, clBlack},
                    WireColourCase{"BothAtZero", false, 0, false, 0, clBlack},
                    WireColourCase{"DifferentPotentials", false, 24, false, 12, clBlack}),
    [](const testing::TestParamInfo<WireColourCase>& c) { return std::string(c.param.name); });

TEST_F(BuiltConnectionObjectTest, AWireTakesItsColourOncePerStep) {
    TLElectricalConnector* start = wirePortOfNewSwitch("S");
    TLElectricalConnector* end = wirePortOfNewSwitch("T");
    TLZELLinkLine* wire = circuit->Line(start, end);
    buildAndPrepare();
    connections->BeginStepAll();
    // Setting the potential on the connection object makes both ends live at 24, which the red
    // below depends on.
    static_cast<TElectricConnectionObject*>(connections->At(0))->SetPotential(24);
    connections->UpdateColors();
    ASSERT_EQ(wire->GetPenColor(), red);
    // This would turn the wire black if it were coloured afresh, so the unchanged red shows that
    // the second update in the step is skipped.
    start->SetFloating(true);
    connections->UpdateColors();
    EXPECT_EQ(wire->GetPenColor(), red) << "coloured already in this step";
    connections->BeginStepAll();
    connections->UpdateColors();
    EXPECT_EQ(wire->GetPenColor(), clBlack) << "a new step floats both ends";
}

TEST_F(BuiltConnectionObjectTest, FinishAllRestoresEveryPenColourAndClearsTheRunValues) {
    auto* element = circuit->Element<TSpyPneumaticElement>("P", etPneumatic);
    auto* a = portOf<TLConnector>(element, "a");
    TLZELLinkLine* pipe = circuit->Line(a, portOf<TLConnector>(element, "b"));
    TLElectricalConnector* start = wirePortOfNewSwitch("S");
    TLZELLinkLine* wire = circuit->Line(start, wirePortOfNewSwitch("T"));
    // Each colour differs from the one the line takes while live: the pipe goes from green to
    // blue, the wire from blue to red.
    pipe->SetPenColor(green);
    wire->SetPenColor(blue);
    buildAndPrepare();
    pipe->SetLevel(nullptr, 60);
    // The pipe was drawn first, so the wire is at index 1.
    static_cast<TElectricConnectionObject*>(connections->At(1))->SetPotential(24);
    connections->UpdateColors();
    // Confirms that both lines were really recoloured; otherwise the restoring below would prove
    // nothing.
    ASSERT_EQ(pipe->GetPenColor(), blue);
    ASSERT_EQ(wire->GetPenColor(), red);
    a->SetAuxiliaryValue(5);

    connections->FinishAll();

    EXPECT_EQ(pipe->GetPenColor(), green);
    EXPECT_EQ(wire->GetPenColor(), blue);
    EXPECT_EQ(pipe->GetAuxiliaryValue(), 0);
    EXPECT_TRUE(start->IsFloating());
    EXPECT_EQ(start->GetPotential(), 0);
    // The list is emptied as well, so objects fetched through At before the stop must not be used
    // afterwards.
    EXPECT_EQ(connections->Count(), 0);
}
