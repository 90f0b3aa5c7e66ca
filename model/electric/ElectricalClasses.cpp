#include "model/electric/ElectricalClasses.h"

#include "cad/core/ClassList.h"
#include "model/electric/Contacts.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/ProximitySwitch.h"
#include "model/electric/Relays.h"
#include "model/electric/VoltageElements.h"

void RegisterElectricalClasses() {
    // The current-path display, the electrical markers, the terminal block, the I/O block with its
    // channels and the channel label take their places in this list when they are built.
    TLClassList::RegisterModule(
        "ZelElectricalSimulationShapes",
        {&TLClass::Of<TLElectricalJoint>(),        &TLClass::Of<TLElectricalConnector>(),
         &TLClass::Of<TLBaseRelay>(),              &TLClass::Of<TLContact>(),
         &TLClass::Of<TLCylinderPositionSwitch>(), &TLClass::Of<TLElectricalElement>(),
         &TLClass::Of<TLFeeler>(),                 &TLClass::Of<TLGround>(),
         &TLClass::Of<TLMagneticControlElement>(), &TLClass::Of<TLPistonPositionSwitch>(),
         &TLClass::Of<TLPositionSwitch>(),         &TLClass::Of<TLPressureSwitchContact>(),
         &TLClass::Of<TLProximitySwitch>(),        &TLClass::Of<TLRelay>(),
         &TLClass::Of<TLResponseLagContact>(),     &TLClass::Of<TLResponseLagRelay>(),
         &TLClass::Of<TLSignalLamp>(),             &TLClass::Of<TLSolenoid>(),
         &TLClass::Of<TLSupplyVoltage>(),          &TLClass::Of<TLSwitch>(),
         &TLClass::Of<TLSwitchConnector>(),        &TLClass::Of<TLSwitchState>(),
         &TLClass::Of<TLTerminalBlockPart>(),      &TLClass::Of<TLTimeDelayedContact>(),
         &TLClass::Of<TLTimeDelayedRelay>()});
}
