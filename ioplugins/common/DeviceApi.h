#pragma once

// The C functions of the two device libraries, as this program calls them after loading the libraries by
// name. The makers' own headers are not used: these signatures are OUR ASSUMPTION, chosen to fit what the
// plug-ins rely on (a handle, a line or port number, a byte value, 0 for success, a negative result for a
// failure). The plug-ins and the test stand-ins both take them from here, so they always agree.

#include <cstdint>

namespace libad4 {

inline constexpr const char* LibraryName = "libad4.so";

using ad_get_version_t = uint32_t (*)();
using ad_get_drv_version_t = int32_t (*)(const char* name, uint32_t* version);
// The handle of the named device; below 0 on failure.
using ad_open_t = int32_t (*)(const char* name);
using ad_close_t = int32_t (*)(int32_t handle);
using ad_digital_in_t = int32_t (*)(int32_t handle, int32_t line, uint32_t* value);
using ad_digital_out_t = int32_t (*)(int32_t handle, int32_t line, uint32_t value);
// A set bit of mask makes that line an input.
using ad_set_line_direction_t = int32_t (*)(int32_t handle, int32_t line, uint32_t mask);
using ad_get_product_info_t = int32_t (*)(int32_t handle, int32_t id, void* info, int32_t size);

// Every function the plug-in looks up, in the order of TFunctions below.
inline constexpr const char* FunctionNames[] = {
    "ad_get_version",        "ad_get_drv_version",  "ad_open", "ad_close", "ad_digital_in", "ad_digital_out",
    "ad_set_line_direction", "ad_get_product_info",
};

struct TFunctions {
    ad_get_version_t ad_get_version;
    ad_get_drv_version_t ad_get_drv_version;
    ad_open_t ad_open;
    ad_close_t ad_close;
    ad_digital_in_t ad_digital_in;
    ad_digital_out_t ad_digital_out;
    ad_set_line_direction_t ad_set_line_direction;
    ad_get_product_info_t ad_get_product_info;
};

} // namespace libad4

namespace udiosapi {

inline constexpr const char* LibraryName = "libudiosapi.so";

// The handle of the named device; a negative result is the failure code.
using IOS_OPEN_t = int32_t (*)(const char* name);
using IOS_CLOSE_t = int32_t (*)(int32_t handle);
using IOS_GETSTATUS_t = int32_t (*)(int32_t handle, int32_t* status);
using IOS_READINPUT_t = int32_t (*)(int32_t handle, int32_t port, int32_t* value);
using IOS_WRITEOUTPUT_t = int32_t (*)(int32_t handle, int32_t port, int32_t value);

inline constexpr const char* FunctionNames[] = {
    "IOS_OPEN", "IOS_CLOSE", "IOS_GETSTATUS", "IOS_READINPUT", "IOS_WRITEOUTPUT",
};

struct TFunctions {
    IOS_OPEN_t IOS_OPEN;
    IOS_CLOSE_t IOS_CLOSE;
    IOS_GETSTATUS_t IOS_GETSTATUS;
    IOS_READINPUT_t IOS_READINPUT;
    IOS_WRITEOUTPUT_t IOS_WRITEOUTPUT;
};

} // namespace udiosapi
