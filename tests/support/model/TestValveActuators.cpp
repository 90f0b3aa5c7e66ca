/*
 * Sets two hooks in ModelServices(), which outlast the calling test until ClearValveHooks()
 * empties them.
 */
#include "tests/support/model/TestValveActuators.h"

#include "model/elements/ModelServices.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/ValveControls.h"

void RankTestActuatorsFirst() {
    ModelServices().ControlRank = [](const TLControlElement& control) -> std::optional<TControlRank> {
        if (qobject_cast<const TLTestActuator*>(&control))
            return TControlRank::Magnetic;
        // An empty result means that this hook gives the control no rank.
        return std::nullopt;
    };
}

void AcceptTestContacts() {
    ModelServices().PressureSwitchPartners = [](const TLBaseShape* partner) {
        // A null partner casts to null and is refused.
        return qobject_cast<const TLTestContact*>(partner) != nullptr;
    };
}

void ClearValveHooks() {
    ModelServices().ControlRank = {};
    ModelServices().PressureSwitchPartners = {};
}

void TLTestContact::Operate(TLBase* sender, bool value) {
    ++operations;
    operated = value;
    lastSender = sender;
}
