#include "model/fluid/FluidElement.h"

bool TlSimulateableFluidElement::HasFlowPath(const TLConnector*, const TLConnector*) const {
    return false;
}
