// The supply and throttle dialogs: every element opens the dialog it names; the compressed-air source has
// no flow rate to load or apply, the pump has; fields that show a value rounded or cut change nothing on
// an Ok alone; the accumulator control block edits its first two shut-off valves and its relief valve;
// a power unit's settings reach its pump and relief valve.

#include "SupplyDialogTestEnvironment.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/HydraulicCheckValves.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/Joints.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/SupplyUnits.h"
#include "ui/dialogs/fluid/PressureValveEditorDialogs.h"
#include "ui/dialogs/fluid/ThrottleEditorDialog.h"

#include <QCheckBox>
#include <QLocale>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using SupplyDialogs = SupplyDialogTest;

// Each row creates an element from its class reference and opens the dialog through the registry
// as the common base form, so the concrete class has to be checked by its meta-object name.
// Several elements share a form: the five throttle-like ones get the throttle form, and source,
// pump and power unit get the hydraulic source form. An element moved to another dialog has to
// change its row here.
TEST_F(SupplyDialogs, EveryElementOpensTheDialogItNamesWithItsCaption) {
    const struct {
        const char* element;
        const TLClass* shapeClass;
        const char* dialogClass;
        const char* caption;
    } cases[] = {
        {"throttle", &TLClass::Of<TLThrottleValve>(), "TThrottleEditorDialogForm",
         "Drosselventilkonfigurator"},
        {"throttle check valve", &TLClass::Of<TLThrottleCheckValve>(), "TThrottleEditorDialogForm",
         "Drosselventilkonfigurator"},
        {"hydraulic throttle", &TLClass::Of<TLHyThrottleValve>(), "TThrottleEditorDialogForm",
         "Drosselventilkonfigurator"},
        {"hydraulic throttle check valve", &TLClass::Of<TLHyThrottleCheckValve>(),
         "TThrottleEditorDialogForm", "Drosselventilkonfigurator"},
        {"flow control valve", &TLClass::Of<TLHyFlowControlValve>(), "TThrottleEditorDialogForm",
         "Drosselventilkonfigurator"},
        {"compressed-air source", &TLClass::Of<TLSource>(), "TSourceEditorDialogForm",
         "Druckluftquellenkonfigurator"},
        {"hydraulic source", &TLClass::Of<TLHySource>(), "THydraulicSourceEditorDialogForm",
         "Hydraulikpumpenkonfigurator"},
        {"pump", &TLClass::Of<TLHyPump>(), "THydraulicSourceEditorDialogForm", "Hydraulikpumpenkonfigurator"},
        {"power unit", &TLClass::Of<TLHydraulicUnit>(), "THydraulicSourceEditorDialogForm",
         "Hydraulikpumpenkonfigurator"},
        {"shut-off valve", &TLClass::Of<TLHyShutOffValve>(), "TShutOffValveEditorDialogForm",
         "Absperrventilkonfigurator"},
        {"accumulator", &TLClass::Of<TLHyTank>(), "THydraulicAccumulatorEditorDialogForm",
         "Hydraulikspeicherkonfigurator"},
        {"pilot-operated check valve", &TLClass::Of<TLHyPilotOperatedNoReturnValve>(),
         "TPilotOperatedNoReturnValveEditorDialogForm", "Konfigurator entsperrbares Rückschlagventil"},
        {"pressure control valve", &TLClass::Of<TLPressureControlValve>(), "TSpecialPressureValveDialogForm",
         "Druckregelventil-Konfigurator"},
        {"accumulator control block", &TLClass::Of<TLHyAccumulatorControlBlock>(),
         "THydraulicAccumulatorControlBlockPropertyEditorForm", "Speichersteuerblockkonfigurator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        // A fresh element and dialog per row, so no state carries over from the case before. The
        // base type is enough, since the test needs nothing but class name and title.
        auto dialog = open<TPropertyEditorDialogForm>(create(*c.shapeClass));
        ASSERT_TRUE(dialog);
        EXPECT_STREQ(dialog->metaObject()->className(), c.dialogClass);
        // The captions are UTF-8 literals, and "Rückschlagventil" holds an umlaut, so a Latin-1
        // conversion would compare the wrong text.
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
    }
}

// The range 0 to 100 and the number of decimals fixed here are what the later tests build on: a
// pressure of 160 shows as 100, a volume of 1.5 as 2, and an opening keeps two decimals.
TEST_F(SupplyDialogs, TheNumberFieldsKeepTheirFormats) {
    auto source = open<THydraulicSourceEditorDialogForm>(element<TLHySource>());
    auto throttle = open<TThrottleEditorDialogForm>(element<TLThrottleValve>());
    const struct {
        const char* field;
        TFormatEdit* edit;
        int decimals;
        int maxLength;
    } cases[] = {
        {"pressure", source->PressureEdit(), 0, 7},
        {"flow rate", source->VolumeFlowRateEdit(), 0, 7},
        {"opening", throttle->ThrottleOpeningEdit(), 2, 0},
    };
    // Number format and range are the same for the three fields, so they are checked against
    // constants; the table holds just what differs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.edit->TypeFormat(), tfFixed);
        EXPECT_EQ(c.edit->DecimalPlaces(), c.decimals);
        EXPECT_EQ(c.edit->MaxLength(), c.maxLength);
        EXPECT_EQ(c.edit->Min(), 0);
        EXPECT_EQ(c.edit->Max(), 100);
    }
}

// --- Sources ---

TEST_F(SupplyDialogs, ACompressedAirSourceHasNoFlowRateToLoadOrApply) {
    // The dialog has a flow rate field although this element has no such property. The field
    // therefore stays at 0 on loading, and whatever is typed into it has nowhere to go.
    auto* source = element<TLSource>();
    source->SetPressure(6);
    auto dialog = open<TSourceEditorDialogForm>(source);
    EXPECT_EQ(dialog->PressureEdit()->Text(), "6");
    EXPECT_EQ(dialog->VolumeFlowRateEdit()->Text(), "0");
    // Typing makes the field count as edited, so Ok has a reason to write it; without this step
    // the test would pass even if an edited field were applied blindly.
    retype(dialog->VolumeFlowRateEdit(), QStringLiteral("50"));
    ASSERT_TRUE(ok(*dialog));
    // Qt's setProperty with an undeclared name adds a dynamic property to the object instead of
    // failing without effect. An invalid value here shows that Ok did not write the flow rate that
    // way.
    EXPECT_FALSE(source->property("VolumeFlowRate").isValid()) << "no dynamic property made up";
    EXPECT_EQ(source->GetPressure(), 6);
    EXPECT_TRUE(boxes->boxes.isEmpty());
}

// Counterpart of the compressed-air case: the same accessor for the flow rate field, but an
// element that has the value, so 40 is loaded and the typed 60 is stored.
TEST_F(SupplyDialogs, APumpLoadsAndAppliesItsFlowRate) {
    auto* pump = element<TLHyPump>();
    pump->SetVolumeFlowRate(40);
    auto dialog = open<THydraulicSourceEditorDialogForm>(pump);
    EXPECT_EQ(dialog->VolumeFlowRateEdit()->Text(), "40");
    retype(dialog->VolumeFlowRateEdit(), QStringLiteral("60"));
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(pump->GetVolumeFlowRate(), 60);
}

// The dialog is opened on the unit, yet the values live in the parts inside it. The typed 40 goes
// to the pump as it is, and the relief valve gets 40 + 1 = 41, so that it responds just above the
// pump's pressure.
TEST_F(SupplyDialogs, AktivSwitchesAPowerUnitsPumpAndItsPressureSetsTheReliefValveJustAbove) {
    auto* unit = element<TLHydraulicUnit>();
    auto* source = element<TLHySource>(unit);
    auto* relief = element<TLHyPressureReliefValve>(unit);
    // Both starting states are run because the click inverts the box: a dialog that stored a
    // constant would pass one of them and fail the other.
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        source->SetActive(active);
        // Set again in each pass, since the Ok of the first pass leaves the pump at 40 and the
        // field would then not load as 25.
        source->SetPressure(25);
        auto dialog = open<THydraulicSourceEditorDialogForm>(unit);
        EXPECT_EQ(dialog->ActiveCheckBox()->isChecked(), active);
        EXPECT_EQ(dialog->PressureEdit()->Text(), "25");
        dialog->ActiveCheckBox()->click();
        retype(dialog->PressureEdit(), QStringLiteral("40"));
        ASSERT_TRUE(ok(*dialog));
        EXPECT_EQ(source->GetActive(), !active);
        EXPECT_EQ(source->GetPressure(), 40);
        EXPECT_EQ(relief->GetResponsePressure(), 41);
    }
}

// The relief valve follows the pump's pressure when that is edited, not on each Ok. Were it
// written here as well, 25 + 1 = 26 would replace the 60 that was set on the valve itself.
TEST_F(SupplyDialogs, AnOkAloneKeepsAPowerUnitsReliefValveSetOnItsOwn) {
    auto* unit = element<TLHydraulicUnit>();
    element<TLHySource>(unit)->SetPressure(25);
    auto* relief = element<TLHyPressureReliefValve>(unit);
    relief->SetResponsePressure(60);
    auto dialog = open<THydraulicSourceEditorDialogForm>(unit);
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(relief->GetResponsePressure(), 60);
}

TEST_F(SupplyDialogs, TheActiveBoxShowsItsTextLeftOfTheBox) {
    auto dialog = open<THydraulicSourceEditorDialogForm>(element<TLHySource>());
    EXPECT_EQ(dialog->ActiveCheckBox()->text(), "Aktiv");
    // With a right-to-left layout Qt draws the box at the right end and the text to its left.
    EXPECT_EQ(dialog->ActiveCheckBox()->layoutDirection(), Qt::RightToLeft);
}

// The box shows closed, not open, so checked means closed. A new dialog is opened in each pass,
// which tests loading and applying in both directions.
TEST_F(SupplyDialogs, TheShutOffValvesBoxIsBoundToClosed) {
    auto* valve = element<TLHyShutOffValve>();
    for (const bool closed : {false, true}) {
        valve->SetClosed(closed);
        auto dialog = open<TShutOffValveEditorDialogForm>(valve);
        EXPECT_EQ(dialog->ClosedCheckBox()->isChecked(), closed);
        dialog->ClosedCheckBox()->click();
        ASSERT_TRUE(ok(*dialog));
        EXPECT_EQ(valve->GetClosed(), !closed);
    }
}

// --- Fields that show a value inexactly ---

struct InexactFieldCase {
    // Name of the case in the failure trace.
    const char* title;
    // Builds the element when the case runs, so two rows with the same values still work on
    // separate elements.
    std::function<TLZelElement*()> create;
    // Object name of the field, looked up with findChild; this lets one loop serve dialogs of
    // different classes.
    const char* field;
    // Reads the stored value back from the element. It casts to a concrete class, so it must be
    // paired with a create function that makes that class.
    std::function<double(TLZelElement*)> read;
    // Text of the field after loading, before anything is typed.
    const char* shown;
    std::optional<QString> typed; // none: Ok without touching the field
    // Stored value after Ok, compared as a double, so a value that went through the field's
    // rounding is noticed.
    double expected;
};

// A field can show something other than what is stored: 1.5 is rounded to "2", 160 is cut to the
// maximum "100". Ok must write a field back just when the user typed into it, or opening and
// confirming a dialog would alter the element.
TEST_F(SupplyDialogs, AFieldShowingAValueRoundedOrCutChangesNothingOnOkAlone) {
    const auto tank = [this](double volume, double pressure) {
        // The inner lambda runs later, in the loop, when the outer call has returned. It therefore
        // copies volume and pressure; captured by reference they would dangle.
        return [=, this]() -> TLZelElement* {
            auto* created = element<TLHyTank>();
            created->SetVolume(volume);
            created->SetPressure(pressure);
            return created;
        };
    };
    const auto hySource = [this]() -> TLZelElement* {
        auto* created = element<TLHySource>();
        // Both values lie above the field's maximum of 100, and the flow rate has a fraction too,
        // so a value written back from the field could not go unnoticed.
        created->SetPressure(160);
        created->SetVolumeFlowRate(250.5);
        return created;
    };
    const auto volume = [](TLZelElement* e) { return static_cast<TLHyTank*>(e)->GetVolume(); };
    const auto tankPressure = [](TLZelElement* e) { return static_cast<TLHyTank*>(e)->GetPressure(); };
    const auto sourcePressure = [](TLZelElement* e) { return static_cast<TLHySource*>(e)->GetPressure(); };
    const auto flowRate = [](TLZelElement* e) { return static_cast<TLHySource*>(e)->GetVolumeFlowRate(); };
    // The second row is the subtle one: typing "2" over a shown "2" leaves the text as it was, yet
    // 2 must replace 1.5. Comparing the text before and after is thus not enough; the typing
    // itself has to count. In the last row 300 is typed and the maximum 100 is stored.
    const InexactFieldCase cases[] = {
        {"an accumulator of 1.5 l stays", tank(1.5, 10), "VolumeEdit", volume, "2", {}, 1.5},
        {"the shown volume typed applies", tank(1.5, 10), "VolumeEdit", volume, "2", QStringLiteral("2"), 2},
        {"an accumulator pressure above the field's maximum stays",
         tank(1, 150),
         "PressureEdit",
         tankPressure,
         "100",
         {},
         150},
        {"a hydraulic pressure of 160 stays", hySource, "PressureEdit", sourcePressure, "100", {}, 160},
        {"a typed pressure applies", hySource, "PressureEdit", sourcePressure, "100", QStringLiteral("70"),
         70},
        {"a flow rate above the maximum stays", hySource, "VolumeFlowRateEdit", flowRate, "100", {}, 250.5},
        {"a typed value above the maximum applies as shown", hySource, "VolumeFlowRateEdit", flowRate, "100",
         QStringLiteral("300"), 100},
    };
    for (const InexactFieldCase& c : cases) {
        SCOPED_TRACE(c.title);
        TLZelElement* shape = c.create();
        // The common base of the accumulator and source dialogs; the field is found by name
        // because this type is all the loop knows.
        auto dialog = open<TSimulatableEditorDialogForm>(shape);
        auto* field = dialog->findChild<TFormatEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Text(), c.shown);
        // Without a typed text the field is not touched at all, since even retyping the same
        // number would count as an edit.
        if (c.typed)
            retype(field, *c.typed);
        ASSERT_TRUE(ok(*dialog));
        EXPECT_DOUBLE_EQ(c.read(shape), c.expected);
    }
}

TEST_F(SupplyDialogs, AThrottleOpeningWithMoreDecimalsThanShownStays) {
    auto* throttle = element<TLThrottleValve>();
    // Three decimals against the two the field shows, so a write-back of the shown text could not
    // give 50.505 again.
    throttle->SetThrottleOpening(50.505);
    auto dialog = open<TThrottleEditorDialogForm>(throttle);
    ASSERT_TRUE(ok(*dialog));
    EXPECT_DOUBLE_EQ(throttle->GetThrottleOpening(), 50.505);

    // The second dialog loads the element anew, so the typed value is tested without any state
    // left from the first Ok.
    dialog = open<TThrottleEditorDialogForm>(throttle);
    // The number is written in the default locale, because the decimal separator typed by the user
    // depends on it: "12,25" in German, "12.25" in English.
    retype(dialog->ThrottleOpeningEdit(), QLocale().toString(12.25));
    ASSERT_TRUE(ok(*dialog));
    EXPECT_DOUBLE_EQ(throttle->GetThrottleOpening(), 12.25);
}

// --- Accumulator control block ---

class ControlBlockDialog : public SupplyDialogTest {
protected:
    // Created while the fixture is constructed, which works because the base class members, draft
    // and layer among them, are complete before this one is initialised.
    TLHyAccumulatorControlBlock* block = element<TLHyAccumulatorControlBlock>();
};

// The check boxes are assigned by position in the list that ShutOffValves returns. A nested valve
// comes before the one holding it, so box 1 edits inner, box 2 edits outer, and third has no box.
TEST_F(ControlBlockDialog, EditsTheFirstTwoShutOffValvesChildrenFirstAndLeavesTheThird) {
    // Children first: the valve inside another valve comes before it.
    auto* outer = element<TLHyShutOffValve>(block);
    auto* inner = element<TLHyShutOffValve>(outer);
    auto* third = element<TLHyShutOffValve>(block);
    // The first two valves start in opposite states, so boxes bound in the wrong order show up on
    // loading already.
    inner->SetClosed(true);
    outer->SetClosed(false);
    third->SetClosed(false);
    // An ASSERT, since the rest of the test means nothing if the order is not inner, outer, third.
    ASSERT_EQ(THydraulicAccumulatorControlBlockPropertyEditorForm::ShutOffValves(block),
              (QList<TLHyShutOffValve*>{inner, outer, third}));

    auto dialog = open<THydraulicAccumulatorControlBlockPropertyEditorForm>(block);
    EXPECT_TRUE(dialog->ShutOffValve1ClosedCheckBox()->isChecked());
    EXPECT_FALSE(dialog->ShutOffValve2ClosedCheckBox()->isChecked());
    dialog->ShutOffValve1ClosedCheckBox()->click();
    dialog->ShutOffValve2ClosedCheckBox()->click();
    ASSERT_TRUE(ok(*dialog));
    EXPECT_FALSE(inner->GetClosed());
    EXPECT_TRUE(outer->GetClosed());
    EXPECT_FALSE(third->GetClosed()) << "a third valve is not edited";
}

// The field shows gauge pressure, one less than the stored response pressure, so a typed 40 is
// stored as 41. The stored 30.5 cannot be shown exactly as a whole number, and must still survive
// an Ok without edits.
TEST_F(ControlBlockDialog, TheReliefValvesResponsePressureStaysUntouchedAndTypedApplies) {
    element<TLHyShutOffValve>(block);
    auto* relief = element<TLHyPressureReliefValve>(block);
    const struct {
        const char* title;
        std::optional<QString> typed;
        double expected;
    } cases[] = {{"untouched", {}, 30.5}, {"typed as gauge pressure", QStringLiteral("40"), 41}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each pass starts from 30.5 again, so the typed case does not depend on what the
        // untouched one left.
        relief->SetResponsePressure(30.5);
        auto dialog = open<THydraulicAccumulatorControlBlockPropertyEditorForm>(block);
        // Compares the number with its own truncation, which holds for any whole number. Which way
        // 29.5 is rounded is deliberately left open by this check.
        EXPECT_DOUBLE_EQ(dialog->ResponsePressureEdit()->GetAsFloat(),
                         std::trunc(dialog->ResponsePressureEdit()->GetAsFloat()))
            << "a whole number is shown";
        if (c.typed)
            retype(dialog->ResponsePressureEdit(), *c.typed);
        ASSERT_TRUE(ok(*dialog));
        EXPECT_DOUBLE_EQ(relief->GetResponsePressure(), c.expected);
    }
}

// The relief valve inside the first child comes before the one placed directly in the block. A
// search that took direct children first would find the later valve and show 19 instead of 59.
TEST_F(ControlBlockDialog, TheFirstReliefValveAtAnyDepthIsEdited) {
    auto* group = element<TLHyShutOffValve>(block);
    auto* nested = element<TLHyPressureReliefValve>(group);
    auto* later = element<TLHyPressureReliefValve>(block);
    later->SetResponsePressure(20);
    nested->SetResponsePressure(60);
    auto dialog = open<THydraulicAccumulatorControlBlockPropertyEditorForm>(block);
    // Stored 60 shows as 59, and the typed 45 is stored as 46: one is subtracted on loading and
    // added on applying.
    EXPECT_EQ(dialog->ResponsePressureEdit()->Text(), "59") << "gauge pressure";
    retype(dialog->ResponsePressureEdit(), QStringLiteral("45"));
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(nested->GetResponsePressure(), 46);
    EXPECT_EQ(later->GetResponsePressure(), 20);
}

// With nothing in the block to bind to, the edits are dropped: Ok closes the dialog, creates no
// valves to hold the values, and shows no message.
TEST_F(ControlBlockDialog, WithoutValvesTheFieldsKeepTheirInitialStateAndOkWritesNothing) {
    auto dialog = open<THydraulicAccumulatorControlBlockPropertyEditorForm>(block);
    EXPECT_EQ(dialog->ResponsePressureEdit()->Text(), "0");
    EXPECT_FALSE(dialog->ShutOffValve1ClosedCheckBox()->isChecked());
    retype(dialog->ResponsePressureEdit(), QStringLiteral("40"));
    dialog->ShutOffValve2ClosedCheckBox()->click();
    ASSERT_TRUE(ok(*dialog));
    EXPECT_TRUE(block->GetChildren().isEmpty()) << "nothing made up";
    EXPECT_TRUE(boxes->boxes.isEmpty());
}

// The one valve belongs to box 1. Box 2 has no valve behind it, so clicking it must neither fail
// nor fall back on the first valve.
TEST_F(ControlBlockDialog, OneShutOffValveAndNoReliefValve) {
    auto* only = element<TLHyShutOffValve>(block);
    only->SetClosed(true);
    auto dialog = open<THydraulicAccumulatorControlBlockPropertyEditorForm>(block);
    EXPECT_TRUE(dialog->ShutOffValve1ClosedCheckBox()->isChecked());
    EXPECT_FALSE(dialog->ShutOffValve2ClosedCheckBox()->isChecked());
    EXPECT_EQ(dialog->ResponsePressureEdit()->Text(), "0");
    dialog->ShutOffValve2ClosedCheckBox()->click();
    ASSERT_TRUE(ok(*dialog));
    EXPECT_TRUE(only->GetClosed()) << "valve 1 untouched";
}

} // namespace
