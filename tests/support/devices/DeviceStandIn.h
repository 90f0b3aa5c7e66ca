#pragma once

// Stand-ins of our own for the two device libraries, for tests only: libad4.so and libudiosapi.so export
// every function the plug-ins look up, with the signatures of ioplugins/common/DeviceApi.h (our assumption,
// not the makers' headers), and simulate up to ten boxes. A test links the stand-in it needs, so that a
// plug-in's dlopen("libad4.so") finds the already loaded stand-in and the record of the calls outlives the
// plug-in's unload. The stand-ins are built into the build tree only and never installed.
//
// The simulated boxes are numbered 0 to 9. The handle of box n is 100 + n for LIBAD4 and 1000 + n for
// UDIOSAPI; opening a missing box gives -1 (LIBAD4) or -155 (UDIOSAPI).

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class DeviceStandIn {
public:
    // Back to no box present, no failures and an empty record.
    virtual void Reset() = 0;
    virtual void SetPresent(int unit, bool present) = 0;
    // The device byte that the box's inputs read.
    virtual void SetInput(int unit, uint8_t value) = 0;
    // The last byte written to the box's outputs.
    virtual uint8_t Output(int unit) = 0;
    // Every later open of the box gives result (a failure code; 0 gives the handle 0).
    virtual void FailOpens(int unit, int32_t result) = 0;
    virtual void OpenNormally(int unit) = 0;
    // Every later input read of the box fails with result; 0 lets reads succeed again.
    virtual void FailReads(int unit, int32_t result) = 0;
    // Every call except the input reads, in order, as "function(arguments)=result".
    virtual std::vector<std::string> Calls() = 0;
    virtual void ClearCalls() = 0;
    // The input reads of the box so far, and how many different threads made them.
    virtual int Reads(int unit) = 0;
    virtual int ReaderThreads(int unit) = 0;
    // Calls made with a handle that was not open at the time.
    virtual int CallsOnClosedHandles() = 0;
    // Wait until the box was read count times / its output is value; false when limit passed first.
    virtual bool WaitForReads(int unit, int count, std::chrono::milliseconds limit) = 0;
    virtual bool WaitForOutput(int unit, uint8_t value, std::chrono::milliseconds limit) = 0;

protected:
    ~DeviceStandIn() = default;
};

__attribute__((visibility("default"))) DeviceStandIn& Libad4StandIn();
__attribute__((visibility("default"))) DeviceStandIn& UdiosapiStandIn();

// The calls with every run of equal consecutive calls reduced to one (the polling threads write the same
// byte every cycle).
inline std::vector<std::string> WithoutRepeats(const std::vector<std::string>& calls) {
    std::vector<std::string> result;
    for (const std::string& call : calls) {
        if (result.empty() || result.back() != call)
            result.push_back(call);
    }
    return result;
}
