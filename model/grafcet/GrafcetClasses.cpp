#include "model/grafcet/GrafcetClasses.h"

#include "cad/core/ClassList.h"
#include "model/grafcet/GrafcetVariableDisplay.h"

void RegisterGrafcetClasses() {
    TLClassList::RegisterModule("ZelGrafcetSimulationShapes", {&TLClass::Of<TLGrafcetVariableDisplay>()});
}
