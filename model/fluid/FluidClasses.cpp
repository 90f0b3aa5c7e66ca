#include "model/fluid/FluidClasses.h"

#include "cad/core/ClassList.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/FluidElement.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"

// One class a line, in the order of the modules' lists; a commented name is a class still to come.
// clang-format off
void RegisterFluidClasses() {
    TLClassList::RegisterModule("ZelPneumaticSimulationShapes", {
        // TLJoint
        &TLClass::Of<TLPneumaticConnector>(),
        // TLAndSlide
        // TLAndValve
        &TLClass::Of<TLAutomaticControlElement>(),
        // TLBallSlide
        &TLClass::Of<TLConnector>(),
        // TLControlElementMarker
        &TLClass::Of<TLCylinder>(),
        &TLClass::Of<TLCylinderConnector>(),
        &TLClass::Of<TLDirectedConnector>(),
        // TLDumpValve
        // TLTJoint
        // TLNoReturnValve
        // TLOrValve
        // TLPassThrough
        &TLClass::Of<TLPilotControlElement>(),
        // TLPiston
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
        // TLThrottleCheckValve
        // TLThrottleValve
        &TLClass::Of<TLTimingElement>(),
        &TLClass::Of<TLValve>(),
        &TLClass::Of<TLValveConnector>(),
        &TLClass::Of<TLValvePart>(),
        &TLClass::Of<TLValveSlide>(),
        &TLClass::Of<TLWall>(),
        &TLClass::Of<TlSimulateableFluidElement>(),
        // TLFlowMeter
        // TLPressureGauge
        // TLServiceUnit
    });
    TLClassList::RegisterModule("ZelHydraulicSimulationShapes", {
        &TLClass::Of<TLHydraulicConnector>(),
        // TLHyAccumulatorControlBlock
        &TLClass::Of<TLHyAutomaticControlElement>(),
        // TLHyCartridgeSlide
        // TlHyCartridgeValve
        &TLClass::Of<TLHyCylinder>(),
        // TLHyDoublePilotOperatedNoReturnValve
        // TLHydraulicUnit
        // TLHyFlowControlValve
        // TLHyFlowMeter
        // TLHyMotor
        // TLHyNoReturnValve
        // TLHyPassThrough
        &TLClass::Of<TLHyPilotControlElement>(),
        // TLHyPilotOperatedNoReturnValve
        // TLHyPressureGauge
        // TLHyPressureReducingValve
        // TLHyPressureReliefValve
        // TLHyPressureSwitch
        // TLHyShutOffValve
        &TLClass::Of<TLHySink>(),
        &TLClass::Of<TLHySource>(),
        &TLClass::Of<TLHyTank>(),
        // TLHyThrottleCheckValve
        // TLHyThrottleValve
        &TLClass::Of<TLHyValve>(),
        &TLClass::Of<TLHyValveSlide>(),
        // TLRotationDisplay
        // TLTelescopePiston
        // TLHyPump
    });
}
// clang-format on
