/*
 * Defines the global module pointers, null until something assigns them.
 */
#include "ui/DataModules.h"

TMainDataModule* MainDataModule = nullptr;
TZelSystemLibraryDataModule* ZelSystemLibraryDataModule = nullptr;
TZelUserLibraryDataModule* ZelUserLibraryDataModule = nullptr;
