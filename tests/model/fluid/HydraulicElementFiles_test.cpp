// The drawing-text keys of the hydraulic valves, units and displays: each class writes its own keys last
// and reads its values back under its registered class name; both fluid modules register all their
// classes in their order.

#include "cad/core/ClassList.h"
#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "model/fluid/HydraulicCartridgeValve.h"
#include "model/fluid/HydraulicCheckValves.h"
#include "model/fluid/HydraulicMotor.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/SupplyUnits.h"
#include "tests/support/cad/FakeDraft.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Takes one class name, property, value and expected line per case, creates the shape through the
// class list, sets the property, writes the shape as drawing text and reads that text back.
// ownLines() picks the shape's own lines out of the text, and read() turns the text into a new
// shape below root. Two further tests check the values of freshly created elements and the order
// in which the fluid classes are registered.
struct KeyCase {
    const char* className;
    const char* property;
    QVariant value;
    const char* lastLine; // the last own line as written with that value
};

class HydraulicElementFiles : public testing::TestWithParam<KeyCase> {
protected:
    // Returns the one shape found in the text, or null if reading gave none or several. The shape
    // stays a child of root, and the next call clears it, so the pointer must not be kept across
    // calls.
    TLShape* read(const QString& text) {
        root->ClearChildren();
        root->GetReaderClass()(false)->ReadFromText(root.get(), text);
        return root->ChildCount() == 1 ? root->GetChild(0) : nullptr;
    }

    // Declared before root and therefore destroyed after it, since members go in reverse order.
    FakeDraft draft;
    const TLOwned<TLHelpShape> root = CreateOwned<TLHelpShape>();
};

// The object's own lines (not those of its children), in writing order.
QStringList ownLines(TLShape* shape) {
    TLCadWriter writer;
    writer.WriteObject(shape);
    // Exactly two spaces must stand before the key. "  AreaRatio = 0.5" matches, but a line of a
    // child, indented further, has a space where the pattern wants a word character.
    static const QRegularExpression ownLine(QStringLiteral("^  \\w+ = "));
    QStringList lines;
    for (const QString& line : writer.GetText().split(QStringLiteral("\r\n")))
        if (ownLine.match(line).hasMatch())
            lines.append(line.trimmed());
    return lines;
}

} // namespace

TEST_P(HydraulicElementFiles, TheOwnKeyIsWrittenLastAndReadBack) {
    const KeyCase& c = GetParam();
    const TLClass* shapeClass = TLClassList::FindClass(QString::fromLatin1(c.className));
    // The lookup can give null, and a registered class can lack a createShape function. The
    // assertion ends the test before either is used.
    ASSERT_TRUE(shapeClass && shapeClass->createShape) << c.className;
    const TLOwned<TLShape> shape(shapeClass->createShape(nullptr, &draft, QString()));
    // setProperty() returns false when the class does not declare the property or cannot convert
    // the value, so a misspelt name in a case fails here.
    ASSERT_TRUE(shape->setProperty(c.property, c.value));
    EXPECT_EQ(ownLines(shape.get()).last(), QString::fromLatin1(c.lastLine));
    TLShape* back = read([&] {
        TLCadWriter writer;
        writer.WriteObject(shape.get());
        return writer.GetText();
    }());
    ASSERT_NE(back, nullptr);
    // Compares the text of the class names. The registered name, not a base class, has to decide
    // what the reader creates.
    EXPECT_STREQ(back->metaObject()->className(), c.className);
    EXPECT_EQ(back->property(c.property), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, HydraulicElementFiles,
    testing::Values(KeyCase{"TLHyCartridgeSlide", "AreaRatio", 0.5, "AreaRatio = 0.5"},
                    KeyCase{"TlHyCartridgeValve", "SwitchState", QVariant::fromValue(Elements::ssNO),
                            "SwitchState = ssNO"},
                    KeyCase{"TLHyPressureReliefValve", "ResponsePressure", 41.5, "ResponsePressure = 41.5"},
                    KeyCase{"TLHyPressureReducingValve", "ResponsePressure", 12.0, "ResponsePressure = 12"},
                    KeyCase{"TLHyPressureSwitch", "SwitchingPressure", 20.0, "SwitchingPressure = 20"},
                    KeyCase{"TLHyFlowControlValve", "ThrottleOpening", 25.0, "ThrottleOpening = 25"},
                    KeyCase{"TLHyPilotOperatedNoReturnValve", "SwitchingPressure", 30.0,
                            "SwitchingPressure = 30"}),
    [](const testing::TestParamInfo<KeyCase>& paramInfo) { return std::string(paramInfo.param.className); });

TEST(HydraulicElementDefaults, NewElementsStartWithTheirDefaults) {
    FakeDraft draft;
    const auto slide = CreateOwned<TLHyCartridgeSlide>(nullptr, &draft, QString());
    // The same stroke that the cartridge valve test expects as the position of the lifted poppet.
    EXPECT_EQ(slide->GetSimulationStroke(), 30000000);
    EXPECT_EQ(slide->GetAreaRatio(), 1.0);
    const auto valve = CreateOwned<TlHyCartridgeValve>(nullptr, &draft, QString());
    EXPECT_EQ(valve->GetSwitchState(), Elements::ssNC);
    EXPECT_EQ(valve->GetElementType(), Cad::etHydraulic);
    EXPECT_EQ(CreateOwned<TLHyPressureReliefValve>(nullptr, &draft, QString())->GetResponsePressure(), 30.0);
    EXPECT_EQ(CreateOwned<TLHyPressureReducingValve>(nullptr, &draft, QString())->GetResponsePressure(),
              30.0);
    EXPECT_EQ(CreateOwned<TLHyFlowControlValve>(nullptr, &draft, QString())->GetThrottleOpening(), 50.0);
}

TEST(FluidRegistration, BothModulesRegisterEveryClassInTheirOrder) {
    // One string per module, split at the spaces. The space at the end of a partial literal keeps
    // the last name of that line apart from the first name of the next.
    const QStringList modules[] = {
        QStringLiteral(
            "TLJoint TLPneumaticConnector TLAndSlide TLAndValve TLAutomaticControlElement TLBallSlide "
            "TLConnector TLControlElementMarker TLCylinder TLCylinderConnector TLDirectedConnector "
            "TLDumpValve TLTJoint TLNoReturnValve TLOrValve TLPassThrough TLPilotControlElement TLPiston "
            "TLPressureControlValve TLPressureSwitch TLRollerLever TLRollerLeverControlElement "
            "TLRollerShaft TLRollerShaftControlElement TLSink TLSinkConnector TLSource TLTank "
            "TLThrottleCheckValve TLThrottleValve TLTimingElement TLValve TLValveConnector TLValvePart "
            "TLValveSlide TLWall TlSimulateableFluidElement TLFlowMeter TLPressureGauge TLServiceUnit")
            .split(QLatin1Char(' ')),
        QStringLiteral(
            "TLHydraulicConnector TLHyAccumulatorControlBlock TLHyAutomaticControlElement "
            "TLHyCartridgeSlide TlHyCartridgeValve TLHyCylinder TLHyDoublePilotOperatedNoReturnValve "
            "TLHydraulicUnit TLHyFlowControlValve TLHyFlowMeter TLHyMotor TLHyNoReturnValve "
            "TLHyPassThrough TLHyPilotControlElement TLHyPilotOperatedNoReturnValve TLHyPressureGauge "
            "TLHyPressureReducingValve TLHyPressureReliefValve TLHyPressureSwitch TLHyShutOffValve "
            "TLHySink TLHySource TLHyTank TLHyThrottleCheckValve TLHyThrottleValve TLHyValve "
            "TLHyValveSlide TLRotationDisplay TLTelescopePiston TLHyPump")
            .split(QLatin1Char(' ')),
    };
    QStringList registered;
    for (const TLClass* registeredClass : TLClassList::Instance().GetClasses())
        registered.append(registeredClass->ClassName());
    for (const QStringList& names : modules) {
        // A module may start anywhere in the class list, so its first name fixes the place. From
        // there the names must follow without a gap and in this order; a class left out, added
        // between or moved makes the lists differ.
        const qsizetype first = registered.indexOf(names.first());
        ASSERT_GE(first, 0) << names.first().toStdString();
        EXPECT_EQ(registered.mid(first, names.size()), names);
    }
}
