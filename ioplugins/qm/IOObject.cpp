/*
 * Drives boxes through the UDIOSAPI functions, using the same port number for reading and writing.
 * Probing opens a path briefly to see whether a box answers, then creates a closed unit that opens
 * the path again on demand. Negative results of an open are kept as the unit's error code and
 * looked up in the family's own text table after the shared ones.
 */
#include "IOObject.h"

namespace qm {

namespace {

constexpr int32_t Port = 0;

// A failed read leaves the last good byte in place, so a short fault does not make active inputs
// drop out; the caller gets no sign that the value is old.
constexpr TUnitFamily udiosapiFamily{
    .ClosedHandle = 0,
    .Inversion = 0,
    .PollPeriod = std::chrono::milliseconds(5),
    .KeepInputOnFailedRead = true,
    .ErrorText = UnitErrorText,
};

// The texts beyond those every family shares.
constexpr TErrorText errorTexts[] = {
    {-104, "Schreib-/Lesefehler"},
    {-150, "falsche Parameteranzahl"},
    {-151, "Unbekannter Ort für das Gerät"},
    {-152, "Schnittstelle / Treiber unbekannt"},
    {-153, "Gerätetyp unbekannt"},
    {-154, "Fehlerhafte interne Gerätename"},
    {-155, "Gerät nicht gefunden"},
    {-156, "Ungültige Geräteindex"},
    {ErrorInvalidHandle, "Ungültiger Gerätehandle"},
    {-158, "Zu viele Geräte angemeldet"},
    {-200, "Fehlerhafte / falsche Portnummer"},
    {-201, "Anzahl Ports fehlerhaft"},
    {-202, "Bereichsüberschreitung beim Wert"},
    {-210, "Leseoperation abgebrochen"},
    {-211, "Schreiboperation abgebrochen"},
    {-250, "Interner Fehler"},
    {-999, "Operation wird nicht unterstützt"},
};

} // namespace

const char* UnitErrorText(int32_t code) {
    return LookUpErrorText(code, errorTexts);
}

TUnit::TUnit(const std::string& path, const std::string& name, const udiosapi::TFunctions& functions)
    : TDeviceUnit(udiosapiFamily, path, name), m_functions(functions) {}

TUnit::~TUnit() {
    Close();
}

int32_t TUnit::DeviceOpen() {
    return m_functions.IOS_OPEN(Path().c_str());
}

int32_t TUnit::OpenFailure(int32_t result) const {
    // The library's code passes through unchanged: -155 becomes the unit's error with the text
    // "Gerät nicht gefunden". Handle 0 has no such code and is given ErrorInvalidHandle.
    if (result < 0)
        return result;
    return result == 0 ? ErrorInvalidHandle : ErrorNone;
}

void TUnit::DeviceSetUp() {
    // Inversion is 0, so this byte means all outputs off, already before the polling thread writes
    // for the first time.
    m_functions.IOS_WRITEOUTPUT(Handle(), Port, 0);
}

int32_t TUnit::DeviceRead(uint8_t& value) {
    int32_t port = 0;
    const int32_t result = m_functions.IOS_READINPUT(Handle(), Port, &port);
    // Only the low eight bits count: a port value of 0x1FF gives 0xFF.
    value = static_cast<uint8_t>(port);
    return result;
}

void TUnit::DeviceWrite(uint8_t value) {
    m_functions.IOS_WRITEOUTPUT(Handle(), Port, value);
}

int32_t TUnit::DeviceClose() {
    // Close stores this result as the unit's error code, so 0 leaves the unit without an error.
    return m_functions.IOS_CLOSE(Handle());
}

TZelIOObject::TZelIOObject()
    : TDeviceIOObject("LMUSB", udiosapi::LibraryName,
                      {std::begin(udiosapi::FunctionNames), std::end(udiosapi::FunctionNames)}) {}

std::string TZelIOObject::UnitName(int number) {
    return WithUnitNumber("iUSBDIO88;", number);
}

std::string TZelIOObject::UnitPath(int number) {
    return "LOCAL;USB;" + UnitName(number);
}

std::unique_ptr<TDeviceUnit> TZelIOObject::ProbeUnit(int number) {
    const udiosapi::TFunctions functions = Functions();
    const std::string path = UnitPath(number);
    const int32_t handle = functions.IOS_OPEN(path.c_str());
    // Handle 0 marks a closed unit, so a box that gives it could never be told apart from a closed one.
    if (handle <= 0)
        return nullptr;
    functions.IOS_CLOSE(handle);
    return std::make_unique<TUnit>(path, UnitName(number), functions);
}

udiosapi::TFunctions TZelIOObject::Functions() const {
    using namespace udiosapi;
    // Each number is a position in udiosapi::FunctionNames, and the order follows the fields of
    // TFunctions; reordering either one would bind a call to the wrong function.
    return {
        Function<IOS_OPEN_t>(0),      Function<IOS_CLOSE_t>(1),       Function<IOS_GETSTATUS_t>(2),
        Function<IOS_READINPUT_t>(3), Function<IOS_WRITEOUTPUT_t>(4),
    };
}

} // namespace qm
