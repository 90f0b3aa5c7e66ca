#include "model/electric/ElectricalElement.h"

void TLElectricalConnector::GetConnectedConnectors(QList<TLElectricalConnector*>& list) {
    if (auto* element = qobject_cast<TLElectricalElement*>(GetOwner()))
        element->GetConnectedConnectors(this, list);
}

void TLElectricalConnector::BeginStep() {
    TLBaseConnector::BeginStep();
    m_floating = true;
}

void TLElectricalElement::GetConnectedConnectors(TLElectricalConnector*,
                                                 QList<TLElectricalConnector*>& list) {
    list.clear();
}
