/*
 * Makes the pneumatic and hydraulic shape classes known to the class list in one call. It first
 * runs the Declare functions, which attach drawing-text properties to the classes, and then hands
 * the class list two groups of class descriptors, each under its own module name. The function
 * keeps no state of its own and creates no shapes. A class takes part by its entry in a group; its
 * properties come separately, through the Declare function of its module.
 */
#include "model/fluid/FluidClasses.h"

#include "cad/core/ClassList.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/FluidElement.h"
#include "model/fluid/HydraulicCartridgeValve.h"
#include "model/fluid/HydraulicCheckValves.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicMotor.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/Joints.h"
#include "model/fluid/Meters.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/StrokeMarkers.h"
#include "model/fluid/SupplyUnits.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"

// One class a line, in the order of the modules' lists.
// clang-format off
void RegisterFluidClasses() {
    // Each Declare function is called by name, so a new one needs its own line here. One call can
    // serve several classes: the cartridge valve's call covers both TLHyCartridgeSlide with
    // AreaRatio and TlHyCartridgeValve with SwitchState.
    DeclareCheckValvesProperties();
    DeclareConnectorProperties();
    DeclareCylindersProperties();
    DeclareHydraulicCartridgeValveProperties();
    DeclareHydraulicCheckValvesProperties();
    DeclareHydraulicPressureValvesProperties();
    DeclareHydraulicSupplyProperties();
    DeclareJointsProperties();
    DeclarePressureValvesProperties();
    DeclareSourcesAndSinksProperties();
    DeclareStrokeMarkersProperties();
    DeclareValveControlsProperties();
    DeclareValvesProperties();
    // This group also holds the classes on which hydraulic elements build, among them
    // TlSimulateableFluidElement, the base of both media. A hydraulic drawing may therefore depend
    // on entries in this list and not only on those in the next one.
    TLClassList::RegisterModule("ZelPneumaticSimulationShapes", {
        &TLClass::Of<TLJoint>(),
        &TLClass::Of<TLPneumaticConnector>(),
        &TLClass::Of<TLAndSlide>(),
        &TLClass::Of<TLAndValve>(),
        &TLClass::Of<TLAutomaticControlElement>(),
        &TLClass::Of<TLBallSlide>(),
        &TLClass::Of<TLConnector>(),
        &TLClass::Of<TLControlElementMarker>(),
        &TLClass::Of<TLCylinder>(),
        &TLClass::Of<TLCylinderConnector>(),
        &TLClass::Of<TLDirectedConnector>(),
        &TLClass::Of<TLDumpValve>(),
        &TLClass::Of<TLTJoint>(),
        &TLClass::Of<TLNoReturnValve>(),
        &TLClass::Of<TLOrValve>(),
        &TLClass::Of<TLPassThrough>(),
        &TLClass::Of<TLPilotControlElement>(),
        &TLClass::Of<TLPiston>(),
        &TLClass::Of<TLPressureControlValve>(),
        &TLClass::Of<TLPressureSwitch>(),
        &TLClass::Of<TLRollerLever>(),
        &TLClass::Of<TLRollerLeverControlElement>(),
        &TLClass::Of<TLRollerShaft>(),
        &TLClass::Of<TLRollerShaftControlElement>(),
        &TLClass::Of<TLSink>(),
        &TLClass::Of<TLSinkConnector>(),
        &TLClass::Of<TLSource>(),
        &TLClass::Of<TLTank>(),
        &TLClass::Of<TLThrottleCheckValve>(),
        &TLClass::Of<TLThrottleValve>(),
        &TLClass::Of<TLTimingElement>(),
        &TLClass::Of<TLValve>(),
        &TLClass::Of<TLValveConnector>(),
        &TLClass::Of<TLValvePart>(),
        &TLClass::Of<TLValveSlide>(),
        &TLClass::Of<TLWall>(),
        &TLClass::Of<TlSimulateableFluidElement>(),
        &TLClass::Of<TLFlowMeter>(),
        &TLClass::Of<TLPressureGauge>(),
        &TLClass::Of<TLServiceUnit>(),
    });
    // No class stands in both groups, so a shared class belongs in one of them only.
    // TLReturnSpring, which the cartridge valve looks for among its children, is in neither,
    // because it comes from the general elements and not from the fluid model.
    TLClassList::RegisterModule("ZelHydraulicSimulationShapes", {
        &TLClass::Of<TLHydraulicConnector>(),
        &TLClass::Of<TLHyAccumulatorControlBlock>(),
        &TLClass::Of<TLHyAutomaticControlElement>(),
        &TLClass::Of<TLHyCartridgeSlide>(),
        &TLClass::Of<TlHyCartridgeValve>(),
        &TLClass::Of<TLHyCylinder>(),
        &TLClass::Of<TLHyDoublePilotOperatedNoReturnValve>(),
        &TLClass::Of<TLHydraulicUnit>(),
        &TLClass::Of<TLHyFlowControlValve>(),
        &TLClass::Of<TLHyFlowMeter>(),
        &TLClass::Of<TLHyMotor>(),
        &TLClass::Of<TLHyNoReturnValve>(),
        &TLClass::Of<TLHyPassThrough>(),
        &TLClass::Of<TLHyPilotControlElement>(),
        &TLClass::Of<TLHyPilotOperatedNoReturnValve>(),
        &TLClass::Of<TLHyPressureGauge>(),
        &TLClass::Of<TLHyPressureReducingValve>(),
        &TLClass::Of<TLHyPressureReliefValve>(),
        &TLClass::Of<TLHyPressureSwitch>(),
        &TLClass::Of<TLHyShutOffValve>(),
        &TLClass::Of<TLHySink>(),
        &TLClass::Of<TLHySource>(),
        &TLClass::Of<TLHyTank>(),
        &TLClass::Of<TLHyThrottleCheckValve>(),
        &TLClass::Of<TLHyThrottleValve>(),
        &TLClass::Of<TLHyValve>(),
        &TLClass::Of<TLHyValveSlide>(),
        &TLClass::Of<TLRotationDisplay>(),
        &TLClass::Of<TLTelescopePiston>(),
        &TLClass::Of<TLHyPump>(),
    });
}
// clang-format on
