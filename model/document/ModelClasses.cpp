#include "model/document/ModelClasses.h"

#include "model/document/TitleBlock.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDiagram.h"

void RegisterModelClasses() {
    RegisterZelCadClasses();
    RegisterTitleBlockClasses();
    RegisterDiagramClasses();
}
