// The drawing text of the electrical classes: every registered class reads back and writes the same
// text, and the keys that only some states write.

#include "cad/core/ClassList.h"
#include "tests/model/electric/ElectricTestEnvironment.h"

#include <string>

namespace {

// Runs one round trip for each class name in the list below: find the class in the registry,
// create a shape, write it, read the text into a new root and write it again. Equal texts show
// that the reader understands what the writer produces for a shape with default values. A separate
// case covers keys whose writing depends on the state.
class RegisteredClass : public ElectricTest, public testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(RegisteredClass, ReadsBackAndWritesTheSameText) {
    const TLClass* registered = TLClassList::FindClass(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(registered);
    ASSERT_TRUE(registered->createShape);
    const QString written = registered->createShape(layer, &draft, QString())->SaveToString();
    // This frees the shape just written, so from here on only its text may be used.
    const TLOwned<TLHelpShape> root = readAfresh(written);
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->GetChild(0)->SaveToString().toStdString(), written.toStdString());
}

// The class name becomes the test's name suffix, so an entry must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Electrical, RegisteredClass,
    testing::Values("TLElectricalJoint", "TLElectricalConnector", "TLBaseRelay", "TLContact",
                    "TLCylinderPositionSwitch", "TLElectricalElement", "TLFeeler", "TLGround",
                    "TLMagneticControlElement", "TLPistonPositionSwitch", "TLPositionSwitch",
                    "TLPressureSwitchContact", "TLProximitySwitch", "TLRelay", "TLResponseLagContact",
                    "TLResponseLagRelay", "TLSignalLamp", "TLSolenoid", "TLSupplyVoltage", "TLSwitch",
                    "TLSwitchConnector", "TLSwitchState", "TLTerminalBlockPart", "TLTimeDelayedContact",
                    "TLTimeDelayedRelay", "TLIOBlockPart", "TLIOInBlockPart", "TLIOOutBlockPart", "TLIOBlock",
                    "TLRegPartNumberText", "TLTerminalBlock", "TLCurrentPathsDisplay", "TLPistonSwitchMarker",
                    "TLCylinderSwitchMarker"),
    [](const auto& paramInfo) { return std::string(paramInfo.param); });

TEST_F(ElectricTest, AStateWritesClosedOnlyWithoutPathsAndAConnectorItsNumberAlways) {
    // The searched text includes the line ends and the indent of two blanks, so a change of layout
    // fails here too.
    const QString plain = state(layer, true, true)->SaveToString();
    EXPECT_TRUE(plain.contains("\r\n  Closed = True\r\n"));
    const QString withPath = state(layer, true, true, {{1, 2}})->SaveToString();
    EXPECT_FALSE(withPath.contains("Closed"));
    EXPECT_TRUE(withPath.contains("FromIndex = 1"));
    EXPECT_TRUE(element<TLSwitchConnector>()->SaveToString().contains("\r\n  ReferenceConnection = -1\r\n"));
}
