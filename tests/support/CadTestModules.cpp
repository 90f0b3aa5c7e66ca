/*
 * Registers the drawing and widget classes and then copies the services; restoring writes that
 * copy back, so registering must come first.
 */
#include "TestModules.h"
#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadServices.h"
#include "cad/widgets/CadWidgetClasses.h"

#include <optional>

namespace {

std::optional<TCadServices> registeredCad;

} // namespace

void RegisterTestModules() {
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    registeredCad = CadServices();
}

void RestoreRegisteredServices() {
    CadServices() = *registeredCad;
}
