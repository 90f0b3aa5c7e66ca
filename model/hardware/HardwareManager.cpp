#include "HardwareManager.h"

#include "cad/utils/Utils.h"
#include "ioplugins/common/ShortString.h"

#include <QFile>

#include <dlfcn.h>

TLHardwareManager* HardwareManager = nullptr;

namespace {

QString fromShortString(const TShortString& text) {
    return QString::fromStdU16String(ShortStringToUtf16(text));
}

TShortString toShortString(const QString& text) {
    return ShortStringFromUtf16(text.toStdU16String());
}

QString driverNameOf(IIOInterface* intf) {
    TShortString name{};
    intf->GetDriverName(name);
    return fromShortString(name);
}

} // namespace

TLHardware::TLHardware(void* module, TGetIOInterface entry) : m_module(module), m_entry(entry) {}

TLHardware::~TLHardware() {
    dlclose(m_module);
}

IIOInterface* TLHardware::GetIOInterface() const {
    IInterface* object = nullptr;
    m_entry(&object);
    if (!object)
        return nullptr;
    void* intf = nullptr;
    if (object->QueryInterface(IID_IIOInterface, &intf) != S_OK)
        return nullptr;
    return static_cast<IIOInterface*>(intf);
}

TLHardwareManager::TLHardwareManager(const QString& pluginFolder) {
    LoadPlugIns(pluginFolder);
}

TLHardwareManager::TLHardwareManager() : TLHardwareManager(GetExePath()) {}

TLHardwareManager::~TLHardwareManager() {
    // The last loaded goes first.
    while (!m_hardware.empty())
        m_hardware.pop_back();
}

void TLHardwareManager::LoadPlugIns(const QString& folder) {
    QStringList files;
    GetFileList(QStringLiteral("ZEL_IO_*.so"), folder, false, files);
    for (const QString& file : files) {
        void* module = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            continue;
        auto entry = reinterpret_cast<TGetIOInterface>(dlsym(module, GetIOInterfaceExportName));
        if (!entry) {
            dlclose(module);
            continue;
        }
        // Owned from here on: a library whose entry yields nothing is unloaded when this goes.
        auto plugIn = std::make_unique<TLHardware>(module, entry);
        IInterface* object = nullptr;
        entry(&object);
        if (object)
            m_hardware.push_back(std::move(plugIn));
    }
}

IIOInterface* TLHardwareManager::Interface(int driverIndex) const {
    if (driverIndex < 0 || driverIndex >= GetDriverCount())
        return nullptr;
    return m_hardware[static_cast<size_t>(driverIndex)]->GetIOInterface();
}

int TLHardwareManager::GetDriverCount() const {
    return static_cast<int>(m_hardware.size());
}

QString TLHardwareManager::GetDriverName(int driverIndex) const {
    IIOInterface* intf = Interface(driverIndex);
    return intf ? driverNameOf(intf) : QString();
}

int TLHardwareManager::GetUnitCount(int driverIndex) const {
    IIOInterface* intf = Interface(driverIndex);
    return intf ? intf->GetUnitCount() : 0;
}

QString TLHardwareManager::GetUnitName(int driverIndex, int unitIndex) const {
    IIOInterface* intf = Interface(driverIndex);
    if (!intf)
        return {};
    TShortString name{};
    intf->GetUnitName(unitIndex, name);
    return fromShortString(name);
}

bool TLHardwareManager::OpenUnit(const QString& driverName, const QString& unitName, int& unitIndex,
                                 int& driverIndex) {
    unitIndex = -1;
    driverIndex = -1;
    bool visited = false;
    for (int i = GetDriverCount() - 1; i >= 0; --i) {
        IIOInterface* intf = Interface(i);
        if (!intf || driverNameOf(intf) != driverName)
            continue;
        const int unit = intf->IndexOfUnit(toShortString(unitName));
        const bool opened = unit >= 0 && intf->OpenUnit(unit);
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
    inputs.fill(false);
    if (IIOInterface* intf = Interface(driverIndex))
        intf->ReadInputs(unitIndex, inputs);
}

void TLHardwareManager::WriteOutputs(int driverIndex, int unitIndex, const TIOBits& outputs) {
    if (IIOInterface* intf = Interface(driverIndex))
        intf->WriteOutputs(unitIndex, outputs);
}

void TLHardwareManager::CloseUnit(int driverIndex, int unitIndex) {
    if (IIOInterface* intf = Interface(driverIndex))
        intf->CloseUnit(unitIndex);
}
