#pragma once

// The program's title as the window captions show it ("Kovaris ZEL®" once the program started; the
// program's name before). It is not handed to the platform as the application's display name: the
// platform would add that to every window title once more.

#include <QString>

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();
