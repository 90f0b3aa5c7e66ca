// The dialogs of the electrical elements, each registered for the element class it edits.

#include "model/electric/Contacts.h"
#include "model/electric/IOBlock.h"
#include "model/electric/Loads.h"
#include "model/electric/ProximitySwitch.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/electric/TerminalBlock.h"
#include "ui/dialogs/EditorDialogRegistration.h"
#include "ui/dialogs/ElectricalEditorDialogs.h"
#include "ui/dialogs/IOBlockEditorDialog.h"

// Pairs the electrical element classes with the dialogs that edit them. An entry for a base class
// such as TLBaseRelayContact also serves derived classes that have no entry of their own, so a new
// class needs a line here only when the dialog of its nearest registered base does not fit.
// TLPressureSwitchContact has its own entry, whose dialog offers pressure switches instead of
// relays.
void RegisterElectricalEditorDialogs() {
    RegisterEditorDialogClass<TLIOBlock, TIOBlockEditorDialogForm>();
    RegisterEditorDialogClass<TLProximitySwitch, TProximitySwitchEditorDialogForm>();
    RegisterEditorDialogClass<TLPistonPositionSwitch, TPistonPositionSwitchDialogEditorForm>();
    RegisterEditorDialogClass<TLCylinderPositionSwitch, TCylinderPositionSwitchDialogForm>();
    RegisterEditorDialogClass<TLSignalLamp, TSignalLampEditorDialogForm>();
    RegisterEditorDialogClass<TLSolenoid, TSolenoidEditorDialogForm>();
    RegisterEditorDialogClass<TLTerminalBlock, TTerminalBlockEditorDialogForm>();
    RegisterEditorDialogClass<TLTimeRelay, TRelayEditorDialogForm>();
    RegisterEditorDialogClass<TLBaseRelayContact, TContactPropertyEditorDialogForm>();
    RegisterEditorDialogClass<TLPressureSwitchContact, TPressureSwitchContactPropertyEditorDialogForm>();
}
