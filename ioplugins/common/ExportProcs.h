#pragma once

// The frame every plug-in library is built with: the library creates its one I/O object when it is
// loaded (which at once loads the device library and finds the units) and frees it when it is unloaded
// (which closes every open unit and unloads the device library). The program reaches the object only
// through the exported GetIOInterface.

#include "BaseIO.h"

#include <memory>

// Each plug-in defines this: its I/O object, or null when it has none.
std::unique_ptr<TBaseIOObject> CreatePluginIOObject();

extern "C" __attribute__((visibility("default"))) void GetIOInterface(IInterface** intf);
