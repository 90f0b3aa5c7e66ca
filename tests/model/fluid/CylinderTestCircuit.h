#pragma once

// A fixture for cylinder tests on a real document: a cylinder of class C with its piston and directed
// ports, pipes to level holders that feed or vent a port, weights, and markers linked to a recording
// partner element.

#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/StrokeMarkers.h"
#include "tests/model/fluid/FluidDocumentTest.h"
#include "tests/support/model/RecordableTestShape.h"
#include "tests/support/model/TestFluidElements.h"

#include <QList>
#include <optional>

template <class C> class CylinderTestCircuit : public FluidDocumentTest {
public:
    static constexpr int M = 1000000; // 1 mm

    void SetUp() override {
        FluidDocumentTest::SetUp();
        RegisterTestFluidElements();
        static bool recordableRegistered = false;
        if (!recordableRegistered)
            RegisterRecordableTestShapes();
        recordableRegistered = true;
        partner = TLBase::Create<TLRecordableTestShape>(layer, draft, QString());
        // A position switch's medium, so the manager steps it as the electric element it stands for.
        partner->SetElementType(Cad::etElectric);
    }

    // Vents every port of a cylinder on the layer that has no pipe yet (the manager runs no open port),
    // then starts the run.
    void start() {
        const TLShapeList shapes = layer->GetChildren(); // venting adds shapes
        for (TLShape* shape : shapes)
            if (auto* cylinder = qobject_cast<TLCylinder*>(shape))
                for (int i = 0; i < portCount(cylinder); ++i)
                    if (!port(cylinder, i)->IsConnected())
                        vent(cylinder, i);
        circuit->start();
    }

    // A cylinder whose piston extends along the first port's direction, one directed port a direction.
    C* build(const QList<Cad::TMoveDirection>& portDirections) {
        auto* cylinder = circuit->template addElement<C>();
        auto* rod = TLBase::Create<TLPiston>(cylinder, draft, QString());
        rod->SetMoveDirection(portDirections.value(0, Cad::mdRight));
        for (int i = 0; i < portDirections.size(); ++i)
            addDirectedPort(cylinder, portDirections[i]);
        return cylinder;
    }
    TLDirectedConnector* addDirectedPort(TLShape* cylinder, Cad::TMoveDirection direction) {
        auto* port =
            circuit->template addPort<TLCylinderConnector>(cylinder, {nextX(), 0}, Cad::ldBottom, medium());
        port->SetActionDirection(direction);
        return port;
    }
    static TLPiston* piston(TLCylinder* cylinder) { return cylinder->GetPiston(); }
    static TLConnector* port(TLCylinder* cylinder, int index) {
        return static_cast<TLConnector*>(ports(cylinder).at(index));
    }
    static int portCount(TLCylinder* cylinder) { return static_cast<int>(ports(cylinder).size()); }
    static TLShapeList ports(TLCylinder* cylinder) {
        TLShapeList found;
        cylinder->CollectShapesOfClass(found, &TLConnector::staticMetaObject, true);
        return found;
    }
    // A holder that writes level into the pipe at the cylinder's port every step (after the cylinder).
    TLZELLinkLine* feed(TLCylinder* cylinder, int index, double level) {
        auto* holder = circuit->template addElement<TLTestLevelHolder>();
        holder->level = level;
        auto* end =
            circuit->template addPort<TLPneumaticConnector>(holder, {nextX(), 50 * M}, Cad::ldTop, medium());
        return circuit->join(port(cylinder, index), end);
    }
    TLZELLinkLine* vent(TLCylinder* cylinder, int index) { return feed(cylinder, index, 10); }
    // A pipe at the port that nothing else writes: the oil there is trapped.
    TLZELLinkLine* block(TLCylinder* cylinder, int index) {
        auto* end = this->closedEnd({nextX(), 50 * M}, Cad::ldTop, medium());
        return circuit->join(port(cylinder, index), end);
    }
    TLWeight* addWeight(TLCylinder* cylinder, double kilograms) {
        auto* weight = TLBase::Create<TLWeight>(piston(cylinder), draft, QString());
        weight->SetWeight(kilograms);
        return weight;
    }
    // A marker on the cylinder linked to the recording partner (the base kind: a roller's marker accepts a
    // roller only).
    TLBaseMarker* addMarker(TLCylinder* cylinder, double position, Elements::TMarkerType type) {
        auto* marker = TLBase::Create<TLBaseMarker>(cylinder, draft, QString());
        marker->SetPosition(position);
        marker->SetMarkerType(type);
        marker->AttachTo(partner);
        return marker;
    }

    using FluidDocumentTest::circuit;
    TLRecordableTestShape* partner = nullptr;

private:
    static Cad::TElementType medium() {
        return std::is_base_of_v<TLHyCylinder, C> ? Cad::etHydraulic : Cad::etPneumatic;
    }
    int nextX() { return (m_ports++) * 20 * M; }
    int m_ports = 0;
};
