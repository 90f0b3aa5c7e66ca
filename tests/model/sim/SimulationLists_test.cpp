// Simulation objects and their lists: which elements get objects and in which order, the port checks,
// the binding to the lines, and the choice of a hydraulic cylinder's step after tracing its ports.

#include "model/document/ZelLinkLine.h"
#include "model/sim/ConnectionObjects.h"
#include "model/sim/SimulationLists.h"
#include "tests/model/sim/SimulationTestEnvironment.h"

#include <gtest/gtest.h>

using namespace Cad;

namespace {

class SimulationListsTest : public SimulationDocumentTest {
protected:
    // The lists are given a plain pointer to the connections, so the connections are created first
    // and, in TearDown, released last.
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
    // The lines must have their objects before the lists are built, because building the lists
    // binds the elements to them. The answer is false if an element was refused.
    bool build() {
        connections->Build();
        return lists->Build();
    }
    // Keeps the order of the list, so a comparison checks the order as well as the membership.
    static QStringList elementsOf(const TSimulationObjectList& list) {
        QStringList names;
        for (int i = 0; i < list.Count(); ++i)
            names.append(list.At(i)->GetElement()->GetIdentification());
        return names;
    }

    std::unique_ptr<TConnectionObjectList> connections;
    std::unique_ptr<TSimulationLists> lists;
};

} // namespace

// A1 is nested in A and so comes directly behind it, ahead of its owner's sibling B. C lies on the
// second layer and follows everything on the first. V goes to the electric list and does not show
// in the pneumatic one.
TEST_F(SimulationListsTest, ObjectsFollowTheLayersDepthFirstWithNestedElementsAfterTheirOwner) {
    auto* first = circuit->Element<TSpyPneumaticElement>("A", etPneumatic);
    circuit->Element<TSpyPneumaticElement>("A1", etPneumatic, first);
    circuit->Element<TSpyPneumaticElement>("B", etPneumatic);
    auto* second =
        static_cast<TLZelLayer*>(draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Second")));
    SpyCircuit(second, draft).Element<TSpyPneumaticElement>("C", etPneumatic);
    circuit->Element<TSpyVoltage>("V", etElectric);

    EXPECT_TRUE(build());

    EXPECT_EQ(elementsOf(lists->Pneumatic()), (QStringList{"A", "A1", "B", "C"}));
    EXPECT_EQ(elementsOf(lists->Electric()), QStringList{"V"});
    EXPECT_EQ(lists->Hydraulic().Count(), 0);
}

// Which list an element's object goes to: its medium, or without one the medium of its first connector.
struct KindCase {
    const char* name;
    TElementType elementMedium;
    TElementType connectorMedium;
    // The table below expects 1 for pneumatic, 2 for hydraulic, 3 for electric and 4 for Grafcet.
    int expectedKind; // 0: refused
};

void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

class ObjectKind : public SimulationListsTest, public testing::WithParamInterface<KindCase> {};

TEST_P(ObjectKind, FollowsTheElementOrItsFirstConnector) {
    const KindCase& c = GetParam();
    auto* element = circuit->Element<TSpySwitch>("E", c.elementMedium);
    // With etNone no connector is created at all, so that case tests a missing connector, not one
    // without a medium. The connector's class is the same in the other cases and just its element
    // type changes: a TLElectricalConnector set to etPneumatic has to give kind 1.
    if (c.connectorMedium != etNone) {
        auto* port = TLBase::Create<TLElectricalConnector>(element, draft, QString());
        port->SetElementType(c.connectorMedium);
    }
    const std::unique_ptr<TSimulationObject> object = TSimulationObject::CreateFor(element);
    // A refused element yields a null object, which is mapped to 0 here.
    EXPECT_EQ(object ? object->GetKind() : 0, c.expectedKind);
}

INSTANTIATE_TEST_SUITE_P(Media, ObjectKind,
                         testing::Values(KindCase{"Hydraulic", etHydraulic, etNone, 2},
                                         KindCase{"Grafcet", etGrafcet, etNone, 4},
                                         KindCase{"NoneWithAnElectricConnector", etNone, etElectric, 3},
                                         KindCase{"NoneWithAPneumaticConnector", etNone, etPneumatic, 1},
                                         KindCase{"ElementMediumFirst", etHydraulic, etElectric, 2},
                                         KindCase{"NoneWithoutConnector", etNone, etNone, 0}),
                         [](const testing::TestParamInfo<KindCase>& c) { return std::string(c.param.name); });

// One refused element is of the plain base class, the other has neither a medium nor a connector
// to take one from. Refusing them does not end the build: P, created after both, still gets its
// object, so a false answer does not mean empty lists.
TEST_F(SimulationListsTest, BareAndMediumlessElementsAreRefusedAndMarked) {
    auto* bare = TLBase::Create<TLSimulatableElement>(layer, draft, QString());
    auto* mediumless = circuit->Element<TSpyPneumaticElement>("M", etNone);
    auto* taken = circuit->Element<TSpyPneumaticElement>("P", etPneumatic);

    EXPECT_FALSE(build());

    for (TLSimulatableElement* refused :
         {static_cast<TLSimulatableElement*>(bare), static_cast<TLSimulatableElement*>(mediumless)}) {
        EXPECT_TRUE(refused->GetErrorMarked());
        EXPECT_EQ(refused->GetErrorText(), QStringLiteral("Nicht simulierbares Elemente"));
    }
    EXPECT_FALSE(taken->GetErrorMarked());
    EXPECT_EQ(elementsOf(lists->Pneumatic()), QStringList{"P"});
}

TEST_F(SimulationListsTest, OpenPortsAreMarkedExceptSinkConnectors) {
    auto* valve = circuit->Element<TSpyPneumaticElement>("V", etPneumatic);
    auto* open = circuit->Port<TLValveConnector>(valve, "1");
    auto* exhaust = circuit->Port<TLSinkConnector>(valve, "3");
    auto* other = circuit->Element<TSpyPneumaticElement>("W", etPneumatic);
    // Joins both ports of W to each other, which leaves W without an open port and gives the check
    // an element that must stay unmarked.
    circuit->Line(circuit->Port<TLConnector>(other, "a"), circuit->Port<TLConnector>(other, "b"));
    ASSERT_TRUE(build());

    EXPECT_FALSE(lists->CheckAll());

    // The mark is set on the open connector itself, not on the valve that owns it.
    EXPECT_TRUE(open->GetErrorMarked());
    EXPECT_EQ(open->GetErrorText(), QStringLiteral("Offene Anschlüsse"));
    EXPECT_FALSE(exhaust->GetErrorMarked()) << "an exhaust needs no pipe";
    EXPECT_FALSE(other->GetErrorMarked());
}

// Neither port has a line, yet the check passes: the exhaust is exempt as a sink connector and the
// switch's port as an electrical one.
TEST_F(SimulationListsTest, WiresAndSinkConnectorsAloneAreNoOpenPorts) {
    auto* valve = circuit->Element<TSpyPneumaticElement>("V", etPneumatic);
    circuit->Port<TLSinkConnector>(valve, "3");
    circuit->Port<TLElectricalConnector>(circuit->Element<TSpySwitch>("S", etElectric), "1");
    ASSERT_TRUE(build());
    EXPECT_TRUE(lists->CheckAll());
}

// The element has no ports here. Its own check answers false through the spy's flag, and the error
// text then goes on the element instead of a connector.
TEST_F(SimulationListsTest, AChartElementFailingItsCheckIsMarkedAsOpen) {
    auto* step = circuit->Element<TSpyGrafcetElement>("G", etGrafcet);
    step->connectionsOk = false;
    ASSERT_TRUE(build());
    EXPECT_FALSE(lists->CheckAll());
    EXPECT_EQ(step->GetErrorText(), QStringLiteral("Offene Anschlüsse"));
}

TEST_F(SimulationListsTest, TheChartIsCheckedOnlyWhenThereIsOne) {
    circuit->Element<TSpyPneumaticElement>("P", etPneumatic);
    ASSERT_TRUE(build());
    EXPECT_TRUE(lists->CheckGrafcet());
    EXPECT_TRUE(recording.Calls("CheckStructure").isEmpty());

    auto* first = circuit->Element<TSpyGrafcetElement>("G1", etGrafcet);
    circuit->Element<TSpyGrafcetElement>("G2", etGrafcet);
    first->structureOk = false;
    // The lists have to be built again to take in the two elements added since the first build.
    ASSERT_TRUE(build());
    EXPECT_FALSE(lists->CheckGrafcet());
    // G1 fails first and G2 is still asked, so the check must not stop at the first failure.
    EXPECT_EQ(recording.Calls("CheckStructure"), (QStringList{"G1.CheckStructure", "G2.CheckStructure"}))
        << "every element is checked";
}

// The element's connections hold one entry for each connected port, not one for each line. Code
// that walks them meets this line twice.
TEST_F(SimulationListsTest, ALineBetweenTwoPortsOfOneElementIsBoundTwiceToIt) {
    auto* element = circuit->Element<TSpyPneumaticElement>("E", etPneumatic);
    circuit->Line(circuit->Port<TLConnector>(element, "a"), circuit->Port<TLConnector>(element, "b"));
    ASSERT_TRUE(build());
    TSimulationObject* object = lists->Pneumatic().At(0);
    TConnectionObject* line = connections->At(0);
    EXPECT_EQ(object->GetConnections(), (QList<TConnectionObject*>{line, line}));
    EXPECT_EQ(line->GetEndObject(0), object);
    EXPECT_EQ(line->GetEndObject(1), object);
}

// Both entries of the owner are the same line, found once through its own port and once through
// the nested one. The line's end 1 still names the nested object, so the two directions differ:
// the owner lists a line end that does not point back to it.
TEST_F(SimulationListsTest, AConnectorOfANestedElementBindsToTheNestedObject) {
    auto* owner = circuit->Element<TSpyPneumaticElement>("O", etPneumatic);
    auto* nested = circuit->Element<TSpyPneumaticElement>("N", etPneumatic, owner);
    auto* ownPort = circuit->Port<TLConnector>(owner, "o");
    circuit->Line(ownPort, circuit->Port<TLConnector>(nested, "n"));
    ASSERT_TRUE(build());
    TConnectionObject* line = connections->At(0);
    EXPECT_EQ(line->GetEndObject(0), lists->Pneumatic().At(0));
    EXPECT_EQ(line->GetEndObject(1), lists->Pneumatic().At(1));
    EXPECT_EQ(lists->Pneumatic().At(0)->GetConnections().size(), 2) << "the owner's subtree holds both ports";
}

// --- The hydraulic trace ---

// A hydraulic cylinder with ports A and B; each port leads through a valve of its own to supplies.
class CylinderTrace : public SimulationListsTest {
protected:
    void SetUp() override {
        SimulationListsTest::SetUp();
        cylinder = circuit->Element<TSpyHyCylinder>("Z", etHydraulic);
        portA = circuit->Port<TLConnector>(cylinder, "A");
        portB = circuit->Port<TLConnector>(cylinder, "B");
    }
    // A valve whose port "in" joins cylinderPort; answers the valve.
    TSpyValve* valveAt(TLConnector* cylinderPort, const QString& name, bool flowing) {
        auto* valve = circuit->Element<TSpyValve>(name, etHydraulic);
        valve->flowing = flowing;
        circuit->Line(cylinderPort, circuit->Port<TLConnector>(valve, name + "in"));
        return valve;
    }
    // Joins a new port of valve to a new port of supply; answers the line.
    TLZELLinkLine* join(TSpyValve* valve, TLTypedZelElement* supply) {
        const QString name = supply->GetIdentification() + QString::number(++m_ports);
        return circuit->Line(circuit->Port<TLConnector>(valve, name + "v"),
                             circuit->Port<TLConnector>(supply, name));
    }
    // The pressure is just noted here, as the pump has no line yet. stepCylinder puts it on the
    // lines once they are built.
    TLTypedZelElement* source(double pressure) {
        auto* pump = circuit->Element<TSpyHySource>("S" + QString::number(++m_ports), etHydraulic);
        m_pressures.append({pump, pressure});
        return pump;
    }
    // Builds the objects, puts the noted pressures on the lines, runs one step and answers the
    // calls made on the cylinder, in order. An empty list means that the step left the cylinder
    // alone.
    QStringList stepCylinder() {
        connections->Build();
        lists->Build();
        connections->PrepareAll();
        for (int i = 0; i < connections->Count(); ++i) {
            TConnectionObject* line = connections->At(i);
            for (const auto& [pump, pressure] : std::as_const(m_pressures)) {
                // Looks at end 1 alone, because join() passes the supply's port as the second one.
                // A pump joined the other way round would get no pressure.
                if (line->GetEndObject(1) && line->GetEndObject(1)->GetElement() == pump)
                    line->GetLine()->SetLevel(nullptr, TLZELLinkLine::LevelFromPressure(pressure));
            }
        }
        connections->BeginStepAll();
        // Drops what building and preparing have logged, so that the answer holds calls from the
        // step itself.
        recording.Clear();
        lists->Step(0);
        return recording.Log().filter(QStringLiteral("Z."));
    }

    TSpyHyCylinder* cylinder = nullptr;
    TLConnector* portA = nullptr;
    TLConnector* portB = nullptr;

private:
    // Counts ports and pumps together, which keeps the names made from it distinct.
    int m_ports = 0;
    QList<QPair<TLTypedZelElement*, double>> m_pressures;
};

// Each open valve leads to a source and a sink at once, so the supplies at a port are connected
// with each other past the cylinder. With this at both ports no step method of the cylinder is
// called.
TEST_F(CylinderTrace, BothPortsCirculatingLeaveTheCylinderAlone) {
    for (TLConnector* port : {portA, portB}) {
        TSpyValve* valve = valveAt(port, port->GetIdentification() + "V", true);
        join(valve, source(1.0));
        join(valve, circuit->Element<TSpyHySink>("K" + port->GetIdentification(), etHydraulic));
    }
    EXPECT_TRUE(stepCylinder().isEmpty());
}

TEST_F(CylinderTrace, PressureBackToPortATakesTheDifferentialStep) {
    TSpyValve* valve = valveAt(portA, "V", true);
    join(valve, source(6.0));
    // Leads from the same valve straight to the other port, so the trace from A reaches both the
    // source and the cylinder's own port B.
    circuit->Line(circuit->Port<TLConnector>(valve, "Vb"), portB);
    EXPECT_EQ(stepCylinder(), QStringList{"Z.Differential"});
}

// The source behind VA does not count, since the trace ends at the closed valve. Port B is open to
// a sink and is therefore missing from the locked ports.
TEST_F(CylinderTrace, AClosedValveLocksItsPort) {
    join(valveAt(portA, "VA", false), source(6.0));
    TSpyValve* open = valveAt(portB, "VB", true);
    join(open, circuit->Element<TSpyHySink>("K", etHydraulic));
    EXPECT_EQ(stepCylinder(), QStringList{"Z.Locked(A)"});
}

// A source lies behind one valve and a tank behind the other, but neither is reached. Both ports
// are reported in a single call, not in one call each.
TEST_F(CylinderTrace, TwoClosedValvesLockBothPortsInPortOrder) {
    join(valveAt(portA, "VA", false), source(6.0));
    join(valveAt(portB, "VB", false), circuit->Element<TSpyHyTank>("T", etHydraulic));
    EXPECT_EQ(stepCylinder(), QStringList{"Z.Locked(A,B)"});
}

// The same circuit as in the test before, with both valves open: now each trace reaches its supply
// and neither port is locked.
TEST_F(CylinderTrace, ASupplyAtEachPortGivesTheNormalStep) {
    join(valveAt(portA, "VA", true), source(6.0));
    join(valveAt(portB, "VB", true), circuit->Element<TSpyHyTank>("T", etHydraulic));
    EXPECT_EQ(stepCylinder(), QStringList{"Z.Simulate"});
}

// The closed valve would lock port A if the cylinder had lines at both ports, as the tests above
// show. With a single line the step is Simulate all the same.
TEST_F(CylinderTrace, ACylinderWithOneLineTakesTheNormalStep) {
    join(valveAt(portA, "VA", false), source(6.0));
    portB->Free();
    // Cleared together with the connector, so that the fixture keeps no pointer to it.
    portB = nullptr;
    EXPECT_EQ(stepCylinder(), QStringList{"Z.Simulate"});
}
