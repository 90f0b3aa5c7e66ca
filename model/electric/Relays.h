#pragma once

// The relay coils. A relay tells its contacts (and its output channel) whether it is energised; the time
// relays count a delay on their TLCount child in wall-clock time at 0.1 s resolution: the response-lag
// relay operates its contacts once the coil has been energised for the delay without a break, the
// time-delayed relay drops them the delay after the coil was de-energised.

#include "model/electric/Loads.h"
#include "model/elements/Counter.h"

#include <QPointer>

class TLBaseRelay : public TLElectricalGrafcetLoad {
    Q_OBJECT
public:
    using TLElectricalGrafcetLoad::TLElectricalGrafcetLoad;

    // The contact class that this kind of relay operates; empty here, where any partner is accepted.
    virtual const QMetaObject* GetContactClass() const;
    // Any element without a contact class; else only contacts of that class and output channels.
    bool AcceptsPartner(const TLZelElement* partner) const;
    // Only an accepted partner.
    void Attach(TLBaseShape* partner) override;

    // The relay told its contacts operated in its last step (not after a reset).
    bool GetContactsOperated() const { return m_contactsOperated; }
    // Whether the relay's step would now tell its contacts operated; asked before the step, it changes
    // nothing.
    virtual bool WouldOperateContacts() const { return IsEnergised(); }
    // The relay is about to pull in: it told its contacts released last and would tell them operated now.
    bool PullsIn() const { return !m_contactsOperated && WouldOperateContacts(); }
    // A relay held back counts as not energised until it is let go again: the coil is cut within the step
    // by the break contact of a relay that pulls in before it.
    bool IsHeldBack() const { return m_heldBack; }
    void SetHeldBack(bool value) { m_heldBack = value; }

    // Inherited, unless held back.
    bool IsEnergised() const override;
    // Inherited, then the contacts released and the relay not held back.
    void ResetSimulation() override;
    // Inherited, then not held back.
    void EndSimulation() override;
    // The contacts are told IsEnergised.
    void Simulate() override;

protected:
    // Every partner is operated with value, which is kept as what the contacts were told.
    void OperateContacts(bool value);

private:
    bool m_contactsOperated = false;
    bool m_heldBack = false;
};

class TLRelay : public TLBaseRelay {
    Q_OBJECT
public:
    using TLBaseRelay::TLBaseRelay;

    const QMetaObject* GetContactClass() const override;
};

class TLTimeRelay : public TLBaseRelay {
    Q_OBJECT
    Q_PROPERTY(double Delay READ GetDelay WRITE SetDelay)
public:
    using TLBaseRelay::TLBaseRelay;

    // Seconds: the InitialValue of the count child; 0 without one.
    double GetDelay() const;
    // Without a count child nothing; a negative value becomes 0.
    void SetDelay(double value);
    // The first TLCount of the subtree, looked up while none is held; empty when there is none.
    TLCount* GetCount() const;

    // Inherited (the count restarts with its own reset), then the count looked up when none is held.
    void ResetSimulation() override;

protected:
    // One tick of the held count with counting; without a count the delay is over at once (as with a
    // delay of 0).
    bool TickDelay(bool counting);
    // Whether that tick with counting would answer that the delay is over, without ticking.
    bool DelayWouldBeOver() const;

private:
    // Kept from the first lookup; guarded, so that a deleted count is looked up again.
    mutable QPointer<TLCount> m_count;
};

// Operates its contacts once the coil has been energised without a break for the delay; drops them at
// once.
class TLResponseLagRelay : public TLTimeRelay {
    Q_OBJECT
public:
    using TLTimeRelay::TLTimeRelay;

    const QMetaObject* GetContactClass() const override;
    // Energised, and the delay would be over.
    bool WouldOperateContacts() const override;
    void Simulate() override;
};

// Operates its contacts at once; drops them one step after the delay since de-energising has run out.
class TLTimeDelayedRelay : public TLTimeRelay {
    Q_OBJECT
public:
    using TLTimeRelay::TLTimeRelay;

    bool GetDelayRunning() const { return m_delayRunning; }

    const QMetaObject* GetContactClass() const override;
    // Energised, or the delay running.
    bool WouldOperateContacts() const override;
    // Inherited, then no delay running.
    void ResetSimulation() override;
    void Simulate() override;

private:
    bool m_delayRunning = false;
};
