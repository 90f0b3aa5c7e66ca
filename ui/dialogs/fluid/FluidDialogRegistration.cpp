// The dialogs of the pneumatic and hydraulic elements, each registered for the element class it edits.

#include "model/fluid/CheckValves.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCheckValves.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/Joints.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/SupplyUnits.h"
#include "model/fluid/Valves.h"
#include "ui/dialogs/EditorDialogRegistration.h"
#include "ui/dialogs/fluid/CylinderEditorDialog.h"
#include "ui/dialogs/fluid/FluidEditorDialogs.h"
#include "ui/dialogs/fluid/PressureValveEditorDialogs.h"
#include "ui/dialogs/fluid/SupplyEditorDialogs.h"
#include "ui/dialogs/fluid/ThrottleEditorDialog.h"
#include "ui/dialogs/fluid/TimingElementEditorDialog.h"
#include "ui/dialogs/fluid/ValveEditorDialog.h"

// Pairs element classes with forms: the first template argument is the element, the second the
// dialog that edits it. Some forms serve several classes, so a change to such a form has to suit
// all the elements registered for it here.
void RegisterFluidEditorDialogs() {
    // Cylinders.
    RegisterEditorDialogClass<TLCylinder, TCylinderPropertyEditorDialogForm>();
    // Directional, flow, check and shut-off valves.
    RegisterEditorDialogClass<TLValve, TValveEditorDialogForm>();
    RegisterEditorDialogClass<TLThrottleValve, TThrottleEditorDialogForm>();
    // Shares the throttle form with TLThrottleValve.
    RegisterEditorDialogClass<TLThrottledSpecialValve, TThrottleEditorDialogForm>();
    RegisterEditorDialogClass<TLHyPilotOperatedNoReturnValve, TPilotOperatedNoReturnValveEditorDialogForm>();
    RegisterEditorDialogClass<TLHyShutOffValve, TShutOffValveEditorDialogForm>();
    // Pressure valves, pressure switch and timing element.
    RegisterEditorDialogClass<TLPressureControlValve, TSpecialPressureValveDialogForm>();
    // The two hydraulic valves use the same form as the pneumatic control valve; the form tells
    // them apart at loading and shows their pressure as gauge pressure.
    RegisterEditorDialogClass<TLHyPressureReliefValve, TSpecialPressureValveDialogForm>();
    RegisterEditorDialogClass<TLHyPressureReducingValve, TSpecialPressureValveDialogForm>();
    RegisterEditorDialogClass<TLPressureSwitch, TPressureSwitchEditorDialogForm>();
    RegisterEditorDialogClass<TLTimingElement, TTimingElementPropertyEditorDialogForm>();
    // Supply.
    RegisterEditorDialogClass<TLSource, TSourceEditorDialogForm>();
    // Listed with the supply, yet edited by the pressure valve form, whose caption table has an
    // entry for this class.
    RegisterEditorDialogClass<TLServiceUnit, TSpecialPressureValveDialogForm>();
    RegisterEditorDialogClass<TLHySource, THydraulicSourceEditorDialogForm>();
    // Shares its form with TLHySource.
    RegisterEditorDialogClass<TLHydraulicUnit, THydraulicSourceEditorDialogForm>();
    // The tank gets the accumulator form, whereas the control block below has a form of its own.
    RegisterEditorDialogClass<TLHyTank, THydraulicAccumulatorEditorDialogForm>();
    RegisterEditorDialogClass<TLHyAccumulatorControlBlock,
                              THydraulicAccumulatorControlBlockPropertyEditorForm>();
}
