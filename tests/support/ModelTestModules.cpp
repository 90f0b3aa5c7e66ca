#include "TestModules.h"
#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"

void RegisterTestModules() {
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
}
