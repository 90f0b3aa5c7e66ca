/*
 * Reads two installation flags from an INI file, each false when its key is missing or holds no
 * integer.
 */
#include "model/settings/CommonSettings.h"

#include "cad/utils/Utils.h"

namespace {

const QString commonSection = QStringLiteral("CommonSettings");

QString programFolderOrDefault(const QString& programFolder) {
    return AddTrailingBackslash(programFolder.isEmpty() ? GetExePath() : programFolder);
}

} // namespace

// The folder is worked out twice because the base class is initialised before m_programFolder
// exists.
TZelCommonSettings::TZelCommonSettings(const QString& programFolder)
    : TMemIniFile(programFolderOrDefault(programFolder) + QStringLiteral("ZEL2Common.ini")),
      m_programFolder(programFolderOrDefault(programFolder)) {}

bool TZelCommonSettings::GetCD() const {
    return ReadBool(commonSection, QStringLiteral("CD"), false);
}

bool TZelCommonSettings::GetNetWork() const {
    return ReadBool(commonSection, QStringLiteral("NetWork"), false);
}
