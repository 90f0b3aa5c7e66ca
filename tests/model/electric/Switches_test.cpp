// Switching elements: which connectors a switch joins at rest and operated (closed/open rule and internal
// paths, changeover, multi-pole and duplicate paths), the contact type asked outside a run, the push
// button and hand switch under the mouse, an input channel driving a switch, the step callback, and the
// proximity switch.

#include "cad/shapes/PolyShape.h"
#include "model/document/ZelLinkLine.h"
#include "model/electric/Contacts.h"
#include "model/electric/ProximitySwitch.h"
#include "model/electric/Relays.h"
#include "model/elements/AuxiliaryElements.h"
#include "tests/model/electric/ElectricTestEnvironment.h"
#include "tests/support/model/TestElements.h"

#include <QPointer>
#include <ostream>
#include <vector>

namespace {

using Connectors = QList<TLElectricalConnector*>;

// Stand-ins named like the marker and the pressure switch of the fluid side; only their names matter.
class TLElectricalMarker : public TLSimulatableElement {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;
};
// Q_OBJECT gives the class its own name in Qt's meta-object; without it className() would return
// the name of the base. It is also why the .moc file is included at the end.
class TLPressureSwitch : public TLSimulatableElement {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;
};

// A two-terminal switch whose closed state is hidden at rest (normally open).
class TwoTerminalSwitch : public ElectricTest {
protected:
    // The switch gets two states, one closed and hidden, one open and showing, which swap when it
    // is operated. The closed one is kept, as the tests read it and change it directly.
    void SetUp() override {
        closed = state(handSwitch, false, true);
        state(handSwitch, true, false);
        prepare({handSwitch});
    }

    TLSwitch* handSwitch = element<TLSwitch>();
    // Plain connectors without numbers: the switch has no internal paths and goes by whether its
    // showing state is closed.
    TLElectricalConnector* first = connector(handSwitch);
    TLElectricalConnector* second = connector(handSwitch);
    TLSwitchState* closed = nullptr;
};

} // namespace

TEST_F(TwoTerminalSwitch, JoinsNothingAtRestAndTheOtherTerminalWhenOperated) {
    handSwitch->Simulate();
    EXPECT_FALSE(handSwitch->GetUsesInternalConnections());
    EXPECT_TRUE(joined(first).isEmpty());
    handSwitch->Operate(nullptr, true);
    EXPECT_TRUE(joined(first).isEmpty()) << "the states follow in the switch's own step";
    handSwitch->Simulate();
    EXPECT_TRUE(closed->GetVisible());
    EXPECT_EQ(joined(first), Connectors{second});
    EXPECT_EQ(joined(second), Connectors{first});
    // The switch is operated at this point, with its closed state showing, and is still of type 0:
    // the type tells how it is at rest, not how it stands now.
    EXPECT_EQ(handSwitch->GetContactType(), 0);
}

// What the switch joins is asked again after any change to a state, also one made without a step of the
// switch.
TEST_F(TwoTerminalSwitch, JoinsFollowAStateChangedBetweenSteps) {
    handSwitch->Operate(nullptr, true);
    handSwitch->Simulate();
    // The rows build on one another and have to stay in this order. Each change that opens the
    // switch is followed by the one that undoes it, so an answer kept from an earlier question
    // would be caught in either direction.
    const struct {
        const char* change;
        void (*apply)(TLSwitchState*);
        bool joins;
    } changes[] = {
        {"opened", [](TLSwitchState* s) { s->SetClosed(false); }, false},
        {"closed again", [](TLSwitchState* s) { s->SetClosed(true); }, true},
        {"hidden", [](TLSwitchState* s) { s->SetVisible(false); }, false},
        {"shown again", [](TLSwitchState* s) { s->SetVisible(true); }, true},
    };
    for (const auto& change : changes) {
        change.apply(closed);
        // The question follows the change directly. With a step in between, the switch would set
        // its states from the operating value again and wipe out the change.
        EXPECT_EQ(joined(first), change.joins ? Connectors{second} : Connectors{}) << change.change;
    }
}

// A step sets the states from the operating value even when that value is the last step's, so a state
// changed in between follows it again; and a second run starts from the states at rest.
TEST_F(TwoTerminalSwitch, EveryStepSetsTheStatesFromTheOperatingValue) {
    for (bool operated : {true, false}) {
        handSwitch->Operate(nullptr, operated);
        handSwitch->Simulate();
        // Puts the state into the wrong position by hand. The operating value is not touched
        // before the next step, so a step that acted only on a new value would leave it wrong:
        // with operated true, the state is shown, hidden here, and must show again.
        closed->SetVisible(!operated);
        handSwitch->Simulate();
        EXPECT_EQ(closed->GetVisible(), operated) << "operated " << operated;
        EXPECT_EQ(handSwitch->GetActive(), operated) << "operated " << operated;
    }
    handSwitch->Operate(nullptr, true);
    handSwitch->Simulate();
    handSwitch->EndSimulation();
    prepare({handSwitch});
    // The first run also ended operated. If that value outlived the run, this call would look like
    // no change, and the closed state might stay hidden.
    handSwitch->Operate(nullptr, true);
    handSwitch->Simulate();
    EXPECT_TRUE(closed->GetVisible()) << "second run";
}

TEST_F(TwoTerminalSwitch, CallsTheStateCallbackInEveryStepNotOnlyOnChange) {
    QList<double> values;
    handSwitch->SetOnStateChange([&](TLBase* sender, double value) {
        // The callback passes the switch itself as sender, checked at each call, and its active
        // value as 1.0 or 0.0.
        EXPECT_EQ(sender, handSwitch);
        values.append(value);
    });
    handSwitch->Operate(nullptr, true);
    // Three steps at 0, 10 and 20 with the same operated value: reporting only on change would
    // give one entry instead of three.
    for (int step = 0; step < 3; ++step)
        handSwitch->SimulateAt(step * 10);
    EXPECT_EQ(values, (QList<double>{1.0, 1.0, 1.0}));
}

TEST_F(TwoTerminalSwitch, ClickTogglesAndStepsAtOnceAndTheRunEndReturnsToRest) {
    // No Simulate follows the clicks in this test, so the change of the active value shows that a
    // click steps the switch itself.
    handSwitch->SimulationMouseDown(0, 0, Qt::NoModifier);
    EXPECT_TRUE(handSwitch->GetActive());
    handSwitch->SimulationMouseDown(0, 0, Qt::NoModifier);
    EXPECT_FALSE(handSwitch->GetActive());
    // The third click leaves the switch on, so that the end of the run has something to bring back
    // to rest.
    handSwitch->SimulationMouseDown(0, 0, Qt::NoModifier);
    handSwitch->EndSimulation();
    EXPECT_FALSE(handSwitch->GetOperated());
    EXPECT_FALSE(closed->GetVisible());
}

TEST_F(TwoTerminalSwitch, LinkedToAnInputChannelFollowsTheChannelAndIgnoresTheMouse) {
    auto* channel = element<TLTestVariableChannel>();
    // The channel has to be an input for the switch to follow it.
    channel->input = true;
    handSwitch->AttachTo(channel);
    ASSERT_TRUE(handSwitch->HasPartner(channel));
    // While the channel is off, a click must not close the switch. The second click below tries
    // the opposite, opening it while the channel is on.
    handSwitch->SimulationMouseDown(0, 0, Qt::NoModifier);
    EXPECT_FALSE(closed->GetVisible());
    channel->state = true;
    // The switch fetches the channel's state in its own step; setting the state alone does not
    // move it.
    handSwitch->Simulate();
    EXPECT_TRUE(closed->GetVisible());
    handSwitch->SimulationMouseDown(0, 0, Qt::NoModifier);
    EXPECT_TRUE(closed->GetVisible());
}

TEST_F(TwoTerminalSwitch, ReadsAsAReadOnlyGrafcetVariableNamedByItsPartNumber) {
    label(handSwitch, "S1");
    IGrafcetVariableProvider* variable = handSwitch;
    EXPECT_EQ(variable->GetVarName(), "S1");
    EXPECT_TRUE(variable->GetPreName().isEmpty());
    // Both setters are tried and a step is taken, so that a value which was merely stored would
    // come through. Only Operate changes what the variable reads.
    variable->SetBoolValue(true);
    variable->SetIntValue(1);
    handSwitch->Simulate();
    EXPECT_FALSE(variable->GetBoolValue());
    handSwitch->Operate(nullptr, true);
    handSwitch->Simulate();
    EXPECT_TRUE(variable->GetBoolValue());
    EXPECT_EQ(variable->GetIntValue(), 1);
}

TEST_F(ElectricTest, APositionSwitchFollowsItsOperatorInItsOwnStep) {
    auto* limit = element<TLPistonPositionSwitch>();
    TLElectricalConnector* first = connector(limit);
    TLElectricalConnector* second = connector(limit);
    state(limit, false, true);
    auto* operatorElement = element<TLSimulatableElement>();
    // The operator is a plain element and not a marker. It is accepted as a partner, yet GetMarker
    // stays null and no marker line is saved.
    limit->AttachTo(operatorElement);
    prepare({limit});
    limit->Operate(operatorElement, true);
    // Operate has only recorded the value so far; the terminals are joined once the switch takes
    // its own step.
    EXPECT_TRUE(joined(first).isEmpty());
    limit->Simulate();
    EXPECT_EQ(joined(first), Connectors{second});
    EXPECT_EQ(limit->GetMarker(), nullptr) << "only an electrical marker counts as its marker";
    EXPECT_FALSE(limit->SaveToString().contains("#ElectricalMarker"));
}

TEST_F(ElectricTest, APositionSwitchWritesItsMarkerAndTakesItAlongWhenDeleted) {
    auto* limit = element<TLCylinderPositionSwitch>();
    auto* marker = element<TLElectricalMarker>();
    limit->AttachTo(marker);
    ASSERT_EQ(limit->GetMarker(), marker);
    // The marker is saved by its name, as a line of its own.
    EXPECT_TRUE(limit->SaveToString().contains("\r\n  #ElectricalMarker = " + marker->GetName() + "\r\n"));
    // A QPointer turns null when its object is destroyed, so it can be asked after Free whether
    // the marker went along. A plain pointer would dangle here.
    const QPointer<TLElectricalMarker> watched = marker;
    limit->Free();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(ElectricTest, APressureSwitchContactTakesItsSwitchsNumberAndKeepsOneSwitch) {
    auto* contact = element<TLPressureSwitchContact>();
    label(contact, QString());
    auto* first = element<TLPressureSwitch>();
    label(first, "B1");
    auto* second = element<TLPressureSwitch>();
    label(second, "B2");
    contact->AttachTo(first);
    EXPECT_EQ(contact->GetPartNumber(), "B1");
    EXPECT_EQ(contact->GetPressureSwitch(), first);
    EXPECT_TRUE(contact->SaveToString().contains("\r\n  #PressureSwitch = " + first->GetName() + "\r\n"));
    // The contact is not detached first: the new switch has to push out the old one, which leaves
    // a single partner and the number B2.
    contact->AttachTo(second);
    EXPECT_EQ(contact->GetPartNumber(), "B2");
    EXPECT_EQ(contact->GetPartners(), QList<TLZelElement*>{second});
    auto* relay = element<TLSimulatableElement>();
    // A partner of another class is refused, and the link to the second switch has to survive the
    // attempt, as the last check depends on it.
    contact->AttachTo(relay);
    EXPECT_FALSE(contact->HasPartner(relay));
    // Deleting the switch ends the link from outside, and the contact falls back to the text it
    // shows without a partner.
    second->Free();
    EXPECT_EQ(contact->GetPartNumber(), "xx");
}

TEST_F(ElectricTest, AContactGoingWithTheShapeThatHoldsItsRelayKeepsItsLabelAsItIs) {
    // Freeing a whole group (as closing frees a whole drawing) takes the contact along, so relabelling it
    // when its relay goes first would only be wasted work.
    auto* group = element<TLSimulatableElement>();
    // The relay and the contact are both made under the group, so freeing the group takes both.
    auto* relay = element<TLRelay>(group);
    label(relay, "K1");
    auto* contact = element<TLContact>(group);
    TLText* contactLabel = label(contact, QString());
    contact->AttachTo(relay);
    ASSERT_EQ(contactLabel->GetText(), "K1");
    // Building and linking have already reported changes of the label. They are dropped here so
    // that the count below covers only what freeing the group causes; changing the text to xx on
    // the way would add a second report.
    draft.ClearReports();
    group->Free();
    EXPECT_EQ(draft.ChangeCount(contactLabel), 1) << "only the label's own freeing is reported";
}

// --- The push button ---

class PushButton : public ElectricTest {
protected:
    void SetUp() override {
        // One closed state, hidden at rest, is enough here: the tests read the button's operated,
        // active and latched values and join no terminals.
        state(button, false, true);
        prepare({button});
    }

    TLFeeler* button = element<TLFeeler>();
};

TEST_F(PushButton, IsOperatedExactlyWhileHeld) {
    button->SimulationMouseDown(0, 0, Qt::NoModifier);
    EXPECT_TRUE(button->GetActive());
    // Letting go steps the button at once, just as pressing does, so both values are false without
    // a Simulate.
    button->SimulationMouseUp();
    EXPECT_FALSE(button->GetOperated());
    EXPECT_FALSE(button->GetActive());
}

TEST_F(PushButton, PressedWithShiftStaysOperatedUntilTheNextPress) {
    button->SimulationMouseDown(0, 0, Qt::ShiftModifier);
    // With Shift the release of the mouse is ignored, so the button stays on.
    button->SimulationMouseUp();
    EXPECT_TRUE(button->GetLatched());
    EXPECT_TRUE(button->GetActive());
    // On a latched button a press releases instead of operating, even though it comes without
    // Shift. The mouse going up afterwards must not change anything more.
    button->SimulationMouseDown(0, 0, Qt::NoModifier);
    EXPECT_FALSE(button->GetActive());
    EXPECT_FALSE(button->GetLatched());
    button->SimulationMouseUp();
    EXPECT_FALSE(button->GetActive());
}

TEST_F(PushButton, TheRunEndReleasesALatch) {
    // The mouse is not let go before the run ends, so EndSimulation has to clear the operated
    // value and the latch by itself.
    button->SimulationMouseDown(0, 0, Qt::ShiftModifier);
    button->EndSimulation();
    EXPECT_FALSE(button->GetOperated());
    EXPECT_FALSE(button->GetLatched());
}

// --- Internal paths ---

// A changeover contact: common 1, normally closed 2, normally open 4; the rest state joins 1-2 and
// shows, the working state joins 1-4 and is hidden.
class Changeover : public ElectricTest {
protected:
    // Neither state is marked as closed: what conducts is decided by the paths of the state that
    // shows. The step at the end settles the contact at rest.
    void SetUp() override {
        state(contact, true, false, {{1, 2}});
        state(contact, false, false, {{1, 4}});
        prepare({contact});
        contact->Simulate();
    }

    void operate() {
        contact->Operate(nullptr, true);
        contact->Simulate();
    }

    TLContact* contact = element<TLContact>();
    // Paths name connectors by the number given here and not by their position: the contact has
    // three connectors, and the path from 1 to 4 still finds the third.
    TLElectricalConnector* common = switchConnector(contact, 1);
    TLElectricalConnector* closedSide = switchConnector(contact, 2);
    TLElectricalConnector* openSide = switchConnector(contact, 4);
};

TEST_F(Changeover, JoinsTheCommonTerminalToTheSideOfTheShowingState) {
    EXPECT_TRUE(contact->GetUsesInternalConnections());
    // At rest the path from 1 to 4 belongs to the hidden state and must not conduct. After
    // operate() the same holds for the path from 1 to 2.
    EXPECT_TRUE(joined(openSide).isEmpty());
    EXPECT_EQ(joined(common), Connectors{closedSide});
    operate();
    EXPECT_EQ(joined(common), Connectors{openSide});
    EXPECT_TRUE(joined(closedSide).isEmpty());
}

TEST_F(Changeover, IsReachedFromEitherSide) {
    // The path is listed only as 1 to 2, but it has to be found from connector 2 as well.
    EXPECT_EQ(joined(closedSide), Connectors{common});
    operate();
    EXPECT_EQ(joined(openSide), Connectors{common});
}

TEST_F(Changeover, IsOfContactTypeTwo) {
    EXPECT_EQ(contact->GetContactType(), 2);
}

TEST_F(Changeover, IsActiveOnlyWhileOperated) {
    EXPECT_FALSE(contact->GetActive()) << "the showing rest state conducts, yet the contact is at rest";
    operate();
    EXPECT_TRUE(contact->GetActive());
    // Goes back to rest with a further step, to show that the active value also falls again and
    // does not stay set after the first operation.
    contact->Operate(nullptr, false);
    contact->Simulate();
    EXPECT_FALSE(contact->GetActive());
}

// A chart reads a switch by the value it provides, its Active; a changeover hand switch provides true only
// while operated.
TEST_F(ElectricTest, AChartReadsAChangeoverSwitchAsSetOnlyWhileOperated) {
    auto* handSwitch = element<TLSwitch>();
    switchConnector(handSwitch, 1);
    switchConnector(handSwitch, 2);
    switchConnector(handSwitch, 4);
    state(handSwitch, true, false, {{1, 2}});
    state(handSwitch, false, false, {{1, 4}});
    prepare({handSwitch});
    // Reads through a const reference to the interface, so the value is asked for without any
    // chance to set it.
    const IGrafcetVariableProvider& variable = *handSwitch;
    // Repeats one value and ends at rest, so both a step without a change and each direction of
    // switching are covered. SCOPED_TRACE adds the current value to a failure message.
    for (const bool operated : {false, true, true, false, true, false}) {
        SCOPED_TRACE(operated);
        handSwitch->Operate(nullptr, operated);
        handSwitch->Simulate();
        EXPECT_EQ(variable.GetBoolValue(), operated);
        EXPECT_EQ(variable.GetIntValue(), operated ? 1 : 0);
    }
}

TEST_F(ElectricTest, ChangeoverReadFromADrawingIsOfContactTypeTwoBeforeAnyRun) {
    auto* contact = element<TLContact>();
    switchConnector(contact, 1);
    switchConnector(contact, 2);
    switchConnector(contact, 4);
    state(contact, true, false, {{1, 2}});
    state(contact, false, false, {{1, 4}});
    // Nothing is prepared or stepped in this test, neither the contact written nor the one read,
    // so the type has to come from the connectors alone or the states as loaded.
    const QString text = contact->SaveToString();
    const TLOwned<TLHelpShape> root = readAfresh(text);
    ASSERT_EQ(root->ChildCount(), 1);
    auto* loaded = qobject_cast<TLContact*>(root->GetChild(0));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetContactType(), 2);
    // Writing the loaded contact must give back the same text, character for character. It is
    // compared as std::string, which a failure prints legibly.
    EXPECT_EQ(loaded->SaveToString().toStdString(), text.toStdString());
}

TEST_F(ElectricTest, EveryPathOfAShowingTwoPoleStateConducts) {
    auto* contact = element<TLContact>();
    QList<TLElectricalConnector*> poles;
    // The numbers begin at 1 and the list at 0, so poles[3] is connector 4.
    for (int number = 1; number <= 4; ++number)
        poles.append(switchConnector(contact, number));
    state(contact, false, false, {{1, 2}, {3, 4}});
    // The rest state gets a path from 1 to itself, which joins nothing else. It cannot be left
    // empty: a single state without paths would make the whole contact fall back to the
    // closed/open rule.
    state(contact, true, false, {{1, 1}});
    prepare({contact});
    contact->Operate(nullptr, true);
    contact->Simulate();
    EXPECT_EQ(joined(poles[0]), Connectors{poles[1]});
    // The second pole is asked from its far end, which tests the second path and its reverse
    // direction together.
    EXPECT_EQ(joined(poles[3]), Connectors{poles[2]}) << "the second pole";
}

TEST_F(ElectricTest, APathListedBothWaysJoinsTheSameConnectorsTwice) {
    auto* contact = element<TLContact>();
    TLElectricalConnector* one = switchConnector(contact, 1);
    TLElectricalConnector* two = switchConnector(contact, 2);
    // Each path is followed for itself and duplicates are not filtered out, so the other connector
    // appears once for {1, 2} and once for {2, 1}. Code that uses the joined connectors has to
    // expect repeats.
    state(contact, true, false, {{1, 2}, {2, 1}});
    prepare({contact});
    contact->Simulate();
    EXPECT_EQ(joined(one), (Connectors{two, two}));
    EXPECT_EQ(joined(two), (Connectors{one, one}));
}

TEST_F(ElectricTest, APathWhoseNumbersMatchNoConnectorJoinsNothing) {
    auto* contact = element<TLContact>();
    TLElectricalConnector* one = switchConnector(contact, 1);
    switchConnector(contact, 2);
    // The state shows and has a path, but the contact has only connectors 1 and 2. They must not
    // be joined merely because there are two of them.
    state(contact, true, false, {{7, 8}});
    prepare({contact});
    contact->Simulate();
    EXPECT_TRUE(joined(one).isEmpty());
}

TEST_F(ElectricTest, PlainConnectorsOrAStateWithoutPathsFallBackToTheClosedOpenRule) {
    auto* mixed = element<TLContact>();
    TLElectricalConnector* numbered = switchConnector(mixed, 1);
    TLElectricalConnector* plain = connector(mixed);
    // The path names connector 2, but the second connector here is a plain one without that
    // number, so paths cannot be used for this contact.
    state(mixed, false, false, {{1, 2}});
    auto* partly = element<TLContact>();
    TLElectricalConnector* left = switchConnector(partly, 1);
    TLElectricalConnector* right = switchConnector(partly, 2);
    state(partly, false, false, {{1, 2}});
    // Here both connectors have numbers, but this state has no path, and that alone turns internal
    // paths off for the whole contact.
    state(partly, true, false);
    prepare({mixed, partly});
    EXPECT_FALSE(mixed->GetUsesInternalConnections());
    EXPECT_FALSE(partly->GetUsesInternalConnections());
    // Both contacts go through the same steps, first at rest, then operated, because the fallback
    // must treat them alike.
    for (TLContact* contact : {mixed, partly}) {
        contact->Simulate();
        EXPECT_FALSE(contact->GetActive()) << "a state with paths conducts only while operated";
        contact->Operate(nullptr, true);
        contact->Simulate();
    }
    // The two terminals are joined although the path {1, 2} finds no connector 2: under the
    // fallback the path is not followed, it only marks the state as conducting when operated.
    EXPECT_EQ(joined(numbered), Connectors{plain});
    EXPECT_EQ(joined(left), Connectors{right});
}

// --- Contact type, asked outside a run ---

struct ContactTypeCase {
    // Becomes the end of the test name, so it follows the same limits as any googletest name:
    // unique, with letters, digits and underscores only.
    const char* name;
    int connectors;
    // Whether the contact's single state shows at rest; a hidden state does not count, even if it
    // is closed.
    bool visible;
    bool closed;
    // Pairs of connector numbers, from and to. When it is empty, the closed flag above decides.
    std::vector<std::pair<int, int>> paths;
    // 0 for open at rest, 1 for closed at rest, 2 for a contact with three connectors.
    int expected;
};

// Keeps failure messages to the row's name, without the list of paths.
std::ostream& operator<<(std::ostream& out, const ContactTypeCase& c) {
    return out << c.name;
}

class ContactType : public ElectricTest, public testing::WithParamInterface<ContactTypeCase> {};

TEST_P(ContactType, FollowsTheStatesAtRest) {
    const ContactTypeCase& c = GetParam();
    auto* contact = element<TLContact>();
    // The connectors are numbered from 1, so a row with two of them has the numbers 1 and 2 and a
    // path to 6 ends nowhere.
    for (int number = 1; number <= c.connectors; ++number)
        switchConnector(contact, number);
    TLSwitchState* shown = state(contact, c.visible, c.closed);
    for (const auto& [from, to] : c.paths) {
        // The paths are added one at a time to a state that already exists, so the type must take
        // in what was appended later.
        auto* connection = TLBase::Create<TLInternalConnection>(shown);
        connection->SetFromIndex(from);
        connection->SetToIndex(to);
        shown->AppendInternalConnection(connection);
    }
    // Asked without prepare or a step: the states just made are the rest states.
    EXPECT_EQ(contact->GetContactType(), c.expected);
}

// With two connectors, the state must show and either be closed or have a path with both ends
// present: {1, 2} gives 1, while {1, 6}, with one end missing, gives 0. The number of connectors
// comes first, so three of them give 2 even with a closed state showing.
const ContactTypeCase contactTypeCases[] = {
    {"ClosedAtRest", 2, true, true, {}, 1},
    {"OpenAtRest", 2, true, false, {}, 0},
    {"ClosedButHiddenAtRest", 2, false, true, {}, 0},
    {"PathJoiningAtRest", 2, true, false, {{1, 2}}, 1},
    {"PathNamingNoConnector", 2, true, false, {{5, 6}}, 0},
    {"PathNamingOneConnector", 2, true, false, {{1, 6}}, 0},
    {"ThreeConnectors", 3, true, true, {}, 2},
};

// Names each test after its row, so that a failure says which rest position was misread.
INSTANTIATE_TEST_SUITE_P(Switches, ContactType, testing::ValuesIn(contactTypeCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// --- Proximity switch ---

class ProximitySwitch : public ElectricTest {
protected:
    TLProximitySwitch* sensor = element<TLProximitySwitch>();
    // The letter and the symbol are made as children of the sensor, which finds them there; the
    // sensor type is written to these two and read back from them.
    TLFixedFormatText* letter = element<TLFixedFormatText>(sensor);
    TLPolyLine* symbol = element<TLPolyLine>(sensor);
};

TEST_F(ProximitySwitch, WritesAndReadsTheSensorTypeInItsTwoChildren) {
    // The position in the list is the type, so type 0 writes C and type 3 writes R.
    const QStringList letters{"C", "I", "U", "R", "D", "M"};
    for (int type = 0; type < 6; ++type) {
        sensor->SetSwitchType(type);
        EXPECT_EQ(letter->GetText(), letters[type]);
        EXPECT_FALSE(symbol->GetVisible());
        EXPECT_EQ(sensor->GetSwitchType(), type);
    }
    // Type 6 has no letter: it shows the symbol and empties the text, the reverse of types 0 to 5.
    sensor->SetSwitchType(6);
    EXPECT_TRUE(symbol->GetVisible());
    EXPECT_TRUE(letter->GetText().isEmpty());
    EXPECT_EQ(sensor->GetSwitchType(), 6);
}

TEST_F(ProximitySwitch, AValueOutsideHidesTheSymbolAndKeepsTheLetter) {
    sensor->SetSwitchType(3);
    // The symbol is shown by hand, as type 3 has hidden it, so that the check after the value 9
    // can see it being hidden. The letter stays R, and so the type still reads as 3.
    symbol->SetVisible(true);
    sensor->SetSwitchType(9);
    EXPECT_FALSE(symbol->GetVisible());
    EXPECT_EQ(letter->GetText(), "R");
    EXPECT_EQ(sensor->GetSwitchType(), 3);
}

TEST_F(ProximitySwitch, AnUnknownLetterOrNoLetterReadsAsZero) {
    // With the symbol hidden, only the letter is left to decide the type, and Q is not one of the
    // six.
    symbol->SetVisible(false);
    letter->SetText("Q");
    EXPECT_EQ(sensor->GetSwitchType(), 0);
    // This sensor has neither of the two children, so reading its type must cope with both
    // missing.
    const TLOwned<TLProximitySwitch> bare = CreateOwned<TLProximitySwitch>(nullptr, &draft, QString());
    EXPECT_EQ(bare->GetSwitchType(), 0);
}

TEST_F(ProximitySwitch, JoinsNothingWhateverItsType) {
    TLElectricalConnector* first = connector(sensor);
    connector(sensor);
    // Runs up to and including 6, so the type shown by the symbol is covered as well as the six
    // letters. Each type gets a fresh prepare and a step before the question.
    for (int type = 0; type <= 6; ++type) {
        sensor->SetSwitchType(type);
        prepare({sensor});
        sensor->SimulateAt(0);
        EXPECT_TRUE(joined(first).isEmpty()) << type;
    }
}

#include "Switches_test.moc"
