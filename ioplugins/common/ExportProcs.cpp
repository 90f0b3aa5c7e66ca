#include "ExportProcs.h"

namespace {

// Lives exactly as long as the library is loaded: constructed when the library is loaded, destroyed when
// it is unloaded.
class TPluginInstance {
public:
    TPluginInstance() {
        try {
            object = CreatePluginIOObject();
            if (object)
                object->Rescan();
        } catch (...) {
            object.reset();
        }
    }

    TBaseIOObject* Object() const { return object.get(); }

private:
    std::unique_ptr<TBaseIOObject> object;
};

TPluginInstance pluginInstance;

} // namespace

void GetIOInterface(IInterface** intf) {
    if (intf)
        *intf = pluginInstance.Object();
}
