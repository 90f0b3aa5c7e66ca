#pragma once

// Cylinders: a piston moved by the pressures in its two chambers.

#include "model/fluid/FluidElement.h"

class TLCylinder : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;
};
