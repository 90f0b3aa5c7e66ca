/*
 * Owns the connections it is handed and reports them as children.
 */
#include "tests/support/model/TestValvePosition.h"

#include "cad/core/ClassList.h"

void RegisterTestValvePosition() {
    TLClassList::RegisterModule("test valve position", {&TLClass::Of<TLTestValvePosition>()});
}

void TLTestValvePosition::AppendInternalConnection(TLInternalConnection* connection) {
    connections.emplace_back(connection);
}

void TLTestValvePosition::ForEachChild(const TLChildProc& proc) {
    // The rectangle's own children come first, then the connections in the order they were added.
    TLRectangle::ForEachChild(proc);
    for (const TLOwned<TLInternalConnection>& connection : connections)
        proc(connection.get());
}
