#include "ui/wizards/Wizards.h"

#include "ui/MainWindowHooks.h"

void RegisterWizards() {}
