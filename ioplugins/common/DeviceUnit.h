#pragma once

// One box of a family of USB digital I/O boxes (8 inputs, 8 outputs) and the thread that polls it while it
// is open. The caller only exchanges bytes with that thread under the unit's lock; the device itself is
// called by the polling thread alone while the unit is open.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

// Error codes kept per unit.
inline constexpr int32_t ErrorNone = 0;
inline constexpr int32_t ErrorAlreadyOpen = -101;
inline constexpr int32_t ErrorNotOpen = -102;
inline constexpr int32_t ErrorOpenFailed = -103;

// An error code with its German text.
struct TErrorText {
    int32_t Code;
    const char* Text;
};

// The text of code: from the texts every family shares, else from familyTexts, else "Unbekannter Fehler".
const char* LookUpErrorText(int32_t code, std::span<const TErrorText> familyTexts);

// What sets the boxes of one device library apart.
struct TUnitFamily {
    // The handle of a closed unit.
    int32_t ClosedHandle;
    // Xor between the bits at the interface and the device's lines (255: inverted logic, 0: none). It is
    // also the device byte of all lines inactive.
    uint8_t Inversion;
    std::chrono::milliseconds PollPeriod;
    // Whether a failed read keeps the last good input byte; otherwise it counts as all lines inactive.
    bool KeepInputOnFailedRead;
    // The German text of an error code.
    const char* (*ErrorText)(int32_t code);
};

class TDeviceUnit;

// The polling thread of one open unit. Input, PendingOutput, OutputPending and Terminated are read and
// written only under the unit's lock; all of them are set before the thread starts.
class TDataThread {
public:
    TDataThread(TDeviceUnit& unit, std::mutex& lock, uint8_t initialByte);
    TDataThread(const TDataThread&) = delete;
    TDataThread& operator=(const TDataThread&) = delete;
    ~TDataThread();

    void Start();
    // Asks the thread to end; it still writes a pending output byte first.
    void Terminate();
    void WaitFor();

    uint8_t Input;
    uint8_t PendingOutput;
    bool OutputPending = false;
    bool Terminated = false;

private:
    void Execute();
    bool PollOnce();

    TDeviceUnit& m_unit;
    std::mutex& m_lock;
    std::condition_variable m_wake;
    std::thread m_thread;
};

class TDeviceUnit {
public:
    TDeviceUnit(const TUnitFamily& family, std::string path, std::string name);
    TDeviceUnit(const TDeviceUnit&) = delete;
    TDeviceUnit& operator=(const TDeviceUnit&) = delete;
    // A derived unit closes itself in its own destructor, while its device calls still exist.
    virtual ~TDeviceUnit();

    const std::string& Path() const { return m_path; }
    const std::string& Name() const { return m_name; }
    int32_t Handle() const { return m_handle; }
    int32_t ErrorCode() const { return m_errorCode; }
    const char* ErrorText() const { return m_errorText; }
    // The last output byte as sent to the device.
    uint8_t Output() const { return m_output; }

    bool IsOpen() const;
    // Opens the device and starts polling; false with the error code set when it cannot.
    bool Open();
    // Turns all outputs off, stops the polling after that write, then closes the device.
    void Close();
    // The logical input byte (a set bit is an active line); 0 when closed.
    uint8_t GetInputByte();
    bool ReadInput(int32_t bit);
    void SetOutputByte(uint8_t logical);
    void WriteOutput(int32_t bit, bool value);
    void SetError(int32_t code);

protected:
    // The device calls of the family. DeviceOpen and OpenFailure run on the caller's thread before the
    // polling starts, DeviceClose after it has ended; DeviceRead and DeviceWrite run on the polling thread.
    virtual int32_t DeviceOpen() = 0;
    // 0 when the result of DeviceOpen is a usable handle, else the unit's error code for it.
    virtual int32_t OpenFailure(int32_t result) const = 0;
    // Prepares an opened device before the polling starts.
    virtual void DeviceSetUp() = 0;
    // 0 and the device byte of the inputs, or a failure result.
    virtual int32_t DeviceRead(uint8_t& value) = 0;
    virtual void DeviceWrite(uint8_t value) = 0;
    virtual int32_t DeviceClose() = 0;

private:
    friend class TDataThread;

    const TUnitFamily& m_family;
    const std::string m_path;
    const std::string m_name;
    int32_t m_handle;
    int32_t m_errorCode = ErrorNone;
    const char* m_errorText;
    uint8_t m_output;
    std::mutex m_lock;
    std::unique_ptr<TDataThread> m_thread;
};
