#include "model/fluid/HydraulicCylinders.h"

void TLHyCylinder::SimulateWithLockedPorts(const QList<TLConnector*>&) {
    Simulate();
}

void TLHyCylinder::SimulateDifferential() {
    Simulate();
}
