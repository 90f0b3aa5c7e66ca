/*
 * Runs one device box: Open obtains the handle, prepares the device and starts a polling thread,
 * and Close ends that thread before giving the handle back. In between, reading and setting bytes
 * makes no device call: callers get the latest polled input and leave an output byte that the
 * thread picks up in a later cycle. Callers work with logical bytes, while the thread and the
 * device see them xored with the family's Inversion.
 */
#include "DeviceUnit.h"

namespace {

bool isBit(int32_t bit) {
    return bit >= 0 && bit < 8;
}

constexpr TErrorText sharedErrorTexts[] = {
    {ErrorNone, "Keine Fehler"},
    {ErrorAlreadyOpen, "Gerät bereits geöffnet"},
    {ErrorNotOpen, "Gerät ist nicht geöffnet"},
    {ErrorOpenFailed, "Fehler beim öffnen des Gerätes aufgetreten"},
};

const char* findErrorText(int32_t code, std::span<const TErrorText> texts) {
    for (const TErrorText& entry : texts) {
        if (entry.Code == code)
            return entry.Text;
    }
    return nullptr;
}

} // namespace

const char* LookUpErrorText(int32_t code, std::span<const TErrorText> familyTexts) {
    // The shared texts win, so a family entry that reused one of their codes would never be shown.
    if (const char* text = findErrorText(code, sharedErrorTexts))
        return text;
    if (const char* text = findErrorText(code, familyTexts))
        return text;
    return "Unbekannter Fehler";
}

TDataThread::TDataThread(TDeviceUnit& unit, std::mutex& lock, uint8_t initialByte)
    : Input(initialByte), PendingOutput(initialByte), m_unit(unit), m_lock(lock) {}

TDataThread::~TDataThread() {
    if (m_thread.joinable()) {
        Terminate();
        WaitFor();
    }
}

void TDataThread::Start() {
    m_thread = std::thread([this] { Execute(); });
}

void TDataThread::Terminate() {
    {
        const std::lock_guard guard(m_lock);
        Terminated = true;
    }
    m_wake.notify_all();
}

void TDataThread::WaitFor() {
    if (m_thread.joinable())
        m_thread.join();
}

void TDataThread::Execute() {
    try {
        while (PollOnce()) {
        }
    } catch (...) {
        // Nothing may leave the thread; a unit whose lock fails simply stops polling.
    }
}

// One cycle: read the inputs, exchange the bytes with the caller, write the outputs, sleep. False once
// the thread is terminated and no output is pending any more.
bool TDataThread::PollOnce() {
    {
        const std::lock_guard guard(m_lock);
        // A byte set just before Terminate keeps the loop going for another cycle, which is how
        // the zero byte from Close still reaches the device.
        if (Terminated && !OutputPending)
            return false;
    }
    uint8_t value = 0;
    // The device calls run outside the lock, so a slow device does not hold up a caller exchanging
    // bytes.
    const int32_t result = m_unit.DeviceRead(value);
    uint8_t out = 0;
    {
        const std::lock_guard guard(m_lock);
        if (result == 0)
            Input = value;
        else if (!m_unit.m_family.KeepInputOnFailedRead)
            Input = m_unit.m_family.Inversion;
        out = PendingOutput;
        // Cleared before the write, so a byte set while DeviceWrite runs raises the flag again and
        // gets its own cycle.
        OutputPending = false;
    }
    m_unit.DeviceWrite(out);
    std::unique_lock guard(m_lock);
    // Only Terminate notifies, so new output can wait a full PollPeriod. The predicate ends the
    // sleep at once if termination came first.
    m_wake.wait_for(guard, m_unit.m_family.PollPeriod, [this] { return Terminated; });
    return true;
}

TDeviceUnit::TDeviceUnit(const TUnitFamily& family, std::string path, std::string name)
    : m_family(family), m_path(std::move(path)), m_name(std::move(name)), m_handle(family.ClosedHandle),
      m_errorText(family.ErrorText(ErrorNone)), m_output(family.Inversion) {}

TDeviceUnit::~TDeviceUnit() = default;

bool TDeviceUnit::IsOpen() const {
    return m_handle != m_family.ClosedHandle;
}

bool TDeviceUnit::Open() {
    if (IsOpen()) {
        SetError(ErrorAlreadyOpen);
        return false;
    }
    const int32_t result = DeviceOpen();
    if (const int32_t failure = OpenFailure(result)) {
        m_handle = m_family.ClosedHandle;
        SetError(failure);
        return false;
    }
    // Stored before DeviceSetUp, whose implementations take the device from Handle().
    m_handle = result;
    SetError(ErrorNone);
    DeviceSetUp();
    try {
        m_thread = std::make_unique<TDataThread>(*this, m_lock, m_family.Inversion);
        m_thread->Start();
    } catch (...) {
        // The thread goes first, then the device, and the handle last because DeviceClose still
        // needs it.
        m_thread.reset();
        DeviceClose();
        m_handle = m_family.ClosedHandle;
        SetError(ErrorOpenFailed);
        return false;
    }
    return true;
}

void TDeviceUnit::Close() {
    if (!IsOpen()) {
        SetError(ErrorNotOpen);
        return;
    }
    // Must precede Terminate; it also leaves m_output at all lines inactive for the next Open.
    SetOutputByte(0);
    m_thread->Terminate();
    m_thread->WaitFor();
    m_thread.reset();
    SetError(DeviceClose());
    m_handle = m_family.ClosedHandle;
}

uint8_t TDeviceUnit::GetInputByte() {
    if (!IsOpen())
        return 0;
    const std::lock_guard guard(m_lock);
    return m_thread->Input ^ m_family.Inversion;
}

bool TDeviceUnit::ReadInput(int32_t bit) {
    if (!IsOpen()) {
        SetError(ErrorNotOpen);
        return false;
    }
    return isBit(bit) && (GetInputByte() >> bit) & 1;
}

void TDeviceUnit::SetOutputByte(uint8_t logical) {
    if (!IsOpen())
        return;
    m_output = logical ^ m_family.Inversion;
    const std::lock_guard guard(m_lock);
    m_thread->PendingOutput = m_output;
    m_thread->OutputPending = true;
}

void TDeviceUnit::WriteOutput(int32_t bit, bool value) {
    if (!IsOpen()) {
        SetError(ErrorNotOpen);
        return;
    }
    if (!isBit(bit))
        return;
    const uint8_t mask = static_cast<uint8_t>(1u << bit);
    // Changes one bit of the last byte set. With Inversion 255 and m_output 255, logical is 0;
    // switching bit 2 on gives 4, stored as 251.
    const uint8_t logical = m_output ^ m_family.Inversion;
    SetOutputByte(static_cast<uint8_t>(value ? logical | mask : logical & ~mask));
}

void TDeviceUnit::SetError(int32_t code) {
    m_errorCode = code;
    m_errorText = m_family.ErrorText(code);
}
