// The pressure switch's dialog, bound by name alone, and the timing element's dialog, which loads and
// applies its throttle's opening and its valve's switching pressure itself: a missing target leaves its
// field at the first text and writes nothing; fields shown inexactly change nothing on an Ok alone.

#include "FluidDialogTestEnvironment.h"
#include "cad/widgets/FormatEdit.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/ValveControls.h"
#include "ui/dialogs/fluid/TimingElementEditorDialog.h"

#include <QLocale>
#include <optional>

namespace {

using FluidDialogs = FluidDialogTest;

// Opens a bare shape of each listed class through the base form type and compares the dialog's
// class name and caption. The shapes get no parts, so the dialogs also have to load without valve
// parts, a piston or a throttle. The pneumatic and hydraulic variants of valve and pressure switch
// share one dialog class.
TEST_F(FluidDialogs, EachElementOpensTheDialogItNamesWithItsCaption) {
    const struct {
        const TLClass* shapeClass;
        const char* dialogClass;
        const char* caption;
    } cases[] = {
        {&TLClass::Of<TLValve>(), "TValveEditorDialogForm", "Ventilkonfigurator"},
        {&TLClass::Of<TLHyValve>(), "TValveEditorDialogForm", "Ventilkonfigurator"},
        {&TLClass::Of<TLCylinder>(), "TCylinderPropertyEditorDialogForm", "Zylinderkonfigurator"},
        {&TLClass::Of<TLPressureSwitch>(), "TPressureSwitchEditorDialogForm", "Druckschalterkonfigurator"},
        {&TLClass::Of<TLHyPressureSwitch>(), "TPressureSwitchEditorDialogForm", "Druckschalterkonfigurator"},
        {&TLClass::Of<TLTimingElement>(), "TTimingElementPropertyEditorDialogForm", "Zeitgliedkonfigurator"},
    };
    for (const auto& c : cases) {
        // The shape is created from its class object because the class is known only at run time.
        // The cast is unchecked, so a class added to the table must derive from TLZelElement.
        auto* shape = static_cast<TLZelElement*>(c.shapeClass->createShape(layer, draft, QString()));
        auto dialog = open<TPropertyEditorDialogForm>(shape);
        ASSERT_TRUE(dialog) << c.dialogClass;
        EXPECT_STREQ(dialog->metaObject()->className(), c.dialogClass);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption)) << c.dialogClass;
    }
}

// --- Pressure switch ---

TEST_F(FluidDialogs, ThePressureSwitchsFieldIsBoundAndKeepsAValueItCannotShow) {
    // The stored value is set before the dialog opens, the shown one is what the field must read,
    // and the expected one is what the switch holds after Ok. A stored 160 shows as 100 yet stays
    // 160 when nothing is typed, while a typed 250 ends as 100.
    const struct {
        const char* title;
        const TLClass* shapeClass;
        double stored;
        double shown;
        std::optional<double> typed;
        double expected;
    } cases[] = {
        {"pneumatic, untouched", &TLClass::Of<TLPressureSwitch>(), 3.125, 3.13, {}, 3.125},
        {"pneumatic, typed", &TLClass::Of<TLPressureSwitch>(), 3, 3, 4.5, 4.5},
        {"hydraulic above the maximum, untouched", &TLClass::Of<TLHyPressureSwitch>(), 160, 100, {}, 160},
        {"hydraulic, typed", &TLClass::Of<TLHyPressureSwitch>(), 160, 100, 80, 80},
        {"typed above the maximum", &TLClass::Of<TLPressureSwitch>(), 3, 3, 250, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The hydraulic class goes through the same cast, so this relies on TLHyPressureSwitch
        // deriving from TLPressureSwitch.
        auto* pressureSwitch =
            static_cast<TLPressureSwitch*>(c.shapeClass->createShape(layer, draft, QString()));
        pressureSwitch->SetSwitchingPressure(c.stored);
        auto dialog = open<TPressureSwitchEditorDialogForm>(pressureSwitch);
        // The tolerance accepts 3.13 and also an unrounded 3.125, which is 0.005 away, but not
        // 3.12.
        EXPECT_NEAR(double(dialog->SwitchingPressureEdit()->GetAsFloat()), c.shown, 0.0051);
        // The number is typed in the default locale's notation, so 4.5 becomes "4,5" where the
        // decimal separator is a comma.
        if (c.typed)
            dialog->SwitchingPressureEdit()->SetText(QLocale().toString(*c.typed));
        ASSERT_TRUE(ok(*dialog));
        EXPECT_DOUBLE_EQ(pressureSwitch->GetSwitchingPressure(), c.expected);
    }
}

// --- Timing element ---

class TimingElementDialog : public FluidDialogTest {
protected:
    // Plain pointers to the shapes that were built, owning nothing. A part that was not asked for
    // stays null, and the test uses that to skip its checks.
    struct Parts {
        TLTimingElement* element = nullptr;
        TLThrottleCheckValve* throttle = nullptr;
        TLAutomaticControlElement* actuator = nullptr;
    };
    // A timing element with a valve, and a throttle and a pressure-operated actuator where asked.
    Parts timingElement(bool withThrottle, bool withActuator) {
        Parts parts;
        parts.element = element<TLTimingElement>();
        if (withThrottle)
            parts.throttle = element<TLThrottleCheckValve>(parts.element);
        // The valve and its spring are built in either case, and the pressure actuator goes into
        // this inner valve, while the throttle sits directly in the timing element. Without an
        // actuator the dialog therefore still meets a control element, the spring, which offers no
        // switching pressure to edit.
        auto* inner = element<TLValve>(parts.element);
        element<TLSpringControlElement>(inner);
        if (withActuator)
            parts.actuator = element<TLAutomaticControlElement>(inner);
        return parts;
    }
};

TEST_F(TimingElementDialog, LoadsAndAppliesWhatExistsAndKeepsValuesItCannotShow) {
    // An opening of 50.5 shows as "50" and must survive an untouched Ok. In the last two rows a
    // value is typed for a part that does not exist; the 0 given as its expected result is never
    // compared, because the checks below run only for parts that were built.
    const struct {
        const char* title;
        bool throttle;
        bool actuator;
        std::optional<QString> typedOpening;
        std::optional<QString> typedPressure;
        const char* shownOpening;
        double expectedOpening;
        double expectedPressure;
    } cases[] = {
        {"both, untouched", true, true, {}, {}, "50", 50.5, 2.25},
        {"both, typed", true, true, QStringLiteral("70"), QLocale().toString(3.5), "50", 70, 3.5},
        {"typed above the maximum", true, true, QStringLiteral("250"), {}, "50", 100, 2.25},
        {"no throttle", false, true, QStringLiteral("70"), {}, "0", 0, 2.25},
        {"no actuator", true, false, {}, QLocale().toString(3.5), "50", 50.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const Parts parts = timingElement(c.throttle, c.actuator);
        if (parts.throttle)
            parts.throttle->SetThrottleOpening(50.5);
        if (parts.actuator)
            parts.actuator->SetSwitchingPressure(2.25);
        auto dialog = open<TTimingElementPropertyEditorDialogForm>(parts.element);
        EXPECT_EQ(dialog->ThrottleOpeningEdit()->Text(), c.shownOpening);
        if (!c.actuator) {
            EXPECT_EQ(double(dialog->SwitchingPressureEdit()->GetAsFloat()), 0.0)
                << "the field keeps its first text";
        }
        if (c.typedOpening)
            dialog->ThrottleOpeningEdit()->SetText(*c.typedOpening);
        if (c.typedPressure)
            dialog->SwitchingPressureEdit()->SetText(*c.typedPressure);
        // Ok must also succeed when a typed value has no target, as with 70 and no throttle.
        ASSERT_TRUE(ok(*dialog));
        if (parts.throttle) {
            EXPECT_DOUBLE_EQ(parts.throttle->GetThrottleOpening(), c.expectedOpening);
        }
        if (parts.actuator) {
            EXPECT_DOUBLE_EQ(parts.actuator->GetSwitchingPressure(), c.expectedPressure);
        }
    }
}

} // namespace
