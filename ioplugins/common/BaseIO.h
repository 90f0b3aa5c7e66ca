#pragma once

// The base of a plug-in's I/O object. The plug-in owns its one object from load to unload, so adding and
// releasing references does nothing; the object answers for the interfaces it implements.

#include "IOInterface.h"

class TBaseIOObject : public IIOInterface {
public:
    TBaseIOObject() = default;
    TBaseIOObject(const TBaseIOObject&) = delete;
    TBaseIOObject& operator=(const TBaseIOObject&) = delete;
    virtual ~TBaseIOObject() = default;

    int32_t QueryInterface(const TGUID& iid, void** obj) noexcept override;
    int32_t _AddRef() noexcept override { return -1; }
    int32_t _Release() noexcept override { return -1; }
};
