// A plug-in made elsewhere that breaks the contract: built without the plug-in frame, its entry or one
// operation of its I/O object throws, as the setup of its file name says. Every call is recorded, so a
// test sees whether the program called it again after it threw.

#include "FakePluginState.h"
#include "ioplugins/common/IOInterface.h"
#include "ioplugins/common/ShortString.h"

#include <map>
#include <memory>
#include <stdexcept>

namespace {

std::string ownFileName() {
    return LibraryFileNameAt(reinterpret_cast<const void*>(&ownFileName));
}

// Records a call of an entry point and throws when the setup says it is the one to throw now.
class TCallRecorder {
public:
    explicit TCallRecorder(std::string fileName)
        : m_fileName(std::move(fileName)), m_setup(FakePluginSetupOf(m_fileName)) {}

    const FakePluginSetup& Setup() const { return m_setup; }

    void Call(const std::string& name) {
        const int earlier = m_calls[name]++;
        if (name != m_setup.throwingCall || earlier < m_setup.callsBeforeThrow) {
            RecordFakePluginCall(m_fileName, name);
            return;
        }
        RecordFakePluginCall(m_fileName, "throws in " + name);
        if (m_setup.throwsNonStandard)
            throw 42;
        throw std::runtime_error("the plug-in failed in " + name);
    }

private:
    const std::string m_fileName;
    const FakePluginSetup m_setup;
    std::map<std::string, int> m_calls;
};

TCallRecorder& recorder() {
    static TCallRecorder instance(ownFileName());
    return instance;
}

class TThrowingIOObject final : public IIOInterface {
public:
    int32_t QueryInterface(const TGUID& iid, void** obj) override {
        recorder().Call("QueryInterface");
        const bool known = iid == IID_IInterface || iid == IID_IIOInterface;
        *obj = known ? static_cast<IIOInterface*>(this) : nullptr;
        return known ? S_OK : E_NOINTERFACE;
    }
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

    void GetDriverName(TShortString& name) override {
        recorder().Call("GetDriverName");
        name = ShortStringFromBytes(Setup().driverName);
    }
    int32_t IndexOfUnit(const TShortString& name) override {
        recorder().Call("IndexOfUnit");
        for (size_t i = 0; i < Setup().units.size(); ++i) {
            if (Setup().units[i] == ShortStringBytes(name))
                return static_cast<int32_t>(i);
        }
        return -1;
    }
    void ReadInputs(int32_t, TIOBits& inputs) override {
        // Its bits are written before it throws.
        inputs.fill(true);
        recorder().Call("ReadInputs");
    }
    bool ReadInput(int32_t, int32_t) override { return false; }
    int32_t GetInputCount(int32_t) override { return 8; }
    void GetUnitName(int32_t index, TShortString& name) override {
        recorder().Call("GetUnitName");
        name =
            ShortStringFromBytes(IsUnit(index) ? Setup().units[static_cast<size_t>(index)] : std::string());
    }
    int32_t GetUnitCount() override {
        recorder().Call("GetUnitCount");
        return static_cast<int32_t>(Setup().units.size());
    }
    bool OpenUnit(int32_t index) override {
        recorder().Call("OpenUnit");
        return IsUnit(index);
    }
    int32_t GetOutputCount(int32_t) override { return 8; }
    void CloseUnit(int32_t) override { recorder().Call("CloseUnit"); }
    void Rescan() override {}
    void WriteOutputs(int32_t, const TIOBits&) override { recorder().Call("WriteOutputs"); }
    void WriteOutput(int32_t, int32_t, bool) override {}

private:
    static const FakePluginSetup& Setup() { return recorder().Setup(); }
    static bool IsUnit(int32_t index) {
        return index >= 0 && static_cast<size_t>(index) < Setup().units.size();
    }
};

struct TUnloadRecorder {
    ~TUnloadRecorder() { RecordFakePluginCall(ownFileName(), "unloaded"); }
} unloadRecorder;

} // namespace

extern "C" __attribute__((visibility("default"))) void GetIOInterface(IInterface** intf) {
    static TThrowingIOObject object;
    recorder().Call("GetIOInterface");
    *intf = &object;
}
