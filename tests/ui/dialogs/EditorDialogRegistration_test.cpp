// The element dialogs are registered for the element classes they edit: an element of a class with a
// dialog of its own opens that one, an element of another class the one of its nearest base class.

#include "tests/ui/dialogs/DialogTestEnvironment.h"

#include "cad/core/ClassList.h"
#include "model/elements/EditorDialogRegistry.h"

#include <memory>

namespace {

// Pins the assignment of dialogs to element classes from both sides. The first test looks up
// elements by class name and compares the dialog made for each with a table; the second starts
// from the registrations and demands that each one serves some class in the class list. Both
// create the element in the fixture's help shape and get its dialog from CreateEditorFor, so
// DialogTest::SetUp must have registered the dialogs before. The dialogs are held in local
// unique_ptrs and so are gone before TearDown releases the help shape.
class EditorDialogRegistration : public DialogTest {};

TEST_F(EditorDialogRegistration, EachElementClassOpensTheDialogOfItsNearestRegisteredClass) {
    // Both sides are plain names, so an element is found through the class list alone and neither
    // its header nor the dialog's is needed here. A misspelt or unregistered element name ends the
    // test at the lookup below.
    const struct {
        const char* element;
        const char* dialog;
    } cases[] = {
        {"TLZelElement", "TSimulatableBaseEditorDialogForm"},
        {"TLCurrentPathsDisplay", "TSimulatableBaseEditorDialogForm"},
        {"TLSimulatableElement", "TSimulatableEditorDialogForm"},
        {"TLRelay", "TSimulatableEditorDialogForm"},
        {"TLTimeDelayedRelay", "TRelayEditorDialogForm"},
        {"TLContact", "TContactPropertyEditorDialogForm"},
        {"TLTimeDelayedContact", "TContactPropertyEditorDialogForm"},
        {"TLPressureSwitchContact", "TPressureSwitchContactPropertyEditorDialogForm"},
        {"TLSolenoid", "TSolenoidEditorDialogForm"},
        {"TLSignalLamp", "TSignalLampEditorDialogForm"},
        {"TLProximitySwitch", "TProximitySwitchEditorDialogForm"},
        {"TLPistonPositionSwitch", "TPistonPositionSwitchDialogEditorForm"},
        {"TLCylinderPositionSwitch", "TCylinderPositionSwitchDialogForm"},
        {"TLTerminalBlock", "TTerminalBlockEditorDialogForm"},
        {"TLIOBlock", "TIOBlockEditorDialogForm"},
        {"TLValve", "TValveEditorDialogForm"},
        {"TLHyValve", "TValveEditorDialogForm"},
        {"TLCylinder", "TCylinderPropertyEditorDialogForm"},
        {"TLHyCylinder", "TCylinderPropertyEditorDialogForm"},
        {"TLPressureSwitch", "TPressureSwitchEditorDialogForm"},
        {"TLTimingElement", "TTimingElementPropertyEditorDialogForm"},
        {"TLThrottleValve", "TThrottleEditorDialogForm"},
        {"TLHyFlowControlValve", "TThrottleEditorDialogForm"},
        {"TLSource", "TSourceEditorDialogForm"},
        {"TLHySource", "THydraulicSourceEditorDialogForm"},
        {"TLHydraulicUnit", "THydraulicSourceEditorDialogForm"},
        {"TLHyTank", "THydraulicAccumulatorEditorDialogForm"},
        {"TLHyShutOffValve", "TShutOffValveEditorDialogForm"},
        {"TLPressureControlValve", "TSpecialPressureValveDialogForm"},
        {"TLServiceUnit", "TSpecialPressureValveDialogForm"},
        {"TLHyPressureReliefValve", "TSpecialPressureValveDialogForm"},
        {"TLHyPressureReducingValve", "TSpecialPressureValveDialogForm"},
        {"TLHyPilotOperatedNoReturnValve", "TPilotOperatedNoReturnValveEditorDialogForm"},
        {"TLHyAccumulatorControlBlock", "THydraulicAccumulatorControlBlockPropertyEditorForm"},
        {"TLGrafcetJoint", "TGrafcetSimulatableElementEditorDialogForm"},
        {"TLGrafcetStep", "TGrafcetBaseStepEditorDialogForm"},
        {"TLGrafcetMacroStep", "TGrafcetBaseStepEditorDialogForm"},
        {"TLGrafcetTransition", "TGrafcetBaseTransitionEditorDialogForm"},
        {"TLGrafcetEndTransition", "TGrafcetBaseTransitionEditorDialogForm"},
        {"TLGrafcetTransitionWithAction", "TGrafcetTransitionWithActionEditorDialogForm"},
        {"TLGrafcetContinuousAction", "TGrafcetActionEditorDialogForm"},
        {"TLGrafcetContinuousActionWithCondition", "TGrafcetActionWithConditionEditorDialogForm"},
        {"TLGrafcetActionOnActivation", "TGrafcetStoredActionEditorDialogForm"},
        {"TLGrafcetActionOnEvent", "TGrafcetActionOnEventEditorDialogForm"},
        {"TLGrafcetActionWithForcingOrder", "TGrafcetActionWithForcingOrderEditorDialogForm"},
        {"TLGrafcetPart", "TGrafcetPartEditorDialogForm"},
        {"TLGrafcetEnclosure", "TGrafcetEnclosureEditorDialogForm"},
        {"TLGrafcetParallelSynchronisation", "TGrafcetSynchronisationEditorDialogForm"},
        {"TLGrafcetParallelActivation", "TGrafcetSynchronisationEditorDialogForm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const TLClass* cls = TLClassList::FindClass(QLatin1String(c.element));
        // Fatal, because the next line calls createShape. A class may be in the list without a
        // creation function, which is why both parts are checked.
        ASSERT_TRUE(cls && cls->createShape);
        TLShape* element = cls->createShape(root(), root(), QString());
        std::unique_ptr<TPropertyEditorDialogForm> dialog(
            TPropertyEditorDialogForm::CreateEditorFor(nullptr, element));
        ASSERT_NE(dialog, nullptr);
        // className() names the dialog's actual class, so a dialog derived from the expected one,
        // or its base, fails too. For example, TLRelay must get the general
        // TSimulatableEditorDialogForm, while TLTimeDelayedRelay must get TRelayEditorDialogForm.
        EXPECT_STREQ(dialog->metaObject()->className(), c.dialog);
    }
}

// The nearest class of the element's line that has a dialog registered.
const QMetaObject* nearestRegistered(const QMetaObject* cls, const QList<const QMetaObject*>& registered) {
    // The search starts at the class itself, so its own registration wins over that of a base.
    // Meta objects are compared by address. Above QObject superClass() is null, which ends the
    // loop.
    while (cls && !registered.contains(cls))
        cls = cls->superClass();
    // Null means that neither the class nor a base of it is registered.
    return cls;
}

// Every registration serves elements that drawings can hold, and its dialog loads each of them (a
// registration for a class no readable class derives from, or of a dialog made for other elements, would
// still compile).
TEST_F(EditorDialogRegistration, EveryRegistrationServesReadableElementsAndItsDialogLoadsThem) {
    const QList<const QMetaObject*> registered = EditorDialogElementClasses();
    // Without a lower bound an empty registry would pass: no class would find a registration, and
    // the last loop would have nothing to check.
    ASSERT_GE(registered.size(), 40);
    QList<const QMetaObject*> served;
    for (const TLClass* cls : TLClassList::Instance().GetClasses()) {
        // Classes without a dialog, and classes that cannot be created, are skipped and serve no
        // registration.
        const QMetaObject* registration = nearestRegistered(cls->metaObject, registered);
        if (!registration || !cls->createShape)
            continue;
        SCOPED_TRACE(cls->ClassName().toStdString());
        // Noted before the dialog is loaded, so a dialog that throws is reported for its loading
        // and not also as serving nothing. Duplicates do no harm, as the list is only searched.
        served.append(registration);
        TLShape* element = cls->createShape(root(), root(), QString());
        std::unique_ptr<TPropertyEditorDialogForm> dialog(
            TPropertyEditorDialogForm::CreateEditorFor(nullptr, element));
        ASSERT_NE(dialog, nullptr);
        EXPECT_NO_THROW(dialog->LoadShape(element));
    }
    // A registration also fails here when each creatable class below it has a nearer one, since
    // nearestRegistered then never returns it.
    for (const QMetaObject* registration : registered)
        EXPECT_TRUE(served.contains(registration))
            << registration->className() << " serves no readable class";
}

} // namespace
