#include "model/document/ModelClasses.h"

#include "model/document/TitleBlock.h"
#include "model/document/ZelDiagram.h"
#include "model/elements/SimulationShapeClasses.h"

void RegisterModelClasses() {
    RegisterSimulationShapeClasses();
    RegisterTitleBlockClasses();
    RegisterDiagramClasses();
}
