#include "ExportProcs.h"

namespace {

// The library's one I/O object, made on the first call of the entry and freed when the library is
// unloaded. Making it loads the device library and probes the boxes, which must not run while the dynamic
// loader loads this library (under the loader's lock, before the library counts as loaded); so nothing
// runs at load time: the instance is constant-initialized.
class TPluginInstance {
public:
    constexpr TPluginInstance() = default;

    // The object, made on the first call; null when the plug-in has none. A failed making is not retried.
    TBaseIOObject* Object() {
        if (!m_made) {
            m_made = true;
            make();
        }
        return m_object.get();
    }

private:
    void make() noexcept {
        try {
            m_object = CreatePluginIOObject();
            if (m_object)
                m_object->Rescan();
        } catch (...) {
            m_object.reset();
        }
    }

    std::unique_ptr<TBaseIOObject> m_object;
    bool m_made = false;
};

constinit TPluginInstance pluginInstance;

} // namespace

void GetIOInterface(IInterface** intf) {
    if (intf)
        *intf = pluginInstance.Object();
}
