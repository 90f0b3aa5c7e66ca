#include "model/electric/ElectricalClasses.h"

#include "cad/core/ClassList.h"
#include "model/electric/Contacts.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/ProximitySwitch.h"
#include "model/electric/Relays.h"
#include "model/electric/VoltageElements.h"

// One class a line, in the order of the module's list; a commented name is a class still to come.
// clang-format off
void RegisterElectricalClasses() {
    TLClassList::RegisterModule("ZelElectricalSimulationShapes", {
        &TLClass::Of<TLElectricalJoint>(),
        &TLClass::Of<TLElectricalConnector>(),
        &TLClass::Of<TLBaseRelay>(),
        &TLClass::Of<TLContact>(),
        // TLCurrentPathsDisplay
        &TLClass::Of<TLCylinderPositionSwitch>(),
        // TLCylinderSwitchMarker
        &TLClass::Of<TLElectricalElement>(),
        &TLClass::Of<TLFeeler>(),
        &TLClass::Of<TLGround>(),
        &TLClass::Of<TLMagneticControlElement>(),
        &TLClass::Of<TLPistonPositionSwitch>(),
        // TLPistonSwitchMarker
        &TLClass::Of<TLPositionSwitch>(),
        &TLClass::Of<TLPressureSwitchContact>(),
        &TLClass::Of<TLProximitySwitch>(),
        &TLClass::Of<TLRelay>(),
        &TLClass::Of<TLResponseLagContact>(),
        &TLClass::Of<TLResponseLagRelay>(),
        &TLClass::Of<TLSignalLamp>(),
        &TLClass::Of<TLSolenoid>(),
        &TLClass::Of<TLSupplyVoltage>(),
        &TLClass::Of<TLSwitch>(),
        &TLClass::Of<TLSwitchConnector>(),
        &TLClass::Of<TLSwitchState>(),
        // TLTerminalBlock
        &TLClass::Of<TLTerminalBlockPart>(),
        &TLClass::Of<TLTimeDelayedContact>(),
        &TLClass::Of<TLTimeDelayedRelay>(),
        // TLIOBlockPart
        // TLIOInBlockPart
        // TLIOOutBlockPart
        // TLIOBlock
        // TLRegPartNumberText
    });
}
// clang-format on
