#pragma once

// The program settings, the alignment dialog and the info window open from the main window's commands.

// Fills the main window's hooks ProgramSettings, Alignment and Info.
void RegisterSettingsWindows();
