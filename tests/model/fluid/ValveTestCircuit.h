#pragma once

// The circuits of the valve tests: a horizontal valve of two or three switching positions side by side
// (pitch 10 mm, numbered 1, 0 and 1, 0, -1 from the left), its port 1 under the rest position 0 unless asked
// otherwise, steady test actuators and level holders that feed its ports, all on a real document stepped by
// the circuit builder.

#include "model/fluid/Connector.h"
#include "model/fluid/Valves.h"
#include "tests/model/fluid/FluidDocumentTest.h"
#include "tests/support/model/TestFluidElements.h"
#include "tests/support/model/TestValveActuators.h"

#include <array>
#include <vector>

class ValveCircuitTest : public FluidDocumentTest {
protected:
    static constexpr int M = 1000000; // 1 mm
    static constexpr int Pitch = 10 * M;
    // The active position's number when no part is active.
    static constexpr int NoActivePart = 99;

    void SetUp() override {
        FluidDocumentTest::SetUp();
        RegisterTestFluidElements();
        RankTestActuatorsFirst();
        AcceptTestContacts();
    }
    void TearDown() override {
        ClearValveHooks();
        FluidDocumentTest::TearDown();
    }

    // A level holder whose one port lies at (x, y).
    TLTestLevelHolder* holder(double level, int x, int y) {
        auto* created = circuit->addElement<TLTestLevelHolder>();
        created->level = level;
        circuit->addPort<TLPneumaticConnector>(created, {x, y}, Cad::ldRight);
        return created;
    }
    static TLConnector* portOf(TLShape* element, int index = 0) {
        TLShapeList ports;
        element->CollectShapesOfClass(ports, &TLConnector::staticMetaObject, true);
        return static_cast<TLConnector*>(ports.at(index));
    }
    // A port on the layer that belongs to no element, so nothing writes through it.
    TLConnector* farEnd(int y) { return closedEnd({-50 * M, y}, Cad::ldRight); }

    // A horizontal valve of positions parts whose positions carry the paths (a comma list per position, from
    // the left); port 1 under the rest position, or far off to the right when coverPort1 is false.
    template <class V = TLValve>
    V* valve(int positions, const QStringList& paths = {}, bool coverPort1 = true) {
        auto* created = circuit->addElement<V>();
        created->SetBoundsRect({0, 0, positions * Pitch, Pitch});
        for (int i = 0; i < positions; ++i) {
            auto* part = TLBase::Create<TLValvePart>(created, draft, QString());
            part->SetBoundsRect({i * Pitch, 0, (i + 1) * Pitch, Pitch});
            part->SetPartNumberValue(1 - i);
            if (i < paths.size())
                part->AddInternalConnections(paths.at(i));
        }
        const int port1X = coverPort1 ? Pitch + Pitch / 2 : 100 * Pitch;
        valvePort<TLValveConnector>(created, 1, {port1X, Pitch});
        return created;
    }
    template <class P = TLValveConnector> P* valvePort(TLValve* owner, int number, TPoint position) {
        auto* port = circuit->addPort<P>(owner, position, Cad::ldBottom);
        port->SetReferenceConnection(number);
        return port;
    }
    template <class C = TLTestActuator> C* control(TLValve* owner, Cad::TMoveDirection direction) {
        auto* created = TLBase::Create<C>(owner, draft, QString());
        created->SetBoundsRect({-5 * M, 0, 0, Pitch});
        created->SetMoveDirection(direction);
        return created;
    }
    TLTestActuator* actuator(TLValve* owner, double force, Cad::TMoveDirection direction) {
        auto* created = control(owner, direction);
        created->force = force;
        return created;
    }
    static int activeNumber(const TLValve* shown) {
        const TLValvePart* part = shown->GetActivePart();
        return part ? part->GetPartNumberValue() : NoActivePart;
    }
    // The bounds of every direct child, in child order.
    static std::vector<std::array<int, 4>> childBounds(const TLShape* owner) {
        std::vector<std::array<int, 4>> result;
        for (const TLShape* child : owner->GetChildren())
            result.push_back({child->GetLeft(), child->GetTop(), child->GetRight(), child->GetBottom()});
        return result;
    }
};
