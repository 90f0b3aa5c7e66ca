#pragma once

// The frame every plug-in library is built with: the library creates its one I/O object on the first call
// of its entry after loading (which at once loads the device library and finds the units), never while it
// is being loaded, and frees it when it is unloaded (which unloads the device library). The program closes
// every unit before it unloads a plug-in, so no polling thread is left to stop inside the dynamic loader.
// The program reaches the object only through the exported GetIOInterface.

#include "BaseIO.h"

#include <memory>

// Each plug-in defines this: its I/O object, or null when it has none.
std::unique_ptr<TBaseIOObject> CreatePluginIOObject();

extern "C" __attribute__((visibility("default"))) void GetIOInterface(IInterface** intf);
