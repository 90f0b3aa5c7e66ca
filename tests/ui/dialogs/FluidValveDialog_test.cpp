// The valve dialog: each actuator shows on the side it pushes from, with only its own controls enabled;
// the pressure-operated actuator wins a side over a pilot; the switching position both ways; a roller's
// marker recreated on every Ok; a solenoid actuator's part number reaching its coil; a grouped valve left
// alone; fields shown inexactly change nothing on an Ok alone.

#include "FluidDialogTestEnvironment.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/widgets/FormatEdit.h"
#include "model/electric/Loads.h"
#include "model/electric/MagneticControlElement.h"
#include "model/elements/ControlElements.h"
#include "model/fluid/StrokeMarkers.h"
#include "model/fluid/ValveControls.h"
#include "ui/dialogs/fluid/ValveEditorDialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <functional>
#include <optional>

using namespace Cad;

namespace {

// Fixture for the valve dialog, whose controls exist once per side under a common base name with
// Left or Right appended. The helpers take the base name and a flag for the side, so one
// expectation can serve both sides. The roller tests derive their own fixture from it.
class ValveDialog : public FluidDialogTest {
protected:
    // The names, without their side suffix, of the enabled controls of one side.
    static QSet<QString> enabledControls(const TValveEditorDialogForm& dialog, bool left) {
        const QString suffix = left ? QStringLiteral("Left") : QStringLiteral("Right");
        QGroupBox* group = left ? dialog.ControlElementLeftGroupBox() : dialog.ControlElementRightGroupBox();
        QSet<QString> names;
        // The search is recursive, so nested widgets are found too, and the suffix test drops
        // those that are not side controls. isEnabled() is also false when a parent is disabled,
        // so a disabled group box counts as having no enabled controls. The suffix is cut off the
        // name: "SpringForceEditLeft" becomes "SpringForceEdit".
        for (const QWidget* control : group->findChildren<QWidget*>())
            if (control->objectName().endsWith(suffix) && control->isEnabled())
                names.insert(control->objectName().chopped(suffix.size()));
        return names;
    }
    static TFormatEdit* field(const TValveEditorDialogForm& dialog, const QString& baseName, bool left) {
        return dialog.SideControl<TFormatEdit>(baseName, left);
    }
    static QComboBox* box(const TValveEditorDialogForm& dialog, const QString& baseName, bool left) {
        return dialog.SideControl<QComboBox>(baseName, left);
    }
    // Uses the default locale, so that typed numbers carry the decimal separator in force there.
    static QString number(double value) { return QLocale().toString(value); }
};

TEST_F(ValveDialog, EveryElementOpensTheDialogItNamesWithItsCaption) {
    auto dialog = open<TPropertyEditorDialogForm>(valve(2));
    ASSERT_TRUE(dialog);
    EXPECT_STREQ(dialog->metaObject()->className(), "TValveEditorDialogForm");
    EXPECT_EQ(dialog->windowTitle(), "Ventilkonfigurator");
    // Succeeds only if the valve dialog derives from the marker reference dialog.
    EXPECT_TRUE(qobject_cast<TMarkerReferenceEditorDialogForm*>(dialog.get()));
}

// Runs ten kinds of actuator through four directions, forty valves in all. For kinds with a
// number, a first Ok must keep the stored value exactly; where the field is enabled, a second
// dialog then types a new one.
TEST_F(ValveDialog, AnActuatorShowsOnTheSideItPushesFromWithOnlyItsControlsEnabled) {
    const QSet<QString> pressure{"SwitchingPressureEdit", "SwitchingPressureLabel"};
    const QSet<QString> roller{"CylinderComboBox", "CylinderLabel", "PositionEdit", "PositionLabel",
                               "PercentLabel"};
    // A kind may name a value field that is missing from its enabled set: the pneumatic and
    // hydraulic springs show their force in a disabled field. They take part in the untouched Ok
    // but not in the typing step.
    struct Kind {
        const char* name;
        std::function<TLControlElement*(TLValve*, TMoveDirection)> make;
        QSet<QString> enabled;
        const char* valueField; // the field of the number the actuator shows; none for other kinds
        const char* property;   // the actuator's property of that number
    };
    // Makes a factory for springs of one type. The type is captured by value because the returned
    // lambda outlives this call. The explicit return type lets it yield the common base pointer.
    const auto spring = [this](Elements::TFluidElementType type) {
        return [this, type](TLValve* owner, TMoveDirection direction) -> TLControlElement* {
            auto* created = actuator<TLSpringControlElement>(owner, direction);
            created->SetControlElementType(type);
            return created;
        };
    };
    // The argument is a null pointer used only to carry the class; it is never dereferenced, and
    // its pointed-to type selects the actuator to create.
    const auto plain = [this](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return [this](TLValve* owner, TMoveDirection direction) -> TLControlElement* {
            return actuator<T>(owner, direction);
        };
    };
    const Kind kinds[] = {
        {"fluid spring",
         spring(Elements::ceFluid),
         {"SpringForceEdit", "SpringForceLabel"},
         "SpringForceEdit",
         "Force"},
        {"pneumatic spring", spring(Elements::cePneumatic), {}, "SpringForceEdit", "Force"},
        {"hydraulic spring", spring(Elements::ceHydraulic), {}, "SpringForceEdit", "Force"},
        {"pressure-operated", plain(static_cast<TLAutomaticControlElement*>(nullptr)), pressure,
         "SwitchingPressureEdit", "SwitchingPressure"},
        {"hydraulic pressure-operated", plain(static_cast<TLHyAutomaticControlElement*>(nullptr)), pressure,
         "SwitchingPressureEdit", "SwitchingPressure"},
        {"pilot", plain(static_cast<TLPilotControlElement*>(nullptr)), pressure, "SwitchingPressureEdit",
         "SwitchingPressure"},
        {"solenoid",
         plain(static_cast<TLMagneticControlElement*>(nullptr)),
         {"ControlELementIdentificationEdit", "ControlELementIdentificationLabel"},
         nullptr,
         nullptr},
        {"roller shaft", plain(static_cast<TLRollerShaftControlElement*>(nullptr)), roller, nullptr, nullptr},
        {"roller lever", plain(static_cast<TLRollerLeverControlElement*>(nullptr)),
         roller + QSet<QString>{"MarkerTypeComboBox", "MarkerTypeLabel"}, nullptr, nullptr},
        {"manual", plain(static_cast<TLManualControlElement*>(nullptr)), {}, nullptr, nullptr},
    };
    // An actuator sits opposite to the way it pushes: one pushing right belongs to the left side.
    // Of the vertical directions, top counts as left and bottom as right.
    const struct {
        TMoveDirection direction;
        bool left;
    } sides[] = {{mdRight, true}, {mdTop, true}, {mdLeft, false}, {mdBottom, false}};
    for (const Kind& kind : kinds) {
        for (const auto& side : sides) {
            SCOPED_TRACE(testing::Message() << kind.name << " pushing " << int(side.direction));
            // A new valve for each pass, so no actuator of an earlier pass shares a side with the
            // one under test.
            TLValve* shown = valve(2);
            TLControlElement* created = kind.make(shown, side.direction);
            if (kind.property) { // 2.25 shows rounded in the pressure fields
                // For a QObject, setProperty() returns true only for a property the class
                // declares, so a misspelt name in the table stops the test here instead of
                // creating a dynamic property.
                ASSERT_TRUE(created->setProperty(kind.property, 2.25));
            }
            auto dialog = open<TValveEditorDialogForm>(shown);
            EXPECT_EQ(enabledControls(*dialog, side.left), kind.enabled);
            EXPECT_TRUE(enabledControls(*dialog, !side.left).isEmpty());
            if (!kind.property)
                continue;
            // The tolerance leaves room for one decimal place: 2.2 and 2.3 both pass for 2.25,
            // while 2.4 does not.
            EXPECT_NEAR(double(field(*dialog, kind.valueField, side.left)->GetAsFloat()), 2.25, 0.051);
            ASSERT_TRUE(ok(*dialog));
            // Compared exactly, which works because 2.25 and 4.5 have exact binary
            // representations. A rounded 2.3 written back from the field would fail.
            EXPECT_EQ(created->property(kind.property).toDouble(), 2.25) << "an Ok alone writes it back";
            if (!kind.enabled.contains(kind.valueField))
                continue;
            dialog = open<TValveEditorDialogForm>(shown);
            field(*dialog, kind.valueField, side.left)->SetText(number(4.5));
            ASSERT_TRUE(ok(*dialog));
            EXPECT_EQ(created->property(kind.property).toDouble(), 4.5) << "a typed value is written";
        }
    }
}

TEST_F(ValveDialog, APressureOperatedActuatorWinsTheSidesPressureFieldOverAPilot) {
    TLValve* shown = valve(2);
    // The pilot is added first and holds a different pressure, so a dialog that simply took the
    // first actuator on the side would show 4 instead of 3. The typed 5 must then reach only the
    // pressure-operated actuator.
    auto* pilot = actuator<TLPilotControlElement>(shown, mdRight);
    pilot->SetSwitchingPressure(4);
    auto* automatic = actuator<TLAutomaticControlElement>(shown, mdRight);
    automatic->SetSwitchingPressure(3);
    auto dialog = open<TValveEditorDialogForm>(shown);
    EXPECT_EQ(double(field(*dialog, "SwitchingPressureEdit", true)->GetAsFloat()), 3);
    field(*dialog, "SwitchingPressureEdit", true)->SetText(number(5));
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(automatic->GetSwitchingPressure(), 5);
    EXPECT_EQ(pilot->GetSwitchingPressure(), 4);
}

// Fills both sides at once to show that they do not mix: the spring pushing right supplies the
// left force field, the solenoid pushing left supplies the right part number, and neither enables
// controls on the other side.
TEST_F(ValveDialog, ASpringAndASolenoidOnOppositeSides) {
    TLValve* shown = valve(2);
    actuator<TLSpringControlElement>(shown, mdRight)->SetSpringForce(7);
    auto* solenoid = actuator<TLMagneticControlElement>(shown, mdLeft);
    TLText::CreateAt(solenoid, draft, 0, 0)->SetText(QStringLiteral("1Y1"));
    auto dialog = open<TValveEditorDialogForm>(shown);
    EXPECT_EQ(double(field(*dialog, "SpringForceEdit", true)->GetAsFloat()), 7);
    EXPECT_EQ(dialog->SideControl<QLineEdit>("ControlELementIdentificationEdit", false)->text(), "1Y1");
    EXPECT_EQ(enabledControls(*dialog, true), (QSet<QString>{"SpringForceEdit", "SpringForceLabel"}));
    EXPECT_EQ(enabledControls(*dialog, false),
              (QSet<QString>{"ControlELementIdentificationEdit", "ControlELementIdentificationLabel"}));
}

TEST_F(ValveDialog, FindSideControlIgnoresCaseAndKeepsTheSidesApart) {
    auto dialog = open<TValveEditorDialogForm>(valve(2));
    // The base names are passed in the wrong case on purpose; the object names checked below carry
    // the proper spelling and the side that was asked for. An unknown name yields null rather than
    // some other control.
    QWidget* left = dialog->FindSideControl("springforceedit", true);
    QWidget* right = dialog->FindSideControl("SPRINGFORCEEDIT", false);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->objectName(), "SpringForceEditLeft");
    EXPECT_EQ(right->objectName(), "SpringForceEditRight");
    EXPECT_EQ(dialog->FindSideControl("NoSuchControl", true), nullptr);
}

// --- Switching position ---

TEST_F(ValveDialog, TheSwitchingPositionIsShownAndSetBothWaysMovingTheDrawing) {
    // The order must match the buttons array below, since these values index it.
    enum Button { Left, Middle, Right };
    // Positions are numbered from the left starting at 1. With two positions the buttons mean Left
    // 1 and Right 0; with three they mean Left 1, Middle 0 and Right -1. The rest position 0 is
    // therefore the right button on one valve and the middle button on the other. Rows that pick
    // the button already shown check that Ok keeps the position.
    const struct {
        int positions;
        int stored;
        Button shown;
        Button picked;
        int expected;
        // The shown position times Pitch: position 1 puts the left part at 10 mm, position 0 at 0
        // and position -1 at -10 mm.
        int expectedLeftOfFirstPart; // the left position's Left after Ok
    } cases[] = {
        {2, 0, Right, Left, 1, Pitch},     {2, 1, Left, Right, 0, 0},      {2, 1, Left, Left, 1, Pitch},
        {3, -1, Right, Middle, 0, 0},      {3, 0, Middle, Left, 1, Pitch}, {3, 1, Left, Right, -1, -Pitch},
        {3, -1, Right, Right, -1, -Pitch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.positions << " positions, " << c.stored << " -> " << c.expected);
        // Starts each row on an empty layer. The dialog of the former row is already gone, as it
        // was destroyed at the end of the loop body.
        layer->ClearChildren();
        TLValve* shown = valve(c.positions);
        shown->SetShowValvePart(c.stored);
        auto dialog = open<TValveEditorDialogForm>(shown);
        QRadioButton* buttons[] = {dialog->LeftPartRadioButton(), dialog->MiddlePartRadioButton(),
                                   dialog->RightPartRadioButton()};
        EXPECT_TRUE(buttons[c.shown]->isChecked());
        EXPECT_EQ(dialog->MiddlePartRadioButton()->isEnabled(), c.positions == 3);
        buttons[c.picked]->click();
        ASSERT_TRUE(ok(*dialog));
        EXPECT_EQ(shown->GetShowValvePart(), c.expected);
        // Child 0 is the part-number text, because labelled() adds it before valve() adds the
        // parts, so child 1 is the leftmost valve part. Adding a child earlier in those helpers
        // would break this index.
        EXPECT_EQ(shown->GetChild(1)->GetLeft(), c.expectedLeftOfFirstPart) << "the drawing moved";
    }
}

// --- Roller markers ---

class RollerDialog : public ValveDialog {
protected:
    // Shapes on the drawing layer, shared by the roller tests and created anew in SetUp. The
    // roller helper puts its marker on the first cylinder; the second is there for moving a marker
    // to another one.
    TLCylinder* first = nullptr;
    TLCylinder* second = nullptr;
    TLValve* shown = nullptr;

    void SetUp() override {
        // The base set-up has to run first: the shape helpers need the document it prepares, and
        // the dialogs are registered there.
        ValveDialog::SetUp();
        first = cylinder(QStringLiteral("1A"));
        second = cylinder(QStringLiteral("2A"));
        shown = valve(2);
    }
    // A roller of class T pushing from the right, with a marker of type on cylinder at position.
    template <class T> T* roller(std::optional<Elements::TMarkerType> type = {}, double position = 0) {
        // Pushing left places the roller on the right side of the valve, which is why the roller
        // tests pass false for the side.
        T* created = actuator<T>(shown, mdLeft);
        // Without a type the roller stays unattached and has no marker. The marker itself is
        // created on the cylinder, then the roller is linked to it.
        if (type)
            created->AttachTo(TLBaseMarker::CreateOnCylinder(TLClass::Of<TLControlElementMarker>(), first,
                                                             *type, position, draft));
        return created;
    }
};

TEST_F(RollerDialog, ARollerLeverShowsItsMarkerAndKeinRemovesIt) {
    auto* lever = roller<TLRollerLeverControlElement>(Elements::mtBackward, 80);
    auto dialog = open<TValveEditorDialogForm>(shown);
    EXPECT_EQ(items(box(*dialog, "CylinderComboBox", false)), (QStringList{"kein", "1A", "2A"}));
    EXPECT_EQ(box(*dialog, "CylinderComboBox", false)->currentText(), "1A");
    EXPECT_EQ(items(box(*dialog, "MarkerTypeComboBox", false)), (QStringList{"vor", "zurück"}));
    EXPECT_EQ(box(*dialog, "MarkerTypeComboBox", false)->currentText(), "zurück");
    EXPECT_EQ(field(*dialog, "PositionEdit", false)->Text(), "80");
    // Choosing "kein" and confirming must remove the marker from both ends: the lever no longer
    // refers to one, and the cylinder no longer counts one.
    pick(box(*dialog, "CylinderComboBox", false), "kein");
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(lever->GetMarker(), nullptr);
    EXPECT_EQ(first->GetMarkerCount(), 0);
}

TEST_F(RollerDialog, EveryOkReplacesTheMarkerKeepingWhatWasNotChanged) {
    // An empty optional means the control is left alone. The stored 33.3 shows as "33", so the
    // first two rows, where no position is typed, prove that the new marker takes over the exact
    // value and not the shown text.
    const struct {
        const char* title;
        std::optional<QString> cylinder;  // picked
        std::optional<QString> direction; // picked
        std::optional<QString> position;  // typed
        bool onSecond;
        Elements::TMarkerType expectedType;
        double expectedPosition;
    } cases[] = {
        {"untouched: the exact position stays", {}, {}, {}, false, Elements::mtBackward, 33.3},
        {"another cylinder", QStringLiteral("2A"), {}, {}, true, Elements::mtBackward, 33.3},
        {"forward at a typed position",
         {},
         QStringLiteral("vor"),
         QStringLiteral("40"),
         false,
         Elements::mtForward,
         40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto* lever = roller<TLRollerLeverControlElement>(Elements::mtBackward, 33.3);
        // A QPointer turns null when its object is destroyed. A plain pointer would not show that,
        // as the new marker might even be given the same address.
        const QPointer<TLControlElementMarker> before = lever->GetMarker();
        auto dialog = open<TValveEditorDialogForm>(shown);
        EXPECT_EQ(field(*dialog, "PositionEdit", false)->Text(), "33");
        if (c.cylinder)
            pick(box(*dialog, "CylinderComboBox", false), *c.cylinder);
        if (c.direction)
            pick(box(*dialog, "MarkerTypeComboBox", false), *c.direction);
        if (c.position)
            field(*dialog, "PositionEdit", false)->SetText(*c.position);
        ASSERT_TRUE(ok(*dialog));
        TLControlElementMarker* marker = lever->GetMarker();
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(before.isNull()) << "the old marker is destroyed";
        EXPECT_EQ(marker->GetCylinder(), c.onSecond ? second : first);
        EXPECT_EQ(marker->GetMarkerType(), c.expectedType);
        EXPECT_DOUBLE_EQ(marker->GetPosition(), c.expectedPosition);
        EXPECT_EQ(marker->GetRollerControlElement(), lever);
        // Counts over both cylinders, so an old marker left behind on the first one is noticed
        // when the new one goes to the second.
        EXPECT_EQ(first->GetMarkerCount() + second->GetMarkerCount(), 1);
        // The valve is shared by all rows. A lever left in place would put a second roller on the
        // same side in the next row, and its marker would raise the count to 2.
        FreeAndNil(lever); // its marker goes with it
    }
}

// Starts from a roller without a marker and lets Ok create the first one. The direction cannot be
// chosen here, as the box is disabled with its single entry "beide", so the marker must come out
// as mtBoth.
TEST_F(RollerDialog, APlainRollerOffersOnlyBothDirections) {
    auto* plainRoller = roller<TLRollerShaftControlElement>();
    auto dialog = open<TValveEditorDialogForm>(shown);
    QComboBox* directions = box(*dialog, "MarkerTypeComboBox", false);
    EXPECT_EQ(items(directions), QStringList{"beide"});
    EXPECT_EQ(directions->currentText(), "beide");
    EXPECT_FALSE(directions->isEnabled());
    EXPECT_EQ(box(*dialog, "CylinderComboBox", false)->currentText(), "kein");
    pick(box(*dialog, "CylinderComboBox", false), "2A");
    field(*dialog, "PositionEdit", false)->SetText("60");
    ASSERT_TRUE(ok(*dialog));
    ASSERT_NE(plainRoller->GetMarker(), nullptr);
    EXPECT_EQ(plainRoller->GetMarker()->GetMarkerType(), Elements::mtBoth);
    EXPECT_EQ(plainRoller->GetMarker()->GetCylinder(), second);
    EXPECT_DOUBLE_EQ(plainRoller->GetMarker()->GetPosition(), 60);
}

TEST_F(RollerDialog, CancelLeavesTheMarkerInPlace) {
    auto* lever = roller<TLRollerLeverControlElement>(Elements::mtForward, 50);
    TLControlElementMarker* before = lever->GetMarker();
    auto dialog = open<TValveEditorDialogForm>(shown);
    pick(box(*dialog, "CylinderComboBox", false), "kein");
    // The choice of "kein" was made in the dialog but is applied only by Ok, so after rejecting,
    // the same marker object must still be attached.
    dialog->reject();
    EXPECT_EQ(lever->GetMarker(), before);
    EXPECT_EQ(first->GetMarkerCount(), 1);
}

// --- Solenoid actuator ---

TEST_F(ValveDialog, TheSolenoidActuatorsPartNumberReachesItsCoil) {
    TLValve* shown = valve(2);
    auto* actuated = actuator<TLMagneticControlElement>(shown, mdRight);
    TLText::CreateAt(actuated, draft, 0, 0)->SetText(QStringLiteral("1Y1"));
    // The coil's own label differs from the actuator's on purpose: once attached, it must report
    // the actuator's "1Y1" instead of "xxx". That is asserted before the dialog opens, since the
    // last check would otherwise prove nothing about the link.
    auto* coil = labelled<TLSolenoid>(QStringLiteral("xxx"));
    coil->AttachTo(actuated);
    ASSERT_EQ(coil->GetPartNumber(), "1Y1");
    auto dialog = open<TValveEditorDialogForm>(shown);
    // Only the actuator's part number is edited; the coil has to follow through its attachment.
    dialog->SideControl<QLineEdit>("ControlELementIdentificationEdit", true)->setText(QStringLiteral("2Y5"));
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(actuated->GetPartNumber(), "2Y5");
    EXPECT_EQ(coil->GetPartNumber(), "2Y5");
}

// --- An element inside a group ---

TEST_F(ValveDialog, AGroupedValveHasItsControlsDisabledAndOkChangesNoneOfThem) {
    // This cylinder stays outside the group, so the marker sits on an ungrouped shape while the
    // roller that refers to it is grouped.
    TLCylinder* target = cylinder(QStringLiteral("1A"));
    auto* group = element<TLGroupedShape>();
    TLValve* grouped = valve(3, group);
    // A position other than the rest position 0, so that an Ok falling back to the rest position
    // would be noticed.
    grouped->SetShowValvePart(1);
    auto* spring = actuator<TLSpringControlElement>(grouped, mdRight);
    // As with 2.25 and 33.3 below, a fraction is stored so that writing back a rounded text could
    // change it.
    spring->SetSpringForce(1.25);
    auto* pilot = actuator<TLPilotControlElement>(grouped, mdLeft);
    pilot->SetSwitchingPressure(2.25);
    auto* lever = actuator<TLRollerLeverControlElement>(grouped, mdLeft);
    lever->AttachTo(TLBaseMarker::CreateOnCylinder(TLClass::Of<TLControlElementMarker>(), target,
                                                   Elements::mtForward, 33.3, draft));
    TLControlElementMarker* marker = lever->GetMarker();
    ASSERT_NE(marker, nullptr);

    auto dialog = open<TValveEditorDialogForm>(grouped);
    EXPECT_TRUE(enabledControls(*dialog, true).isEmpty());
    EXPECT_TRUE(enabledControls(*dialog, false).isEmpty());
    for (QRadioButton* button :
         {dialog->LeftPartRadioButton(), dialog->MiddlePartRadioButton(), dialog->RightPartRadioButton()})
        EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(grouped->GetShowValvePart(), 1);
    EXPECT_EQ(spring->GetSpringForce(), 1.25);
    EXPECT_EQ(pilot->GetSwitchingPressure(), 2.25);
    // Compares the object itself: outside a group an Ok replaces the marker even when nothing was
    // changed, and here it must not.
    EXPECT_EQ(lever->GetMarker(), marker) << "the marker is not replaced";
    EXPECT_DOUBLE_EQ(marker->GetPosition(), 33.3);
    EXPECT_EQ(target->GetMarkerCount(), 1);
}

} // namespace
