#pragma once

// The user's folders under "Tavrel/ZEL2". Every folder name comes without a trailing "/".
//
// Settings: the per-user configuration folder (XDG config home) + "/Tavrel/ZEL2/Settings".
// Files and UserLib: the user's documents folder + "/Tavrel/ZEL2/Files" or "/Tavrel/ZEL2/UserLib".
// Samples: beside the program for a network or CD installation, otherwise in the system-wide data folder.
//
// The Settings, Files and UserLib folders are created with their missing parents whenever they are asked
// for; the samples folder never is.

#include "cad/core/Errors.h"

#include <QString>

#include <stdexcept>

class TZelCommonSettings;

// A folder that cannot be created; the message names it.
class EFolderCreateError : public EZelError {
public:
    explicit EFolderCreateError(const QString& folder);
};

QString GetSettingsFolder();
// The default folder of the open, save, export and recent-file commands.
QString GetFilesFolder();
// The folder of the user part library.
QString GetUserLibFolder();
// With "NetWork" or "CD" set in the installation-wide settings: their program folder + "Samples"; otherwise
// the last of the system-wide data folders (/usr/share by default) + "/Tavrel/ZEL2/Samples".
QString GetSamplesFolder(const TZelCommonSettings& commonSettings);
// The same for the program's installation-wide settings object (read anew when it does not exist).
QString GetSamplesFolder();
