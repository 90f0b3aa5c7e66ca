/*
 * Checks that the device I/O object probes for boxes only when its library loads and exports every
 * function asked for. Each case builds a probe-counting object, rescans it and reads back the load
 * state, the number of probes and the units. The driver name has to be there in all three cases,
 * library or not.
 */
#include "DeviceStandIn.h"
#include "ioplugins/common/DeviceIOObject.h"
#include "ioplugins/common/ShortString.h"

#include <gtest/gtest.h>

namespace {

// An I/O object over any library that counts its probes and finds no box.
class TProbeCountingObject final : public TDeviceIOObject {
public:
    TProbeCountingObject(std::string library, std::vector<std::string> functions)
        : TDeviceIOObject("TEST", std::move(library), std::move(functions)) {}

    int probes = 0;

protected:
    std::unique_ptr<TDeviceUnit> ProbeUnit(int) override {
        ++probes;
        return nullptr;
    }
};

TEST(DeviceIOObjectTest, ALibraryThatIsMissingOrIncompleteGivesNoUnits) {
    Libad4StandIn().Reset();
    Libad4StandIn().SetPresent(0, true);
    struct Case {
        const char* library;
        std::vector<std::string> functions;
        bool loaded;
    };
    const Case cases[] = {
        {"libzel-no-such-device.so", {"ad_open"}, false},
        {"libad4.so", {"ad_open", "ad_no_such_function"}, false},
        {"libad4.so", {"ad_open", "ad_close"}, true},
    };
    for (const Case& c : cases) {
        TProbeCountingObject object(c.library, c.functions);
        object.Rescan();
        EXPECT_EQ(object.IsLibraryLoaded(), c.loaded) << c.library;
        // A loaded library is probed ten times, once for each box number; one function name that
        // does not resolve is enough to keep the count at 0.
        EXPECT_EQ(object.probes, c.loaded ? 10 : 0) << c.library;
        EXPECT_EQ(object.GetUnitCount(), 0);
        TShortString name{};
        object.GetDriverName(name);
        EXPECT_EQ(ShortStringBytes(name), "TEST");
    }
}

} // namespace
