#pragma once

// The conversion commands' dialog service of the program: every call creates its part-creation dialog with
// the main window as owner, hands in the presets, shows it modally and answers what it reads after Ok, or
// nothing after Cancel. The valve call writes the ports' internal numbers (ApplyConnectors) after Ok and
// before it answers, so the ports change only when the user confirmed. Errors are critical boxes with OK.

// Installs the service (it lives as long as the program); calling it again installs the same one.
void InstallPartCreationDialogs();
