#include "ui/wizards/Wizards.h"

#include "ui/MainWindowHooks.h"
#include "ui/wizards/CylinderWizard.h"
#include "ui/wizards/ValveWizard.h"

void RegisterWizards() {
    MainWindowHooks().CylinderWizard = ExecuteCylinderWizard;
    RegisterValveWizard();
}
