// Which shapes the simulation steps: classes recognised by the names of their ancestors, with the two
// exact exclusions. The fluid classes are the real ones; the other media are stood in for by classes of the
// same names.

#include "cad/core/ClassList.h"
#include "cad/editing/Layer.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/Valves.h"
#include "tests/model/document/ZelLinkLineTestSupport.h"
#include "tests/support/cad/FakeDraft.h"

#include <functional>
#include <gtest/gtest.h>

using namespace ZelLinkLineTests;

namespace {

// Stand-ins named like the media base classes; only their names matter.
// One letter differs from the fluid base.
class TLSimulateableFluidElement : public TLTestBox {
    Q_OBJECT
public:
    using TLTestBox::TLTestBox;
};
// Expected to be refused itself while TLTestLamp, derived from it, is accepted, so this name
// counts as an ancestor but not as the shape's own class.
class TLElectricalElement : public TLTestBox {
    Q_OBJECT
public:
    using TLTestBox::TLTestBox;
};
// Carries a name the rule cannot know, so the answer for it has to come from its base class.
class TLTestLamp : public TLElectricalElement {
    Q_OBJECT
public:
    using TLElectricalElement::TLElectricalElement;
};
class TLProximitySwitch : public TLElectricalElement {
    Q_OBJECT
public:
    using TLElectricalElement::TLElectricalElement;
};
// Has both excluded classes among its ancestors and is still expected to be simulated: an
// exclusion applies to the exact class and is not inherited.
class TLTestInductiveSwitch : public TLProximitySwitch {
    Q_OBJECT
public:
    using TLProximitySwitch::TLProximitySwitch;
};
// Unlike the electrical base, this class is expected to be simulated itself.
class TLGrafcetSimulatableElement : public TLTestBox {
    Q_OBJECT
public:
    using TLTestBox::TLTestBox;
};
// Derives straight from the test box and not from TLGrafcetSimulatableElement, so it can be
// recognised only by its own name.
class TLGrafcetVariableDisplay : public TLTestBox {
    Q_OBJECT
public:
    using TLTestBox::TLTestBox;
};

using ShapeFactory = std::function<TLShape*(TLShape* owner, ILDraft* draft)>;

// A registered class of the program, created by its name (the GRAFCET classes share their names with
// the stand-ins above).
ShapeFactory registered(const char* className) {
    // Captures the pointer and not the text, so the name has to outlive the factory, as the string
    // literals in the case list do. The class is looked up when the test runs, not when the case
    // list is built.
    return [className](TLShape* owner, ILDraft* draft) {
        const TLClass* cls = TLClassList::FindClass(QString::fromLatin1(className));
        // An unregistered name gives nullptr, the same shape as in the Nothing case, so a case
        // expecting true then fails at its expectation.
        return cls ? cls->createShape(owner, draft, QString()) : nullptr;
    };
}

template <class T> ShapeFactory make() {
    return [](TLShape* owner, ILDraft* draft) { return TLBase::Create<T>(owner, draft, QString()); };
}

// The base part is initialised first, which is why every case starts with its name.
struct ClassCase : NamedCase {
    ShapeFactory create;
    bool simulatable;
};

class IsSimulatableShapeTest : public testing::TestWithParam<ClassCase> {
protected:
    // Declared before the layer because the layer is built with its address; members are destroyed
    // in reverse order, so the draft also outlives the layer.
    FakeDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
};

} // namespace

TEST_P(IsSimulatableShapeTest, AnswersByTheClassAncestry) {
    const ClassCase& c = GetParam();
    EXPECT_EQ(IsSimulatableShape(c.create(layerOwner.get(), &draft)), c.simulatable);
}

// Beside each accepted class stand near misses. FluidBaseSpelledOtherwise differs from the fluid
// base only in TL against Tl, so a comparison that ignored case would fail there.
INSTANTIATE_TEST_SUITE_P(
    Classes, IsSimulatableShapeTest,
    testing::Values(
        ClassCase{"PlainShape", make<TLRectangle>(), false}, ClassCase{"Line", make<TLZELLinkLine>(), false},
        ClassCase{"Element", make<TLSimulatableElement>(), false},
        ClassCase{"Connector", make<TLConnector>(), false},
        ClassCase{"FluidBaseItself", make<TlSimulateableFluidElement>(), true},
        ClassCase{"FluidSource", make<TLSource>(), true}, ClassCase{"FluidValve", make<TLValve>(), true},
        ClassCase{"FluidCylinder", make<TLCylinder>(), true},
        ClassCase{"PneumaticConnector", make<TLPneumaticConnector>(), false},
        ClassCase{"ValveConnector", make<TLValveConnector>(), false},
        ClassCase{"SinkConnector", make<TLSinkConnector>(), false},
        ClassCase{"DirectedConnector", make<TLDirectedConnector>(), false},
        ClassCase{"HydraulicConnector", make<TLHydraulicConnector>(), false},
        ClassCase{"ValvePart", make<TLValvePart>(), false}, ClassCase{"Piston", make<TLPiston>(), false},
        ClassCase{"FluidBaseSpelledOtherwise", make<TLSimulateableFluidElement>(), false},
        ClassCase{"ElectricalBaseItself", make<TLElectricalElement>(), false},
        ClassCase{"ElectricalElement", make<TLTestLamp>(), true},
        ClassCase{"ProximitySwitchItself", make<TLProximitySwitch>(), false},
        ClassCase{"ProximitySwitchDescendant", make<TLTestInductiveSwitch>(), true},
        ClassCase{"GrafcetElement", make<TLGrafcetSimulatableElement>(), true},
        ClassCase{"GrafcetVariableDisplay", make<TLGrafcetVariableDisplay>(), true},
        ClassCase{"GrafcetStep", registered("TLGrafcetStep"), true},
        ClassCase{"GrafcetMacroStep", registered("TLGrafcetMacroStep"), true},
        ClassCase{"GrafcetTransition", registered("TLGrafcetTransition"), true},
        ClassCase{"GrafcetJoint", registered("TLGrafcetJoint"), true},
        ClassCase{"GrafcetEnclosure", registered("TLGrafcetEnclosure"), true},
        ClassCase{"GrafcetParallelActivation", registered("TLGrafcetParallelActivation"), true},
        ClassCase{"GrafcetConnector", registered("TLGrafcetConnector"), false},
        ClassCase{"GrafcetLinkLine", registered("TLGrafcetLinkLine"), false},
        ClassCase{"GrafcetConditionText", registered("TLGrafcetConditionText"), false},
        ClassCase{"Nothing", [](TLShape*, ILDraft*) { return nullptr; }, false}),
    CaseName());

#include "IsSimulatableShape_test.moc"
