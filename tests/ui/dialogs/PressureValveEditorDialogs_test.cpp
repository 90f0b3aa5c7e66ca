// The pressure-valve dialogs: the caption follows the element's class, the properties' setters clamp what
// is typed, and a field that shows a value cut or rounded changes nothing on an Ok alone, while a change
// made on "Details" survives the Ok.

#include "SupplyDialogTestEnvironment.h"
#include "model/fluid/HydraulicCheckValves.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SupplyUnits.h"
#include "ui/BaseForm.h"
#include "ui/dialogs/PropertyGrid.h"
#include "ui/dialogs/fluid/PressureValveEditorDialogs.h"

#include <QLabel>

#include <memory>
#include <optional>

namespace {

using PressureValveDialogs = SupplyDialogTest;

// The dialog is created and loaded directly, so the caption is checked apart from the question
// which dialog a class opens.
TEST_F(PressureValveDialogs, TheCaptionFollowsTheElementsClass) {
    const struct {
        const TLClass* shapeClass;
        const char* caption;
    } cases[] = {
        {&TLClass::Of<TLPressureControlValve>(), "Druckregelventil-Konfigurator"},
        {&TLClass::Of<TLServiceUnit>(), "Wartungseinheit-Konfigurator"},
        {&TLClass::Of<TLHyPressureReliefValve>(), "Druckbegrenzungsventil-Konfigurator"},
        {&TLClass::Of<TLHyPressureReducingValve>(), "Druckminderventil-Konfigurator"},
        {&TLClass::Of<TLHyShutOffValve>(), "Druckbegrenzungs-/Druckminderventilkonfigurator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        std::unique_ptr<TSpecialPressureValveDialogForm> dialog(
            TBaseForm::Create<TSpecialPressureValveDialogForm>(nullptr));
        dialog->LoadShape(create(*c.shapeClass));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
    }
}

// Goes through the normal opening path instead, where the element's class decides on the dialog.
TEST_F(PressureValveDialogs, EachValveOpensThePressureValveDialog) {
    for (const TLClass* shapeClass :
         {&TLClass::Of<TLPressureControlValve>(), &TLClass::Of<TLServiceUnit>(),
          &TLClass::Of<TLHyPressureReliefValve>(), &TLClass::Of<TLHyPressureReducingValve>()}) {
        SCOPED_TRACE(shapeClass->ClassName().toStdString());
        EXPECT_TRUE(open<TSpecialPressureValveDialogForm>(create(*shapeClass)));
    }
}

// Typed values go through the properties' setters.
TEST_F(PressureValveDialogs, TypedPressuresAreClampedByTheElementsSetters) {
    const struct {
        const TLClass* shapeClass;
        const char* field;
        const char* property;
        const char* typed;
        double expected;
    } cases[] = {
        {&TLClass::Of<TLHyPressureReducingValve>(), "ResponsePressureEdit", "ResponsePressure", "0", 1},
        {&TLClass::Of<TLPressureControlValve>(), "ResponsePressureEdit", "ResponsePressure", "0", 1},
        {&TLClass::Of<TLHyPressureReliefValve>(), "ResponsePressureEdit", "ResponsePressure", "0", 1},
        {&TLClass::Of<TLHyPilotOperatedNoReturnValve>(), "SwitchingPressureEdit", "SwitchingPressure", "3",
         5},
        {&TLClass::Of<TLHyPilotOperatedNoReturnValve>(), "SwitchingPressureEdit", "SwitchingPressure", "70",
         70},
        {&TLClass::Of<TLHyPilotOperatedNoReturnValve>(), "SwitchingPressureEdit", "SwitchingPressure", "150",
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shapeClass->ClassName().toStdString() + " " + c.typed);
        TLZelElement* valve = create(*c.shapeClass);
        // The cases need different dialogs, so the common base form is opened and the field is
        // looked up by its object name.
        auto dialog = open<TSimulatableEditorDialogForm>(valve);
        ASSERT_TRUE(dialog);
        auto* field = dialog->findChild<TFormatEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        retype(field, QString::fromLatin1(c.typed));
        ASSERT_TRUE(ok(*dialog));
        // The table mixes classes and properties, so the result is read by property name through
        // the meta-object system.
        EXPECT_DOUBLE_EQ(valve->property(c.property).toDouble(), c.expected);
    }
}

// The unit's dialog works on the control valve inside it: the field starts with the valve's 4, and
// the typed 7 must arrive in the valve. The valve has to exist before the dialog is opened.
TEST_F(PressureValveDialogs, AServiceUnitEditsItsControlValvesResponsePressure) {
    auto* unit = element<TLServiceUnit>();
    auto* valve = element<TLPressureControlValve>(unit);
    valve->SetResponsePressure(4);
    auto dialog = open<TSpecialPressureValveDialogForm>(unit);
    EXPECT_EQ(dialog->ResponsePressureEdit()->Text(), "4");
    retype(dialog->ResponsePressureEdit(), QStringLiteral("7"));
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(valve->GetResponsePressure(), 7);
}

// The field shows gauge pressure, one less than stored: 7.25 becomes 6.25 and is shown as "6", and
// 160 becomes 159 and is cut to "100". Writing the shown text back would store 7 and 101, so an
// untouched field must not be written on Ok.
TEST_F(PressureValveDialogs, AResponsePressureShownInexactlyStaysOnOkAlone) {
    const struct {
        double stored;
        // A null text means that the display is not checked: 30.5 gives 29.5, and the case is only
        // about the stored value surviving.
        const char* shown;
    } cases[] = {{30.5, nullptr}, {160, "100"}, {7.25, "6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto* valve = element<TLHyPressureReliefValve>();
        valve->SetResponsePressure(c.stored);
        auto dialog = open<TSpecialPressureValveDialogForm>(valve);
        if (c.shown) {
            EXPECT_EQ(dialog->ResponsePressureEdit()->Text(), c.shown);
        }
        ASSERT_TRUE(ok(*dialog));
        EXPECT_DOUBLE_EQ(valve->GetResponsePressure(), c.stored);
    }
}

// A hydraulic valve stores its response pressure absolute; its field shows and takes gauge pressure, as the
// gauges show it. The pneumatic valves show what they store.
TEST_F(PressureValveDialogs, HydraulicValvesShowTheirResponsePressureAsGaugePressure) {
    // The offset must work in both directions: 31 is shown as "30", and a typed 50 is stored as
    // 51. The pneumatic valve has no offset, so 4 shows as "4" and 50 stays 50, and the unit text
    // tells the two apart.
    const struct {
        const TLClass* shapeClass;
        double stored;
        const char* shown;
        const char* unit;
        double storedAfterTyping50;
    } cases[] = {
        {&TLClass::Of<TLHyPressureReliefValve>(), 31, "30", "bar (Überdruck)", 51},
        {&TLClass::Of<TLHyPressureReducingValve>(), 21, "20", "bar (Überdruck)", 51},
        {&TLClass::Of<TLPressureControlValve>(), 4, "4", "bar", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shapeClass->ClassName().toStdString());
        TLZelElement* valve = create(*c.shapeClass);
        valve->setProperty("ResponsePressure", c.stored);
        auto dialog = open<TSpecialPressureValveDialogForm>(valve);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->ResponsePressureEdit()->Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(dialog->UnitLabel()->text(), QString::fromUtf8(c.unit));
        // An Ok without typing comes first, to show that converting for display does not shift the
        // stored value by one.
        ASSERT_TRUE(ok(*dialog));
        EXPECT_DOUBLE_EQ(valve->property("ResponsePressure").toDouble(), c.stored) << "Ok alone";
        // Opens the dialog afresh, so the typed value is tested on its own and starts from the
        // unchanged stored pressure.
        dialog = open<TSpecialPressureValveDialogForm>(valve);
        retype(dialog->ResponsePressureEdit(), QStringLiteral("50"));
        ASSERT_TRUE(ok(*dialog));
        EXPECT_DOUBLE_EQ(valve->property("ResponsePressure").toDouble(), c.storedAfterTyping50);
    }
}

// The field was filled with "20" before the grid changed the valve to 42.5, so it is out of date
// when Ok comes. An untouched field must not write its 20 back, whereas one typed into afterwards
// wins with 60.
TEST_F(PressureValveDialogs, ASwitchingPressureSetOnDetailsSurvivesOk) {
    const struct {
        const char* title;
        // Empty means that the field is left alone after the change in the grid.
        std::optional<QString> typed;
        double expected;
    } cases[] = {
        {"only on Details", {}, 42.5},
        {"typed into the field afterwards", QStringLiteral("60"), 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto* valve = element<TLHyPilotOperatedNoReturnValve>();
        valve->SetSwitchingPressure(20);
        auto dialog = open<TPilotOperatedNoReturnValveEditorDialogForm>(valve);
        EXPECT_EQ(dialog->SwitchingPressureEdit()->Text(), "20");
        TPropertyGrid* grid = dialog->NextInspector1();
        TPropertyGridItem* item = grid->FindItem(QStringLiteral("SwitchingPressure"));
        ASSERT_NE(item, nullptr);
        grid->CommitValue(item, QStringLiteral("42.5"));
        // Checked before Ok, because otherwise a grid that had written nothing could not be told
        // from a field that overwrote the value.
        ASSERT_DOUBLE_EQ(valve->GetSwitchingPressure(), 42.5) << "the grid writes at once";
        if (c.typed)
            retype(dialog->SwitchingPressureEdit(), *c.typed);
        ASSERT_TRUE(ok(*dialog));
        EXPECT_DOUBLE_EQ(valve->GetSwitchingPressure(), c.expected);
    }
}

} // namespace
