/*
 * Connects three main window commands to their dialogs by storing callables in the shared hooks.
 * Registration opens nothing; the settings and info forms run only when their hook is called.
 */
#include "ui/windows/SettingsWindows.h"

#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/windows/AlignmentDialog.h"
#include "ui/windows/InfoForm.h"
#include "ui/windows/NewSheetPropertiesForm.h"

void RegisterSettingsWindows() {
    TMainWindowHooks& hooks = UiServices().MainWindow;
    hooks.ProgramSettings = [](QWidget* owner) { TBaseForm::Execute<TNewSheetPropertiesForm>(owner); };
    hooks.Alignment = &TAlignmentDialogForm::AlignDocument;
    hooks.Info = [](QWidget* owner) { TBaseForm::Execute<TInfoForm>(owner); };
}
