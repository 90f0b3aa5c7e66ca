/*
 * Feeds, stores, blocks and measures the oil of a hydraulic circuit by changing the levels of the
 * connected ports step by step. Sources and pumps add oil, the sink sets its return ports to a
 * fixed level, and the accumulator trades oil against a gas pressure. The source and the shut-off
 * valve can be toggled by mouse during a run; they keep their drawn state and pen colour at the
 * beginning and put both back at the end. Pressures are compared and reported on the display
 * scale.
 */
#include "model/fluid/HydraulicSupply.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicPressureScale.h"

#include <algorithm>

namespace {

// Delphi's clBlue ($FF0000: the colour value is stored blue-green-red).
constexpr TColor OffColour{0xFF0000u};

// The level of a whole unit of oil, in which the accumulator charges.
constexpr double ChargeUnit = 1;
// The most oil the accumulator gives back in one step.
constexpr double MaxDischarge = 3;

// The cast is unchecked and relies on the class handed to FindShape. T needs its own Q_OBJECT,
// since otherwise staticMetaObject would be that of a base class.
template <class T> T* findBelow(TLShape* element, int depth) {
    return static_cast<T*>(element->FindShape(&T::staticMetaObject, depth));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TRunPenColour

void TRunPenColour::Take(TLDrawingShape* shape) {
    // Has to come before the first Paint, or the run's colour would be saved as the drawn one.
    // With an empty shape, Paint and Restore do nothing.
    m_shape = shape;
    if (shape)
        m_saved = shape->GetPenColor();
}

void TRunPenColour::Paint(TColor colour) {
    if (m_shape)
        m_shape->SetPenColor(colour);
}

void TRunPenColour::Restore() {
    // Painting comes first because it needs the shape; dropping the shape afterwards turns a
    // second Restore into a no-op.
    Paint(m_saved);
    m_shape = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// TLHySource

void TLHySource::ShowActiveState() {
    m_circle.Paint(m_active ? clBlack : OffColour);
}

void TLHySource::BeginSimulation() {
    TLSource::BeginSimulation();
    // Clicks change m_active during the run, so the drawn value is kept here for EndSimulation.
    m_activeAtBegin = m_active;
    TLDrawingShape* circle = findBelow<TLEllipse>(this, -1);
    m_circle.Take(circle ? circle : findBelow<TLPolygone>(this, -1));
    ShowActiveState();
}

void TLHySource::EndSimulation() {
    TLSource::EndSimulation();
    m_active = m_activeAtBegin;
    m_circle.Restore();
}

void TLHySource::SimulationMouseDown(int, int, Qt::KeyboardModifiers) {
    if (!GetRunning())
        return;
    m_active = !m_active;
    ShowActiveState();
}

void TLHySource::Simulate() {
    if (!IsReady())
        return;
    if (m_active)
        Pump();
    else
        ReportState(0);
}

void TLHySource::Pump() {
    TLConnector* port = Port();
    // Reports the pressure found before this step's oil is added. A flow rate of 20 then raises
    // the level by 2.
    ReportState(HydraulicPressureToDisplay(port->GetPressure()));
    port->SetLevel(port->GetLevel() + m_volumeFlowRate / 10);
}

// ---------------------------------------------------------------------------------------------------------
// TLHyPump

void TLHyPump::ResetSimulation() {
    TLHySource::ResetSimulation();
    m_pressurePort = nullptr;
    m_tankPort = nullptr;
    for (TLConnector* port : GetConnectors()) {
        if (!qobject_cast<TLHydraulicConnector*>(port))
            continue;
        // The first hydraulic port of each role wins; further ones are ignored.
        if (port->GetConnectIdent() == Elements::ciP && !m_pressurePort)
            m_pressurePort = port;
        else if (port->GetConnectIdent() == Elements::ciT && !m_tankPort)
            m_tankPort = port;
    }
    // Replaces the inherited readiness instead of narrowing it: P and T alone decide, and Pump
    // uses both without a test.
    SetReady(m_pressurePort && m_tankPort);
}

void TLHyPump::Pump() {
    ReportState(HydraulicPressureToDisplay(m_pressurePort->GetPressure()));
    // Only a tank line at the atmosphere feeds the pump.
    if (m_tankPort->GetPressure() != 1.0)
        return;
    // What P gains, T loses. At a rate of 20, a tank line at level 10 drops to 8 and no longer
    // stands at 1 bar, so the pump delivers nothing more until the line is back at exactly that
    // pressure.
    const double amount = GetVolumeFlowRate() / 10;
    m_pressurePort->SetLevel(m_pressurePort->GetLevel() + amount);
    m_tankPort->SetLevel(m_tankPort->GetLevel() - amount);
}

// ---------------------------------------------------------------------------------------------------------
// TLHySink

void TLHySink::SetReturnPorts(const QList<TLConnector*>& ports) {
    m_returnPorts.clear();
    for (TLConnector* port : ports)
        m_returnPorts.append(port);
}

void TLHySink::Simulate() {
    TLSink::Simulate();
    if (!IsReady())
        return;
    // The ports are held by QPointer, which turns null when a port is deleted, so the list may
    // outlive its ports. The others get the sink's level whatever they held before.
    for (const QPointer<TLConnector>& port : std::as_const(m_returnPorts)) {
        if (port)
            port->SetLevel(SinkLevel);
    }
}

// ---------------------------------------------------------------------------------------------------------
// TLHyTank

double TLHyTank::GetGasPressure() const {
    // Pressure times gas volume stays constant: a volume of 1.5 precharged to 10 gives 15, so 0.5
    // of oil raises the gas to 15 bar and 1 of oil to 30. An empty accumulator counts as 1 bar,
    // not as its precharge, so charging starts as soon as the port is above the atmosphere.
    return m_oil == 0 ? 1.0 : m_gasProduct / (m_volume - m_oil);
}

void TLHyTank::ResetSimulation() {
    TLTank::ResetSimulation();
    m_oil = 0;
    m_gasProduct = m_pressure * m_volume;
    m_display = findBelow<TLDisplay>(this, -1);
    // Simulate takes the first port without a test and divides by the volume, which these
    // conditions cover. Each run starts without oil.
    SetReady(GetConnectors().size() == 1 && m_volume > 0 && m_pressure > 0);
}

void TLHyTank::Simulate() {
    if (!IsReady())
        return;
    TLConnector& port = *GetConnectors().first();
    if (HydraulicPressureToDisplay(port.GetPressure()) < GetGasPressure()) {
        // No more than the stored oil is given back, so m_oil does not fall below zero and an
        // empty accumulator leaves the port as it is.
        const double d = std::min(m_oil, MaxDischarge);
        m_oil -= d;
        port.SetLevel(port.GetLevel() + d);
    } else {
        charge(port);
    }
    if (m_display)
        m_display->SetText(QString::asprintf("%.0f %%", m_oil * 100 / m_volume));
}

void TLHyTank::charge(TLConnector& port) {
    // A full accumulator has no gas pressure: the charge ends there.
    while (m_oil < m_volume && GetGasPressure() < HydraulicPressureToDisplay(port.GetPressure())) {
        // Both pressures are compared anew after each unit, as the port falls while the gas rises.
        // With volume 1.5, precharge 10 and a port level of 30 (shown as 21), one unit goes in;
        // the port then shows 20 against 30 in the gas, and the charge stops. The last unit is cut
        // to the remaining room.
        const double d = std::min(m_volume - m_oil, ChargeUnit);
        m_oil += d;
        port.SetLevel(port.GetLevel() - d);
    }
}

// ---------------------------------------------------------------------------------------------------------
// TLHyShutOffValve

void TLHyShutOffValve::ShowClosedState() {
    m_line.Paint(m_closed ? OffColour : clBlack);
}

bool TLHyShutOffValve::HasFlowPath(const TLConnector*, const TLConnector*) const {
    // The ports are not looked at: the open valve joins any pair it is asked about.
    return IsReady() && !m_closed;
}

void TLHyShutOffValve::BeginSimulation() {
    TLPassThrough::BeginSimulation();
    // Kept because clicks toggle m_closed during the run; EndSimulation puts it back.
    m_closedAtBegin = m_closed;
    m_line.Take(findBelow<TLPolyLine>(this, 1));
    ShowClosedState();
}

void TLHyShutOffValve::EndSimulation() {
    TLPassThrough::EndSimulation();
    m_closed = m_closedAtBegin;
    m_line.Restore();
}

void TLHyShutOffValve::SimulationMouseDown(int, int, Qt::KeyboardModifiers) {
    if (!GetRunning())
        return;
    m_closed = !m_closed;
    ShowClosedState();
}

void TLHyShutOffValve::Simulate() {
    // While closed, the inherited exchange is skipped and both sides keep their own levels.
    if (!m_closed)
        TLPassThrough::Simulate();
}

// ---------------------------------------------------------------------------------------------------------
// TLHyThrottleValve

void TLHyThrottleValve::ResetSimulation() {
    TLThrottleValve::ResetSimulation();
    // Sets readiness anew from the port count alone, whatever the inherited reset decided.
    SetReady(GetConnectors().size() > 1);
}

// ---------------------------------------------------------------------------------------------------------
// TLHyPressureGauge

double TLHyPressureGauge::Sample(const TLConnector& port) const {
    // Samples stay on the internal scale; Shown converts them later. The scale bends at 1 and 7
    // bar, so averaging converted values could give another result.
    return port.GetPressure();
}

double TLHyPressureGauge::Shown(double average) const {
    // Taking off 1 bar turns the absolute pressure into one above the atmosphere: an average of 3
    // bar is 21 on the display scale and is shown as 20.
    return HydraulicPressureToDisplay(average) - 1;
}

QString TLHyPressureGauge::FormatShown(double shown) const {
    return FormatBar(shown, 0);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareHydraulicSupplyProperties() {
    TLDeclaredProperties::Declare<TLHySource>({
        {"Active", &TLHySource::GetActive, &TLHySource::SetActive, true},
        {"VolumeFlowRate", &TLHySource::GetVolumeFlowRate, &TLHySource::SetVolumeFlowRate, 0},
    });

    TLDeclaredProperties::Declare<TLHyTank>({
        {"Volume", &TLHyTank::GetVolume, &TLHyTank::SetVolume, 1.5},
        {"Pressure", &TLHyTank::GetPressure, &TLHyTank::SetPressure, 10.0},
    });

    TLDeclaredProperties::Declare<TLHyShutOffValve>({
        {"Closed", &TLHyShutOffValve::GetClosed, &TLHyShutOffValve::SetClosed, false},
    });
}
