#include "model/document/ModelClasses.h"

#include "model/elements/SimulationShapeClasses.h"

void RegisterModelClasses() {
    RegisterSimulationShapeClasses();
}
