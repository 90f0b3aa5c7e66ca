#pragma once

// The simulated boxes behind both stand-in libraries. Thread-safe: the plug-ins call it from their polling
// threads while the test inspects it.

#include "DeviceStandIn.h"

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

struct SimulatedFamily {
    // The device name of box n is this prefix followed by n.
    const char* NamePrefix;
    int32_t HandleBase;
    // The result of opening a missing box, and of any other call with a handle that is not open.
    int32_t AbsentResult;
};

class DeviceSimulator final : public DeviceStandIn {
public:
    explicit DeviceSimulator(const SimulatedFamily& family);

    int32_t Open(const char* function, const char* name);
    int32_t Close(const char* function, int32_t handle);
    // Reads are counted, not recorded.
    int32_t Read(int32_t handle, uint32_t& value);
    int32_t Write(const char* function, int32_t handle, int32_t port, uint32_t value);
    // Any other call on an open handle, recorded with its further arguments.
    int32_t Call(const char* function, int32_t handle, const std::string& arguments);
    // A call that needs no handle.
    void Record(const std::string& call);

    void Reset() override;
    void SetPresent(int unit, bool present) override;
    void SetInput(int unit, uint8_t value) override;
    uint8_t Output(int unit) override;
    void FailOpens(int unit, int32_t result) override;
    void OpenNormally(int unit) override;
    void FailReads(int unit, int32_t result) override;
    std::vector<std::string> Calls() override;
    void ClearCalls() override;
    int Reads(int unit) override;
    int ReaderThreads(int unit) override;
    int CallsOnClosedHandles() override;
    bool WaitForReads(int unit, int count, std::chrono::milliseconds limit) override;
    bool WaitForOutput(int unit, uint8_t value, std::chrono::milliseconds limit) override;

private:
    struct Box {
        bool present = false;
        int opens = 0;
        uint8_t input = 0;
        uint8_t output = 0;
        bool failOpens = false;
        int32_t openResult = 0;
        int32_t readResult = 0;
        int reads = 0;
        std::set<std::thread::id> readers;
    };

    // The open box of a handle, or null (counted as a call on a closed handle).
    Box* OpenBox(int32_t handle);
    Box& BoxAt(int unit);
    void Log(const std::string& call, int32_t result);
    bool WaitUntil(std::chrono::milliseconds limit, const std::function<bool()>& condition);

    const SimulatedFamily m_family;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::array<Box, 10> m_boxes;
    std::vector<std::string> m_calls;
    int m_callsOnClosedHandles = 0;
};
