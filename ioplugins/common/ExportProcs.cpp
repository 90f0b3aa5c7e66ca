#include "ExportProcs.h"

namespace {

// Lives exactly as long as the library is loaded: constructed when the library is loaded, destroyed when
// it is unloaded.
class TPluginInstance {
public:
    TPluginInstance() {
        try {
            m_object = CreatePluginIOObject();
            if (m_object)
                m_object->Rescan();
        } catch (...) {
            m_object.reset();
        }
    }

    TBaseIOObject* Object() const { return m_object.get(); }

private:
    std::unique_ptr<TBaseIOObject> m_object;
};

TPluginInstance pluginInstance;

} // namespace

void GetIOInterface(IInterface** intf) {
    if (intf)
        *intf = pluginInstance.Object();
}
