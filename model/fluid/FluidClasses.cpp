#include "model/fluid/FluidClasses.h"

#include "cad/core/ClassList.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/FluidElement.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/StrokeMarkers.h"

// One class a line, in the order of the modules' lists; a commented name is a class still to come.
// clang-format off
void RegisterFluidClasses() {
    TLClassList::RegisterModule("ZelPneumaticSimulationShapes", {
        // TLJoint
        &TLClass::Of<TLPneumaticConnector>(),
        // TLAndSlide
        // TLAndValve
        // TLAutomaticControlElement
        // TLBallSlide
        &TLClass::Of<TLConnector>(),
        &TLClass::Of<TLControlElementMarker>(),
        &TLClass::Of<TLCylinder>(),
        &TLClass::Of<TLCylinderConnector>(),
        &TLClass::Of<TLDirectedConnector>(),
        // TLDumpValve
        // TLTJoint
        // TLNoReturnValve
        // TLOrValve
        // TLPassThrough
        // TLPilotControlElement
        &TLClass::Of<TLPiston>(),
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
        // TLThrottleCheckValve
        // TLThrottleValve
        // TLTimingElement
        // TLValve
        &TLClass::Of<TLValveConnector>(),
        // TLValvePart
        // TLValveSlide
        // TLWall
        &TLClass::Of<TlSimulateableFluidElement>(),
        // TLFlowMeter
        // TLPressureGauge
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
        // TLHyFlowMeter
        // TLHyMotor
        // TLHyNoReturnValve
        // TLHyPassThrough
        // TLHyPilotControlElement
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
        // TLHyValve
        // TLHyValveSlide
        // TLRotationDisplay
        &TLClass::Of<TLTelescopePiston>(),
        // TLHyPump
    });
}
// clang-format on
