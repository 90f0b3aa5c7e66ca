#pragma once

// Stand-ins for the program's data modules until the content database and the part libraries are built:
// the content data module (MainDataModule) and the system and user library data modules. Each exists for
// the run, created in this order by the start-up and freed with the application's windows.

#include <QObject>

class TMainDataModule : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Closes the content database.
    void CloseDatabase() {}
};

class TZelSystemLibraryDataModule : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void Disconnect() {}
};

class TZelUserLibraryDataModule : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void Disconnect() {}
};

extern TMainDataModule* MainDataModule;
extern TZelSystemLibraryDataModule* ZelSystemLibraryDataModule;
extern TZelUserLibraryDataModule* ZelUserLibraryDataModule;
