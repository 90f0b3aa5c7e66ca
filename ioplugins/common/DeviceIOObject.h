#pragma once

// The I/O object over one device library: it loads the library by name at run time, looks up its
// functions, finds the boxes 0 to 9 and keeps one unit per box found. The device families differ only in
// their library, their functions and their units.

#include "BaseIO.h"
#include "DeviceUnit.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDeviceIOObject : public TBaseIOObject {
public:
    // Closes every unit and unloads the device library.
    ~TDeviceIOObject() override;

    void GetDriverName(TShortString& name) noexcept override;
    int32_t IndexOfUnit(const TShortString& name) noexcept override;
    void ReadInputs(int32_t index, TIOBits& inputs) noexcept override;
    bool ReadInput(int32_t index, int32_t bit) noexcept override;
    int32_t GetInputCount(int32_t index) noexcept override;
    void GetUnitName(int32_t index, TShortString& name) noexcept override;
    int32_t GetUnitCount() noexcept override;
    bool OpenUnit(int32_t index) noexcept override;
    int32_t GetOutputCount(int32_t index) noexcept override;
    void CloseUnit(int32_t index) noexcept override;
    // Loads the device library anew and finds the units; the units of an earlier scan are closed and
    // dropped first.
    void Rescan() noexcept override;
    void WriteOutputs(int32_t index, const TIOBits& outputs) noexcept override;
    void WriteOutput(int32_t index, int32_t bit, bool value) noexcept override;

    // Loads the device library and looks up every function; a library that lacks one is unloaded again.
    void LoadDeviceLibrary();
    // Closes and drops every unit (each holds function addresses of the library), then frees the library.
    void UnloadDeviceLibrary();
    // Closes and drops every unit; when the library is loaded, probes the boxes 0 to 9 and keeps a unit for
    // each one present.
    void EnumerateUnits();
    bool IsLibraryLoaded() const { return m_library != nullptr; }
    // The unit at index, null for an index outside 0 .. count-1.
    TDeviceUnit* UnitAt(int32_t index) const;

    // Boxes are numbered 0 to 9.
    static constexpr int UnitNumbers = 10;
    // prefix followed by the unit number.
    static std::string WithUnitNumber(std::string_view prefix, int number);
    static constexpr int32_t LineCount = 8;

protected:
    TDeviceIOObject(std::string driverName, std::string libraryName, std::vector<std::string> functionNames);

    // The address of the function at position i of the names given at construction, cast to its type.
    template <typename F> F Function(size_t i) const { return reinterpret_cast<F>(m_functions.at(i)); }
    // Opens and closes the box with this number; its unit when the box is present, else null.
    virtual std::unique_ptr<TDeviceUnit> ProbeUnit(int number) = 0;

private:
    void CloseAllUnits();

    const std::string m_driverName;
    const std::string m_libraryName;
    const std::vector<std::string> m_functionNames;
    void* m_library = nullptr;
    std::vector<void*> m_functions;
    std::vector<std::unique_ptr<TDeviceUnit>> m_units;
};
