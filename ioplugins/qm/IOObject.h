#pragma once

// The I/O object of the plug-in ZEL_IO_QM: "iUSBDIO88" boxes driven through the UDIOSAPI device library,
// each with one 8-bit input port and one 8-bit output port, both port 0. The logic is not inverted.

#include "ioplugins/common/DeviceApi.h"
#include "ioplugins/common/DeviceIOObject.h"

namespace qm {

// The error code of an open that gives handle 0: that value marks a closed unit, so it is no handle.
inline constexpr int32_t ErrorInvalidHandle = -157;

// The German text of a unit's error code.
const char* UnitErrorText(int32_t code);

class TUnit final : public TDeviceUnit {
public:
    TUnit(const std::string& path, const std::string& name, const udiosapi::TFunctions& functions);
    ~TUnit() override;

protected:
    int32_t DeviceOpen() override;
    int32_t OpenFailure(int32_t result) const override;
    void DeviceSetUp() override;
    int32_t DeviceRead(uint8_t& value) override;
    void DeviceWrite(uint8_t value) override;
    int32_t DeviceClose() override;

private:
    const udiosapi::TFunctions m_functions;
};

class TZelIOObject final : public TDeviceIOObject {
public:
    TZelIOObject();

    // The unit's name, "iUSBDIO88;" and the unit number, and its device path, "LOCAL;USB;" and the name.
    static std::string UnitName(int number);
    static std::string UnitPath(int number);

protected:
    std::unique_ptr<TDeviceUnit> ProbeUnit(int number) override;

private:
    udiosapi::TFunctions Functions() const;
};

} // namespace qm
