/*
 * Assigns the cylinder wizard's hook directly and leaves the valve wizard's to its own
 * registration.
 */
#include "ui/wizards/Wizards.h"

#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/wizards/CylinderWizard.h"
#include "ui/wizards/ValveWizard.h"

void RegisterWizards() {
    UiServices().MainWindow.CylinderWizard = ExecuteCylinderWizard;
    RegisterValveWizard();
}
