#include "ui/dialogs/SheetDialogs.h"

#include "ui/MainWindowHooks.h"
#include "ui/dialogs/SheetPropertiesDialogs.h"
#include "ui/dialogs/TitleBlockDialog.h"

void RegisterSheetDialogs() {
    MainWindowHooks().EditSheet = &TActualSheetPropertiesForm::EditSheet;
    MainWindowHooks().EditTitleBlock = &TTitleBlockDialogForm::EditTitleBlock;
}
