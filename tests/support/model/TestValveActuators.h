#pragma once

// Test-only partners of the valve module's hooks, standing in for the electrical module's kinds:
//   - TLTestActuator pushes its valve with a steady force, like an energised solenoid;
//   RankTestActuatorsFirst()
//     gives it the solenoid's place at the head of the control order;
//   - TLTestContact counts the Operate calls of the pressure switch it is linked to;
//     AcceptTestContacts() lets pressure switches link to it.
// ClearValveHooks() puts both hooks back to their defaults (actuators rank "other", switches accept nothing).

#include "model/elements/ControlElements.h"

void RankTestActuatorsFirst();
void AcceptTestContacts();
void ClearValveHooks();

class TLTestActuator : public TLControlElement {
    Q_OBJECT
public:
    using TLControlElement::TLControlElement;

    double GetForce() override { return force; }

    double force = 0;
};

class TLTestContact : public TLZelElement {
    Q_OBJECT
public:
    using TLZelElement::TLZelElement;

    void Operate(TLBase* sender, bool value) override;

    int operations = 0;
    bool operated = false;
    TLBase* lastSender = nullptr;
};
