/*
 * Rebuilds an element's port list at each reset; port queries and derived elements then work from
 * that list.
 */
#include "model/fluid/FluidElement.h"

#include "model/fluid/Connector.h"

bool TlSimulateableFluidElement::HasFlowPath(const TLConnector*, const TLConnector*) const {
    return false;
}

void TlSimulateableFluidElement::ResetSimulation() {
    TLSimulatableElement::ResetSimulation();
    TLShapeList shapes;
    CollectShapesOfClass(shapes, &TLConnector::staticMetaObject, true);
    // Emptied before refilling, so that repeated resets neither duplicate ports nor keep removed
    // ones.
    m_connectors.clear();
    for (TLShape* shape : shapes)
        m_connectors.append(static_cast<TLConnector*>(shape));
}

TLConnector* TlSimulateableFluidElement::FirstUndirectedConnector() const {
    for (TLConnector* port : m_connectors)
        if (!qobject_cast<TLDirectedConnector*>(port))
            return port;
    return nullptr;
}
