// The spreading of electric potentials from the voltage elements through wires and the joined connectors of
// the elements.

#include "model/sim/ConnectionObjects.h"
#include "model/sim/SimulationLists.h"
#include "tests/model/sim/SimulationTestEnvironment.h"

#include <gtest/gtest.h>

using namespace Cad;

namespace {

class PotentialFlood : public SimulationDocumentTest {
protected:
    void SetUp() override {
        SimulationDocumentTest::SetUp();
        connections = std::make_unique<TConnectionObjectList>(document);
        lists = std::make_unique<TSimulationLists>(document, connections.get());
    }
    void TearDown() override {
        lists.reset();
        connections.reset();
        SimulationDocumentTest::TearDown();
    }
    TSpyVoltage* voltage(const QString& name, double volts) {
        auto* element = circuit->Element<TSpyVoltage>(name, etElectric);
        element->SetVoltage(volts);
        return element;
    }
    TLElectricalConnector* port(TLTypedZelElement* element, const QString& name) {
        return circuit->Port<TLElectricalConnector>(element, name);
    }
    TSpySwitch* element(const QString& name) { return circuit->Element<TSpySwitch>(name, etElectric); }
    // Builds, readies and floods as the start of a step does.
    void flood() {
        connections->Build();
        lists->Build();
        connections->PrepareAll();
        connections->BeginStepAll();
        lists->ClearStepMarks();
        lists->PropagatePotentials();
    }
    static bool carries(const TLElectricalConnector* connector, double volts) {
        return !connector->IsFloating() && connector->GetPotential() == volts;
    }

    std::unique_ptr<TConnectionObjectList> connections;
    std::unique_ptr<TSimulationLists> lists;
};

} // namespace

TEST_F(PotentialFlood, PassesThroughJoinedConnectorsAndStopsAtOpenOnes) {
    TSpyVoltage* supply = voltage("V", 24);
    TSpySwitch* contact = element("S");
    TLElectricalConnector* in = port(contact, "1");
    TLElectricalConnector* out = port(contact, "2");
    TLElectricalConnector* open = port(contact, "3");
    contact->paths = {{in, out}};
    TSpySwitch* load = element("L");
    TLElectricalConnector* loadIn = port(load, "a");
    TLElectricalConnector* loadOut = port(load, "b");
    TSpySwitch* beyond = element("B");
    TLElectricalConnector* beyondIn = port(beyond, "a");
    circuit->Line(port(supply, "+"), in);
    circuit->Line(out, loadIn);
    circuit->Line(open, loadOut);
    circuit->Line(loadOut, beyondIn);

    flood();

    EXPECT_TRUE(carries(in, 24));
    EXPECT_TRUE(carries(loadIn, 24));
    EXPECT_TRUE(loadOut->IsFloating()) << "the load joins nothing";
    EXPECT_TRUE(open->IsFloating());
    EXPECT_TRUE(beyondIn->IsFloating());
}

TEST_F(PotentialFlood, TheEarlierVoltageElementSetsASharedWire) {
    TSpyVoltage* first = voltage("V1", 24);
    TSpySwitch* contact = element("S");
    TLElectricalConnector* a = port(contact, "a");
    TLElectricalConnector* b = port(contact, "b");
    contact->paths = {{a, b}};
    TSpyVoltage* second = voltage("V2", 12);
    TLElectricalConnector* secondPort = port(second, "+");
    circuit->Line(port(first, "+"), a);
    circuit->Line(b, secondPort);

    flood();

    EXPECT_TRUE(carries(b, 24));
    EXPECT_TRUE(carries(secondPort, 24)) << "the later source leaves the wire as it found it";
}

TEST_F(PotentialFlood, TheStartingVoltageElementNeverPassesItsPotentialOn) {
    TSpyVoltage* supply = voltage("V", 24);
    TLElectricalConnector* plus = port(supply, "+");
    circuit->Line(plus, port(element("L"), "a"));
    flood();
    EXPECT_TRUE(recording.Calls("Joined(+)").isEmpty()) << "the flood starts at the wire, not in the source";
    EXPECT_EQ(recording.Calls("Joined(a)"), QStringList{"L.Joined(a)"});
}

// A changeover contact K (common C, normally closed NC, normally open NO; C joins NC) is fed through a
// junction J that reaches it first at one terminal and then at the other. Whichever terminal comes first,
// the potential passes from C on to NC and the load behind it.
class ChangeoverFlood : public PotentialFlood, public testing::WithParamInterface<bool> {};

TEST_P(ChangeoverFlood, GivesTheSamePotentialsFromEitherSide) {
    const bool openTerminalFirst = GetParam();
    TSpyVoltage* supply = voltage("V", 24);
    TSpySwitch* junction = element("J");
    TLElectricalConnector* feed = port(junction, "f");
    TLElectricalConnector* first = port(junction, "1");
    TLElectricalConnector* second = port(junction, "2");
    junction->paths = {{feed, first, second}};
    TSpySwitch* contact = element("K");
    TLElectricalConnector* common = port(contact, "C");
    TLElectricalConnector* closed = port(contact, "NC");
    TLElectricalConnector* open = port(contact, "NO");
    contact->paths = {{common, closed}};
    TLElectricalConnector* loadIn = port(element("L"), "a");
    circuit->Line(port(supply, "+"), feed);
    circuit->Line(first, openTerminalFirst ? open : common);
    circuit->Line(second, openTerminalFirst ? common : open);
    circuit->Line(closed, loadIn);

    flood();

    EXPECT_TRUE(carries(common, 24));
    EXPECT_TRUE(carries(open, 24));
    EXPECT_TRUE(carries(closed, 24));
    EXPECT_TRUE(carries(loadIn, 24));
    EXPECT_EQ(recording.Calls("Joined(C)").size(), 1) << "an element passes on once per terminal";
}

INSTANTIATE_TEST_SUITE_P(Sides, ChangeoverFlood, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& side) {
                             return side.param ? "OpenTerminalFirst" : "CommonTerminalFirst";
                         });

// The order in which the flood asks the elements is the recursive walk's: depth first, end 0 before end 1,
// joined connectors in the order given. An element passes a potential on through every connector that a
// flooded wire touches, also the ones the potential left it by (F through l and r).
TEST_F(PotentialFlood, VisitsInTheOrderOfTheRecursiveWalk) {
    TSpyVoltage* supply = voltage("V", 24);
    TSpySwitch* fork = element("F");
    TLElectricalConnector* in = port(fork, "in");
    TLElectricalConnector* left = port(fork, "l");
    TLElectricalConnector* right = port(fork, "r");
    fork->paths = {{in, left, right}};
    TSpySwitch* leftChain = element("A");
    TLElectricalConnector* a1 = port(leftChain, "a1");
    TLElectricalConnector* a2 = port(leftChain, "a2");
    leftChain->paths = {{a1, a2}};
    circuit->Line(port(supply, "+"), in);
    circuit->Line(left, a1);
    circuit->Line(a2, port(element("B"), "b1"));
    circuit->Line(right, port(element("C"), "c1"));

    flood();

    EXPECT_EQ(recording.Log().filter(QStringLiteral("Joined")),
              (QStringList{"F.Joined(in)", "F.Joined(l)", "F.Joined(r)", "C.Joined(c1)", "A.Joined(a1)",
                           "A.Joined(a2)", "B.Joined(b1)"}));
}

TEST_F(PotentialFlood, ASourceWithTwoConnectionsFloodsNothing) {
    TSpyVoltage* supply = voltage("V", 24);
    TLElectricalConnector* plus = port(supply, "+");
    TLElectricalConnector* minus = port(supply, "-");
    circuit->Line(plus, port(element("L"), "a"));
    circuit->Line(minus, port(element("M"), "a"));
    flood();
    EXPECT_TRUE(plus->IsFloating());
}
