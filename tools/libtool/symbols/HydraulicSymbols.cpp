// The hydraulic entries of the library, drawn after ISO 1219-1: hydraulic energy shows as filled
// triangles, pneumatic as hollow ones.

#include "tools/libtool/symbols/HydraulicSymbols.h"

#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/PressureValves.h"
#include "tools/libtool/symbols/FluidParts.h"

namespace Symbols {

namespace {

using namespace Cad;
using namespace Elements;

// Level units per 10 steps; a source at the default 0 would pump nothing.
constexpr double flowRate = 20;

// A hydraulic port whose role the element looks up, written so reading need not guess it from the label.
TLHydraulicConnector* rolePort(TSymbolBuilder& s, TLShape* owner, double x, double y,
                               TLinkDirection direction, TLConnectIdent role, const QString& label) {
    auto* port = s.Port<TLHydraulicConnector>(owner, x, y, direction, etHydraulic, label);
    port->SetConnectIdent(role);
    return port;
}

void source(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHySource>(nullptr, name, 0, 0, 8, 10);
    element->SetElementType(etHydraulic);
    element->SetPressure(50);
    element->SetVolumeFlowRate(flowRate);
    s.Text(element, 9, 3, QStringLiteral("0P3"));
    s.Port<TLHydraulicConnector>(element, 4, 0, ldTop, etHydraulic);
    s.Circle(element, 4, 6, 4);
    s.Triangle(element, 4, 3, ldTop, 2.4, true);
}

void tank(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHySink>(nullptr, name, 0, 0, 8, 7);
    element->SetElementType(etHydraulic);
    s.Port<TLHydraulicConnector>(element, 4, 0, ldTop, etHydraulic, QString(), 4);
    // The open reservoir: a box without a lid, the pipe reaching below the oil level.
    s.PolyLine(element, {{0.5, 3}, {0.5, 7}, {7.5, 7}, {7.5, 3}});
}

void pump(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyPump>(nullptr, name, 0, 0, 16, 14);
    element->SetElementType(etHydraulic);
    element->SetPressure(50);
    element->SetVolumeFlowRate(flowRate);
    s.Text(element, 11, 1, QStringLiteral("0P2"));
    rolePort(s, element, 5, 0, ldTop, ciP, QStringLiteral("P"));
    rolePort(s, element, 5, 14, ldBottom, ciT, QStringLiteral("T"));
    s.Circle(element, 5, 7, 5);
    s.Triangle(element, 5, 2, ldTop, 2.4, true);
    // The drive shaft to the motor: a double line.
    s.Line(element, 10, 6.4, 14, 6.4);
    s.Line(element, 10, 7.6, 14, 7.6);
}

void reliefValve(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyPressureReliefValve>(nullptr, name, 0, 0, 16, 16);
    element->SetElementType(etHydraulic);
    element->SetResponsePressure(30);
    s.Text(element, 12, 0, QStringLiteral("0V1"));
    rolePort(s, element, 4, 16, ldBottom, ciP, QStringLiteral("P"));
    rolePort(s, element, 8, 16, ldBottom, ciT, QStringLiteral("T"));
    s.Rect(element, 2, 4, 10, 14);
    // The arrow moves across to join P and T when the pressure exceeds the spring.
    // Closed at rest: the flow arrow stands clear of P and T until the pressure pushes the slide over.
    auto* slide = s.Element<TLHyValveSlide>(element, QString(), 3, 5, 9, 13);
    s.PolyLine(slide, {{4, 11}, {4, 7}, {8, 7}});
    s.Line(slide, 8, 7, 8, 11, asRight);
    // The pilot from P acts against the spring.
    SetDashedLine(s.Line(element, 4, 15, 1, 15));
    SetDashedLine(s.Line(element, 1, 15, 1, 12));
    s.Line(element, 1, 12, 2, 12);
    s.PolyLine(element, {{6, 4}, {4.8, 3.2}, {7.2, 2.4}, {4.8, 1.6}, {7.2, 0.8}, {6, 0}});
    s.Line(element, 3.5, 3.5, 8.5, -0.5, asRight);
}

void gauge(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyPressureGauge>(nullptr, name, 0, 0, 10, 12);
    element->SetElementType(etHydraulic);
    s.Port<TLHydraulicConnector>(element, 5, 12, ldBottom, etHydraulic);
    s.Line(element, 5, 9, 5, 10);
    s.Circle(element, 5, 5, 4);
    s.Line(element, 2.5, 7.5, 7.5, 2.5, asRight);
    auto* display = s.Element<TLDisplay>(element, QString(), 11, 3, 21, 6);
    s.Text(display, 11, 3, QString(), 2);
}

void cylinder(TSymbolBuilder& s, const QString& name) {
    auto* element = s.Element<TLHyCylinder>(nullptr, name, 0, 0, 18, 8);
    element->SetElementType(etHydraulic);
    s.Text(element, 0, -3.5, QStringLiteral("1A1"));
    s.Port<TLDirectedConnector>(element, 2, 10, ldBottom, etHydraulic)->SetActionDirection(mdRight);
    s.Port<TLDirectedConnector>(element, 16, 10, ldBottom, etHydraulic)->SetActionDirection(mdLeft);
    s.Rect(element, 0, 0, 18, 8);
    auto* piston = s.Element<TLPiston>(element, QString(), 3, 0.5, 4.5, 7.5);
    piston->SetMoveDirection(mdRight);
    piston->SetRodPosition(rpRight);
    s.Rect(piston, 3, 0.5, 4.5, 7.5);
    s.Line(piston, 4.5, 4, 24, 4);
}

template <class T> T* inline2(TSymbolBuilder& s, const QString& name, bool directed) {
    return BuildInlineValve<T, TLHydraulicConnector>(s, name, etHydraulic, directed);
}

void checkValve(TSymbolBuilder& s, const QString& name) {
    auto* element = inline2<TLHyNoReturnValve>(s, name, true);
    s.Line(element, 2, 4, 4.4, 4);
    s.Line(element, 7.2, 4, 10, 4);
    auto* slide = s.Element<TLBallSlide>(element, QString(), 4.4, 2, 7.2, 6);
    slide->SetOriginSlidePosition(akLeft);
    DrawCheckBall(s, slide, 6, 4, ldRight);
}

void throttle(TSymbolBuilder& s, const QString& name) {
    auto* element = inline2<TLHyThrottleValve>(s, name, false);
    element->SetThrottleOpening(50);
    s.Line(element, 2, 4, 10, 4);
    s.PolyLine(element, {{4, 2.4}, {6, 3.3}, {8, 2.4}});
    s.PolyLine(element, {{4, 5.6}, {6, 4.7}, {8, 5.6}});
    s.Line(element, 3.5, 7, 8.5, 1, asRight);
}

// The straight and the crossed paths of a 4-way position, and the closed centre.
const std::pair<QString, QString> parallelPaths{QStringLiteral("4-Ventil-C"),
                                                QStringLiteral("1-4,4-1,2-3,3-2")};
const std::pair<QString, QString> crossedPaths{QStringLiteral("4-Ventil-A"),
                                               QStringLiteral("1-2,2-1,4-3,3-4")};
const std::pair<QString, QString> closedCentre{QStringLiteral("4-Ventil-E"), QString()};

void valve43Lever(TSymbolBuilder& s, const QString& name) {
    TValveSpec spec{QStringLiteral("1V1"),
                    4,
                    {parallelPaths, closedCentre, crossedPaths},
                    {{TActuator::Lever, {}}, {TActuator::Spring, {}}},
                    {{TActuator::Lever, {}}, {TActuator::Spring, {}}},
                    etHydraulic};
    BuildValve(s, name, spec);
}

void valve42Solenoid(TSymbolBuilder& s, const QString& name) {
    TValveSpec spec{QStringLiteral("1V1"),         4,
                    {crossedPaths, parallelPaths}, {{TActuator::Solenoid, QStringLiteral("1M1")}},
                    {{TActuator::Spring, {}}},     etHydraulic};
    BuildValve(s, name, spec);
}

} // namespace

const TGeneratorTable& HydraulicGenerators() {
    static const TGeneratorTable generators{
        {"H02", pump},         {"H03", source},          {"H04", tank},
        {"H07", valve43Lever}, {"H10", valve42Solenoid}, {"H12", checkValve},
        {"H16", reliefValve},  {"H19", throttle},        {"H22", cylinder},
        {"H26", gauge}};
    return generators;
}

} // namespace Symbols
