#pragma once

// TlSimulateableFluidElement: the base of every pneumatic and hydraulic element. At each reset it lists its
// fluid ports (children before their owner, in child order); its step state is its Ready flag, which the
// element's own reset sets when it found the connectors and parts it needs, and while it is false the
// element's step does nothing. The hydraulic circuit trace asks it whether medium can pass between two of
// its ports at the moment.

#include "model/elements/ZelElement.h"

#include <QList>

class TLConnector;

class TlSimulateableFluidElement : public TLSimulatableElement {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;

    // Whether medium can pass now between two of the element's ports; none in the base.
    virtual bool HasFlowPath(const TLConnector* connectorA, const TLConnector* connectorB) const;

    // Inherited (not Ready, every child element reset, so the ports bind their pipes), then Connectors :=
    // every TLConnector of the element's subtree.
    void ResetSimulation() override;

    // The fluid ports found by the last reset; the list does not own them.
    const QList<TLConnector*>& GetConnectors() const { return m_connectors; }
    // The first of those ports that pushes nothing (no directed port); empty when there is none.
    TLConnector* FirstUndirectedConnector() const;
    // Whether the last reset found the element complete (cleared again when the run stops).
    bool IsReady() const { return GetStepState(); }

protected:
    void SetReady(bool value) { SetStepState(value); }

private:
    QList<TLConnector*> m_connectors;
};
