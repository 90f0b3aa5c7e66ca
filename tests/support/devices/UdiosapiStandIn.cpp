// The stand-in libudiosapi.so: "LOCAL;USB;iUSBDIO88;0" to "LOCAL;USB;iUSBDIO88;9".

#include "DeviceSimulator.h"
#include "ioplugins/common/DeviceApi.h"

#include <type_traits>

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The prefix ends with the semicolon, so the unit digit follows directly: "LOCAL;USB;iUSBDIO88;3"
// opens as handle 1003.
DeviceSimulator& simulator() {
    static DeviceSimulator instance(
        {.NamePrefix = "LOCAL;USB;iUSBDIO88;", .HandleBase = 1000, .AbsentResult = -155});
    return instance;
}

} // namespace

DeviceStandIn& UdiosapiStandIn() {
    return simulator();
}

STANDIN_EXPORT int32_t IOS_OPEN(const char* name) {
    return simulator().Open("IOS_OPEN", name);
}

STANDIN_EXPORT int32_t IOS_CLOSE(int32_t handle) {
    return simulator().Close("IOS_CLOSE", handle);
}

STANDIN_EXPORT int32_t IOS_GETSTATUS(int32_t handle, int32_t* status) {
    // The status is cleared before the handle is checked, so it becomes 0 even when the call
    // returns -155.
    if (status)
        *status = 0;
    return simulator().Call("IOS_GETSTATUS", handle, "");
}

STANDIN_EXPORT int32_t IOS_READINPUT(int32_t handle, int32_t port, int32_t* value) {
    uint32_t lines = 0;
    // Inputs are on port 0 here; other ports are recorded and leave lines at 0.
    const int32_t result = port == 0 ? simulator().Read(handle, lines)
                                     : simulator().Call("IOS_READINPUT", handle, "," + std::to_string(port));
    // The input is a single byte, so the value lies between 0 and 255 and the cast cannot change
    // it.
    if (result == 0 && value)
        *value = static_cast<int32_t>(lines);
    return result;
}

STANDIN_EXPORT int32_t IOS_WRITEOUTPUT(int32_t handle, int32_t port, int32_t value) {
    // A negative value is recorded as its unsigned form: -1 appears as 4294967295 and sets the
    // output byte to 255.
    return simulator().Write("IOS_WRITEOUTPUT", handle, port, static_cast<uint32_t>(value));
}

// A signature that drifts from the pointer types in DeviceApi.h stops the build here.
static_assert(std::is_same_v<decltype(&IOS_OPEN), udiosapi::IOS_OPEN_t>);
static_assert(std::is_same_v<decltype(&IOS_CLOSE), udiosapi::IOS_CLOSE_t>);
static_assert(std::is_same_v<decltype(&IOS_GETSTATUS), udiosapi::IOS_GETSTATUS_t>);
static_assert(std::is_same_v<decltype(&IOS_READINPUT), udiosapi::IOS_READINPUT_t>);
static_assert(std::is_same_v<decltype(&IOS_WRITEOUTPUT), udiosapi::IOS_WRITEOUTPUT_t>);
