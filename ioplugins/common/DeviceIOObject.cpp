/*
 * Keeps one unit for each box found through a device library loaded at run time, and passes calls
 * on to units by index. Rescan loads the library, resolves its functions and probes the boxes.
 * Calls that reach a unit by index go through UnitAt, whose null for a bad index becomes false, an
 * empty name, cleared inputs or no action. Units depend on the library's functions, so they are
 * closed and dropped before it is unloaded.
 */
#include "DeviceIOObject.h"

#include "ShortString.h"

#include <dlfcn.h>

TDeviceIOObject::TDeviceIOObject(std::string driverName, std::string libraryName,
                                 std::vector<std::string> functionNames)
    : m_driverName(std::move(driverName)), m_libraryName(std::move(libraryName)),
      m_functionNames(std::move(functionNames)) {}

TDeviceIOObject::~TDeviceIOObject() {
    UnloadDeviceLibrary();
    // UnloadDeviceLibrary returns early when no library is loaded, so the list is cleared here as
    // well.
    m_units.clear();
}

void TDeviceIOObject::GetDriverName(TShortString& name) noexcept {
    name = ShortStringFromBytes(m_driverName);
}

int32_t TDeviceIOObject::IndexOfUnit(const TShortString& name) noexcept {
    const std::string_view wanted = ShortStringBytes(name);
    for (size_t i = 0; i < m_units.size(); ++i) {
        // The names must match exactly, and the first match wins.
        if (m_units[i]->Name() == wanted)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void TDeviceIOObject::ReadInputs(int32_t index, TIOBits& inputs) noexcept {
    inputs.fill(false);
    if (TDeviceUnit* unit = UnitAt(index)) {
        const uint8_t byte = unit->GetInputByte();
        for (int32_t i = 0; i < LineCount; ++i)
            inputs[i] = (byte >> i) & 1;
    }
}

bool TDeviceIOObject::ReadInput(int32_t index, int32_t bit) noexcept {
    TDeviceUnit* unit = UnitAt(index);
    return unit && unit->ReadInput(bit);
}

int32_t TDeviceIOObject::GetInputCount(int32_t) noexcept {
    return LineCount;
}

void TDeviceIOObject::GetUnitName(int32_t index, TShortString& name) noexcept {
    const TDeviceUnit* unit = UnitAt(index);
    name = ShortStringFromBytes(unit ? std::string_view(unit->Name()) : std::string_view());
}

int32_t TDeviceIOObject::GetUnitCount() noexcept {
    return static_cast<int32_t>(m_units.size());
}

bool TDeviceIOObject::OpenUnit(int32_t index) noexcept {
    // An exception leaving a noexcept method would end the program, so a failure is reported as
    // false.
    try {
        TDeviceUnit* unit = UnitAt(index);
        return unit && unit->Open();
    } catch (...) {
        return false;
    }
}

int32_t TDeviceIOObject::GetOutputCount(int32_t) noexcept {
    return LineCount;
}

void TDeviceIOObject::CloseUnit(int32_t index) noexcept {
    try {
        if (TDeviceUnit* unit = UnitAt(index))
            unit->Close();
    } catch (...) {
        // A thread that cannot be joined leaves the unit as it is; nothing leaves the plug-in.
    }
}

void TDeviceIOObject::Rescan() noexcept {
    try {
        // Loading comes first because probing needs the library; if it fails, EnumerateUnits
        // leaves the list empty.
        LoadDeviceLibrary();
        EnumerateUnits();
    } catch (...) {
        // Out of memory while probing: the plug-in keeps the units found so far.
    }
}

void TDeviceIOObject::WriteOutputs(int32_t index, const TIOBits& outputs) noexcept {
    TDeviceUnit* unit = UnitAt(index);
    if (!unit)
        return;
    // Starts from zero, so lines not set in outputs are written as off: outputs 0 and 3 give 0x09.
    uint8_t byte = 0;
    for (int32_t i = 0; i < LineCount; ++i) {
        if (outputs[i])
            byte = static_cast<uint8_t>(byte | (1u << i));
    }
    unit->SetOutputByte(byte);
}

void TDeviceIOObject::WriteOutput(int32_t index, int32_t bit, bool value) noexcept {
    if (TDeviceUnit* unit = UnitAt(index))
        unit->WriteOutput(bit, value);
}

void TDeviceIOObject::LoadDeviceLibrary() {
    if (m_library)
        UnloadDeviceLibrary();
    // RTLD_NOW makes a library with unresolved functions fail here and not at a later call;
    // RTLD_LOCAL keeps its symbols out of other libraries' lookups.
    m_library = dlopen(m_libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library)
        return;
    m_functions.clear();
    for (const std::string& name : m_functionNames) {
        void* address = dlsym(m_library, name.c_str());
        if (!address) {
            UnloadDeviceLibrary();
            return;
        }
        // Stored in the order of m_functionNames, since Function finds an address by that
        // position.
        m_functions.push_back(address);
    }
}

void TDeviceIOObject::UnloadDeviceLibrary() {
    if (!m_library)
        return;
    CloseAllUnits();
    m_units.clear();
    m_functions.clear();
    dlclose(m_library);
    m_library = nullptr;
}

void TDeviceIOObject::EnumerateUnits() {
    CloseAllUnits();
    m_units.clear();
    if (!m_library)
        return;
    for (int number = 0; number < UnitNumbers; ++number) {
        // Absent boxes leave no gap, so an index is not a box number: with boxes 0 and 3 present,
        // box 3 has index 1.
        if (std::unique_ptr<TDeviceUnit> unit = ProbeUnit(number))
            m_units.push_back(std::move(unit));
    }
}

std::string TDeviceIOObject::WithUnitNumber(std::string_view prefix, int number) {
    std::string text(prefix);
    // The remainder keeps the number to a single digit.
    text.push_back(static_cast<char>('0' + number % UnitNumbers));
    return text;
}

TDeviceUnit* TDeviceIOObject::UnitAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_units.size())
        return nullptr;
    return m_units[static_cast<size_t>(index)].get();
}

void TDeviceIOObject::CloseAllUnits() {
    for (const auto& unit : m_units)
        unit->Close();
}
