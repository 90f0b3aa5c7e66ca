/*
 * Registers classes and the icon theme, then keeps copies of three sets of services to restore
 * after a test. RegisterTestModules must run before RestoreRegisteredServices, which dereferences
 * the copies unchecked.
 */
#include "TestModules.h"
#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadServices.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"
#include "model/elements/ModelServices.h"
#include "ui/IconTheme.h"
#include "ui/UiServices.h"

#include <optional>

namespace {

std::optional<TCadServices> registeredCad;
std::optional<TModelServices> registeredModel;
std::optional<TUiServices> registeredUi;

} // namespace

// The program shell's tests register what the program's main() does before any window exists.
void RegisterTestModules() {
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
    InstallIconTheme();
    // Copied only after the registrations above, so that anything they put into the services
    // belongs to the restored state.
    registeredCad = CadServices();
    registeredModel = ModelServices();
    registeredUi = UiServices();
}

void RestoreRegisteredServices() {
    CadServices() = *registeredCad;
    ModelServices() = *registeredModel;
    UiServices() = *registeredUi;
}
