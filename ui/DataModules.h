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
    // Closes the library's data sets, and opens them again with the folder tree in the current language.
    virtual void Close() {}
    virtual void Open() {}
    // The name in the current language; German names and names without a translation stay as they are.
    virtual QString TranslateName(const QString& name) const { return name; }
};

class TZelUserLibraryDataModule : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void Connect() { m_connected = true; }
    void Disconnect() { m_connected = false; }
    // The user library's database is open.
    bool IsConnected() const { return m_connected; }

private:
    bool m_connected = false;
};

extern TMainDataModule* MainDataModule;
extern TZelSystemLibraryDataModule* ZelSystemLibraryDataModule;
extern TZelUserLibraryDataModule* ZelUserLibraryDataModule;
