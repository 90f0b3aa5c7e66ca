#include "model/fluid/FluidClasses.h"

#include "cad/core/ClassList.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/FluidElement.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/Joints.h"
#include "model/fluid/Meters.h"
#include "model/fluid/SourcesAndSinks.h"

// One class a line, in the order of the modules' lists; a commented name is a class still to come.
// clang-format off
void RegisterFluidClasses() {
    TLClassList::RegisterModule("ZelPneumaticSimulationShapes", {
        &TLClass::Of<TLJoint>(),
        &TLClass::Of<TLPneumaticConnector>(),
        &TLClass::Of<TLAndSlide>(),
        &TLClass::Of<TLAndValve>(),
        // TLAutomaticControlElement
        &TLClass::Of<TLBallSlide>(),
        &TLClass::Of<TLConnector>(),
        // TLControlElementMarker
        &TLClass::Of<TLCylinder>(),
        &TLClass::Of<TLCylinderConnector>(),
        &TLClass::Of<TLDirectedConnector>(),
        &TLClass::Of<TLDumpValve>(),
        &TLClass::Of<TLTJoint>(),
        &TLClass::Of<TLNoReturnValve>(),
        &TLClass::Of<TLOrValve>(),
        &TLClass::Of<TLPassThrough>(),
        // TLPilotControlElement
        // TLPiston
        // TLPressureControlValve
        // TLPressureSwitch
        // TLRollerLever
        // TLRollerLeverControlElement
        // TLRollerShaft
        // TLRollerShaftControlElement
        &TLClass::Of<TLSink>(),
        &TLClass::Of<TLSinkConnector>(),
        &TLClass::Of<TLSource>(),
        &TLClass::Of<TLTank>(),
        &TLClass::Of<TLThrottleCheckValve>(),
        &TLClass::Of<TLThrottleValve>(),
        // TLTimingElement
        // TLValve
        &TLClass::Of<TLValveConnector>(),
        // TLValvePart
        // TLValveSlide
        // TLWall
        &TLClass::Of<TlSimulateableFluidElement>(),
        &TLClass::Of<TLFlowMeter>(),
        &TLClass::Of<TLPressureGauge>(),
        // TLServiceUnit
    });
    TLClassList::RegisterModule("ZelHydraulicSimulationShapes", {
        &TLClass::Of<TLHydraulicConnector>(),
        // TLHyAccumulatorControlBlock
        // TLHyAutomaticControlElement
        // TLHyCartridgeSlide
        // TlHyCartridgeValve
        &TLClass::Of<TLHyCylinder>(),
        // TLHyDoublePilotOperatedNoReturnValve
        // TLHydraulicUnit
        // TLHyFlowControlValve
        &TLClass::Of<TLHyFlowMeter>(),
        // TLHyMotor
        &TLClass::Of<TLHyNoReturnValve>(),
        &TLClass::Of<TLHyPassThrough>(),
        // TLHyPilotControlElement
        // TLHyPilotOperatedNoReturnValve
        &TLClass::Of<TLHyPressureGauge>(),
        // TLHyPressureReducingValve
        // TLHyPressureReliefValve
        // TLHyPressureSwitch
        &TLClass::Of<TLHyShutOffValve>(),
        &TLClass::Of<TLHySink>(),
        &TLClass::Of<TLHySource>(),
        &TLClass::Of<TLHyTank>(),
        &TLClass::Of<TLHyThrottleCheckValve>(),
        &TLClass::Of<TLHyThrottleValve>(),
        // TLHyValve
        // TLHyValveSlide
        // TLRotationDisplay
        // TLTelescopePiston
        &TLClass::Of<TLHyPump>(),
    });
}
// clang-format on
