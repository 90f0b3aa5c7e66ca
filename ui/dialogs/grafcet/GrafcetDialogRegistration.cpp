// The dialogs of the GRAFCET elements, each registered for the element class it edits.

#include "model/grafcet/GrafcetActions.h"
#include "model/grafcet/GrafcetElement.h"
#include "model/grafcet/GrafcetPartial.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetTransitions.h"
#include "ui/dialogs/EditorDialogRegistration.h"
#include "ui/dialogs/grafcet/GrafcetEditorDialogs.h"

// Ties GRAFCET element classes to the dialogs that edit them, one template call per pair, so the
// pairs exist only once this function has run. Some kinds have no entry of their own although a
// dialog here knows them: the one for the conditional action also has titles for the delayed and
// the time-limited action, the one for parallel elements has titles for activation and
// synchronisation. A new pair needs a line here and the headers of both classes.
void RegisterGrafcetEditorDialogs() {
    RegisterEditorDialogClass<TLGrafcetPart, TGrafcetPartEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetEnclosure, TGrafcetEnclosureEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetParallelElement, TGrafcetSynchronisationEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetSimulatableElement, TGrafcetSimulatableElementEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetBaseStep, TGrafcetBaseStepEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetBaseTransition, TGrafcetBaseTransitionEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetContinuousAction, TGrafcetActionEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetContinuousActionWithCondition,
                              TGrafcetActionWithConditionEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetStoredAction, TGrafcetStoredActionEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetActionOnEvent, TGrafcetActionOnEventEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetActionWithForcingOrder,
                              TGrafcetActionWithForcingOrderEditorDialogForm>();
    RegisterEditorDialogClass<TLGrafcetTransitionWithAction, TGrafcetTransitionWithActionEditorDialogForm>();
}
