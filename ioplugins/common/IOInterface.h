#pragma once

// The interface through which the program talks to an I/O plug-in. The program and the plug-ins are built
// together with one compiler, so this declaration is the binding contract for both sides: the order of the
// operations is the order of the method table and must not change.

#include <array>
#include <cstdint>

// An interface identity (a GUID) laid out as Windows lays it out: one 32-bit, two 16-bit and eight
// 8-bit fields.
struct TGUID {
    uint32_t D1;
    uint16_t D2;
    uint16_t D3;
    std::array<uint8_t, 8> D4;

    friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
};

inline constexpr TGUID IID_IInterface{
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr TGUID IID_IIOInterface{
    0x7E116FBD, 0x7C73, 0x471D, {0xBC, 0xAD, 0x48, 0x74, 0xE2, 0x9C, 0x98, 0x42}};

// Results of QueryInterface.
inline constexpr int32_t S_OK = 0;
inline constexpr int32_t E_NOINTERFACE = static_cast<int32_t>(0x80004002u);

// A name crossing the plug-in boundary: a length byte followed by up to 255 one-byte characters in the
// ANSI code page (Windows-1252).
using TShortString = std::array<uint8_t, 256>;

// The 8 inputs or outputs of a unit: element i is bit i of the unit's port.
using TIOBits = std::array<bool, 8>;

// The base of every interface: asking for another interface by its identity, and reference counting that
// the I/O objects ignore (the plug-in owns its object). The operations are not declared noexcept although
// none should throw: a plug-in built elsewhere may throw all the same, and the program must be able to
// catch that and refuse the plug-in instead of ending. Our own plug-ins implement them noexcept.
class IInterface {
public:
    // Stores the object's implementation of the interface iid in *obj and gives S_OK, or stores null and
    // gives E_NOINTERFACE.
    virtual int32_t QueryInterface(const TGUID& iid, void** obj) = 0;
    virtual int32_t _AddRef() = 0;
    virtual int32_t _Release() = 0;

protected:
    ~IInterface() = default;
};

// A plug-in's access to its units. A unit is addressed by its zero-based index in the order the plug-in
// found it; a negative index counts like one past the end. No operation should throw (see IInterface).
class IIOInterface : public IInterface {
public:
    virtual void GetDriverName(TShortString& name) = 0;
    virtual int32_t IndexOfUnit(const TShortString& name) = 0;
    virtual void ReadInputs(int32_t index, TIOBits& inputs) = 0;
    virtual bool ReadInput(int32_t index, int32_t bit) = 0;
    virtual int32_t GetInputCount(int32_t index) = 0;
    virtual void GetUnitName(int32_t index, TShortString& name) = 0;
    virtual int32_t GetUnitCount() = 0;
    virtual bool OpenUnit(int32_t index) = 0;
    virtual int32_t GetOutputCount(int32_t index) = 0;
    virtual void CloseUnit(int32_t index) = 0;
    virtual void Rescan() = 0;
    virtual void WriteOutputs(int32_t index, const TIOBits& outputs) = 0;
    virtual void WriteOutput(int32_t index, int32_t bit, bool value) = 0;

protected:
    ~IIOInterface() = default;
};

// The plug-in's only export of its own: yields the plug-in's object, or null when it has none. It should
// not throw either.
using TGetIOInterface = void (*)(IInterface** intf);
inline constexpr const char* GetIOInterfaceExportName = "GetIOInterface";
