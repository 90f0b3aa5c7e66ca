#pragma once

#include "model/settings/ZelSettings.h"

#include <QFile>
#include <QTemporaryDir>

// The program's settings objects in a home folder of their own for as long as one benchmark runs (a
// document takes its defaults from them).
class BenchSettingsHome {
public:
    BenchSettingsHome() {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
        CreateSettingsObjects();
    }
    ~BenchSettingsHome() { FreeSettingsObjects(); }
    BenchSettingsHome(const BenchSettingsHome&) = delete;
    BenchSettingsHome& operator=(const BenchSettingsHome&) = delete;

private:
    QTemporaryDir m_home;
};
