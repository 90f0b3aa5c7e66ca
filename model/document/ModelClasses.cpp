#include "model/document/ModelClasses.h"

#include "model/document/TitleBlock.h"
#include "model/document/ZelDiagram.h"

void RegisterModelClasses() {
    RegisterTitleBlockClasses();
    RegisterDiagramClasses();
}
