#include "model/elements/SimulationShapeClasses.h"

#include "cad/core/ClassList.h"
#include "model/elements/ZelElement.h"

void RegisterSimulationShapeClasses() {
    TLClassList::RegisterModule("ZelSimulationShapes", {&TLClass::Of<TLSimulatableElement>()});
}
