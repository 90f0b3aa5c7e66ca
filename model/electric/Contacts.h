#pragma once

// The contacts: switches operated by a partner. A contact keeps one operator of each class (linking a new
// one drops the old), shows its operator's part number, and "xx" once it is unlinked or read without a
// link (the reference resolution after reading links it again). Relay contacts belong to a plain, a
// response-lag or a time-delayed relay; the pressure-switch contact to a pressure switch or an input
// channel.

#include "model/electric/Switches.h"

class TLBaseContact : public TLBaseSwitch {
    Q_OBJECT
public:
    // The part number of a contact without its operator.
    static constexpr QLatin1StringView UnlinkedPartNumber{"xx"};

    using TLBaseSwitch::TLBaseSwitch;

    // Whether the contact may be linked to partner; none in the base.
    virtual bool AcceptsPartner(const TLZelElement* partner) const;

    // Only an accepted partner; the links to others of its class are dropped first, then the contact
    // shows the part number of its first simulatable partner.
    void Attach(TLBaseShape* partner) override;
    // Inherited; then, unless the contact is being created or destroyed, it shows "xx".
    void DetachFrom(TLBaseShape* partner) override;
    void Detach() override;
    using TLBaseSwitch::Detach;
    // Inherited; then "xx" until the reference resolution links it again.
    void EndLoad() override;

private:
    void showUnlinked();
};

class TLBaseRelayContact : public TLBaseContact {
    Q_OBJECT
public:
    using TLBaseContact::TLBaseContact;

    // The current path the contact stands on; -1 for none.
    int GetPathNumber() const { return m_pathNumber; }
    void SetPathNumber(int value) { m_pathNumber = value; }

    // The first linked relay; empty when none.
    TLZelElement* GetRelay() const;
    // The relay class that operates this kind of contact.
    virtual const QMetaObject* GetRelayClass() const = 0;
    bool AcceptsPartner(const TLZelElement* partner) const override;

    // Inherited, then the reference "#Relay" when a relay is linked.
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    int m_pathNumber = 1;
};

class TLContact : public TLBaseRelayContact {
    Q_OBJECT
public:
    using TLBaseRelayContact::TLBaseRelayContact;
    const QMetaObject* GetRelayClass() const override;
};

class TLResponseLagContact : public TLBaseRelayContact {
    Q_OBJECT
public:
    using TLBaseRelayContact::TLBaseRelayContact;
    const QMetaObject* GetRelayClass() const override;
};

class TLTimeDelayedContact : public TLBaseRelayContact {
    Q_OBJECT
public:
    using TLBaseRelayContact::TLBaseRelayContact;
    const QMetaObject* GetRelayClass() const override;
};

// The contact of a pneumatic or hydraulic pressure switch, or of an input channel.
class TLPressureSwitchContact : public TLBaseContact, public IIOInputElement {
    Q_OBJECT
public:
    using TLBaseContact::TLBaseContact;

    // The first linked pressure switch; empty when none.
    TLZelElement* GetPressureSwitch() const;
    // A pressure switch or an I/O channel.
    bool AcceptsPartner(const TLZelElement* partner) const override;

    // --- IIOInputElement ---
    TLZelElement* GetIOBlockPart() const override { return TLBaseContact::GetIOBlockPart(); }
    QString GetPartNumber() const override { return TLBaseContact::GetPartNumber(); }
    TLZelElement* GetElement() override { return this; }

    // Inherited, then the reference "#PressureSwitch" when a pressure switch is linked.
    void WriteCustomProperties(TLCadWriter& writer) override;
};
