/*
 * Answers interface queries for a plug-in's I/O object.
 */
#include "BaseIO.h"

int32_t TBaseIOObject::QueryInterface(const TGUID& iid, void** obj) noexcept {
    if (!obj)
        return E_NOINTERFACE;
    // Both identifiers yield the same pointer.
    if (iid == IID_IInterface || iid == IID_IIOInterface) {
        *obj = static_cast<IIOInterface*>(this);
        return S_OK;
    }
    *obj = nullptr;
    return E_NOINTERFACE;
}
