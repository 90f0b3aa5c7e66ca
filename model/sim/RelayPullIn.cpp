#include "model/sim/RelayPullIn.h"

#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/sim/FloodNetwork.h"
#include "model/sim/SimulationLists.h"

#include <QHash>

// The relays may be gone by now: the ones held back forget it with their own reset or end of run.
void TRelayPullIn::Clear() {
    m_heldBack.clear();
    m_relays.clear();
    m_contacts.clear();
    m_pulling.clear();
    m_opened.clear();
}

void TRelayPullIn::Lay(const TSimulationObjectList& list, const TFloodNetwork& network) {
    letGoHeldBack();
    Clear();
    QHash<const TLZelElement*, int> objectOfElement;
    for (int index = 0; index < list.Count(); ++index)
        objectOfElement.insert(list.At(index)->GetElement(), network.FindObject(list.At(index)));
    for (int index = 0; index < list.Count(); ++index) {
        auto* relay = qobject_cast<TLBaseRelay*>(list.At(index)->GetElement());
        if (!relay)
            continue;
        TRelay laid{relay, static_cast<int>(m_contacts.size()), 0};
        for (const auto& link : relay->GetPartnerList()) {
            auto* contact = qobject_cast<TLBaseSwitch*>(link->GetPartner());
            const int object = contact ? objectOfElement.value(contact, -1) : -1;
            if (object >= 0)
                m_contacts.push_back({contact, object});
        }
        laid.contactCount = static_cast<int>(m_contacts.size()) - laid.firstContact;
        m_relays.push_back(laid);
    }
    m_pulling.reserve(m_relays.size());
    m_opened.reserve(m_contacts.size());
    m_heldBack.reserve(m_relays.size());
}

// A relay about to pull in is judged on a flood in which the contacts opened so far pass nothing on. The
// first relay is judged on the step's own flood unless a pulled-in relay's contact has not followed yet;
// a relay that pulls in opens its contacts for the ones after it. Only when some relay pulls in while
// another does, or while a contact lags, is anything flooded again, and then the step's flood is restored.
void TRelayPullIn::Judge(TFloodNetwork& network) {
    letGoHeldBack();
    m_pulling.clear();
    for (int index = 0; index < static_cast<int>(m_relays.size()); ++index) {
        if (m_relays[index].relay->PullsIn())
            m_pulling.push_back(index);
    }
    if (m_pulling.empty())
        return;
    bool stale = false;
    for (const TRelay& relay : m_relays) {
        if (relay.relay->GetContactsOperated())
            stale = openResting(relay, network) || stale;
    }
    if (m_pulling.size() == 1 && !stale)
        return;
    bool flooded = false;
    for (const int index : m_pulling) {
        const TRelay& relay = m_relays[index];
        if (stale) {
            network.Reflood();
            flooded = true;
            stale = false;
        }
        if (!relay.relay->WouldOperateContacts()) {
            relay.relay->SetHeldBack(true);
            m_heldBack.push_back(relay.relay);
            continue;
        }
        stale = openResting(relay, network);
    }
    closeOpened(network);
    if (flooded)
        network.Reflood();
}

bool TRelayPullIn::openResting(const TRelay& relay, TFloodNetwork& network) {
    bool opened = false;
    for (int index = relay.firstContact; index < relay.firstContact + relay.contactCount; ++index) {
        const TContact& contact = m_contacts[index];
        if (contact.contact->GetStatesOperated())
            continue;
        network.SetOpened(contact.object, true);
        m_opened.push_back(contact.object);
        opened = true;
    }
    return opened;
}

void TRelayPullIn::closeOpened(TFloodNetwork& network) {
    for (const int object : m_opened)
        network.SetOpened(object, false);
    m_opened.clear();
}

void TRelayPullIn::letGoHeldBack() {
    for (TLBaseRelay* relay : m_heldBack)
        relay->SetHeldBack(false);
    m_heldBack.clear();
}
