#pragma once

// A test-only holder of internal connections, as a valve position is: it owns the connections the reader
// hands it and writes them inside itself. RegisterTestValvePosition() adds the class to the class registry
// (once per process), so a drawing text can create it.

#include "cad/shapes/Rectangle.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/InternalConnection.h"

#include <vector>

void RegisterTestValvePosition();

class TLTestValvePosition : public TLRectangle, public InternalConnectionAnchor {
    Q_OBJECT
public:
    using TLRectangle::TLRectangle;

    void AppendInternalConnection(TLInternalConnection* connection) override;
    void ForEachChild(const TLChildProc& proc) override;

    std::vector<TLOwned<TLInternalConnection>> connections;
};
