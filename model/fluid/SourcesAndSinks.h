#pragma once

// The ends of a fluid circuit: sources that feed a pipe, sinks that vent it and tanks that store medium.

#include "model/fluid/FluidElement.h"

class TLSource : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;
};

class TLSink : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;
};

class TLTank : public TlSimulateableFluidElement {
    Q_OBJECT
public:
    using TlSimulateableFluidElement::TlSimulateableFluidElement;
};
