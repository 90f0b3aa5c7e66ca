// The conversion commands of the drawing layer by target class: what each one checks and refuses with,
// what it asks its dialog, and what the element it makes holds. A fake dialog service answers and records
// every box.

#include "DocumentTestEnvironment.h"

#include "FakeConversionDialogs.h"
#include "cad/core/ClassList.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/elements/ControlElements.h"
#include "model/elements/InternalConnection.h"
#include "model/elements/ModelServices.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"

#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

using namespace Cad;

namespace {

// Builders for selections that satisfy or break the rules of a conversion. They are public because
// the case tables below call them from lambdas outside the class.
class SelectionConversion : public DrawingDocumentTest {
public:
    // The frame: a 100 mm square with a style of its own.
    TLRectangle* frame() {
        TLRectangle* shape = TLRectangle::CreateAt(layer, draft, 0, 0, 100 * kMillimetre, 100 * kMillimetre);
        shape->SetPenColor(TColor(0x0000FF));
        // 0.35 mm at 1,000,000 model units to the millimetre. With the colour and the hatching it
        // gives the frame a style that can be recognised on the converted element.
        shape->SetPenWidth(350000);
        shape->SetBrushStyle(bsDiagCross);
        shape->SetSelected(true);
        return shape;
    }
    TLText* text(const QString& content) {
        TLText* shape = TLText::CreateAt(layer, draft, 40 * kMillimetre, 40 * kMillimetre);
        shape->SetText(content);
        shape->SetSelected(true);
        return shape;
    }
    TLLine* lineAt(int x1, int y1, int x2, int y2) {
        TLLine* shape = TLLine::CreateAt(layer, draft, x1 * kMillimetre, y1 * kMillimetre, x2 * kMillimetre,
                                         y2 * kMillimetre);
        shape->SetSelected(true);
        return shape;
    }
    // A plain stroke well inside the frame, for selections that need some content without a
    // meaning of its own.
    TLLine* line() { return lineAt(10, 10, 20, 20); }
    // A selected shape of class T in the frame, the n-th of its row.
    template <class T> T* shape(int n = 0) {
        // Places shapes in a row 60 mm down, each 5 mm wide: n = 0 spans 10 to 15 mm, n = 8 spans
        // 90 to 95 mm. From n = 9 on the shape would reach beyond the 100 mm frame, and the
        // conversion would be refused for that instead.
        auto* created = TLBase::Create<T>(layer, draft, QString());
        created->SetBoundsRect(
            {(10 + 10 * n) * kMillimetre, 60 * kMillimetre, (15 + 10 * n) * kMillimetre, 65 * kMillimetre});
        created->SetSelected(true);
        return created;
    }
    TLValvePart* valvePart(int portCount, int n) {
        auto* part = shape<TLValvePart>(n);
        part->SetPortCount(portCount);
        return part;
    }
    TLValveConnector* valvePort(const QString& identification, int n) {
        // Ports start at the sixth place of the row, behind the valve parts and actuators, so
        // their positions don't collide with the small numbers used for those.
        auto* port = shape<TLValveConnector>(n + 5);
        port->SetIdentification(identification);
        return port;
    }
    // Two positions of two ports, two actuators, the ports "P" and "A" and the part-number text "1V1".
    void validValve() {
        // The base for the valve tests: two ports match the port count of both parts, and there
        // are two actuators and exactly one text. Removing or adding one thing breaks one rule.
        frame();
        valvePart(2, 0);
        valvePart(2, 1);
        shape<TLManualControlElement>(2);
        shape<TLSpringControlElement>(3);
        valvePort("P", 0);
        valvePort("A", 1);
        text("1V1");
    }
    void validCylinder() {
        frame();
        shape<TLPiston>();
        shape<TLCylinderConnector>(1);
        text("1A1");
    }
    // In the layer's child order, so two calls can be compared directly to see whether a command
    // changed the selection.
    TLShapeList selected() const {
        TLShapeList result;
        for (TLShape* child : layer->GetChildren())
            if (child->GetSelected())
                result.append(child);
        return result;
    }
    // The one element the conversion made, of exactly class T.
    template <class T> T* converted() const {
        // Compares meta objects and not casts, so a derived class is not taken for T: a TLHyValve
        // is no match for TLValve. Gives null if there is no such child.
        T* found = nullptr;
        for (TLShape* child : layer->GetChildren())
            if (child->metaObject() == &T::staticMetaObject)
                found = static_cast<T*>(child);
        return found;
    }

    FakeConversionDialogs dialogs;
};

// Builds the entry the fake records for an error box: the parts "a" and "b" become "Error:
// a\r\nb". The literals are read as UTF-8 because the messages contain umlauts.
QString lines(std::initializer_list<const char*> parts) {
    QStringList joined;
    for (const char* part : parts)
        joined.append(QString::fromUtf8(part));
    return QStringLiteral("Error: ") + joined.join(QStringLiteral("\r\n"));
}

// --- Refusals ---

struct RefusalCase {
    const char* name;
    // A reference to the class object and no copy, so that object has to live as long as the
    // table.
    const TLClass& target;
    // Runs inside the test, since the shapes need the layer and draft of the fixture.
    std::function<void(SelectionConversion&)> build;
    QString box;
};

class RefusedConversion : public SelectionConversion, public testing::WithParamInterface<RefusalCase> {};

// Builds a selection that breaks a rule and expects the message for it, with the drawing left
// alone.
TEST_P(RefusedConversion, ShowsItsLinesAndConvertsNothing) {
    GetParam().build(*this);
    const TLShapeList before = selected();
    layer->ConvertSelection(GetParam().target);
    // Exactly one entry: the command stops at the failed check, reports no second error and opens
    // no dialog.
    EXPECT_EQ(dialogs.boxes, QStringList{GetParam().box});
    // The builders select everything they create, so the selection recorded before is also the
    // complete list of children. A lost, added or reordered shape shows here.
    EXPECT_EQ(layer->GetChildren(), before);
    EXPECT_EQ(selected(), before);
}

// A selection breaks the rule its case is named after and meets the ones checked earlier, so the
// expected text tells which check refused it. Reordering the checks in the command can change
// which message appears.
const RefusalCase refusals[] = {
    {"ValveWithOnePart", TLClass::Of<TLValve>(),
     [](SelectionConversion& on) {
         // One valve part where two are required; its single port and the two actuators are in
         // order.
         on.frame();
         on.valvePart(1, 0);
         on.shape<TLManualControlElement>(2);
         on.shape<TLSpringControlElement>(3);
         on.valvePort("P", 0);
         on.text("1V1");
     },
     lines({"Um eine Auswahl in ein Ventil zu wandeln, ",
            "müssen mindestens zwei Ventilgrundkörper in der Auswahl enthalten sein!"})},
    {"ValveWithOneActuator", TLClass::Of<TLValve>(),
     [](SelectionConversion& on) {
         // Two parts, but the manual actuator has no second one beside it.
         on.frame();
         on.valvePart(1, 0);
         on.valvePart(1, 1);
         on.shape<TLManualControlElement>(2);
         on.valvePort("P", 0);
         on.text("1V1");
     },
     lines({"Um eine Auswahl in ein Ventil zu wandeln, ",
            "müssen mindestens zwei Betätigungen in der Auswahl enthalten sein!"})},
    {"ValveWithoutText", TLClass::Of<TLValve>(),
     [](SelectionConversion& on) {
         // Parts, actuators and port are complete; the text that supplies the part number is
         // missing.
         on.frame();
         on.valvePart(1, 0);
         on.valvePart(1, 1);
         on.shape<TLManualControlElement>(2);
         on.shape<TLSpringControlElement>(3);
         on.valvePort("P", 0);
     },
     lines({"Um eine Auswahl in ein Ventil zu wandeln, ",
            "muss genau ein Text in der Auswahl enthalten sein!"})},
    {"ValvePartWithAnotherPortCount", TLClass::Of<TLValve>(),
     [](SelectionConversion& on) {
         // The parts have 2, 3 and 2 ports against two connectors. The odd one stands in the
         // middle, so looking at the first or the last part alone would not find it.
         on.frame();
         on.valvePart(2, 0);
         on.valvePart(3, 1);
         on.valvePart(2, 2);
         on.shape<TLManualControlElement>(3);
         on.shape<TLSpringControlElement>(4);
         on.valvePort("P", 0);
         on.valvePort("A", 1);
         on.text("1V1");
     },
     lines({"Um eine Auswahl in ein Ventil zu wandeln, ", "muss die Anzahl der Anschlüsse mit der Anzahl ",
            "der Anschlüsse der Ventilgrundkörper übereinstimmen!"})},
    {"ValveWithAPneumaticPort", TLClass::Of<TLValve>(),
     [](SelectionConversion& on) {
         // The otherwise valid selection gets one more connector, of a class that doesn't belong
         // on a valve. Place 8 keeps it clear of the two valve ports at places 5 and 6.
         on.validValve();
         on.shape<TLPneumaticConnector>(8);
     },
     lines({"Um eine Auswahl in ein Ventil zu wandeln, ", "dürfen nur Ventilanschlüsse verwendet werden!"})},
    {"CylinderWithoutPiston", TLClass::Of<TLCylinder>(),
     [](SelectionConversion& on) {
         // Has a connector and a text, so the missing piston is the one thing to report.
         on.frame();
         on.shape<TLCylinderConnector>(1);
         on.text("1A1");
     },
     lines({"Um eine Auswahl in einen Zylinder zu wandeln, ",
            "muss genau ein Kolben in der Auswahl enthalten sein."})},
    {"CylinderWithoutText", TLClass::Of<TLCylinder>(),
     [](SelectionConversion& on) {
         // The piston is there, so the check for the text is reached.
         on.frame();
         on.shape<TLPiston>();
     },
     lines({"Um eine Auswahl in einen Zylinder zu wandeln, ",
            "muss genau ein Text in der Auswahl enthalten sein!"})},
    {"ActuatorWithTwoPorts", TLClass::Of<TLAutomaticControlElement>(),
     [](SelectionConversion& on) {
         // One pneumatic and one hydraulic port would each do alone; together they leave the
         // medium of the actuator undecided.
         on.frame();
         on.shape<TLPneumaticConnector>(0);
         on.shape<TLHydraulicConnector>(1);
     },
     lines({"Um eine Auswahl in eine pneumatische oder hydraulische",
            "Betätigung zu wandeln, muss genau ein pneumatischer",
            "oder hydraulischer Anschluss (Betätigung) in der Auswahl enthalten sein"})},
    {"ActuatorWithAValvePortBesideItsPort", TLClass::Of<TLAutomaticControlElement>(),
     [](SelectionConversion& on) {
         // There is just one pneumatic port, yet the selection is refused: the valve port counts
         // as a connector too.
         on.frame();
         on.shape<TLPneumaticConnector>(0);
         on.shape<TLValveConnector>(1);
     },
     lines({"Um eine Auswahl in eine pneumatische oder hydraulische",
            "Betätigung zu wandeln, muss genau ein pneumatischer",
            "oder hydraulischer Anschluss (Betätigung) in der Auswahl enthalten sein"})},
    {"ElementWithoutText", TLClass::Of<TLSimulatableElement>(),
     [](SelectionConversion& on) {
         // Frame and line are enough for a shape, but an element needs the text its part number
         // comes from.
         on.frame();
         on.line();
     },
     lines({"Um eine Auswahl in ein ZEL-Element zu wandeln, ",
            "muss genau ein Text in der Auswahl enthalten sein!"})},
    {"WithoutFrame", TLClass::Of<TLValve>(),
     [](SelectionConversion& on) {
         // All rules for a valve are met, but the added line ends at 150 mm, outside the 100 mm
         // frame. The frame's message shows that this check comes first.
         on.validValve();
         on.lineAt(50, 50, 150, 50);
     },
     lines({"Um eine Auswahl zu wandeln, ", "muss genau ein Rechteck in der Auswahl enthalten sein, ",
            "welches alle anderen Formen umfasst!"})},
};

INSTANTIATE_TEST_SUITE_P(Selections, RefusedConversion, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<RefusalCase>& refusal) {
                             return std::string(refusal.param.name);
                         });

// --- Targets without a command, and cancelled dialogs ---

struct TargetCase {
    const char* name;
    const TLClass& target;
    std::function<void(SelectionConversion&)> build;
};

// Shared by two tables: targets that have no conversion, and targets whose dialog is cancelled. In
// both the drawing must stay as it was.
class UnconvertedSelection : public SelectionConversion, public testing::WithParamInterface<TargetCase> {};

TEST_P(UnconvertedSelection, StaysAsItWas) {
    GetParam().build(*this);
    const TLShapeList before = selected();
    // Decides the outcome for the second table; the targets without a command have no dialog to
    // cancel.
    dialogs.cancel = true;
    layer->ConvertSelection(GetParam().target);
    EXPECT_EQ(layer->GetChildren(), before);
    EXPECT_EQ(selected(), before);
    // A dialog may have been opened and recorded, so the list need not be empty; what must not
    // appear is an error box.
    EXPECT_FALSE(dialogs.boxes.join(' ').contains(QStringLiteral("Error")));
}

// The smallest selection that gets past the frame check, with a text for targets that need a part
// number.
const auto plainFrame = [](SelectionConversion& on) {
    on.frame();
    on.text("1V1");
};

// The selection has a valid frame, so nothing is refused, and the drawing stays unchanged because
// no conversion exists for the target.
const TargetCase withoutCommand[] = {
    {"Sink", TLClass::Of<TLSink>(), plainFrame},
    {"Connector", TLClass::Of<TLConnector>(), plainFrame},
    {"DirectedConnector", TLClass::Of<TLDirectedConnector>(), plainFrame},
    {"ValveConnector", TLClass::Of<TLValveConnector>(), plainFrame},
    {"SpringControlElement", TLClass::Of<TLSpringControlElement>(), plainFrame},
    {"ReturnSpring", TLClass::Of<TLReturnSpring>(), plainFrame},
    {"Source", TLClass::Of<TLSource>(), plainFrame},
};

INSTANTIATE_TEST_SUITE_P(TargetsWithoutCommand, UnconvertedSelection, testing::ValuesIn(withoutCommand),
                         [](const testing::TestParamInfo<TargetCase>& target) {
                             return std::string(target.param.name);
                         });

// These selections pass the checks of their target, so the command gets as far as its dialog and
// the cancelling is what stops it. An automatic actuator needs a port for that, a valve and a
// cylinder their complete sets.
const TargetCase cancelled[] = {
    {"ManualControlElement", TLClass::Of<TLManualControlElement>(), plainFrame},
    {"AutomaticControlElement", TLClass::Of<TLAutomaticControlElement>(),
     [](SelectionConversion& on) {
         on.frame();
         on.shape<TLPneumaticConnector>();
     }},
    {"ValvePart", TLClass::Of<TLValvePart>(), plainFrame},
    {"Valve", TLClass::Of<TLValve>(), [](SelectionConversion& on) { on.validValve(); }},
    {"Piston", TLClass::Of<TLPiston>(), plainFrame},
    {"Cylinder", TLClass::Of<TLCylinder>(), [](SelectionConversion& on) { on.validCylinder(); }},
    {"SimulatableElement", TLClass::Of<TLSimulatableElement>(), plainFrame},
};

// The same test with the second table; the different prefix keeps the two groups of test names
// apart.
INSTANTIATE_TEST_SUITE_P(CancelledDialogs, UnconvertedSelection, testing::ValuesIn(cancelled),
                         [](const testing::TestParamInfo<TargetCase>& target) {
                             return std::string(target.param.name);
                         });

TEST_F(SelectionConversion, WithoutDialogsAValidSelectionStaysAsItWas) {
    // With no service nobody can supply the element's data, so even a valid selection is left
    // alone, just as after a cancelled dialog.
    ModelServices().ConversionDialogs = nullptr;
    validValve();
    const TLShapeList before = selected();
    layer->ConvertSelection(TLClass::Of<TLValve>());
    EXPECT_EQ(layer->GetChildren(), before);
    ModelServices().ConversionDialogs = &dialogs;
}

// --- Conversions that succeed ---

TEST_F(SelectionConversion, TheElementTakesTheFramesBoundsAndStyleAndTheFrameIsFreed) {
    // A QPointer turns null when its object is destroyed, which lets the test ask about the frame
    // after the command without touching freed memory.
    QPointer<TLRectangle> border = frame();
    TLText* label = text("K1");
    TLLine* stroke = line();
    // Not selected and outside the frame, so it must remain a child of the layer.
    TLLine* outside = TLLine::CreateAt(layer, draft, 200 * kMillimetre, 0, 210 * kMillimetre, 0);
    // The answer names another part number than the text in the drawing, K2 against K1, so the
    // checks below can tell which one won.
    dialogs.element = {{QStringLiteral("Relais")}, QStringLiteral("K2"), etElectric};

    layer->ConvertSelection(TLClass::Of<TLSimulatableElement>());
    EXPECT_EQ(dialogs.boxes, QStringList{"SimulatableElement"});
    EXPECT_TRUE(border.isNull());
    auto* element = converted<TLSimulatableElement>();
    ASSERT_NE(element, nullptr);
    // The untouched line keeps its place and the new element follows it; frame, text and stroke
    // are gone from the layer's own list.
    EXPECT_EQ(layer->GetChildren(), (TLShapeList{outside, element}));
    // The selected shapes are moved into the element, not copied: the old pointers stay valid and
    // name the element as owner.
    EXPECT_EQ(label->GetOwner(), element);
    EXPECT_EQ(stroke->GetOwner(), element);
    EXPECT_EQ(element->GetOwnRect(), (TRect{0, 0, 100 * kMillimetre, 100 * kMillimetre}));
    EXPECT_EQ(element->GetPenColor(), TColor(0x0000FF));
    EXPECT_EQ(element->GetPenWidth(), 350000);
    EXPECT_EQ(element->GetBrushStyle(), bsDiagCross);
    EXPECT_EQ(element->GetIdentification(), "Relais");
    EXPECT_EQ(element->GetPartNumber(), "K2");
    // The part number from the dialog is written back into the text that supplied the preset.
    EXPECT_EQ(label->GetText(), "K2");
    EXPECT_EQ(element->GetElementType(), etElectric);
}

TEST_F(SelectionConversion, ACylinderTakesItsStrokeInModelUnitsAndItsPresetPartNumber) {
    validCylinder();
    dialogs.cylinder.identification = QStringLiteral("Zylinder");
    dialogs.cylinder.partNumber = QStringLiteral("2A1");
    dialogs.cylinder.elementType = etHydraulic;
    dialogs.cylinder.simulationStroke = 20;

    layer->ConvertSelection(TLClass::Of<TLCylinder>());
    // The dialog was offered the text found in the selection, before its own answer 2A1 replaced
    // it.
    EXPECT_EQ(dialogs.cylinderRequest.partNumber, "1A1");
    auto* cylinder = converted<TLCylinder>();
    ASSERT_NE(cylinder, nullptr);
    ASSERT_NE(cylinder->GetPiston(), nullptr);
    // The dialog answers in millimetres, the piston stores model units: 20 x 1,000,000 =
    // 20,000,000.
    EXPECT_EQ(cylinder->GetPiston()->GetSimulationStroke(), 20000000);
    EXPECT_EQ(cylinder->GetIdentification(), "Zylinder");
    EXPECT_EQ(cylinder->GetPartNumber(), "2A1");
    EXPECT_EQ(cylinder->GetElementType(), etHydraulic);
}

TEST_F(SelectionConversion, ACylinderStrokeBeyondTheDialogsRangeIsLimitedTo20Millimetres) {
    validCylinder();
    // 5000 mm would be 5,000,000,000 units, more than the 2,147,483,647 a 32-bit integer holds.
    // The value has to be limited before it is multiplied.
    dialogs.cylinder.simulationStroke = 5000; // would overflow the model units
    layer->ConvertSelection(TLClass::Of<TLCylinder>());
    ASSERT_NE(converted<TLCylinder>(), nullptr);
    EXPECT_EQ(converted<TLCylinder>()->GetPiston()->GetSimulationStroke(), 20000000);
}

// A medium chosen in the dialog and the exact class the valve must get for it.
struct ValveCase {
    const char* name;
    TElementType elementType;
    const QMetaObject* valveClass;
};

class ValveConversion : public SelectionConversion, public testing::WithParamInterface<ValveCase> {};

TEST_P(ValveConversion, OffersThePortsAppliesTheirNumbersAndTakesTheClassOfTheMedium) {
    validValve();
    dialogs.valve.identification = QStringLiteral("5/2-Wegeventil");
    dialogs.valve.partNumber = QStringLiteral("1V2");
    dialogs.valve.elementType = GetParam().elementType;
    dialogs.valve.orientation = orVertical;

    // The dialog numbers the ports it was offered.
    layer->ConvertSelection(TLClass::Of<TLValve>());
    ASSERT_EQ(dialogs.boxes, QStringList{"Valve"});
    EXPECT_EQ(dialogs.valveRequest.partNumber, "1V1");
    // The offers recorded by the fake still point to the real connectors. They remain usable after
    // the conversion because the ports move into the valve.
    const QList<TConnectorOffer>& offers = dialogs.valveRequest.connectors;
    ASSERT_EQ(offers.size(), 2);
    EXPECT_EQ(offers.at(0).text, "P");
    EXPECT_EQ(offers.at(1).text, "A");

    TLValve* valve = nullptr;
    // Each pass overwrites the result, so the assertion after the loop holds just when the last
    // child is a valve. The cast accepts both valve classes; the exact one is checked next.
    for (TLShape* child : layer->GetChildren())
        valve = qobject_cast<TLValve*>(child);
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->metaObject(), GetParam().valveClass);
    EXPECT_EQ(valve->GetElementType(), GetParam().elementType);
    EXPECT_EQ(valve->GetIdentification(), "5/2-Wegeventil");
    EXPECT_EQ(valve->GetOrientation(), orVertical);
    EXPECT_EQ(valve->GetPartNumber(), "1V2");
    EXPECT_EQ(offers.at(0).connector->GetOwner(), valve);
}

// A hydraulic valve has a class of its own, a pneumatic one is the general TLValve.
INSTANTIATE_TEST_SUITE_P(Media, ValveConversion,
                         testing::Values(ValveCase{"Hydraulic", etHydraulic, &TLHyValve::staticMetaObject},
                                         ValveCase{"Pneumatic", etPneumatic, &TLValve::staticMetaObject}),
                         [](const testing::TestParamInfo<ValveCase>& valve) {
                             return std::string(valve.param.name);
                         });

TEST_F(SelectionConversion, OnlyTheOfferedValvePortsTakeTheNumbersTheDialogAssigned) {
    validValve();
    // Lies on the same layer but is not selected, so it is not among the ports offered to the
    // dialog.
    TLValveConnector* unselected = TLBase::Create<TLValveConnector>(layer, draft, QString());
    dialogs.portNumbers = {{QStringLiteral("P"), 1}, {QStringLiteral("A"), 4}};
    // The fake also hands back a number for the port that was never offered. The command must
    // ignore it, which leaves that port at -1, while P and A take 1 and 4.
    dialogs.extraAssignments = {{unselected, 2}};

    layer->ConvertSelection(TLClass::Of<TLValve>());
    const QList<TConnectorOffer>& offers = dialogs.valveRequest.connectors;
    ASSERT_EQ(offers.size(), 2);
    EXPECT_EQ(offers.at(0).connector->GetReferenceConnection(), 1);
    EXPECT_EQ(offers.at(1).connector->GetReferenceConnection(), 4);
    EXPECT_EQ(unselected->GetReferenceConnection(), -1);
}

// A port to select, and the class and medium the actuator must derive from it.
struct ActuatorCase {
    const char* name;
    std::function<void(SelectionConversion&)> port;
    const QMetaObject* actuatorClass;
    Elements::TFluidElementType medium;
};

class ActuatorConversion : public SelectionConversion, public testing::WithParamInterface<ActuatorCase> {};

TEST_P(ActuatorConversion, TakesItsClassAndMediumFromThePortsClass) {
    frame();
    GetParam().port(*this);
    dialogs.automatic.identification = QStringLiteral("Druck");
    dialogs.automatic.moveDirection = mdLeft;
    // 4.5 has an exact binary representation, so comparing with EXPECT_EQ needs no tolerance.
    dialogs.automatic.switchingPressure = 4.5;

    layer->ConvertSelection(TLClass::Of<TLAutomaticControlElement>());
    ASSERT_EQ(dialogs.boxes, QStringList{"AutomaticControlElement"});
    // Frame and port no longer lie on the layer; the actuator is its single child.
    ASSERT_EQ(layer->ChildCount(), 1);
    auto* actuator = qobject_cast<TLAutomaticControlElement*>(layer->GetChild(0));
    ASSERT_NE(actuator, nullptr);
    // The cast above accepts derived classes as well, so the exact class is checked separately.
    EXPECT_EQ(actuator->metaObject(), GetParam().actuatorClass);
    EXPECT_EQ(actuator->GetControlElementType(), GetParam().medium);
    EXPECT_EQ(actuator->GetControlType(), Elements::ctFluid);
    EXPECT_EQ(actuator->GetIdentification(), "Druck");
    EXPECT_EQ(actuator->GetMoveDirection(), mdLeft);
    EXPECT_EQ(actuator->GetSwitchingPressure(), 4.5);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, ActuatorConversion,
    testing::Values(ActuatorCase{"Hydraulic",
                                 [](SelectionConversion& on) { on.shape<TLHydraulicConnector>(); },
                                 &TLHyAutomaticControlElement::staticMetaObject, Elements::ceHydraulic},
                    ActuatorCase{"Pneumatic",
                                 [](SelectionConversion& on) { on.shape<TLPneumaticConnector>(); },
                                 &TLAutomaticControlElement::staticMetaObject, Elements::cePneumatic}),
    [](const testing::TestParamInfo<ActuatorCase>& actuator) { return std::string(actuator.param.name); });

TEST_F(SelectionConversion, AValveBodyGetsItsPathsFromTheConnectionList) {
    frame();
    line();
    // Four ports and the paths as pairs of port numbers, each closed by a comma. The last comma
    // must not produce a third, empty path.
    dialogs.valvePart = {{QStringLiteral("Schaltstellung")}, 4, QStringLiteral("1-2,3-4,")};

    layer->ConvertSelection(TLClass::Of<TLValvePart>());
    auto* part = converted<TLValvePart>();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetIdentification(), "Schaltstellung");
    EXPECT_EQ(part->GetPortCount(), 4);
    EXPECT_EQ(part->GetFluidElementType(), Elements::ceFluid);
    // Collected as plain number pairs, so that count, order and direction are compared in one
    // step: "1-2,3-4," gives {1, 2} and {3, 4}.
    std::vector<std::pair<int, int>> paths;
    for (const auto& path : part->GetInternalConnections())
        paths.emplace_back(path->GetFromIndex(), path->GetToIndex());
    EXPECT_EQ(paths, (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
}

TEST_F(SelectionConversion, AManualActuatorIsOperatedByHandOnAnyMedium) {
    frame();
    line();
    // The dialog supplies a name and a direction but no medium; the command sets the control type
    // and the general fluid medium itself.
    dialogs.manual = {{QStringLiteral("Taster")}, mdTop};
    layer->ConvertSelection(TLClass::Of<TLManualControlElement>());
    auto* actuator = converted<TLManualControlElement>();
    ASSERT_NE(actuator, nullptr);
    EXPECT_EQ(actuator->GetIdentification(), "Taster");
    EXPECT_EQ(actuator->GetControlType(), Elements::ctManual);
    EXPECT_EQ(actuator->GetControlElementType(), Elements::ceFluid);
    EXPECT_EQ(actuator->GetMoveDirection(), mdTop);
}

TEST_F(SelectionConversion, APistonRodTakesItsShockAbsorption) {
    frame();
    line();
    // Left and right get different values, so swapping the two sides would show.
    dialogs.piston = {{QStringLiteral("Kolben")}, false, true};
    layer->ConvertSelection(TLClass::Of<TLPiston>());
    auto* piston = converted<TLPiston>();
    ASSERT_NE(piston, nullptr);
    EXPECT_EQ(piston->GetIdentification(), "Kolben");
    EXPECT_FALSE(piston->GetShockAbsorptionLeft());
    EXPECT_TRUE(piston->GetShockAbsorptionRight());
}

} // namespace
