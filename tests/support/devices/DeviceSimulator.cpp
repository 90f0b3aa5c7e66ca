/*
 * Answers the device calls of a simulated library from up to ten boxes that share one mutex. Open
 * turns a device name into a handle, and the later calls turn that handle back into a box through
 * OpenBox, which counts the call when the handle is not open. Tests set up and inspect the same
 * boxes by unit number through BoxAt. OpenBox, BoxAt and Log take no lock themselves, so a caller
 * must already hold m_lock.
 */
#include "DeviceSimulator.h"

#include <cstring>
#include <functional>
#include <stdexcept>

// The copy of the family holds only the pointer NamePrefix, so the string behind it must outlive
// the simulator, as a literal does.
DeviceSimulator::DeviceSimulator(const SimulatedFamily& family) : m_family(family) {}

int32_t DeviceSimulator::Open(const char* function, const char* name) {
    const std::lock_guard guard(m_lock);
    const size_t prefixLength = std::strlen(m_family.NamePrefix);
    int32_t result = m_family.AbsentResult;
    // Exactly one digit may follow the prefix, which keeps unit within m_boxes: "mempiousb:3"
    // gives unit 3, while "mempiousb:12" and "mempiousb:" count as missing.
    if (name && std::strncmp(name, m_family.NamePrefix, prefixLength) == 0 && name[prefixLength] >= '0' &&
        name[prefixLength] <= '9' && name[prefixLength + 1] == '\0') {
        const int unit = name[prefixLength] - '0';
        Box& box = m_boxes[unit];
        if (box.present && box.failOpens) {
            result = box.openResult;
        } else if (box.present) {
            // Opens are counted, not flagged: a box opened twice gives the same handle twice and
            // stays open until it is closed twice.
            ++box.opens;
            result = m_family.HandleBase + unit;
        }
    }
    Log(std::string(function) + "(" + (name ? name : "") + ")", result);
    return result;
}

int32_t DeviceSimulator::Close(const char* function, int32_t handle) {
    const std::lock_guard guard(m_lock);
    Box* box = OpenBox(handle);
    if (box)
        --box->opens;
    const int32_t result = box ? 0 : m_family.AbsentResult;
    Log(std::string(function) + "(" + std::to_string(handle) + ")", result);
    return result;
}

int32_t DeviceSimulator::Read(int32_t handle, uint32_t& value) {
    const std::lock_guard guard(m_lock);
    Box* box = OpenBox(handle);
    if (!box)
        return m_family.AbsentResult;
    ++box->reads;
    // An id may be reused once its thread has ended, so threads that ran one after the other can
    // count as one.
    box->readers.insert(std::this_thread::get_id());
    if (box->readResult == 0)
        value = box->input;
    // Reads are not logged, so they must wake WaitForReads here.
    m_changed.notify_all();
    return box->readResult;
}

int32_t DeviceSimulator::Write(const char* function, int32_t handle, int32_t port, uint32_t value) {
    const std::lock_guard guard(m_lock);
    Box* box = OpenBox(handle);
    // The box keeps only the low byte, while the record shows the full value: writing 511 stores
    // 255.
    if (box)
        box->output = static_cast<uint8_t>(value);
    Log(std::string(function) + "(" + std::to_string(handle) + "," + std::to_string(port) + "," +
            std::to_string(value) + ")",
        box ? 0 : m_family.AbsentResult);
    return box ? 0 : m_family.AbsentResult;
}

// The arguments bring their own leading comma: handle 100 with ",1,255" is recorded as
// "(100,1,255)".
int32_t DeviceSimulator::Call(const char* function, int32_t handle, const std::string& arguments) {
    const std::lock_guard guard(m_lock);
    const int32_t result = OpenBox(handle) ? 0 : m_family.AbsentResult;
    Log(std::string(function) + "(" + std::to_string(handle) + arguments + ")", result);
    return result;
}

void DeviceSimulator::Record(const std::string& call) {
    const std::lock_guard guard(m_lock);
    Log(call, 0);
}

void DeviceSimulator::Reset() {
    const std::lock_guard guard(m_lock);
    // This also forgets the open counts, so a handle from before the reset counts as closed when
    // it is used again.
    m_boxes = {};
    m_calls.clear();
    m_callsOnClosedHandles = 0;
}

void DeviceSimulator::SetPresent(int unit, bool present) {
    const std::lock_guard guard(m_lock);
    // Taking a box away stops new opens only; handles already open keep working.
    BoxAt(unit).present = present;
}

void DeviceSimulator::SetInput(int unit, uint8_t value) {
    const std::lock_guard guard(m_lock);
    BoxAt(unit).input = value;
}

uint8_t DeviceSimulator::Output(int unit) {
    const std::lock_guard guard(m_lock);
    return BoxAt(unit).output;
}

void DeviceSimulator::FailOpens(int unit, int32_t result) {
    const std::lock_guard guard(m_lock);
    BoxAt(unit).failOpens = true;
    BoxAt(unit).openResult = result;
}

void DeviceSimulator::OpenNormally(int unit) {
    const std::lock_guard guard(m_lock);
    BoxAt(unit).failOpens = false;
}

void DeviceSimulator::FailReads(int unit, int32_t result) {
    const std::lock_guard guard(m_lock);
    BoxAt(unit).readResult = result;
}

std::vector<std::string> DeviceSimulator::Calls() {
    const std::lock_guard guard(m_lock);
    return m_calls;
}

void DeviceSimulator::ClearCalls() {
    const std::lock_guard guard(m_lock);
    m_calls.clear();
}

int DeviceSimulator::Reads(int unit) {
    const std::lock_guard guard(m_lock);
    return BoxAt(unit).reads;
}

int DeviceSimulator::ReaderThreads(int unit) {
    const std::lock_guard guard(m_lock);
    return static_cast<int>(BoxAt(unit).readers.size());
}

int DeviceSimulator::CallsOnClosedHandles() {
    const std::lock_guard guard(m_lock);
    return m_callsOnClosedHandles;
}

bool DeviceSimulator::WaitForReads(int unit, int count, std::chrono::milliseconds limit) {
    // The condition runs with m_lock held, so it must use BoxAt and not Reads, which would lock
    // the mutex a second time.
    return WaitUntil(limit, [&] { return BoxAt(unit).reads >= count; });
}

bool DeviceSimulator::WaitForOutput(int unit, uint8_t value, std::chrono::milliseconds limit) {
    return WaitUntil(limit, [&] { return BoxAt(unit).output == value; });
}

DeviceSimulator::Box* DeviceSimulator::OpenBox(int32_t handle) {
    // With HandleBase 100, handle 103 gives unit 3 and handle -1 gives -101, which the range check
    // refuses.
    const int32_t unit = handle - m_family.HandleBase;
    if (unit >= 0 && unit < static_cast<int32_t>(m_boxes.size()) && m_boxes[unit].opens > 0)
        return &m_boxes[unit];
    ++m_callsOnClosedHandles;
    return nullptr;
}

DeviceSimulator::Box& DeviceSimulator::BoxAt(int unit) {
    if (unit < 0 || unit >= static_cast<int>(m_boxes.size()))
        throw std::out_of_range("no such box");
    return m_boxes[unit];
}

void DeviceSimulator::Log(const std::string& call, int32_t result) {
    m_calls.push_back(call + "=" + std::to_string(result));
    m_changed.notify_all();
}

bool DeviceSimulator::WaitUntil(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
    // wait_for has to release the mutex while it sleeps, which a lock_guard cannot do. It tests
    // the condition before the first sleep, so a state already reached returns true at once.
    std::unique_lock guard(m_lock);
    return m_changed.wait_for(guard, limit, condition);
}
