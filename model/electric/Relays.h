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
    QString GetEditorDialogClass() const override;

protected:
    // One tick of the held count with counting; without a count the delay is over at once (as with a
    // delay of 0).
    bool TickDelay(bool counting);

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
    void Simulate() override;
};

// Operates its contacts at once; drops them one step after the delay since de-energising has run out.
class TLTimeDelayedRelay : public TLTimeRelay {
    Q_OBJECT
public:
    using TLTimeRelay::TLTimeRelay;

    bool GetDelayRunning() const { return m_delayRunning; }

    const QMetaObject* GetContactClass() const override;
    // Inherited, then no delay running.
    void ResetSimulation() override;
    void Simulate() override;

private:
    bool m_delayRunning = false;
};
