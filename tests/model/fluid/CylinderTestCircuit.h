#pragma once

// A fixture for cylinder tests on a real document: a cylinder of class C with its piston and directed
// ports, pipes to level holders that feed or vent a port, weights, and markers linked to a recording
// partner element.

#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/StrokeMarkers.h"
#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/support/model/CircuitBuilder.h"
#include "tests/support/model/RecordableTestShape.h"
#include "tests/support/model/TestFluidElements.h"

#include <QList>
#include <optional>

template <class C> class CylinderTestCircuit : public DrawingDocumentTest {
public:
    static constexpr int M = 1000000; // 1 mm

    void SetUp() override {
        DrawingDocumentTest::SetUp();
        RegisterTestFluidElements();
        static bool recordableRegistered = false;
        if (!recordableRegistered)
            RegisterRecordableTestShapes();
        recordableRegistered = true;
        circuit.emplace(draft, layer);
        partner = TLBase::Create<TLRecordableTestShape>(layer, draft, QString());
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
        auto* port = circuit->template addPort<TLCylinderConnector>(cylinder, {nextX(), 0}, Cad::ldBottom,
                                                                    medium());
        port->SetActionDirection(direction);
        return port;
    }
    static TLPiston* piston(TLCylinder* cylinder) { return cylinder->GetPiston(); }
    static TLConnector* port(TLCylinder* cylinder, int index) {
        TLShapeList ports;
        cylinder->CollectShapesOfClass(ports, &TLConnector::staticMetaObject, true);
        return static_cast<TLConnector*>(ports.at(index));
    }
    // A holder that writes level into the pipe at the cylinder's port every step (after the cylinder).
    TLZELLinkLine* feed(TLCylinder* cylinder, int index, double level) {
        auto* holder = circuit->template addElement<TLTestLevelHolder>();
        holder->level = level;
        auto* end = circuit->template addPort<TLPneumaticConnector>(holder, {nextX(), 50 * M}, Cad::ldTop,
                                                                    medium());
        return circuit->join(port(cylinder, index), end);
    }
    TLZELLinkLine* vent(TLCylinder* cylinder, int index) { return feed(cylinder, index, 10); }
    // A pipe at the port that nothing else writes: the oil there is trapped.
    TLZELLinkLine* block(TLCylinder* cylinder, int index) {
        auto* end = circuit->template addPort<TLPneumaticConnector>(layer, {nextX(), 50 * M}, Cad::ldTop, medium());
        return circuit->join(port(cylinder, index), end);
    }
    TLWeight* addWeight(TLCylinder* cylinder, double kilograms) {
        auto* weight = TLBase::Create<TLWeight>(piston(cylinder), draft, QString());
        weight->SetWeight(kilograms);
        return weight;
    }
    // A marker on the cylinder linked to the recording partner.
    TLBaseMarker* addMarker(TLCylinder* cylinder, double position, Elements::TMarkerType type) {
        auto* marker = TLBase::Create<TLControlElementMarker>(cylinder, draft, QString());
        marker->SetPosition(position);
        marker->SetMarkerType(type);
        marker->AttachTo(partner);
        return marker;
    }

    std::optional<CircuitBuilder> circuit;
    TLRecordableTestShape* partner = nullptr;

private:
    static Cad::TElementType medium() {
        return std::is_base_of_v<TLHyCylinder, C> ? Cad::etHydraulic : Cad::etPneumatic;
    }
    int nextX() { return (m_ports++) * 20 * M; }
    int m_ports = 0;
};
