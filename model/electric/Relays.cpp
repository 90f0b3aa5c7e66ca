/*
 * Carries the coil state of a relay to its contacts once per step. Each kind's Simulate asks
 * IsEnergised, lets a time relay tick its count, and passes the result to OperateContacts, which
 * records it and tells the partners. WouldOperateContacts gives the same answer ahead of the step,
 * without ticking. ResetSimulation has to run before the first step, as it clears the recorded
 * state and finds the count.
 */
#include "model/electric/Relays.h"

#include "model/electric/Contacts.h"

namespace {

// The first count below shape, in tree order.
TLCount* firstCount(const TLShape* shape) {
    for (TLShape* child : shape->GetChildren()) {
        if (auto* count = qobject_cast<TLCount*>(child))
            return count;
        if (TLCount* below = firstCount(child))
            return below;
    }
    return nullptr;
}

} // namespace

// --- TLBaseRelay ---

const QMetaObject* TLBaseRelay::GetContactClass() const {
    return nullptr;
}

bool TLBaseRelay::AcceptsPartner(const TLZelElement* partner) const {
    const QMetaObject* contactClass = GetContactClass();
    return !contactClass || partner->metaObject()->inherits(contactClass) || IsIOChannel(partner, true);
}

void TLBaseRelay::Attach(TLBaseShape* partner) {
    // A partner that is no TLZelElement, or is not accepted, is ignored without notice.
    auto* element = qobject_cast<TLZelElement*>(partner);
    if (element && AcceptsPartner(element))
        TLElectricalGrafcetLoad::Attach(partner);
}

bool TLBaseRelay::IsEnergised() const {
    return !m_heldBack && TLElectricalGrafcetLoad::IsEnergised();
}

void TLBaseRelay::ResetSimulation() {
    TLElectricalGrafcetLoad::ResetSimulation();
    m_contactsOperated = false;
    m_heldBack = false;
}

void TLBaseRelay::EndSimulation() {
    TLElectricalGrafcetLoad::EndSimulation();
    m_heldBack = false;
}

void TLBaseRelay::Simulate() {
    OperateContacts(IsEnergised());
}

void TLBaseRelay::OperateContacts(bool value) {
    // Recorded before the partners are told, so PullsIn already answers false while they react.
    m_contactsOperated = value;
    OperatePartners(value);
}

// --- TLRelay ---

const QMetaObject* TLRelay::GetContactClass() const {
    return &TLContact::staticMetaObject;
}

// --- TLTimeRelay ---

TLCount* TLTimeRelay::GetCount() const {
    if (!m_count)
        m_count = firstCount(this);
    return m_count;
}

double TLTimeRelay::GetDelay() const {
    const TLCount* count = GetCount();
    return count ? count->GetInitialValue() : 0.0;
}

void TLTimeRelay::SetDelay(double value) {
    if (TLCount* count = GetCount())
        count->SetInitialValue(value);
}

void TLTimeRelay::ResetSimulation() {
    TLBaseRelay::ResetSimulation();
    // TickDelay and DelayWouldBeOver read m_count directly, so without this lookup a relay with a
    // count could step as if it had no delay.
    GetCount();
}

bool TLTimeRelay::TickDelay(bool counting) {
    return !m_count || m_count->Tick(counting);
}

bool TLTimeRelay::DelayWouldBeOver() const {
    return !m_count || m_count->WouldRunOut();
}

// --- TLResponseLagRelay ---

const QMetaObject* TLResponseLagRelay::GetContactClass() const {
    return &TLResponseLagContact::staticMetaObject;
}

bool TLResponseLagRelay::WouldOperateContacts() const {
    return IsEnergised() && DelayWouldBeOver();
}

void TLResponseLagRelay::Simulate() {
    const bool energised = IsEnergised();
    // Ticked while not energised too, so the count learns of the break; joining this call into the
    // && below would skip it.
    const bool done = TickDelay(energised);
    OperateContacts(energised && done);
}

// --- TLTimeDelayedRelay ---

const QMetaObject* TLTimeDelayedRelay::GetContactClass() const {
    return &TLTimeDelayedContact::staticMetaObject;
}

void TLTimeDelayedRelay::ResetSimulation() {
    TLTimeRelay::ResetSimulation();
    m_delayRunning = false;
}

bool TLTimeDelayedRelay::WouldOperateContacts() const {
    return IsEnergised() || m_delayRunning;
}

void TLTimeDelayedRelay::Simulate() {
    const bool energised = IsEnergised();
    if (energised)
        m_delayRunning = true;
    // The contacts are told before the tick, so the step in which the delay runs out still holds
    // them and the next one drops them. Without a count TickDelay answers true at once: the flag
    // set in an energised step is cleared in that same step, and the first step without current
    // releases the contacts.
    OperateContacts(energised || m_delayRunning);
    if (TickDelay(m_delayRunning && !energised))
        m_delayRunning = false;
}
