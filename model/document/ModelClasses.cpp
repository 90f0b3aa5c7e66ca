#include "model/document/ModelClasses.h"

#include "model/document/TitleBlock.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDiagram.h"
#include "model/document/ZelLayer.h"
#include "model/elements/SimulationShapeClasses.h"
#include "model/fluid/FluidClasses.h"
#include "model/grafcet/GrafcetClasses.h"

void RegisterModelClasses() {
    RegisterSimulationShapeClasses();
    RegisterDrawingLayerClasses();
    RegisterZelCadClasses();
    RegisterTitleBlockClasses();
    RegisterDiagramClasses();
    RegisterFluidClasses();
    RegisterGrafcetClasses();
}
