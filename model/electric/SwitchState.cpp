/*
 * Holds what one drawn state contributes to its switch: its visibility, its visibility at rest,
 * Closed and its internal paths. Changes to these advance one counter shared by the states of all
 * switches, which lets a switch keep an earlier answer until the counter moves. BindConnectors
 * turns the reference numbers of the paths into connector pointers and has to be repeated when
 * paths or connectors change. SetOperated works relative to the visibility at rest, so that must
 * be recorded before the state is operated.
 */
#include "model/electric/SwitchState.h"

#include "cad/drawingtext/CadWriter.h"
#include "model/electric/ElectricalElement.h"

namespace {

// The switch connector among connectors whose reference number is number (the last one, as binding
// keeps the last match); empty when none.
TLElectricalConnector* connectorNumbered(const QList<TLElectricalConnector*>& connectors, int number) {
    for (auto i = connectors.size() - 1; i >= 0; --i) {
        const auto* numbered = qobject_cast<const TLSwitchConnector*>(connectors[i]);
        if (numbered && numbered->GetReferenceConnection() == number)
            return connectors[i];
    }
    return nullptr;
}

// Drawings live on the thread of the user interface only.
quint64 stateChanges = 0;

} // namespace

quint64 TLSwitchState::ChangeCount() {
    return stateChanges;
}

void TLSwitchState::SetClosed(bool value) {
    // Setting the same value again leaves the counter alone, so answers kept by switches stay
    // valid.
    if (value == m_closed)
        return;
    m_closed = value;
    ++stateChanges;
}

void TLSwitchState::SetVisible(bool value) {
    // Visibility is read before and after the inherited call, so the counter follows what really
    // took effect, not what was requested.
    const bool wasVisible = GetVisible();
    TLMoveAbleZelElement::SetVisible(value);
    if (GetVisible() != wasVisible)
        ++stateChanges;
}

// --- Internal paths ---

void TLSwitchState::AppendInternalConnection(TLInternalConnection* connection) {
    if (connection)
        m_internalConnections.emplace_back(connection);
    ++stateChanges;
}

void TLSwitchState::BindConnectors(const QList<TLElectricalConnector*>& connectors) {
    m_joins.clear();
    for (const TLOwned<TLInternalConnection>& connection : m_internalConnections) {
        for (TLElectricalConnector* connector : connectors)
            connection->BindConnector(dynamic_cast<IReferenceConnector*>(connector));
        // An end without a matching connector is kept as null, so that m_joins stays parallel to
        // the paths.
        m_joins.emplace_back(connectorNumbered(connectors, connection->GetFromIndex()),
                             connectorNumbered(connectors, connection->GetToIndex()));
    }
}

// --- Switching ---

bool TLSwitchState::IsActive() const {
    if (HasInternalConnections())
        return GetVisible() != m_visibleAtRest;
    return GetVisible() && m_closed;
}

void TLSwitchState::SetOperated(bool value) {
    // For a state shown at rest, true hides it and false shows it; for one hidden at rest it is
    // the reverse.
    SetVisible(value != m_visibleAtRest);
}

bool TLSwitchState::IsClosedAtRest(bool usesInternalConnections,
                                   const QList<TLElectricalConnector*>& connectors) const {
    // VisibleAtRest is recorded only when loading ends and a run begins; in between the drawing shows it.
    const bool visibleAtRest = GetRunning() ? m_visibleAtRest : GetVisible();
    if (!visibleAtRest)
        return false;
    if (!usesInternalConnections)
        return m_closed;
    // The numbers are looked up in the connectors passed in, as m_joins only reflects the last
    // binding. A path with a missing end, or with both ends on one connector, does not count as
    // closed.
    for (const TLOwned<TLInternalConnection>& connection : m_internalConnections) {
        TLElectricalConnector* from = connectorNumbered(connectors, connection->GetFromIndex());
        TLElectricalConnector* to = connectorNumbered(connectors, connection->GetToIndex());
        if (from && to && from != to)
            return true;
    }
    return false;
}

// --- Run and loading ---

void TLSwitchState::BeginSimulation() {
    TLMoveAbleZelElement::BeginSimulation();
    m_visibleAtRest = GetVisible();
    ++stateChanges;
}

void TLSwitchState::EndSimulation() {
    // Undoes what SetOperated showed or hid during the run.
    SetVisible(m_visibleAtRest);
    TLMoveAbleZelElement::EndSimulation();
}

void TLSwitchState::BeginLoad() {
    TLMoveAbleZelElement::BeginLoad();
    m_internalConnections.clear();
    // The joins are cleared with the paths they were made from.
    m_joins.clear();
    ++stateChanges;
}

void TLSwitchState::EndLoad() {
    TLMoveAbleZelElement::EndLoad();
    m_visibleAtRest = GetVisible();
    ++stateChanges;
}

// --- Writing ---

void TLSwitchState::WriteCustomProperties(TLCadWriter& writer) {
    TLMoveAbleZelElement::WriteCustomProperties(writer);
    // IsActive does not consult Closed for a state with paths, so it is not written for one.
    if (HasInternalConnections())
        return;
    writer.WritePropName(QStringLiteral("Closed"));
    writer.WriteBoolean(m_closed);
}

void TLSwitchState::ForEachChild(const TLChildProc& proc) {
    TLMoveAbleZelElement::ForEachChild(proc);
    for (const TLOwned<TLInternalConnection>& connection : m_internalConnections)
        proc(connection.get());
}
