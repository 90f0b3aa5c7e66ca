/*
 * Loads I/O plug-in libraries and passes calls on to their drivers and units. Apart from the trial
 * call while loading, calls into a plug-in's interface run through withInterface, which checks the
 * index, fetches the interface anew and turns an exception into a refusal and a report. The
 * methods on top of it hand it a lambda and preset their results, so a call that could not run
 * leaves the neutral value. Driver indexes are positions in m_hardware, which grows while loading
 * and shrinks only in the destructor.
 */
#include "HardwareManager.h"

#include "cad/utils/GuiThread.h"
#include "cad/utils/Utils.h"
#include "ioplugins/common/ShortString.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

// The constructors do not set it, so whoever makes a manager has to assign it.
TLHardwareManager* HardwareManager = nullptr;

namespace {

QString fromShortString(const TShortString& text) {
    return QString::fromStdU16String(ShortStringToUtf16(text));
}

TShortString toShortString(const QString& text) {
    return ShortStringFromUtf16(text.toStdU16String());
}

QString driverNameOf(IIOInterface& intf) {
    TShortString name{};
    intf.GetDriverName(name);
    return fromShortString(name);
}

} // namespace

TLHardware::TLHardware(void* module, TGetIOInterface entry, const QString& fileName)
    : m_module(module), m_entry(entry), m_fileName(fileName) {}

TLHardware::~TLHardware() {
    if (!m_refused)
        dlclose(m_module);
}

IIOInterface* TLHardware::GetIOInterface() const {
    if (m_refused)
        return nullptr;
    IInterface* object = nullptr;
    m_entry(&object);
    if (!object)
        return nullptr;
    void* intf = nullptr;
    if (object->QueryInterface(IID_IIOInterface, &intf) != S_OK)
        return nullptr;
    // static_cast from void* adjusts nothing, so QueryInterface must have stored a pointer of
    // exactly this interface type.
    return static_cast<IIOInterface*>(intf);
}

TLHardwareManager::TLHardwareManager(const QString& pluginFolder, TRefusalReport onRefusal)
    : m_onRefusal(std::move(onRefusal)) {
    ZEL_ASSERT_GUI_THREAD();
    LoadPlugIns(pluginFolder);
}

TLHardwareManager::TLHardwareManager(TRefusalReport onRefusal)
    : TLHardwareManager(GetExePath(), std::move(onRefusal)) {}

TLHardwareManager::~TLHardwareManager() {
    ZEL_ASSERT_GUI_THREAD();
    // The last loaded goes first, each after its units were closed.
    while (!m_hardware.empty()) {
        // A plug-in that throws while its units are closed becomes refused here, and pop_back then
        // leaves its library loaded.
        closeAllUnits(static_cast<int>(m_hardware.size()) - 1);
        m_hardware.pop_back();
    }
}

QString TLHardwareManager::RefusalMessage(const QString& fileName) {
    return QCoreApplication::translate("TLHardwareManager",
                                       "Das E/A-Plug-in \"%1\" hat einen Fehler ausgelöst und wird nicht "
                                       "verwendet.")
        .arg(fileName);
}

void TLHardwareManager::reportRefusal(const QString& fileName) const {
    if (m_onRefusal)
        m_onRefusal(RefusalMessage(fileName));
}

void TLHardwareManager::LoadPlugIns(const QString& folder) {
    QStringList files;
    GetFileList(QStringLiteral("ZEL_IO_*.so"), folder, false, files);
    for (const QString& file : files) {
        // RTLD_NOW resolves functions at once, so a library with an unresolved one fails here and
        // not in a later call.
        void* module = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            continue;
        auto entry = reinterpret_cast<TGetIOInterface>(dlsym(module, GetIOInterfaceExportName));
        // Libraries turned down take no index: when the second of three is dropped, the third
        // becomes driver 1.
        if (entry && yieldsObject(entry, file))
            m_hardware.push_back(std::make_unique<TLHardware>(module, entry, file));
        else
            dlclose(module);
    }
}

bool TLHardwareManager::yieldsObject(TGetIOInterface entry, const QString& fileName) const {
    try {
        IInterface* object = nullptr;
        entry(&object);
        return object != nullptr;
    } catch (...) {
        // The exception object is gone once this handler ends, before LoadPlugIns unloads the
        // library that may hold its destructor.
        reportRefusal(fileName);
        return false;
    }
}

bool TLHardwareManager::withInterface(int driverIndex, const std::function<void(IIOInterface&)>& call) const {
    ZEL_ASSERT_GUI_THREAD();
    if (driverIndex < 0 || driverIndex >= GetDriverCount())
        return false;
    TLHardware& plugIn = *m_hardware[static_cast<size_t>(driverIndex)];
    try {
        IIOInterface* intf = plugIn.GetIOInterface();
        if (!intf)
            return false;
        call(*intf);
        return true;
    } catch (...) {
        // Refused before the report, so a report that calls back into the manager no longer
        // reaches the plug-in.
        plugIn.Refuse();
        reportRefusal(plugIn.GetFileName());
        return false;
    }
}

void TLHardwareManager::closeAllUnits(int driverIndex) const {
    withInterface(driverIndex, [](IIOInterface& intf) {
        // The manager keeps no record of which units are open, so CloseUnit goes to each one,
        // opened or not.
        const int32_t count = intf.GetUnitCount();
        for (int32_t unit = 0; unit < count; ++unit)
            intf.CloseUnit(unit);
    });
}

int TLHardwareManager::GetDriverCount() const {
    return static_cast<int>(m_hardware.size());
}

QString TLHardwareManager::GetDriverName(int driverIndex) const {
    QString name;
    withInterface(driverIndex, [&](IIOInterface& intf) { name = driverNameOf(intf); });
    return name;
}

int TLHardwareManager::GetUnitCount(int driverIndex) const {
    int count = 0;
    withInterface(driverIndex, [&](IIOInterface& intf) { count = intf.GetUnitCount(); });
    return count;
}

QString TLHardwareManager::GetUnitName(int driverIndex, int unitIndex) const {
    QString unitName;
    withInterface(driverIndex, [&](IIOInterface& intf) {
        TShortString name{};
        intf.GetUnitName(unitIndex, name);
        unitName = fromShortString(name);
    });
    return unitName;
}

bool TLHardwareManager::OpenUnit(const QString& driverName, const QString& unitName, int& unitIndex,
                                 int& driverIndex) {
    unitIndex = -1;
    driverIndex = -1;
    bool visited = false;
    // Say drivers 0 and 2 carry the name. Driver 2 is tried first and lacks the unit, so the
    // indexes become 2 and -1. If driver 0 then opens its unit 3, they change to 0 and 3; if it
    // fails too, they stay 2 and -1.
    for (int i = GetDriverCount() - 1; i >= 0; --i) {
        // Preset for a plug-in that throws: while its name is being read, named stays false and it
        // is skipped; later on, it counts as a failed try.
        bool named = false;
        int unit = -1;
        bool opened = false;
        withInterface(i, [&](IIOInterface& intf) {
            named = driverNameOf(intf) == driverName;
            if (!named)
                return;
            unit = intf.IndexOfUnit(toShortString(unitName));
            opened = unit >= 0 && intf.OpenUnit(unit);
        });
        if (!named)
            continue;
        // On failure the caller sees the indexes of the last plug-in loaded with this name.
        if (opened || !visited) {
            driverIndex = i;
            unitIndex = unit;
            visited = true;
        }
        if (opened)
            return true;
    }
    return false;
}

void TLHardwareManager::ReadInputs(int driverIndex, int unitIndex, TIOBits& inputs) {
    // Cleared first, so bits the plug-in leaves untouched read as false.
    inputs.fill(false);
    // A plug-in that threw halfway leaves no bits of its own behind.
    if (!withInterface(driverIndex, [&](IIOInterface& intf) { intf.ReadInputs(unitIndex, inputs); }))
        inputs.fill(false);
}

void TLHardwareManager::WriteOutputs(int driverIndex, int unitIndex, const TIOBits& outputs) {
    withInterface(driverIndex, [&](IIOInterface& intf) { intf.WriteOutputs(unitIndex, outputs); });
}

void TLHardwareManager::CloseUnit(int driverIndex, int unitIndex) {
    withInterface(driverIndex, [&](IIOInterface& intf) { intf.CloseUnit(unitIndex); });
}
