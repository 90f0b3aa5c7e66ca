#include "TestModules.h"
#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"
#include "ui/IconTheme.h"

// The program shell's tests register what the program's main() does before any window exists.
void RegisterTestModules() {
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
    InstallIconTheme();
}
