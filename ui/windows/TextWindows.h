#pragma once

// Installs the dictionary, the licence agreement, the language choice and the notepad as the main window's
// hooks Dictionary, LicenceAgreement, SelectLanguage and Notepad.
void RegisterTextWindows();
