// Electrical circuits wired on a real document and stepped by the real simulation manager (its clock on a
// fake timer, each step run by hand): a push button that switches a relay whose contact lights a lamp, a
// self-holding circuit, a response-lag relay on a test clock, and a solenoid that switches a pneumatic
// valve through its actuator one step after it is energised.

#include "cad/core/ClassList.h"
#include "cad/routines/Units.h"
#include "model/document/ZelDiagram.h"
#include "model/electric/Contacts.h"
#include "model/electric/Loads.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/electric/VoltageElements.h"
#include "model/elements/ControlElements.h"
#include "model/elements/Counter.h"
#include "model/elements/MillisecondClock.h"
#include "model/elements/ModelServices.h"
#include "model/fluid/Connector.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/Valves.h"
#include "model/sim/SimulationManager.h"
#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/support/model/CircuitBuilder.h"
#include "tests/support/model/FakeTimerBackend.h"
#include "tests/support/model/TestFluidElements.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Cad;

namespace {

// Builds circuits from real elements, ports and wires on a new document, then presses switches or
// sets levels and runs the simulation step by step, checking after which step a coil, contact,
// lamp or valve reacts. Elements are stepped in the order they were created, and a wired lamp sees
// a contact's change only in the following step, so both creation order and step counts are part
// of what the tests check. The fixture owns the setup: it installs the simulation factory before
// creating the document, and on teardown stops the manager before the document goes away.
class WiredCircuit : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // Set before the document is created, so that its manager gets the fake timer and no step
        // runs except those the test asks for.
        ModelServices().SimulationManagerFactory = [](TLZelCAD* target) {
            return std::make_unique<TLSimulationManager>(
                target, std::make_unique<FakeTimerBackend>(std::make_shared<FakeTimerRecord>()));
        };
        document = newDocument();
        draft = document->GetZelDraft();
        layer =
            static_cast<TLZelLayer*>(draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing")));
        circuit.emplace(document, layer);
    }
    void TearDown() override {
        // The manager belongs to the document, so it is stopped before the base class tears down.
        manager().Stop();
        // A test may have installed a clock that refers to one of its local variables, which no
        // longer exists here; the services outlive the test, so the clock must not stay behind.
        ModelServices().MillisecondClock = {};
        DocumentTest::TearDown();
        ModelServices().SimulationManagerFactory = {};
    }

    TLSimulationManager& manager() const { return *document->GetManager(); }
    void step(int count = 1) {
        for (int i = 0; i < count; ++i)
            manager().ExecuteStep();
    }

    // An electrical port of owner; each port gets a link point of its own.
    template <class T = TLElectricalConnector> T* port(TLShape* owner) {
        // Counted up across all elements of the test: the first element's two ports lie at 1 and 2
        // mm, the next one's at 3 and 4 mm. Ports therefore never touch by position, and only
        // explicit wires connect them.
        ++m_ports;
        return circuit->addPort<T>(owner, {m_ports * kMillimetre, 0}, ldTop, etElectric);
    }
    // An element of class T with two terminals.
    template <class T> T* twoTerminal() {
        auto* created = circuit->addElement<T>();
        port(created);
        port(created);
        return created;
    }
    TLElectricalConnector* terminal(TLShape* element, int index) {
        // Relies on the ports being the first children of the element. Add states, counters and
        // other children after the ports, or index 0 and 1 no longer name the terminals and the
        // unchecked cast goes wrong.
        return static_cast<TLElectricalConnector*>(element->GetChild(index));
    }
    // A switch of class T with one state, shown at rest (normally closed) or not (normally open).
    template <class T> T* switchOf(bool normallyClosed) {
        T* created = twoTerminal<T>();
        // The single state is a closed one, and its visibility decides whether it counts at rest:
        // shown, the switch conducts until operated; hidden, it conducts only while operated.
        auto* state = TLBase::Create<TLSwitchState>(created, draft, QString());
        state->SetVisible(normallyClosed);
        state->SetClosed(true);
        return created;
    }
    // The terminal of a new supply at 24 V (plus) or a new ground (minus): a voltage element feeds the one
    // wire at its terminal.
    TLElectricalConnector* plus() { return port(circuit->addElement<TLSupplyVoltage>()); }
    TLElectricalConnector* minus() { return port(circuit->addElement<TLGround>()); }
    // A junction with three terminals.
    TLElectricalJoint* joint() {
        auto* created = circuit->addElement<TLElectricalJoint>();
        for (int i = 0; i < 3; ++i)
            port(created);
        return created;
    }
    void wire(TLElectricalConnector* from, TLElectricalConnector* to) { circuit->join(from, to); }
    // Wires element between a and b.
    void between(TLElectricalConnector* a, TLShape* element, TLElectricalConnector* b) {
        // Terminal 0 faces a and terminal 1 faces b. Chained calls build a series path, as in
        // supply, button, coil, with the last wire to ground drawn separately.
        wire(a, terminal(element, 0));
        wire(terminal(element, 1), b);
    }

    TLZelCAD* document = nullptr;
    TLZelDraft* draft = nullptr;
    TLZelLayer* layer = nullptr;
    std::optional<CircuitBuilder> circuit;

private:
    int m_ports = 0;
};

} // namespace

TEST_F(WiredCircuit, APushButtonSwitchesARelayWhoseContactLightsALampOneStepLater) {
    auto* button = switchOf<TLFeeler>(false);
    auto* relay = twoTerminal<TLRelay>();
    // Created after the relay, so within one step the coil is handled first and the contact
    // follows at once. Created before it, the contact would lag one step and the expectations
    // below would shift.
    auto* contact = switchOf<TLContact>(false);
    auto* lamp = twoTerminal<TLSignalLamp>();
    contact->AttachTo(relay);
    between(plus(), button, terminal(relay, 0));
    wire(terminal(relay, 1), minus());
    between(plus(), contact, terminal(lamp, 0));
    wire(terminal(lamp, 1), minus());

    manager().Start();
    // Lets the circuit settle at rest, so that the changes counted below come from the button
    // alone.
    step(2);
    EXPECT_FALSE(relay->GetBoolValue());
    EXPECT_FALSE(lamp->GetBoolValue());
    button->SimulationMouseDown(0, 0, Qt::NoModifier);
    step();
    EXPECT_TRUE(relay->GetBoolValue()) << "the flood passes the pressed button in the next step";
    EXPECT_TRUE(contact->GetActive()) << "the contact follows in its own step, after the coil";
    EXPECT_FALSE(lamp->GetBoolValue()) << "the lamp sees the closed contact in the next step's flood";
    step();
    EXPECT_TRUE(lamp->GetBoolValue());
    button->SimulationMouseUp();
    step();
    EXPECT_FALSE(relay->GetBoolValue());
    EXPECT_FALSE(contact->GetActive());
    // Switching off has the same delay as switching on: the contact has opened in this step, but
    // the lamp was still fed when the step began.
    EXPECT_TRUE(lamp->GetBoolValue());
    step();
    EXPECT_FALSE(lamp->GetBoolValue());
}

// A run keeps what the wiring answered; the next run of the document must see the drawing as it is then.
// Two relays, each coil through a break contact of the other, both paths closed in one step by a main
// switch: the relay first in the list pulls in and stays, the other never does, whether the contacts come
// before or after their relays in the list (a contact before its relay follows it one step later).
class WiredInterlock : public WiredCircuit, public testing::WithParamInterface<bool> {};

TEST_P(WiredInterlock, ClosedInOneStepPullsInTheFirstRelayOnly) {
    const bool contactsFirst = GetParam();
    std::vector<TLContact*> breaks;
    std::vector<TLRelay*> relays;
    for (int order = 0; order < 2; ++order) {
        for (int i = 0; i < 2; ++i) {
            // With contactsFirst, round 0 creates both contacts and round 1 both relays; without
            // it the rounds swap. Only the creation order changes, the wiring below is the same.
            if ((order == 0) == contactsFirst)
                breaks.push_back(switchOf<TLContact>(true));
            else
                relays.push_back(twoTerminal<TLRelay>());
        }
    }
    // Crossed on purpose: breaks[i] lies in the path of relays[i] but is operated by the other
    // relay.
    breaks[0]->AttachTo(relays[1]);
    breaks[1]->AttachTo(relays[0]);
    auto* mainSwitch = switchOf<TLSwitch>(false);
    // One switch feeds both paths through this junction, so both coils get their supply in the
    // same step and neither has a head start from the wiring.
    TLElectricalJoint* split = joint();
    between(plus(), mainSwitch, terminal(split, 0));
    for (int i = 0; i < 2; ++i) {
        between(terminal(split, i + 1), breaks[i], terminal(relays[i], 0));
        wire(terminal(relays[i], 1), minus());
    }

    manager().Start();
    step(2);
    mainSwitch->SimulationMouseDown(0, 0, Qt::NoModifier);
    for (int count = 1; count <= 100; ++count) {
        step();
        // Checked from the first step on. With contacts created first, breaks[1] has not yet
        // opened in step 1, and the second relay must stay off even then. The many steps would
        // expose relays that alternate.
        ASSERT_TRUE(relays[0]->GetBoolValue()) << "step " << count;
        ASSERT_FALSE(relays[1]->GetBoolValue()) << "step " << count;
    }
    EXPECT_FALSE(breaks[1]->GetActive()) << "K1's break contact stands open";
}

INSTANTIATE_TEST_SUITE_P(ContactOrder, WiredInterlock, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& order) {
                             return order.param ? "ContactsFirst" : "RelaysFirst";
                         });

TEST_F(WiredCircuit, ALampUnwiredBetweenTwoRunsFollowsItsChartValueInTheSecond) {
    auto* lamp = twoTerminal<TLSignalLamp>();
    // The lines are kept so that they can be removed between the runs.
    TLZELLinkLine* feed = circuit->join(plus(), terminal(lamp, 0));
    TLZELLinkLine* drain = circuit->join(terminal(lamp, 1), minus());
    document->SingleStepSimulation();
    ASSERT_TRUE(lamp->GetBoolValue()) << "wired between supply and ground";
    // Ends the first run before the wires are freed; the next single step begins a new run that
    // has to look at the changed drawing.
    document->StopSimulation();
    feed->Free();
    drain->Free();

    document->SingleStepSimulation();
    // Set after the second run has begun, so the following step would overwrite it if the lamp
    // were still treated as wired and without supply.
    lamp->SetBoolValue(true);
    step();

    EXPECT_TRUE(lamp->GetBoolValue()) << "unwired, the chart value decides";
    EXPECT_TRUE(terminal(lamp, 0)->IsFloating());
    document->StopSimulation();
}

TEST_F(WiredCircuit, ASelfHoldingRelayKeepsItselfOnUntilTheStopButtonIsPressed) {
    auto* stop = switchOf<TLFeeler>(true);
    auto* start = switchOf<TLFeeler>(false);
    auto* relay = twoTerminal<TLRelay>();
    auto* holding = switchOf<TLContact>(false);
    auto* signal = switchOf<TLContact>(false);
    auto* lamp = twoTerminal<TLSignalLamp>();
    holding->AttachTo(relay);
    signal->AttachTo(relay);
    TLElectricalJoint* before = joint();
    TLElectricalJoint* after = joint();
    // Start button and holding contact lie in parallel between the two junctions, with the stop
    // button in series ahead of both. Pressing stop thus cuts the coil whichever branch feeds it.
    between(plus(), stop, terminal(before, 0));
    between(terminal(before, 1), start, terminal(after, 0));
    between(terminal(before, 2), holding, terminal(after, 1));
    between(terminal(after, 2), relay, minus());
    // The lamp has its own supply and its own contact, so it shows the relay's state without being
    // part of the holding path.
    between(plus(), signal, terminal(lamp, 0));
    wire(terminal(lamp, 1), minus());

    const struct {
        const char* action;
        TLFeeler* button;
        bool press;
        bool relayOn;
    } script[] = {
        {"rest", nullptr, false, false},       {"press start", start, true, true},
        {"release start", start, false, true}, {"still holding", nullptr, false, true},
        {"press stop", stop, true, false},     {"release stop", stop, false, false},
        {"stays off", nullptr, false, false},
    };
    manager().Start();
    for (const auto& s : script) {
        if (s.button && s.press)
            s.button->SimulationMouseDown(0, 0, Qt::NoModifier);
        else if (s.button)
            s.button->SimulationMouseUp();
        // Two steps carry a press through to the lamp, one for relay and contacts and one for the
        // lamp; the third shows that the state holds.
        step(3);
        EXPECT_EQ(relay->GetBoolValue(), s.relayOn) << s.action;
        EXPECT_EQ(lamp->GetBoolValue(), s.relayOn) << s.action;
    }
}

TEST_F(WiredCircuit, AResponseLagRelayLightsItsLampOnceTheDelayHasRunOut) {
    qint64 now = 0;
    // Captured by reference, so assigning now in the loop moves the simulation's time without
    // waiting.
    ModelServices().MillisecondClock = [&now] { return now; };
    auto* hand = switchOf<TLSwitch>(false);
    auto* relay = twoTerminal<TLResponseLagRelay>();
    // Added after the two terminals, which keep child index 0 and 1.
    TLBase::Create<TLCount>(relay, draft, QString());
    relay->SetDelay(2);
    auto* contact = switchOf<TLResponseLagContact>(false);
    auto* lamp = twoTerminal<TLSignalLamp>();
    contact->AttachTo(relay);
    between(plus(), hand, terminal(relay, 0));
    wire(terminal(relay, 1), minus());
    between(plus(), contact, terminal(lamp, 0));
    wire(terminal(lamp, 1), minus());

    manager().Start();
    step();
    hand->SimulationMouseDown(0, 0, Qt::NoModifier);
    const struct {
        qint64 at;
        // The switch closes at 0 ms and the delay of 2 is 2000 ms. The lamp must still be dark in
        // the step at exactly 2000 and lit in the next one, at 2010.
        bool lit;
    } script[] = {{0, false}, {1000, false}, {1999, false}, {2000, false}, {2010, true}, {5000, true}};
    for (const auto& s : script) {
        now = s.at;
        step();
        EXPECT_EQ(lamp->GetBoolValue(), s.lit) << s.at;
    }
    // A TLSwitch changes over on each press and needs no release, unlike the push buttons, so this
    // second press opens it.
    hand->SimulationMouseDown(0, 0, Qt::NoModifier);
    // The clock stays at 5000 here, so a delay on switching off would keep the lamp lit and fail
    // the check. Two steps are needed: contact first, then lamp.
    step(2);
    EXPECT_FALSE(lamp->GetBoolValue()) << "the contact drops at once";
}

TEST_F(WiredCircuit, ASolenoidSwitchesItsValveFromTheStepAfterItIsEnergised) {
    auto* valve = circuit->addElement<TLValve>();
    constexpr int Pitch = 10 * kMillimetre;
    valve->SetBoundsRect({0, 0, 2 * Pitch, Pitch});
    for (int i = 0; i < 2; ++i) {
        auto* part = TLBase::Create<TLValvePart>(valve, draft, QString());
        part->SetBoundsRect({i * Pitch, 0, (i + 1) * Pitch, Pitch});
        // The left part gets number 1 and the right part number 0. The ports below, at 15 and 16
        // mm, lie under the right part, which spans 10 to 20 mm and is the position at rest.
        part->SetPartNumberValue(1 - i);
    }
    auto* port1 = circuit->addPort<TLValveConnector>(valve, {Pitch + Pitch / 2, Pitch}, ldBottom);
    port1->SetReferenceConnection(1);
    auto* port2 =
        circuit->addPort<TLValveConnector>(valve, {Pitch + Pitch / 2 + kMillimetre, Pitch}, ldBottom);
    port2->SetReferenceConnection(2);
    circuit->join(port1, port2);
    // Created before the actuator, yet the controls are expected with the actuator first, so their
    // order does not follow from creation.
    auto* spring = TLBase::Create<TLSpringControlElement>(valve, draft, QString());
    auto* actuator = TLBase::Create<TLMagneticControlElement>(valve, draft, QString());
    actuator->SetMoveDirection(mdRight);

    auto* hand = switchOf<TLSwitch>(false);
    // Created after the valve and therefore stepped after it, which is why the valve reacts one
    // step late.
    auto* solenoid = twoTerminal<TLSolenoid>();
    actuator->AttachTo(solenoid);
    ASSERT_EQ(solenoid->GetMagneticControlElement(), actuator);
    between(plus(), hand, terminal(solenoid, 0));
    wire(terminal(solenoid, 1), minus());

    manager().Start();
    EXPECT_EQ(valve->GetControls(), (QList<TLControlElement*>{actuator, spring}))
        << "the solenoid acts first";
    step(2);
    EXPECT_EQ(valve->GetActivePart()->GetPartNumberValue(), 0);
    hand->SimulationMouseDown(0, 0, Qt::NoModifier);
    step();
    EXPECT_TRUE(actuator->GetOperated()) << "energised in this step";
    EXPECT_EQ(valve->GetActivePart()->GetPartNumberValue(), 0) << "the valve was stepped before the coil";
    step();
    EXPECT_EQ(valve->GetActivePart()->GetPartNumberValue(), 1) << "the force of 6 beats the spring";
    hand->SimulationMouseDown(0, 0, Qt::NoModifier);
    // The first step drops the actuator, the second lets the valve see that and return.
    step(2);
    EXPECT_FALSE(actuator->GetOperated());
    EXPECT_EQ(valve->GetActivePart()->GetPartNumberValue(), 0) << "the spring pushes it back";
}

TEST_F(WiredCircuit, APressureSwitchOperatesItsContactWhichLightsALamp) {
    // Must come before the first test element is created, as the circuit builder creates elements
    // by class.
    RegisterTestFluidElements();
    auto* supply = circuit->addElement<TLTestLevelHolder>();
    auto* pressureSwitch = circuit->addElement<TLPressureSwitch>();
    // The port helper makes electrical ports only, so the pneumatic pair is added directly.
    circuit->join(
        circuit->addPort<TLPneumaticConnector>(supply, {-10 * kMillimetre, 10 * kMillimetre}, ldRight),
        circuit->addPort<TLPneumaticConnector>(pressureSwitch, {-20 * kMillimetre, 10 * kMillimetre},
                                               ldLeft));
    auto* contact = switchOf<TLPressureSwitchContact>(false);
    auto* lamp = twoTerminal<TLSignalLamp>();
    contact->AttachTo(pressureSwitch);
    ASSERT_EQ(contact->GetPressureSwitch(), pressureSwitch);
    between(plus(), contact, terminal(lamp, 0));
    wire(terminal(lamp, 1), minus());

    const struct {
        double level; // 10 x the absolute pressure in bar
        // Each row starts from the state the last one left. At 4.1 bar the switch operates, at 3.8
        // bar it must still hold, and at 3.6 bar it has let go.
        bool lit;
    } script[] = {{10, false}, {41, true}, {38, true}, {36, false}};
    manager().Start();
    for (const auto& s : script) {
        supply->level = s.level;
        // The pressure has to pass through the pressure switch and its contact before the lamp can
        // follow, which takes more than one step.
        step(3);
        EXPECT_EQ(lamp->GetBoolValue(), s.lit) << s.level;
    }
}

TEST_F(WiredCircuit, APressureSwitchLinksOnlyToAPressureSwitchContact) {
    auto* pressureSwitch = circuit->addElement<TLPressureSwitch>();
    auto* relayContact = circuit->addElement<TLContact>();
    auto* contact = circuit->addElement<TLPressureSwitchContact>();
    // An unsuitable partner is refused silently: no link is made, and the switch stays free for
    // the next attempt.
    pressureSwitch->AttachTo(relayContact);
    EXPECT_FALSE(pressureSwitch->IsAttached());
    pressureSwitch->AttachTo(contact);
    EXPECT_EQ(contact->GetPressureSwitch(), pressureSwitch);
    auto* second = circuit->addElement<TLPressureSwitchContact>();
    // Linking a second contact of the same class replaces the first instead of adding to it.
    pressureSwitch->AttachTo(second);
    EXPECT_EQ(pressureSwitch->GetPartners(), (QList<TLZelElement*>{second})) << "one contact of each class";
}

TEST_F(WiredCircuit, TheDiagramRecordsOneOfTwoContactsOfARelayThatSwitchAlike) {
    auto* relay = twoTerminal<TLRelay>();
    auto* otherRelay = twoTerminal<TLRelay>();
    auto* open = switchOf<TLContact>(false);
    auto* alsoOpen = switchOf<TLContact>(false);
    auto* closed = switchOf<TLContact>(true);
    auto* openOfOther = switchOf<TLContact>(false);
    for (TLContact* contact : {open, alsoOpen, closed})
        contact->AttachTo(relay);
    openOfOther->AttachTo(otherRelay);
    TLZelDiagram* diagram = draft->GetDiagram();
    ASSERT_TRUE(diagram);
    EXPECT_TRUE(diagram->AddBand(open, TColor(0x0000FFu)));
    // A band is refused when the same relay already has a contact with the same rest position
    // recorded. The closed contact is the inverse and openOfOther follows another relay, so both
    // are accepted, giving 3 bands from 4 calls.
    EXPECT_FALSE(diagram->AddBand(alsoOpen, TColor(0x0000FFu))) << "records the same as the first";
    EXPECT_TRUE(diagram->AddBand(closed, TColor(0x0000FFu)));
    EXPECT_TRUE(diagram->AddBand(openOfOther, TColor(0x0000FFu)));
    EXPECT_EQ(diagram->GetBandCount(), 3);
}
