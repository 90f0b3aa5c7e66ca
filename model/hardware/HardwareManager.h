#pragma once

// The program's side of the I/O plug-ins: at construction every plug-in library of the program folder is
// loaded that answers the plug-in contract; afterwards the I/O block and its dialog reach the drivers,
// their units and the units' inputs and outputs through it. Destruction unloads every plug-in, which
// closes every unit still open. Only the GUI thread uses it.

#include "ioplugins/common/IOInterface.h"

#include <QString>

#include <memory>
#include <vector>

// One loaded plug-in library.
class TLHardware {
public:
    TLHardware(void* module, TGetIOInterface entry);
    TLHardware(const TLHardware&) = delete;
    TLHardware& operator=(const TLHardware&) = delete;
    // Unloads the library.
    ~TLHardware();

    // Calls the entry and asks the object it yields for IIOInterface, comparing the interface identity
    // before anything else is called on the object. Null when the entry yields nothing or the object
    // refuses. The plug-in owns the object; the result is meant for one call.
    IIOInterface* GetIOInterface() const;

private:
    void* m_module;
    TGetIOInterface m_entry;
};

class TLHardwareManager {
public:
    // Loads the plug-ins "ZEL_IO_*.so" of pluginFolder (the program's own folder unless a test names
    // another).
    explicit TLHardwareManager(const QString& pluginFolder);
    TLHardwareManager();
    TLHardwareManager(const TLHardwareManager&) = delete;
    TLHardwareManager& operator=(const TLHardwareManager&) = delete;
    ~TLHardwareManager();

    // A plug-in is addressed by its index in the load order (the driver index), a unit by the index its
    // plug-in gives it. A bad driver index, or a plug-in that refuses its interface, gives the neutral
    // result.
    int GetDriverCount() const;
    QString GetDriverName(int driverIndex) const;
    int GetUnitCount(int driverIndex) const;
    QString GetUnitName(int driverIndex, int unitIndex) const;
    // Opens the unit unitName of the driver driverName. Of several plug-ins with that driver name, the one
    // loaded last is tried first, then the earlier ones, until one opens the unit; the indexes are those of
    // the plug-in that opened it. When none does, they are those of the last plug-in loaded with that name
    // (unitIndex -1 when it has no such unit), and both are -1 when no plug-in has the name.
    bool OpenUnit(const QString& driverName, const QString& unitName, int& unitIndex, int& driverIndex);
    void ReadInputs(int driverIndex, int unitIndex, TIOBits& inputs);
    void WriteOutputs(int driverIndex, int unitIndex, const TIOBits& outputs);
    void CloseUnit(int driverIndex, int unitIndex);

private:
    void LoadPlugIns(const QString& folder);
    // The interface of the plug-in at driverIndex; null for a bad index or a refusal.
    IIOInterface* Interface(int driverIndex) const;

    std::vector<std::unique_ptr<TLHardware>> m_hardware;
};

// The program's one hardware manager: created by the main routine before the data modules, freed after
// the message loop.
extern TLHardwareManager* HardwareManager;
