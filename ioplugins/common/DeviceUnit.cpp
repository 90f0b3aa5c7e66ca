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
    if (const char* text = findErrorText(code, sharedErrorTexts))
        return text;
    if (const char* text = findErrorText(code, familyTexts))
        return text;
    return "Unbekannter Fehler";
}

TDataThread::TDataThread(TDeviceUnit& unit, std::mutex& lock, uint8_t initialByte)
    : Input(initialByte), PendingOutput(initialByte), unit(unit), lock(lock) {}

TDataThread::~TDataThread() {
    if (thread.joinable()) {
        Terminate();
        WaitFor();
    }
}

void TDataThread::Start() {
    thread = std::thread([this] { Execute(); });
}

void TDataThread::Terminate() {
    {
        const std::lock_guard guard(lock);
        Terminated = true;
    }
    wake.notify_all();
}

void TDataThread::WaitFor() {
    if (thread.joinable())
        thread.join();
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
        const std::lock_guard guard(lock);
        if (Terminated && !OutputPending)
            return false;
    }
    uint8_t value = 0;
    const int32_t result = unit.DeviceRead(value);
    uint8_t out = 0;
    {
        const std::lock_guard guard(lock);
        if (result == 0)
            Input = value;
        else if (!unit.family.KeepInputOnFailedRead)
            Input = unit.family.Inversion;
        out = PendingOutput;
        OutputPending = false;
    }
    unit.DeviceWrite(out);
    std::unique_lock guard(lock);
    wake.wait_for(guard, unit.family.PollPeriod, [this] { return Terminated; });
    return true;
}

TDeviceUnit::TDeviceUnit(const TUnitFamily& family, std::string path, std::string name)
    : family(family), path(std::move(path)), name(std::move(name)), handle(family.ClosedHandle),
      errorText(family.ErrorText(ErrorNone)), output(family.Inversion) {}

TDeviceUnit::~TDeviceUnit() = default;

bool TDeviceUnit::IsOpen() const {
    return handle != family.ClosedHandle;
}

bool TDeviceUnit::Open() {
    if (IsOpen()) {
        SetError(ErrorAlreadyOpen);
        return false;
    }
    const int32_t result = DeviceOpen();
    if (const int32_t failure = OpenFailure(result)) {
        handle = family.ClosedHandle;
        SetError(failure);
        return false;
    }
    handle = result;
    SetError(ErrorNone);
    DeviceSetUp();
    try {
        thread = std::make_unique<TDataThread>(*this, lock, family.Inversion);
        thread->Start();
    } catch (...) {
        thread.reset();
        DeviceClose();
        handle = family.ClosedHandle;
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
    SetOutputByte(0);
    thread->Terminate();
    thread->WaitFor();
    thread.reset();
    SetError(DeviceClose());
    handle = family.ClosedHandle;
}

uint8_t TDeviceUnit::GetInputByte() {
    if (!IsOpen())
        return 0;
    const std::lock_guard guard(lock);
    return thread->Input ^ family.Inversion;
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
    output = logical ^ family.Inversion;
    const std::lock_guard guard(lock);
    thread->PendingOutput = output;
    thread->OutputPending = true;
}

void TDeviceUnit::WriteOutput(int32_t bit, bool value) {
    if (!IsOpen()) {
        SetError(ErrorNotOpen);
        return;
    }
    if (!isBit(bit))
        return;
    const uint8_t mask = static_cast<uint8_t>(1u << bit);
    const uint8_t logical = output ^ family.Inversion;
    SetOutputByte(static_cast<uint8_t>(value ? logical | mask : logical & ~mask));
}

void TDeviceUnit::SetError(int32_t code) {
    errorCode = code;
    errorText = family.ErrorText(code);
}
