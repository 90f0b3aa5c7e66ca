/*
 * Calls the registration function of each model module in a fixed sequence, so a new module's
 * readable classes need their own call added here.
 */
#include "model/document/ModelClasses.h"

#include "model/document/TitleBlock.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDiagram.h"
#include "model/elements/SimulationShapeClasses.h"
#include "model/fluid/FluidClasses.h"
#include "model/grafcet/GrafcetClasses.h"

void RegisterModelClasses() {
    RegisterSimulationShapeClasses();
    RegisterZelCadClasses();
    RegisterTitleBlockClasses();
    RegisterDiagramClasses();
    RegisterFluidClasses();
    RegisterGrafcetClasses();
}
