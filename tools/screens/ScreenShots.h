#pragma once

// zel-screens shots: the pictures of the program's windows that the user guide shows, each taken from the
// real window or dialog in a program started afresh, opened through the window's own commands, in German.
// The files are named "screen-<name>.png".

#include <QString>

// Takes every picture into outFolder; raises ScreensError naming the picture that failed.
void TakeScreenShots(const QString& programFolder, const QString& outFolder);
