// A plug-in built with the real plug-in frame whose I/O object behaves as its setup says.

#include "FakePluginState.h"
#include "ioplugins/common/ExportProcs.h"
#include "ioplugins/common/ShortString.h"

#include <algorithm>

namespace {

// The file name this copy of the library was loaded from.
std::string ownFileName() {
    // The function's own address lies inside this copy of the library, so copies loaded from
    // different files get different names, which keeps their setups and records apart.
    return LibraryFileNameAt(reinterpret_cast<const void*>(&ownFileName));
}

// The first character is bit 0, so a set of eight with only bit 0 on reads "10000000".
std::string bitsText(const TIOBits& bits) {
    std::string text;
    for (bool bit : bits)
        text.push_back(bit ? '1' : '0');
    return text;
}

class TFakeIOObject final : public TBaseIOObject {
public:
    TFakeIOObject(std::string fileName, FakePluginSetup setup)
        : m_fileName(std::move(fileName)), m_setup(std::move(setup)) {}

    int32_t QueryInterface(const TGUID& iid, void** obj) noexcept override {
        // With the Refusal entry the object exists but denies the I/O interface; other interface
        // ids still go to the base class.
        if (m_setup.entry == FakePluginSetup::Entry::Refusal && iid == IID_IIOInterface) {
            *obj = nullptr;
            return E_NOINTERFACE;
        }
        return TBaseIOObject::QueryInterface(iid, obj);
    }

    void GetDriverName(TShortString& name) noexcept override {
        name = ShortStringFromBytes(m_setup.driverName);
    }

    int32_t IndexOfUnit(const TShortString& name) noexcept override {
        const std::string wanted(ShortStringBytes(name));
        const auto it = std::find(m_setup.units.begin(), m_setup.units.end(), wanted);
        // The match is exact, -1 stands for an unknown name, and of two equal names the first one
        // counts.
        const int32_t index =
            it == m_setup.units.end() ? -1 : static_cast<int32_t>(it - m_setup.units.begin());
        Record("IndexOfUnit(" + wanted + ")=" + std::to_string(index));
        return index;
    }

    void ReadInputs(int32_t index, TIOBits& inputs) noexcept override {
        Record("ReadInputs(" + std::to_string(index) + ")");
        // Bit i of the setup's inputs becomes input i: a value of 5 turns on inputs 0 and 2. An
        // index that is no unit clears all inputs, so no old values stay in the caller's set.
        for (size_t i = 0; i < inputs.size(); ++i)
            inputs[i] = IsUnit(index) && (m_setup.inputs >> i) & 1;
    }

    // Ignores the setup's inputs; only ReadInputs() delivers them.
    bool ReadInput(int32_t, int32_t) noexcept override { return false; }
    int32_t GetInputCount(int32_t) noexcept override { return 8; }

    void GetUnitName(int32_t index, TShortString& name) noexcept override {
        // An index out of range gives an empty name instead of reading past the list.
        name =
            ShortStringFromBytes(IsUnit(index) ? m_setup.units[static_cast<size_t>(index)] : std::string());
    }

    int32_t GetUnitCount() noexcept override { return static_cast<int32_t>(m_setup.units.size()); }

    bool OpenUnit(int32_t index) noexcept override {
        // The range check must come first, because the lookup of failing units indexes the list.
        const bool opened =
            IsUnit(index) && !m_setup.failingOpens.count(m_setup.units[static_cast<size_t>(index)]);
        Record("OpenUnit(" + std::to_string(index) + ")=" + std::to_string(opened));
        return opened;
    }

    int32_t GetOutputCount(int32_t) noexcept override { return 8; }
    void CloseUnit(int32_t index) noexcept override { Record("CloseUnit(" + std::to_string(index) + ")"); }
    void Rescan() noexcept override {}

    void WriteOutputs(int32_t index, const TIOBits& outputs) noexcept override {
        Record("WriteOutputs(" + std::to_string(index) + "," + bitsText(outputs) + ")");
    }

    void WriteOutput(int32_t, int32_t, bool) noexcept override {}

private:
    bool IsUnit(int32_t index) const {
        // With two units, 0 and 1 pass, while -1 and 2 do not.
        return index >= 0 && static_cast<size_t>(index) < m_setup.units.size();
    }
    void Record(const std::string& call) const { RecordFakePluginCall(m_fileName, call); }

    const std::string m_fileName;
    // Taken when the object is created, so later changes to the registered setup do not reach it.
    const FakePluginSetup m_setup;
};

// Records the unloading of every copy, whether it had an object or not.
struct TUnloadRecorder {
    // Runs when the library's static objects are destroyed. The file name is worked out afresh, as
    // there may have been no I/O object to hold it.
    ~TUnloadRecorder() { RecordFakePluginCall(ownFileName(), "unloaded"); }
} unloadRecorder;

} // namespace

std::unique_ptr<TBaseIOObject> CreatePluginIOObject() {
    const std::string fileName = ownFileName();
    // Recorded before the setup is looked at, so a copy that yields no object still shows as
    // loaded.
    RecordFakePluginCall(fileName, "loaded");
    FakePluginSetup setup = FakePluginSetupOf(fileName);
    if (setup.entry == FakePluginSetup::Entry::Nothing)
        return nullptr;
    // The setup is moved only here, after its entry has been checked.
    return std::make_unique<TFakeIOObject>(fileName, std::move(setup));
}
