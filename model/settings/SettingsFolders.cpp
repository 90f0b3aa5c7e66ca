/*
 * Builds the program's folder paths from Qt's standard locations. The three user folders share
 * createdFolder, which creates the directory on each call or throws. The samples path is only put
 * together, from the installation-wide settings or the system data folder.
 */
#include "model/settings/SettingsFolders.h"

#include "model/settings/CommonSettings.h"
#include "model/settings/ZelSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// Brings the slash on both sides, so it is joined directly between a location and a folder name.
const QString zelSubFolder = QStringLiteral("/Tavrel/ZEL2/");

// The folder below the location, created with its missing parents.
QString createdFolder(QStandardPaths::StandardLocation location, const QString& name) {
    const QString folder = QStandardPaths::writableLocation(location) + zelSubFolder + name;
    if (!QDir().mkpath(folder))
        throw EFolderCreateError(folder);
    return folder;
}

// The system-wide data folder that the distribution's own packages use.
QString systemDataFolder() {
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The user's own writable folder comes first in this list, so a single entry means that no
    // system-wide folder is known.
    return folders.size() > 1 ? folders.last() : QStringLiteral("/usr/share");
}

} // namespace

EFolderCreateError::EFolderCreateError(const QString& folder)
    : EZelError(QCoreApplication::translate("SettingsFolders", "Der Ordner %1 kann nicht erstellt werden")
                    .arg(QDir::toNativeSeparators(folder))) {}

QString GetSettingsFolder() {
    return createdFolder(QStandardPaths::GenericConfigLocation, QStringLiteral("Settings"));
}

QString GetFilesFolder() {
    return createdFolder(QStandardPaths::DocumentsLocation, QStringLiteral("Files"));
}

QString GetUserLibFolder() {
    return createdFolder(QStandardPaths::DocumentsLocation, QStringLiteral("UserLib"));
}

QString GetSamplesFolder(const TZelCommonSettings& commonSettings) {
    if (commonSettings.GetNetWork() || commonSettings.GetCD())
        return commonSettings.ProgramFolder() + QStringLiteral("Samples");
    return systemDataFolder() + zelSubFolder + QStringLiteral("Samples");
}

QString GetSamplesFolder() {
    if (const TZelCommonSettings* common = ZelCommonSettings())
        return GetSamplesFolder(*common);
    // The temporary object lives until the call has returned its string.
    return GetSamplesFolder(TZelCommonSettings());
}
