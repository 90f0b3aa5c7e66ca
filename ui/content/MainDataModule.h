#pragma once

// Stand-in for the content data module (MainDataModule) until the content database is built. It exists for
// the run, created by the start-up before the library modules and freed with the application's windows.

#include <QObject>

class TMainDataModule : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Closes the content database.
    void CloseDatabase() {}
};

extern TMainDataModule* MainDataModule;
