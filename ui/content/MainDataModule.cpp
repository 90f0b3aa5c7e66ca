#include "ui/content/MainDataModule.h"

TMainDataModule* MainDataModule = nullptr;
