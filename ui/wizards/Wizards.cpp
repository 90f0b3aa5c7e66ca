#include "ui/wizards/Wizards.h"

#include "ui/MainWindowHooks.h"
#include "ui/wizards/CylinderWizard.h"

void RegisterWizards() {
    MainWindowHooks().CylinderWizard = ExecuteCylinderWizard;
}
