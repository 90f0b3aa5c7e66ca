#pragma once

// TLInternalConnection: one internal path of a valve position or a switch state, from the connector with
// reference number FromIndex to the one with ToIndex. The indices are read from the drawing text; the
// connectors themselves are bound when a run is prepared.

#include "cad/core/Base.h"

class IReferenceConnector;

class TLInternalConnection : public TLBaseShape {
    Q_OBJECT
    Q_PROPERTY(int FromIndex READ GetFromIndex WRITE SetFromIndex)
    Q_PROPERTY(int ToIndex READ GetToIndex WRITE SetToIndex)
public:
    // The connection belongs to owner (the valve position or switch state that holds it).
    explicit TLInternalConnection(TLShape* owner) : TLBaseShape(owner) {}

    int GetFromIndex() const { return m_fromIndex; }
    void SetFromIndex(int value) { m_fromIndex = value; }
    int GetToIndex() const { return m_toIndex; }
    void SetToIndex(int value) { m_toIndex = value; }

    // The connectors bound so far; empty until BindConnector met one with the matching number.
    IReferenceConnector* GetFrom() const { return m_from; }
    IReferenceConnector* GetTo() const { return m_to; }

    // Takes connector as From when its reference number is FromIndex and as To when it is ToIndex (both
    // when the indices are equal).
    void BindConnector(IReferenceConnector* connector);

    // "FromIndex", "ToIndex".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    int m_fromIndex = 0;
    int m_toIndex = 0;
    IReferenceConnector* m_from = nullptr;
    IReferenceConnector* m_to = nullptr;
};

// Makes the program's reader create internal connections under the objects that hold them (valve positions,
// switch states), which take them over.
void RegisterInternalConnectionReading();
