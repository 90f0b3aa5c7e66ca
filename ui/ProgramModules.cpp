/*
 * Fills the registries and process-wide services in one straight run, with no data passed between
 * the calls. Each routine takes no arguments and answers nothing, so what it sets up is found
 * later through the module concerned.
 */
#include "ui/ProgramModules.h"

#include "cad/editing/CadClasses.h"
#include "cad/routines/TextRoutines.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"
#include "ui/Localisation.h"
#include "ui/MessageBoxService.h"
#include "ui/TranslatorFilter.h"
#include "ui/UiServices.h"
#include "ui/content/ContentViewers.h"
#include "ui/dialogs/EditorDialogs.h"
#include "ui/dialogs/SheetDialogs.h"
#include "ui/partcreation/PartCreationDialogs.h"
#include "ui/windows/SettingsWindows.h"
#include "ui/windows/TextWindows.h"
#include "ui/wizards/Wizards.h"

void RegisterProgramModules() {
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
    RegisterContentViewers();
    RegisterEditorDialogs();
    RegisterSheetDialogs();
    InstallPartCreationDialogs();
    RegisterWizards();
    RegisterTextWindows();
    RegisterSettingsWindows();
    InstallFontSubstitutes();
    InstallQtTranslation();
    InstallExceptionMessages();
}

void InstallQtTranslation() {
    TLocalisation::Instance().SwitchTo(QStringLiteral("de"));
    // Set after the switch, so on a first call SwitchTo runs before this filter is in place.
    UiServices().TranslatorFilter = TranslatorFilter;
}
