// The exports of the network plug-in.

#include "ui/plugins/network/QtHttpGet.h"

extern "C" __attribute__((visibility("default"))) const char* ZelPlugInInterface() {
    return NetworkPlugInInterface;
}

extern "C" __attribute__((visibility("default"))) THttpGet* ZelCreateHttpGet() {
    return new TQtHttpGet;
}
