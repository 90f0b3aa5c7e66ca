#pragma once

// The installation-wide settings "ZEL2Common.ini" beside the program; read only, never written.

#include "model/settings/IniFile.h"

class TZelCommonSettings : public TMemIniFile {
public:
    // Reads programFolder + "ZEL2Common.ini"; the folder of the running program unless another is given.
    explicit TZelCommonSettings(const QString& programFolder = QString());

    // The folder the file was read from, with a trailing "/".
    QString ProgramFolder() const { return m_programFolder; }

    // The installation runs from a CD.
    bool GetCD() const;
    // The installation runs from a network share.
    bool GetNetWork() const;

private:
    QString m_programFolder;
};
