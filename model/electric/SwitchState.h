#pragma once

// TLSwitchState: one drawn state of a switch. A state either joins by the closed/open rule (Closed) or
// names internal paths between the switch's connectors by their reference numbers. Operating the switch
// shows the states hidden at rest and hides the ones shown at rest; which states show decides what the
// switch joins.

#include "model/elements/ElementInterfaces.h"
#include "model/elements/InternalConnection.h"
#include "model/elements/MovableElements.h"

#include <utility>
#include <vector>

class TLElectricalConnector;

class TLSwitchState : public TLMoveAbleZelElement, public InternalConnectionAnchor {
    Q_OBJECT
    Q_PROPERTY(bool Closed READ GetClosed WRITE SetClosed)
public:
    // Two connectors that one internal path joins while the state shows; either may be empty.
    using TJoin = std::pair<TLElectricalConnector*, TLElectricalConnector*>;

    using TLMoveAbleZelElement::TLMoveAbleZelElement;

    // The changes so far to what decides whether any switch state of any drawing is active (shown, Closed,
    // paths, visibility at rest), so that a switch asks its states again only after one changed.
    static quint64 ChangeCount();

    bool GetClosed() const { return m_closed; }
    void SetClosed(bool value);
    // Inherited; a change is counted.
    void SetVisible(bool value) override;

    // --- Internal paths ---
    const std::vector<TLOwned<TLInternalConnection>>& GetInternalConnections() const {
        return m_internalConnections;
    }
    bool HasInternalConnections() const { return !m_internalConnections.empty(); }
    // Takes over connection (the reader's and the library's way of adding a path).
    void AppendInternalConnection(TLInternalConnection* connection) override;
    // Binds every path to those of connectors that are switch connectors with its numbers and keeps the
    // resulting joins for the run.
    void BindConnectors(const QList<TLElectricalConnector*>& connectors);
    // The joins of the last binding, one per path, in path order.
    const std::vector<TJoin>& GetJoins() const { return m_joins; }

    // --- Switching ---
    // The visibility at rest; recorded when loading ends and when a run begins.
    bool GetVisibleAtRest() const { return m_visibleAtRest; }
    // With paths: shown other than at rest; without: shown and Closed.
    bool IsActive() const;
    // Shows the state exactly when value differs from its visibility at rest.
    void SetOperated(bool value);
    // Shown at rest and joining at rest: with internal connections in use, some path names two
    // connectors among connectors; otherwise Closed.
    bool IsClosedAtRest(bool usesInternalConnections, const QList<TLElectricalConnector*>& connectors) const;

    // --- Run and loading ---
    // Inherited, then the visibility at rest := the visibility.
    void BeginSimulation() override;
    // Back to the visibility at rest, then inherited.
    void EndSimulation() override;
    // The paths read next replace the ones held.
    void BeginLoad() override;
    // Inherited, then the visibility at rest := the visibility.
    void EndLoad() override;

    // --- Writing ---
    // Inherited, then "Closed" when the state has no internal connections.
    void WriteCustomProperties(TLCadWriter& writer) override;
    // The inherited children, then every internal connection.
    void ForEachChild(const TLChildProc& proc) override;

private:
    bool m_closed = false;
    bool m_visibleAtRest = false;
    std::vector<TLOwned<TLInternalConnection>> m_internalConnections;
    std::vector<TJoin> m_joins;
};
