#pragma once

// Installs the symbol wizards into the main window's hooks.

void RegisterWizards();
