#include "model/electric/ElectricalClasses.h"

#include "cad/core/ClassList.h"
#include "model/document/ZelDiagram.h"
#include "model/electric/Contacts.h"
#include "model/electric/CurrentPaths.h"
#include "model/electric/ElectricalElement.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/IOBlock.h"
#include "model/electric/Loads.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/ProximitySwitch.h"
#include "model/electric/Relays.h"
#include "model/electric/TerminalBlock.h"
#include "model/electric/VoltageElements.h"
#include "model/elements/ModelServices.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/ValveControls.h"

namespace {

// The valve module knows this module's kinds only through its hooks: the solenoid actuator acts first in a
// valve's control order, and a pressure switch links to the pressure-switch contact alone.
void installValveHooks() {
    ModelServices().ControlRank = [](const TLControlElement& control) -> std::optional<TControlRank> {
        if (qobject_cast<const TLMagneticControlElement*>(&control))
            return TControlRank::Magnetic;
        return std::nullopt;
    };
    ModelServices().PressureSwitchPartners = [](const TLBaseShape* partner) {
        return qobject_cast<const TLPressureSwitchContact*>(partner) != nullptr;
    };
}

// Two contacts of one relay that are both normally open or both normally closed switch together, so the
// recorded diagram shows only the first of them.
void installDiagramRule() {
    ModelServices().SameRecording = [](const TLShape* shape, const TLShape* recorded) {
        const auto* contact = qobject_cast<const TLContact*>(shape);
        const auto* other = qobject_cast<const TLContact*>(recorded);
        return contact && other && contact != other && contact->GetRelay() &&
               contact->GetRelay() == other->GetRelay() &&
               contact->IsNormallyClosed() == other->IsNormallyClosed();
    };
}

} // namespace

// One class a line, in the order of the module's list.
// clang-format off
void RegisterElectricalClasses() {
    DeclareElectricalElementProperties();
    DeclareIOBlockProperties();
    DeclareLoadsProperties();
    DeclareTerminalBlockProperties();
    DeclareVoltageElementsProperties();
    TLClassList::RegisterModule("ZelElectricalSimulationShapes", {
        &TLClass::Of<TLElectricalJoint>(),
        &TLClass::Of<TLElectricalConnector>(),
        &TLClass::Of<TLBaseRelay>(),
        &TLClass::Of<TLContact>(),
        &TLClass::Of<TLCurrentPathsDisplay>(),
        &TLClass::Of<TLCylinderPositionSwitch>(),
        &TLClass::Of<TLCylinderSwitchMarker>(),
        &TLClass::Of<TLElectricalElement>(),
        &TLClass::Of<TLFeeler>(),
        &TLClass::Of<TLGround>(),
        &TLClass::Of<TLMagneticControlElement>(),
        &TLClass::Of<TLPistonPositionSwitch>(),
        &TLClass::Of<TLPistonSwitchMarker>(),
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
        &TLClass::Of<TLTerminalBlock>(),
        &TLClass::Of<TLTerminalBlockPart>(),
        &TLClass::Of<TLTimeDelayedContact>(),
        &TLClass::Of<TLTimeDelayedRelay>(),
        &TLClass::Of<TLIOBlockPart>(),
        &TLClass::Of<TLIOInBlockPart>(),
        &TLClass::Of<TLIOOutBlockPart>(),
        &TLClass::Of<TLIOBlock>(),
        &TLClass::Of<TLRegPartNumberText>(),
    });
    installValveHooks();
    installDiagramRule();
}
// clang-format on
