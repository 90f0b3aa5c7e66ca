/*
 * Loads an INI file from the settings folder on construction and saves it on destruction; reads
 * and writes in between go to the inherited lines in memory.
 */
#include "model/settings/BaseSettings.h"

#include "model/settings/SettingsFolders.h"

#include <QtDebug>

namespace {

const QString settingsSection = QStringLiteral("Settings");
const QString stretchBitmapKey = QStringLiteral("StretchBitmap");

} // namespace

TBaseSettingsFile::TBaseSettingsFile(const QString& fileName)
    : TMemIniFile(GetSettingsFolder() + QLatin1Char('/') + fileName) {}

TBaseSettingsFile::~TBaseSettingsFile() {
    // A destructor has no caller to return the failure to, so it is logged.
    if (!UpdateFile())
        qWarning() << "The settings file" << FileName() << "could not be written";
}

bool TBaseSettingsFile::GetStretchBitmap() const {
    return ReadBool(settingsSection, stretchBitmapKey, true);
}

void TBaseSettingsFile::SetStretchBitmap(bool value) {
    WriteBool(settingsSection, stretchBitmapKey, value);
}
