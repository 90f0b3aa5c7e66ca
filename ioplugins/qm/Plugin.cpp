/*
 * Binds the qm I/O object to the shared plug-in frame.
 */
#include "IOObject.h"
#include "ioplugins/common/ExportProcs.h"

std::unique_ptr<TBaseIOObject> CreatePluginIOObject() {
    return std::make_unique<qm::TZelIOObject>();
}
