// The stand-in libad4.so: "mempiousb:0" to "mempiousb:9".

#include "DeviceSimulator.h"
#include "ioplugins/common/DeviceApi.h"

#include <type_traits>

// C linkage keeps the plain name that a lookup by dlsym needs, and default visibility exports it
// even when the build hides symbols by default.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Built on the first call and shared by the exported functions and the test, so both see the same
// boxes.
DeviceSimulator& simulator() {
    static DeviceSimulator instance({.NamePrefix = "mempiousb:", .HandleBase = 100, .AbsentResult = -1});
    return instance;
}

} // namespace

DeviceStandIn& Libad4StandIn() {
    return simulator();
}

STANDIN_EXPORT uint32_t ad_get_version() {
    // Record logs the result 0, so the entry ends in "=0" although the caller gets the version
    // number.
    simulator().Record("ad_get_version()");
    return 0x04000000;
}

// Succeeds for every name, whether or not such a box is present, and accepts null for both
// arguments.
STANDIN_EXPORT int32_t ad_get_drv_version(const char* name, uint32_t* version) {
    simulator().Record(std::string("ad_get_drv_version(") + (name ? name : "") + ")");
    if (version)
        *version = 0x04000000;
    return 0;
}

STANDIN_EXPORT int32_t ad_open(const char* name) {
    return simulator().Open("ad_open", name);
}

STANDIN_EXPORT int32_t ad_close(int32_t handle) {
    return simulator().Close("ad_close", handle);
}

STANDIN_EXPORT int32_t ad_digital_in(int32_t handle, int32_t line, uint32_t* value) {
    uint32_t lines = 0;
    const int32_t result = line == 1 ? simulator().Read(handle, lines)
                                     : simulator().Call("ad_digital_in", handle, "," + std::to_string(line));
    // A failed call leaves the caller's value untouched.
    if (result == 0 && value)
        *value = lines;
    return result;
}

STANDIN_EXPORT int32_t ad_digital_out(int32_t handle, int32_t line, uint32_t value) {
    // The line is only recorded: a write to whichever line sets the same output byte.
    return simulator().Write("ad_digital_out", handle, line, value);
}

STANDIN_EXPORT int32_t ad_set_line_direction(int32_t handle, int32_t line, uint32_t mask) {
    return simulator().Call("ad_set_line_direction", handle,
                            "," + std::to_string(line) + "," + std::to_string(mask));
}

// The buffer is never filled, even when the result is 0; only id and size reach the record.
STANDIN_EXPORT int32_t ad_get_product_info(int32_t handle, int32_t id, void*, int32_t size) {
    return simulator().Call("ad_get_product_info", handle,
                            "," + std::to_string(id) + "," + std::to_string(size));
}

// C linkage carries no parameter types, so a mismatch with the pointer types in DeviceApi.h would
// go unnoticed at link time. These checks turn it into a build error.
static_assert(std::is_same_v<decltype(&ad_get_version), libad4::ad_get_version_t>);
static_assert(std::is_same_v<decltype(&ad_get_drv_version), libad4::ad_get_drv_version_t>);
static_assert(std::is_same_v<decltype(&ad_open), libad4::ad_open_t>);
static_assert(std::is_same_v<decltype(&ad_close), libad4::ad_close_t>);
static_assert(std::is_same_v<decltype(&ad_digital_in), libad4::ad_digital_in_t>);
static_assert(std::is_same_v<decltype(&ad_digital_out), libad4::ad_digital_out_t>);
static_assert(std::is_same_v<decltype(&ad_set_line_direction), libad4::ad_set_line_direction_t>);
static_assert(std::is_same_v<decltype(&ad_get_product_info), libad4::ad_get_product_info_t>);
