/*
 * Decides which connectors a switch joins and moves its drawn states when it is operated. A mouse
 * press or a partner only sets a request; Simulate turns the request, or the value of a linked
 * channel, into shown and hidden states. ResetSimulation gathers the states and binds their paths,
 * so it must run before stepping or asking for joined connectors. The change counter of
 * TLSwitchState spares both Simulate and IsAnyStateActive work while no state has changed.
 */
#include "model/electric/Switches.h"

#include "cad/drawingtext/CadWriter.h"

#include <algorithm>

namespace {

// Every switch state below shape, children before their owner.
void collectStates(const TLShape* shape, QList<TLSwitchState*>& states) {
    for (TLShape* child : shape->GetChildren()) {
        collectStates(child, states);
        if (auto* state = qobject_cast<TLSwitchState*>(child))
            states.append(state);
    }
}

void appendUnlessAsked(QList<TLElectricalConnector*>& list, TLElectricalConnector* joined,
                       const TLElectricalConnector* asked) {
    if (joined && joined != asked)
        list.append(joined);
}

} // namespace

// --- TLBaseSwitch ---

QList<TLSwitchState*> TLBaseSwitch::directStates() const {
    QList<TLSwitchState*> states;
    for (TLShape* child : GetChildren()) {
        if (auto* state = qobject_cast<TLSwitchState*>(child))
            states.append(state);
    }
    return states;
}

// A single state without paths turns path mode off for the whole switch, even if its other states
// have paths. With no states at all the answer is true, and the switch then joins nothing.
bool TLBaseSwitch::usesInternalConnections(const QList<TLSwitchState*>& states,
                                           const QList<TLElectricalConnector*>& connectors) {
    bool uses = true;
    for (const TLSwitchState* state : states) {
        if (!state->HasInternalConnections())
            return false;
        for (const TLElectricalConnector* connector : connectors)
            uses = uses && qobject_cast<const TLSwitchConnector*>(connector);
    }
    return uses;
}

int TLBaseSwitch::GetContactType() const {
    if (CollectConnectors().size() == 3)
        return 2;
    return IsNormallyClosed() ? 1 : 0;
}

bool TLBaseSwitch::IsNormallyClosed() const {
    // Whether paths are used is judged from the states of the whole subtree, but only direct
    // states are asked whether they are closed at rest.
    QList<TLSwitchState*> allStates;
    collectStates(this, allStates);
    const QList<TLElectricalConnector*> connectors = CollectConnectors();
    const bool usesPaths = usesInternalConnections(allStates, connectors);
    for (const TLSwitchState* state : directStates()) {
        if (state->IsClosedAtRest(usesPaths, connectors))
            return true;
    }
    return false;
}

void TLBaseSwitch::Operate(TLBase*, bool value) {
    m_operated = value;
}

void TLBaseSwitch::GetConnectedConnectors(TLElectricalConnector* connector,
                                          QList<TLElectricalConnector*>& list) {
    // The caller's list is replaced, not extended.
    list.clear();
    if (m_usesInternalConnections)
        addJoinedByPaths(connector, list);
    else
        addJoinedByActiveState(connector, list);
}

void TLBaseSwitch::addJoinedByPaths(TLElectricalConnector* connector,
                                    QList<TLElectricalConnector*>& list) const {
    // Every path of a showing state conducts, so each pole of a multi-pole state passes its potential.
    for (const TLSwitchState* state : m_states) {
        // Tests visibility rather than IsActive, because a state with paths also conducts while it
        // shows at rest, when IsActive is false.
        if (!state->GetVisible())
            continue;
        // Paths conduct both ways, so either end may match. A connector reached by two paths is
        // listed twice.
        for (const TLSwitchState::TJoin& join : state->GetJoins()) {
            if (join.first == connector)
                appendUnlessAsked(list, join.second, connector);
            else if (join.second == connector)
                appendUnlessAsked(list, join.first, connector);
        }
    }
}

void TLBaseSwitch::addJoinedByActiveState(TLElectricalConnector* connector,
                                          QList<TLElectricalConnector*>& list) const {
    if (!IsAnyStateActive())
        return;
    for (TLElectricalConnector* other : GetConnectors())
        appendUnlessAsked(list, other, connector);
}

bool TLBaseSwitch::IsAnyStateActive() const {
    const quint64 changes = TLSwitchState::ChangeCount();
    // The counter covers all switches, so a change elsewhere also causes a new look; that costs
    // time but never gives a stale answer.
    if (m_anyStateActiveFor != changes) {
        m_anyStateActive = std::any_of(m_states.begin(), m_states.end(),
                                       [](const TLSwitchState* s) { return s->IsActive(); });
        m_anyStateActiveFor = changes;
    }
    return m_anyStateActive;
}

void TLBaseSwitch::ResetSimulation() {
    TLElectricalElement::ResetSimulation();
    m_states.clear();
    collectStates(this, m_states);
    // The list of states was just replaced without the counter necessarily moving, so the kept
    // answer is dropped by hand. The steps below rely on m_states being filled already.
    m_anyStateActiveFor = ~quint64(0);
    m_appliedValue = false;
    // A count that no real change count matches makes the first step set the states even if the
    // value is false.
    m_appliedFor = ~quint64(0);
    m_directStates = directStates();
    m_usesInternalConnections = usesInternalConnections(m_states, GetConnectors());
    for (TLSwitchState* state : m_states)
        state->BindConnectors(GetConnectors());
}

bool TLBaseSwitch::operatingValue() const {
    // A linked channel that provides a value overrides Operated, so clicks then change the flag
    // but not the states. Without a linked part the cast yields null and Operated decides.
    if (const auto* channel = dynamic_cast<const IGrafcetVariableProvider*>(TLZelElement::GetIOBlockPart()))
        return channel->GetBoolValue();
    return m_operated;
}

void TLBaseSwitch::Simulate() {
    const bool value = operatingValue();
    // The counter is compared too, so that states shown or hidden by other means are put back to
    // the operating value.
    if (value != m_appliedValue || m_appliedFor != TLSwitchState::ChangeCount()) {
        for (TLSwitchState* state : std::as_const(m_directStates))
            state->SetOperated(value);
        m_appliedValue = value;
        // Read after the loop, since SetOperated itself advances the counter: if two states flip
        // at count 10, 12 is kept. Keeping 10 would make the next step set them again for nothing.
        m_appliedFor = TLSwitchState::ChangeCount();
    }
    m_active = IsAnyStateActive();
    // Called in each step, whether or not the state changed.
    if (m_onStateChange)
        m_onStateChange(this, m_active ? 1.0 : 0.0);
}

void TLBaseSwitch::EndSimulation() {
    TLElectricalElement::EndSimulation();
    m_operated = false;
}

// --- TLSwitch ---

void TLSwitch::SimulationMouseDown(int, int, Qt::KeyboardModifiers) {
    SetOperated(!GetOperated());
    Simulate();
}

// --- TLFeeler ---

void TLFeeler::SimulationMouseDown(int, int, Qt::KeyboardModifiers shift) {
    // After a press with Shift, letting go leaves the button operated. The next press releases it,
    // and the mouse-up that follows finds nothing to release.
    if (GetOperated()) {
        SetOperated(false);
        m_latched = false;
    } else {
        SetOperated(true);
        m_latched = shift.testFlag(Qt::ShiftModifier);
    }
    Simulate();
}

void TLFeeler::SimulationMouseUp() {
    if (GetOperated() && !m_latched)
        SetOperated(false);
    Simulate();
}

void TLFeeler::EndSimulation() {
    TLBaseGrafcetSwitch::EndSimulation();
    m_latched = false;
}

// --- TLPositionSwitch ---

TLZelElement* TLPositionSwitch::GetMarker() const {
    for (TLZelElement* partner : GetPartners()) {
        // Compared by class name, so the marker's header is not needed here.
        if (InheritsClassNamed(partner, "TLElectricalMarker"))
            return partner;
    }
    return nullptr;
}

void TLPositionSwitch::WriteCustomProperties(TLCadWriter& writer) {
    TLBaseGrafcetSwitch::WriteCustomProperties(writer);
    if (TLZelElement* marker = GetMarker()) {
        writer.WritePropName(QStringLiteral("#ElectricalMarker"));
        writer.WriteReference(marker);
    }
}

void TLPositionSwitch::BeforeDestruction() {
    // A marker already being destroyed is left alone, so it is not freed a second time when both
    // go together.
    if (TLZelElement* marker = GetMarker(); marker && !marker->IsDestroying())
        marker->Free();
    TLBaseGrafcetSwitch::BeforeDestruction();
}
