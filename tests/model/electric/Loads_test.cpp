// Loads and supplies: when a coil counts as energised, the GRAFCET side of unwired loads, the lamp's
// light, the supplies imposing their voltage, and the solenoid with its actuator.

#include "cad/shapes/Rectangle.h"
#include "model/electric/Contacts.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/Relays.h"
#include "model/electric/VoltageElements.h"
#include "tests/model/electric/ElectricTestEnvironment.h"
#include "tests/support/model/TestElements.h"

#include <optional>
#include <ostream>

namespace {

// A relay coil with both terminals wired.
class WiredCoil : public ElectricTest {
protected:
    // Both terminals are wired before prepare, so the coil goes by its potentials in each test.
    // Without a wire a load follows its GRAFCET value instead, as the lamp test further down
    // shows, and the potentials set here would not decide anything.
    void SetUp() override {
        wire(first);
        wire(second);
        prepare({relay});
    }

    // Sets both potentials and asks the coil directly, with no step in between, so IsEnergised has
    // to answer from the potentials as they stand now. A nullopt leaves that terminal floating.
    bool energisedAt(std::optional<double> a, std::optional<double> b) {
        potential(first, a);
        potential(second, b);
        return relay->IsEnergised();
    }

    // Members are initialised in the order they are declared, so relay has to stay above the two
    // connectors that are made on it.
    TLRelay* relay = element<TLRelay>();
    TLElectricalConnector* first = connector(relay);
    TLElectricalConnector* second = connector(relay);
};

// One row of the table below. The name becomes part of the test name, so it must be unique and
// hold only letters, digits and underscores; a nullopt potential stands for a floating terminal.
struct EnergisedCase {
    const char* name;
    std::optional<double> first;
    std::optional<double> second;
    bool energised;
};

// Googletest uses this operator to print the parameter of a failing test. It sits in the same
// namespace as EnergisedCase so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const EnergisedCase& c) {
    return out << c.name;
}

// The wiring comes from WiredCoil and the table row from WithParamInterface. The interface is
// added separately because the fixture already has its test base through ElectricTest.
class Energised : public WiredCoil, public testing::WithParamInterface<EnergisedCase> {};

} // namespace

TEST_P(Energised, NeedsBothPotentialsMoreThanEighteenVoltsApart) {
    const EnergisedCase& c = GetParam();
    EXPECT_EQ(energisedAt(c.first, c.second), c.energised);
}

// The difference counts without its sign and must exceed 18: 24 against 0 and 0 against 24 both
// energise, 18.0 - 0.0 = 18 does not, 18.5 does. A floating terminal has no potential to compare,
// so 24 against nothing is not taken as 24 against 0.
const EnergisedCase energisedCases[] = {
    {"SupplyAndGround", 24.0, 0.0, true},
    {"GroundAndSupply", 0.0, 24.0, true},
    {"BothAtSupply", 24.0, 24.0, false},
    {"OneTerminalFloating", 24.0, std::nullopt, false},
    {"BothFloating", std::nullopt, std::nullopt, false},
    {"ExactlyEighteen", 18.0, 0.0, false},
    {"EighteenAndAHalf", 18.5, 0.0, true},
};

// The last argument names each instance after its row, so a failure reads as Coil/Energised with
// ExactlyEighteen at the end instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Coil, Energised, testing::ValuesIn(energisedCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(WiredCoil, TellsItsContactsInItsStepAndIgnoresTheGrafcetValue) {
    auto* contact = element<TLContact>();
    contact->AttachTo(relay);
    // The GRAFCET value is set to true once and left so. The second step can therefore only switch
    // the contact off if the coil ignores this value and looks at its terminals, which then are
    // both at 0.
    relay->SetBoolValue(true);
    potential(first, 24.0);
    potential(second, 0.0);
    // The contact is not stepped in this test: its operated value arrives through the relay's own
    // Simulate.
    relay->Simulate();
    EXPECT_TRUE(contact->GetOperated());
    potential(first, 0.0);
    relay->Simulate();
    EXPECT_FALSE(contact->GetOperated()) << "a wired coil follows its circuit only";
}

// --- Supplies ---

TEST_F(ElectricTest, SuppliesImposeTheirVoltageOnTheirTerminalsInTheirStep) {
    auto* supply = element<TLSupplyVoltage>();
    auto* ground = element<TLGround>();
    TLElectricalConnector* plus = connector(supply);
    TLElectricalConnector* minus = connector(ground);
    EXPECT_EQ(supply->GetVoltage(), 24.0);
    EXPECT_EQ(ground->GetVoltage(), 0.0);
    prepare({supply, ground});
    // The terminals start from wrong values, 3 V on the supply and floating on the ground, so the
    // checks after the step can only pass if each element has overwritten its own terminal.
    potential(plus, 3.0);
    potential(minus, std::nullopt);
    supply->SimulateAt(40);
    ground->SimulateAt(40);
    EXPECT_EQ(supply->GetTime(), 40);
    EXPECT_EQ(plus->GetPotential(), 24.0);
    EXPECT_FALSE(plus->IsFloating());
    EXPECT_EQ(minus->GetPotential(), 0.0);
    EXPECT_FALSE(minus->IsFloating());
    // The line break before and after pins the whole line: two spaces of indent, and 24 written
    // without decimals.
    EXPECT_TRUE(supply->SaveToString().contains("\r\n  Voltage = 24\r\n"));
}

TEST_F(ElectricTest, AJointJoinsEveryOtherConnector) {
    auto* joint = element<TLElectricalJoint>();
    TLElectricalConnector* a = connector(joint);
    TLElectricalConnector* b = connector(joint);
    TLElectricalConnector* c = connector(joint);
    prepare({joint});
    // Asking the middle connector shows that it is left out of its own answer and that the others
    // keep their order; QList compares element by element, so {c, a} would fail.
    EXPECT_EQ(joined(b), (QList<TLElectricalConnector*>{a, c}));
}

// --- The lamp ---

class Lamp : public ElectricTest {
protected:
    // The bulb starts white and clear, and the lamp colour differs from both that white and the
    // default. Lighting therefore changes colour as well as style, and going dark has a distinct
    // fill to return to.
    void SetUp() override {
        bulb->SetBrushColor(TColor(0xFFFFFFu));
        bulb->SetBrushStyle(Cad::bsClear);
        lamp->SetLampColor(TColor(0x00FF00u));
    }

    TLSignalLamp* lamp = element<TLSignalLamp>();
    TLElectricalConnector* first = connector(lamp);
    TLElectricalConnector* second = connector(lamp);
    // The ellipse is made as a child of the lamp, which gives the lamp something to light; a lamp
    // without one returns nullptr from GetLampShape.
    TLEllipse* bulb = element<TLEllipse>(lamp);
};

TEST_F(Lamp, UnwiredFollowsItsGrafcetVariableUntilAWireIsAttached) {
    prepare({lamp});
    // The value is set and read through the interface, the way a GRAFCET would reach the lamp.
    IGrafcetVariableProvider* variable = lamp;
    variable->SetBoolValue(true);
    lamp->Simulate();
    EXPECT_TRUE(variable->GetBoolValue());
    EXPECT_EQ(bulb->GetBrushColor(), TColor(0x00FF00u));
    EXPECT_EQ(bulb->GetBrushStyle(), Cad::bsSolid);
    // The wire is added in the middle of the run, without another prepare, and the very next step
    // has to go over to the terminals. No potential was set on them, so the lamp goes dark
    // although its GRAFCET value was set to true before.
    wire(first);
    lamp->Simulate();
    EXPECT_FALSE(variable->GetBoolValue()) << "wired, the floating terminals decide";
    EXPECT_EQ(bulb->GetBrushColor(), TColor(0xFFFFFFu));
    EXPECT_EQ(bulb->GetBrushStyle(), Cad::bsClear);
}

TEST_F(Lamp, LightsWhileEnergisedReportsEachStepAndGetsItsFillBackAtTheEnd) {
    // One wired terminal is enough to make the lamp go by its potentials; the second is given a
    // potential but no wire.
    wire(first);
    prepare({lamp});
    QList<double> values;
    lamp->SetOnStateChange([&](TLBase*, double value) { values.append(value); });
    potential(first, 24.0);
    potential(second, 0.0);
    lamp->Simulate();
    // Nothing changes between these two steps, yet both report, which gives the two 1.0 entries in
    // the list below.
    lamp->Simulate();
    EXPECT_EQ(bulb->GetBrushStyle(), Cad::bsSolid);
    potential(first, std::nullopt);
    lamp->Simulate();
    EXPECT_EQ(values, (QList<double>{1.0, 1.0, 0.0}));
    // The lamp is lit again so that EndSimulation has a fill to undo. After the dark step before,
    // the bulb would already show its own fill and the last two checks would prove nothing.
    potential(first, 24.0);
    lamp->Simulate();
    lamp->EndSimulation();
    EXPECT_EQ(bulb->GetBrushColor(), TColor(0xFFFFFFu));
    EXPECT_EQ(bulb->GetBrushStyle(), Cad::bsClear);
}

TEST_F(Lamp, ClearsItsGrafcetValueAtEveryReset) {
    // Any number but 0 should read as true, so 5 sets the value; it is set before prepare because
    // the reset in there is what has to clear it.
    lamp->SetIntValue(5);
    EXPECT_TRUE(lamp->GetGrafcetValue());
    prepare({lamp});
    EXPECT_FALSE(lamp->GetGrafcetValue());
    EXPECT_EQ(lamp->GetIntValue(), 0);
}

TEST_F(Lamp, WithThreeConnectorsFollowsTheGrafcetValueEvenWhenWired) {
    wire(first);
    // With two terminals, 24 V against 0 V would energise the lamp. The third connector turns that
    // rule off, so only the GRAFCET value set further down makes it energised, wire or not.
    connector(lamp);
    prepare({lamp});
    potential(first, 24.0);
    potential(second, 0.0);
    EXPECT_FALSE(lamp->IsEnergised());
    lamp->SetBoolValue(true);
    EXPECT_TRUE(lamp->IsEnergised());
}

TEST_F(ElectricTest, ALampWithoutAnEllipseShowsNoLight) {
    auto* lamp = element<TLSignalLamp>();
    prepare({lamp});
    // The lamp is switched on and stepped with no ellipse to fill, so the step has to cope with a
    // missing bulb. The colour was never set either and reads, and is saved, as the default.
    lamp->SetBoolValue(true);
    lamp->Simulate();
    EXPECT_EQ(lamp->GetLampShape(), nullptr);
    EXPECT_EQ(lamp->GetLampColor(), TLSignalLamp::DefaultLampColor);
    EXPECT_TRUE(lamp->SaveToString().contains("\r\n  LampColor = clRed\r\n"));
}

// --- The solenoid and its actuator ---

class Solenoid : public ElectricTest {
protected:
    // The actuator attaches, but the check asks the solenoid, so the link must be known on both
    // sides. ASSERT_TRUE needs a function returning void and leaves only link(): the calling test
    // goes on after a failure here.
    void link() {
        actuator->AttachTo(solenoid);
        ASSERT_TRUE(solenoid->HasPartner(actuator));
    }

    TLSolenoid* solenoid = element<TLSolenoid>();
    // The solenoid starts with the text it also shows when unlinked, so any other number seen on
    // it must have come from its actuator.
    TLText* solenoidLabel = label(solenoid, "xxx");
    TLMagneticControlElement* actuator = element<TLMagneticControlElement>();
    TLText* actuatorLabel = label(actuator, "Y1");
};

TEST_F(Solenoid, EnergisedOperatesItsActuatorInTheSameStep) {
    link();
    // These terminals carry no wire, yet their potentials decide: unlike the lamp, the solenoid
    // needs none for that.
    TLElectricalConnector* first = connector(solenoid);
    TLElectricalConnector* second = connector(solenoid);
    prepare({solenoid, actuator});
    potential(first, 24.0);
    potential(second, 0.0);
    // The potentials are already 24 V apart, but the force is still 0, because the actuator hears
    // of it only in the solenoid's step. The actuator itself is not stepped anywhere in this test.
    EXPECT_EQ(actuator->GetForce(), 0.0);
    solenoid->Simulate();
    EXPECT_TRUE(actuator->GetOperated());
    EXPECT_FALSE(actuator->IsActuated()) << "an operated solenoid pushes; it does not hold the valve";
    EXPECT_EQ(actuator->GetForce(), TLMagneticControlElement::OperatedForce);
    // Raising the second terminal to 24 makes the difference 0, so the next step takes the force
    // away again.
    potential(second, 24.0);
    solenoid->Simulate();
    EXPECT_EQ(actuator->GetForce(), 0.0);
}

TEST_F(Solenoid, WithFewerThanTwoConnectorsIsNotEnergised) {
    TLElectricalConnector* only = connector(solenoid);
    prepare({solenoid});
    // With a single connector there is no second potential to compare, and its 24 V must not be
    // measured against an assumed ground.
    potential(only, 24.0);
    EXPECT_FALSE(solenoid->IsEnergised());
}

TEST_F(Solenoid, TakesTheActuatorsPartNumberAndShowsXxxOnceUnlinked) {
    link();
    EXPECT_EQ(solenoid->GetPartNumber(), "Y1");
    // The number runs from the actuator to the solenoid and does so at each change, not only at
    // linking. After Detach the actuator keeps Y7, since the number is its own, while the solenoid
    // falls back to xxx.
    actuator->SetPartNumber("Y7");
    EXPECT_EQ(actuatorLabel->GetText(), "Y7");
    EXPECT_EQ(solenoid->GetPartNumber(), "Y7");
    actuator->Detach();
    EXPECT_EQ(solenoid->GetPartNumber(), "xxx");
    EXPECT_EQ(actuator->GetPartNumber(), "Y7");
}

TEST_F(Solenoid, ASecondActuatorReplacesTheFirst) {
    link();
    auto* other = element<TLMagneticControlElement>();
    label(other, "Y2");
    // A solenoid holds one actuator at a time. Attaching the second must also release the first
    // from its side, or that one would still think itself attached.
    other->AttachTo(solenoid);
    EXPECT_EQ(solenoid->GetMagneticControlElement(), other);
    EXPECT_FALSE(actuator->IsAttached());
    EXPECT_EQ(solenoid->GetPartNumber(), "Y2");
}

TEST_F(Solenoid, AcceptsOnlyAnActuator) {
    auto* relay = element<TLRelay>();
    // The link is tried from both ends, because a refusal on one side alone could leave half a
    // link on the other.
    solenoid->AttachTo(relay);
    relay->AttachTo(solenoid);
    EXPECT_FALSE(solenoid->IsAttached());
    EXPECT_FALSE(relay->IsAttached());
}

TEST_F(Solenoid, GrafcetSetsTheActuatorOnlyWithoutASolenoid) {
    prepare({actuator});
    IGrafcetVariableProvider* variable = actuator;
    EXPECT_EQ(variable->GetVarName(), "Y1");
    variable->SetBoolValue(true);
    EXPECT_TRUE(variable->GetBoolValue());
    // The value is set back to false before linking, so that the check after the two setters below
    // can tell an ignored set from a value left over.
    variable->SetIntValue(0);
    EXPECT_EQ(variable->GetIntValue(), 0);
    link();
    variable->SetBoolValue(true);
    variable->SetIntValue(1);
    EXPECT_FALSE(actuator->GetOperated()) << "linked to a solenoid, the GRAFCET set is ignored";
}

TEST_F(Solenoid, PassesItsStateToAnOutputChannelAtOnce) {
    auto* channel = element<TLTestVariableChannel>();
    actuator->AttachTo(channel);
    ASSERT_EQ(actuator->GetIOBlockPart(), channel);
    // No operator is named and nothing is stepped: the channel's state has to change inside the
    // call to Operate itself.
    actuator->Operate(nullptr, true);
    EXPECT_TRUE(channel->state);
    actuator->Operate(nullptr, false);
    EXPECT_FALSE(channel->state);
}

TEST_F(Solenoid, ReadBackRelinksAndShowsTheActuatorsNumber) {
    link();
    // The solenoid is written first, so it comes back as child 0 and the actuator as child 1. The
    // link is stored on the actuator's side as its #Solenoid line, and reading has to restore it
    // for both.
    const QString text = solenoid->SaveToString() + actuator->SaveToString();
    EXPECT_TRUE(actuator->SaveToString().contains("#Solenoid = "));
    const TLOwned<TLHelpShape> root = readAfresh(text);
    ASSERT_EQ(root->ChildCount(), 2);
    auto* readSolenoid = qobject_cast<TLSolenoid*>(root->GetChild(0));
    ASSERT_TRUE(readSolenoid);
    ASSERT_TRUE(readSolenoid->GetMagneticControlElement());
    EXPECT_EQ(readSolenoid->GetPartNumber(), "Y1");
}

#include "Loads_test.moc"
