/*
 * Makes the chart's shape classes and their stored properties known to the program and tells the
 * layer how to number steps. RegisterGrafcetClasses is the one entry point: it declares the
 * properties of actions and transitions, registers the class list under the module's name and then
 * installs the numbering functions in the shared ModelServices().
 */
#include "model/grafcet/GrafcetClasses.h"

#include "cad/core/ClassList.h"
#include "model/document/ZelLayer.h"
#include "model/elements/ModelServices.h"
#include "model/grafcet/GrafcetActions.h"
#include "model/grafcet/GrafcetPartial.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetTransitions.h"
#include "model/grafcet/GrafcetVariableDisplay.h"

namespace {

// The layer numbers the chart's steps through their step names.
void installStepNumbering() {
    // Replaces whatever numbering was installed before. The first function tells whether a shape
    // is a step, the second writes the number. Neither captures anything, so no shape has to
    // outlive the call.
    ModelServices().StepNumbering = {
        [](const TLShape* shape) { return qobject_cast<const TLGrafcetBaseStep*>(shape) != nullptr; },
        [](TLShape* step, const QString& number) {
            // The cast is unchecked and relies on the caller passing only shapes that the first
            // function has accepted.
            static_cast<TLGrafcetBaseStep*>(step)->SetSerialNumberText(number);
        }};
}

} // namespace

// One class a line, in the order of the module's list; a commented name is a class still to come.
// clang-format off
void RegisterGrafcetClasses() {
    DeclareGrafcetActionsProperties();
    DeclareGrafcetTransitionsProperties();
    // The entries run alphabetically by class name. Shared bases such as TLGrafcetBaseAction and
    // TLGrafcetStoredAction are left out, while TLGrafcetSimulatableElement is listed itself. A
    // new shape class that drawings are to contain needs its own entry here.
    TLClassList::RegisterModule("ZelGrafcetSimulationShapes", {
        &TLClass::Of<TLDirectionDisplay>(),
        &TLClass::Of<TLGrafcetActionAtTheClearing>(),
        &TLClass::Of<TLGrafcetActionDisplay>(),
        &TLClass::Of<TLGrafcetActionOnActivation>(),
        &TLClass::Of<TLGrafcetActionOnDeactivation>(),
        &TLClass::Of<TLGrafcetActionOnEvent>(),
        &TLClass::Of<TLGrafcetActionText>(),
        &TLClass::Of<TLGrafcetActionTimeDelayed>(),
        &TLClass::Of<TLGrafcetActionTimeLimited>(),
        &TLClass::Of<TLGrafcetActionWithForcingOrder>(),
        &TLClass::Of<TLGrafcetActivationDisplay>(),
        &TLClass::Of<TLGrafcetCommentText>(),
        &TLClass::Of<TLGrafcetConditionText>(),
        &TLClass::Of<TLGrafcetConnector>(),
        &TLClass::Of<TLGrafcetContinuousAction>(),
        &TLClass::Of<TLGrafcetContinuousActionWithCondition>(),
        &TLClass::Of<TLGrafcetEnclosingStep>(),
        &TLClass::Of<TLGrafcetEnclosure>(),
        &TLClass::Of<TLGrafcetEndTransition>(),
        &TLClass::Of<TLGrafcetEnterMacroStep>(),
        &TLClass::Of<TLGrafcetExitMacroStep>(),
        &TLClass::Of<TLGrafcetInitialEnclosingStep>(),
        &TLClass::Of<TLGrafcetInitialStep>(),
        &TLClass::Of<TLGrafcetJoint>(),
        &TLClass::Of<TLGrafcetLinkLine>(),
        &TLClass::Of<TLGrafcetMacroStep>(),
        &TLClass::Of<TLGrafcetNameText>(),
        &TLClass::Of<TLGrafcetParallelActivation>(),
        &TLClass::Of<TLGrafcetParallelConnector>(),
        &TLClass::Of<TLGrafcetParallelSynchronisation>(),
        &TLClass::Of<TLGrafcetPart>(),
        &TLClass::Of<TLGrafcetSerialNumberText>(),
        &TLClass::Of<TLGrafcetSimulatableElement>(),
        &TLClass::Of<TLGrafcetStartTransition>(),
        &TLClass::Of<TLGrafcetStep>(),
        &TLClass::Of<TLGrafcetTransition>(),
        &TLClass::Of<TLGrafcetTransitionWithAction>(),
        &TLClass::Of<TLGrafcetVariableDisplay>(),
        &TLClass::Of<TLNegationLine>(),
    });
    installStepNumbering();
}
// clang-format on
