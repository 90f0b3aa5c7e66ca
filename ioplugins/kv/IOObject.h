#pragma once

// The I/O object of the plug-in ZEL_IO_KV: "mempiousb" boxes driven through the LIBAD4 device library,
// each with one 8-bit input port (line 1) and one 8-bit output port (line 2). The boxes work with inverted
// logic, so every byte is inverted in both directions: a set bit at the interface is an active line.

#include "ioplugins/common/DeviceApi.h"
#include "ioplugins/common/DeviceIOObject.h"

namespace kv {

// The German text of a unit's error code.
const char* UnitErrorText(int32_t code);

class TUnit final : public TDeviceUnit {
public:
    TUnit(const std::string& path, const libad4::TFunctions& functions);
    ~TUnit() override;

protected:
    int32_t DeviceOpen() override;
    int32_t OpenFailure(int32_t result) const override;
    void DeviceSetUp() override;
    int32_t DeviceRead(uint8_t& value) override;
    void DeviceWrite(uint8_t value) override;
    int32_t DeviceClose() override;

private:
    const libad4::TFunctions m_functions;
};

class TZelIOObject final : public TDeviceIOObject {
public:
    TZelIOObject();

    // Device names are "mempiousb:" and the unit number; the unit lists the same text as its name.
    static std::string UnitPath(int number);

protected:
    std::unique_ptr<TDeviceUnit> ProbeUnit(int number) override;

private:
    libad4::TFunctions Functions() const;
};

} // namespace kv
