#pragma once

// Which of the relays that pull in at once do. The step's flood runs with the contacts as they were after
// the last step, so when two relays pull in in the same step and a break contact of one lies in the
// other's coil path (an interlock closed in one step), both coils see current: both would pull in, both
// break contacts would open, both relays would drop in the next step and so on for ever, where a real
// circuit ends with one relay pulled in. So before the relays step, those about to pull in are judged once
// more, in list order, on a flood in which the contacts that are about to leave their rest are opened: the
// contacts of the relays judged to pull in before them, and those of pulled-in relays that have not
// followed yet (a contact earlier in the list than its relay follows one step later). A relay whose coil
// that cuts is held back: it stays released in this step. The step then runs on the potentials of its own
// flood, so a circuit in which no pulling relay cuts another keeps its timing exactly.

#include <vector>

class TFloodNetwork;
class TLBaseRelay;
class TLBaseSwitch;
class TSimulationObjectList;

class TRelayPullIn {
public:
    // Forgets the relays (without letting go the ones held back, which may be gone).
    void Clear();
    // Finds the relays among the list's objects, in list order, and the contacts of each that the flood
    // of the network can reach; makes room for a step's work, so that a step allocates nothing.
    void Lay(const TSimulationObjectList& list, const TFloodNetwork& network);
    // After the step's flood of the network: lets go the relays held back in the last step, then holds
    // back the relays about to pull in whose coils the contacts above cut. The network's potentials are
    // those of the step's flood again afterwards.
    void Judge(TFloodNetwork& network);

private:
    struct TRelay {
        TLBaseRelay* relay = nullptr;
        // A range of m_contacts.
        int firstContact = 0;
        int contactCount = 0;
    };
    struct TContact {
        TLBaseSwitch* contact = nullptr;
        // Its object's number in the flood network.
        int object = -1;
    };

    // Opens the relay's contacts whose states still rest; whether it opened any.
    bool openResting(const TRelay& relay, TFloodNetwork& network);
    void closeOpened(TFloodNetwork& network);
    void letGoHeldBack();

    std::vector<TRelay> m_relays;
    std::vector<TContact> m_contacts;
    // Per step: the relays about to pull in (indices of m_relays), the objects opened and the relays held
    // back.
    std::vector<int> m_pulling;
    std::vector<int> m_opened;
    std::vector<TLBaseRelay*> m_heldBack;
};
