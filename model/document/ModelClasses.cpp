#include "model/document/ModelClasses.h"

#include "model/document/ZelDiagram.h"

void RegisterModelClasses() {
    RegisterDiagramClasses();
}
