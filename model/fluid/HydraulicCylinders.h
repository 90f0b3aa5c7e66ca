#pragma once

// The hydraulic cylinder. Besides its normal step it has two special steps, which the hydraulic simulation
// chooses after tracing the circuit at both ports: one for oil trapped at a port, one for the differential
// circuit in which the port of the shrinking chamber feeds the other.

#include "model/fluid/Cylinders.h"

#include <QList>

class TLHyCylinder : public TLCylinder {
    Q_OBJECT
public:
    using TLCylinder::TLCylinder;

    // Instead of the normal step: the oil at the given ports cannot escape.
    virtual void SimulateWithLockedPorts(const QList<TLConnector*>& lockedConnectors);
    // Instead of the normal step: both ports are joined and fed under pressure.
    virtual void SimulateDifferential();
};
