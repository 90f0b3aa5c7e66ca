#pragma once

// Installs the title-block and sheet dialogs as the main window's hooks EditTitleBlock and EditSheet.
void RegisterSheetDialogs();
