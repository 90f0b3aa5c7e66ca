#pragma once

// A per-user INI file in the settings folder: read as a whole when created, written back as a whole
// (atomically) when destroyed. Every change in between stays in memory.

#include "model/settings/IniFile.h"

class TBaseSettingsFile : public TMemIniFile {
public:
    // Opens GetSettingsFolder() + "/" + fileName; creates the settings folder when missing (raises
    // EFolderCreateError when it cannot).
    explicit TBaseSettingsFile(const QString& fileName);
    // Writes the file; when that fails, the old file stays and a warning is logged.
    ~TBaseSettingsFile() override;

    // The picture viewer's enlarge choice.
    bool GetStretchBitmap() const;
    void SetStretchBitmap(bool value);
};
