/*
 * Registers the drawing, widget and model classes and keeps copies of both sets of services;
 * restoring writes them back and needs a registration before it.
 */
#include "TestModules.h"
#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadServices.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"
#include "model/elements/ModelServices.h"

#include <optional>

namespace {

std::optional<TCadServices> registeredCad;
std::optional<TModelServices> registeredModel;

} // namespace

void RegisterTestModules() {
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
    // Copied after the registrations, so whatever those install is included.
    registeredCad = CadServices();
    registeredModel = ModelServices();
}

void RestoreRegisteredServices() {
    CadServices() = *registeredCad;
    ModelServices() = *registeredModel;
}
