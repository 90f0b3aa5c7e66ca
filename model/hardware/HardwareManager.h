#pragma once

// The program's side of the I/O plug-ins: at construction every plug-in library of the program folder is
// loaded that answers the plug-in contract; afterwards the I/O block and its dialog reach the drivers,
// their units and the units' inputs and outputs through it. Destruction unloads the plug-ins, the last
// loaded first, each after every unit of it was closed. Only the GUI thread uses it (asserted in debug
// builds).
//
// A plug-in whose entry or interface throws is refused: the program is told which file it was and never
// calls into that plug-in again. Refused while loading, its library is unloaded at once; refused later,
// it keeps its place in the driver list (the indexes of the others stay) and its library stays loaded
// until the program ends, since units it opened may still be running code of it.

#include "ioplugins/common/IOInterface.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// One loaded plug-in library.
class TLHardware {
public:
    TLHardware(void* module, TGetIOInterface entry, const QString& fileName);
    TLHardware(const TLHardware&) = delete;
    TLHardware& operator=(const TLHardware&) = delete;
    // Unloads the library unless the plug-in was refused. The manager closes the units before.
    ~TLHardware();

    // Calls the entry and asks the object it yields for IIOInterface, comparing the interface identity
    // before anything else is called on the object. Null when the entry yields nothing, the object refuses
    // or the plug-in was refused. The plug-in owns the object; the result is meant for one call. Whatever
    // the plug-in throws goes on to the caller.
    IIOInterface* GetIOInterface() const;
    const QString& GetFileName() const { return m_fileName; }
    // Never calls into the plug-in again, not even to unload it.
    void Refuse() { m_refused = true; }
    bool IsRefused() const { return m_refused; }

private:
    void* m_module;
    TGetIOInterface m_entry;
    QString m_fileName;
    bool m_refused = false;
};

class TLHardwareManager {
public:
    // Told the German message that names a refused plug-in's file.
    using TRefusalReport = std::function<void(const QString& message)>;

    // Loads the plug-ins "ZEL_IO_*.so" of pluginFolder (the program's own folder unless a test names
    // another); onRefusal hears of every plug-in refused, then or later.
    explicit TLHardwareManager(const QString& pluginFolder, TRefusalReport onRefusal = {});
    explicit TLHardwareManager(TRefusalReport onRefusal = {});
    TLHardwareManager(const TLHardwareManager&) = delete;
    TLHardwareManager& operator=(const TLHardwareManager&) = delete;
    ~TLHardwareManager();

    // The message that names a refused plug-in file.
    static QString RefusalMessage(const QString& fileName);

    // A plug-in is addressed by its index in the load order (the driver index), a unit by the index its
    // plug-in gives it. A bad driver index, or a plug-in that refuses its interface or was refused, gives
    // the neutral result.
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
    // Whether the entry of the library yields an object; a throwing entry refuses the file.
    bool yieldsObject(TGetIOInterface entry, const QString& fileName) const;
    // Runs call on the interface of the plug-in at driverIndex. False when it could not run (a bad index, a
    // refused plug-in, no interface) or when the plug-in threw, which refuses the plug-in.
    bool withInterface(int driverIndex, const std::function<void(IIOInterface&)>& call) const;
    void closeAllUnits(int driverIndex) const;
    void reportRefusal(const QString& fileName) const;

    std::vector<std::unique_ptr<TLHardware>> m_hardware;
    TRefusalReport m_onRefusal;
};

// The program's one hardware manager while the start-up context holds it (made before the data modules,
// freed after the message loop); not owned.
extern TLHardwareManager* HardwareManager;
