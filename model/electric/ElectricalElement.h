#pragma once

// The electrical base classes. A TLElectricalConnector carries a potential in volts for the current step
// and is floating until some potential reaches it; a TLElectricalElement answers which of its connectors
// are joined to a given one at the moment, which is how the potential flood passes through it.

#include "model/elements/BaseConnector.h"

#include <QList>

class TLElectricalConnector : public TLBaseConnector {
    Q_OBJECT
public:
    using TLBaseConnector::TLBaseConnector;

    double GetPotential() const { return m_potential; }
    void SetPotential(double value) { m_potential = value; }
    // No potential reached the connector in this step.
    bool IsFloating() const { return m_floating; }
    void SetFloating(bool value) { m_floating = value; }
    // The connectors of the owning element joined to this one now; the list is left alone when the owner
    // is no electrical element.
    void GetConnectedConnectors(QList<TLElectricalConnector*>& list);

    // Every step starts floating.
    void BeginStep() override;

private:
    double m_potential = 0;
    bool m_floating = true;
};

class TLElectricalElement : public TLSimulatableElement {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;

    // Empties list, then adds the connectors joined to connector now; none in the base.
    virtual void GetConnectedConnectors(TLElectricalConnector* connector,
                                        QList<TLElectricalConnector*>& list);
};
