// Which electrical classes the simulation steps: every electrical element except the plain base and the
// proximity switch; connectors, switch states, the solenoid actuator, the markers, the current-path display
// and the channel label are not stepped.

#include "model/document/ZelLinkLine.h"
#include "model/electric/Contacts.h"
#include "model/electric/CurrentPaths.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/IOBlock.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/ProximitySwitch.h"
#include "model/electric/Relays.h"
#include "model/electric/TerminalBlock.h"
#include "model/electric/VoltageElements.h"
#include "tests/model/electric/ElectricTestEnvironment.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// A row holds a function that makes the shape, not the shape itself: the table is built before any
// test runs, when there is no layer or draft to make it in.
struct SimulatedClassCase {
    const char* name;
    std::function<TLShape*(TLShape* owner, ILDraft* draft)> make;
    bool simulated;
};

// Prints the row by its name, as the function it holds has nothing readable to show in a failure
// message.
std::ostream& operator<<(std::ostream& out, const SimulatedClassCase& c) {
    return out << c.name;
}

// Gives every class the same signature, so that different types fit into one table. T has to be a
// shape, because the pointer made is returned as TLShape*.
template <class T> std::function<TLShape*(TLShape*, ILDraft*)> make() {
    return [](TLShape* owner, ILDraft* draft) { return TLBase::Create<T>(owner, draft, QString()); };
}

class SimulatedClass : public ElectricTest, public testing::WithParamInterface<SimulatedClassCase> {};

TEST_P(SimulatedClass, IsSteppedExactlyWhenTheTableSaysSo) {
    // Each test makes its shape in its own fixture's layer, and only the class is asked about:
    // nothing is prepared or stepped.
    EXPECT_EQ(IsSimulatableShape(GetParam().make(layer, &draft)), GetParam().simulated);
}

// Being a base class does not decide the answer: BaseRelay is stepped while
// ElectricalElementItself is not. Nor does belonging to a stepped element: Switch is stepped, its
// connectors and states are not. A class missing from this table is not checked here, so a new
// electrical class needs its own row.
const SimulatedClassCase simulatedClassCases[] = {
    {"ElectricalElementItself", make<TLElectricalElement>(), false},
    {"ProximitySwitch", make<TLProximitySwitch>(), false},
    {"Joint", make<TLElectricalJoint>(), true},
    {"TerminalBlockPart", make<TLTerminalBlockPart>(), true},
    {"Switch", make<TLSwitch>(), true},
    {"Contact", make<TLContact>(), true},
    {"PressureSwitchContact", make<TLPressureSwitchContact>(), true},
    {"Connector", make<TLElectricalConnector>(), false},
    {"SwitchConnector", make<TLSwitchConnector>(), false},
    {"SwitchState", make<TLSwitchState>(), false},
    {"Feeler", make<TLFeeler>(), true},
    {"PistonPositionSwitch", make<TLPistonPositionSwitch>(), true},
    {"TimeDelayedContact", make<TLTimeDelayedContact>(), true},
    {"SignalLamp", make<TLSignalLamp>(), true},
    {"Relay", make<TLRelay>(), true},
    {"BaseRelay", make<TLBaseRelay>(), true},
    {"ResponseLagRelay", make<TLResponseLagRelay>(), true},
    {"TimeDelayedRelay", make<TLTimeDelayedRelay>(), true},
    {"Solenoid", make<TLSolenoid>(), true},
    {"SupplyVoltage", make<TLSupplyVoltage>(), true},
    {"Ground", make<TLGround>(), true},
    {"IOBlock", make<TLIOBlock>(), true},
    {"IOInBlockPart", make<TLIOInBlockPart>(), true},
    {"IOOutBlockPart", make<TLIOOutBlockPart>(), true},
    {"MagneticControlElement", make<TLMagneticControlElement>(), false},
    {"RegPartNumberText", make<TLRegPartNumberText>(), false},
    {"TerminalBlock", make<TLTerminalBlock>(), true},
    {"CurrentPathsDisplay", make<TLCurrentPathsDisplay>(), false},
    {"PistonSwitchMarker", make<TLPistonSwitchMarker>(), false},
    {"CylinderSwitchMarker", make<TLCylinderSwitchMarker>(), false},
};

} // namespace

// Makes one test for each row, named after it, so a wrong answer points straight to the class.
INSTANTIATE_TEST_SUITE_P(Electrical, SimulatedClass, testing::ValuesIn(simulatedClassCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
