#include "ui/library/LibraryDataModules.h"

TZelSystemLibraryDataModule* ZelSystemLibraryDataModule = nullptr;
TZelUserLibraryDataModule* ZelUserLibraryDataModule = nullptr;
