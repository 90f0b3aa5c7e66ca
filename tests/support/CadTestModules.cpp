#include "TestModules.h"
#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadWidgetClasses.h"

void RegisterTestModules() {
    RegisterCadClasses();
    RegisterCadWidgetClasses();
}
