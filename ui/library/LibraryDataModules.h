#pragma once

// Stand-ins for the system and user library data modules until the part libraries are built. Each exists
// for the run, created by the start-up after the content module and freed with the application's windows.

#include <QObject>
#include <QString>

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

extern TZelSystemLibraryDataModule* ZelSystemLibraryDataModule;
extern TZelUserLibraryDataModule* ZelUserLibraryDataModule;
