/*
 * Drives boxes through the LIBAD4 functions. The I/O object probes a unit number by opening its
 * path and, on success, hands back a closed unit with its own copy of the function table. The unit
 * then supplies the device calls that the base class makes while opening, polling and closing.
 */
#include "IOObject.h"

namespace kv {

namespace {

constexpr uint32_t InputLine = 1;
constexpr uint32_t OutputLine = 2;
constexpr uint32_t AllInputs = 255;
constexpr uint32_t AllOutputs = 0;

// With Inversion 255, a failed read stores 255 as input, which callers see as 0, so a box that
// stops answering shows no active line.
constexpr TUnitFamily libad4Family{
    .ClosedHandle = -1,
    .Inversion = 255,
    .PollPeriod = std::chrono::milliseconds(10),
    .KeepInputOnFailedRead = false,
    .ErrorText = UnitErrorText,
};

} // namespace

const char* UnitErrorText(int32_t code) {
    return LookUpErrorText(code, {});
}

TUnit::TUnit(const std::string& path, const libad4::TFunctions& functions)
    : TDeviceUnit(libad4Family, path, path), m_functions(functions) {}

TUnit::~TUnit() {
    // Harmless on a unit that is already closed: Close then only sets the error code.
    Close();
}

int32_t TUnit::DeviceOpen() {
    return m_functions.ad_open(Path().c_str());
}

int32_t TUnit::OpenFailure(int32_t result) const {
    // Handle 0 is usable here, since a closed unit is marked by -1.
    return result < 0 ? ErrorOpenFailed : ErrorNone;
}

void TUnit::DeviceSetUp() {
    m_functions.ad_set_line_direction(Handle(), InputLine, AllInputs);
    m_functions.ad_set_line_direction(Handle(), OutputLine, AllOutputs);
}

int32_t TUnit::DeviceRead(uint8_t& value) {
    uint32_t lines = 0;
    const int32_t result = m_functions.ad_digital_in(Handle(), InputLine, &lines);
    // Keeps the low eight lines; after a failed read the polling thread ignores this value.
    value = static_cast<uint8_t>(lines);
    return result;
}

void TUnit::DeviceWrite(uint8_t value) {
    m_functions.ad_digital_out(Handle(), OutputLine, value);
}

int32_t TUnit::DeviceClose() {
    return m_functions.ad_close(Handle());
}

TZelIOObject::TZelIOObject()
    : TDeviceIOObject("KARVO", libad4::LibraryName,
                      {std::begin(libad4::FunctionNames), std::end(libad4::FunctionNames)}) {}

std::string TZelIOObject::UnitPath(int number) {
    return WithUnitNumber("mempiousb:", number);
}

std::unique_ptr<TDeviceUnit> TZelIOObject::ProbeUnit(int number) {
    const libad4::TFunctions functions = Functions();
    const std::string path = UnitPath(number);
    const int32_t handle = functions.ad_open(path.c_str());
    if (handle < 0)
        return nullptr;
    // Released again so that the unit's own Open can take the device later.
    functions.ad_close(handle);
    return std::make_unique<TUnit>(path, functions);
}

libad4::TFunctions TZelIOObject::Functions() const {
    using namespace libad4;
    // The numbers are positions in libad4::FunctionNames, and the initializers follow the field
    // order of TFunctions, so all three must change together.
    return {
        Function<ad_get_version_t>(0),
        Function<ad_get_drv_version_t>(1),
        Function<ad_open_t>(2),
        Function<ad_close_t>(3),
        Function<ad_digital_in_t>(4),
        Function<ad_digital_out_t>(5),
        Function<ad_set_line_direction_t>(6),
        Function<ad_get_product_info_t>(7),
    };
}

} // namespace kv
