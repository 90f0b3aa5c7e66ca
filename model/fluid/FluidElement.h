#pragma once

// TlSimulateableFluidElement: the base of every pneumatic and hydraulic element. The hydraulic circuit
// trace asks it whether medium can pass between two of its ports at the moment.

#include "model/elements/ZelElement.h"

class TLConnector;

class TlSimulateableFluidElement : public TLSimulatableElement {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;

    // Whether medium can pass now between two of the element's ports; none in the base.
    virtual bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const;
};
