/*
 * Assigns the static edit functions of the two dialogs to the main window's hooks, replacing their
 * previous values.
 */
#include "ui/dialogs/SheetDialogs.h"

#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/dialogs/SheetPropertiesDialogs.h"
#include "ui/dialogs/TitleBlockDialog.h"

void RegisterSheetDialogs() {
    UiServices().MainWindow.EditSheet = &TActualSheetPropertiesForm::EditSheet;
    UiServices().MainWindow.EditTitleBlock = &TTitleBlockDialogForm::EditTitleBlock;
}
