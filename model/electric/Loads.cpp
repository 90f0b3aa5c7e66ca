/*
 * Decides whether a load is energised and hands the result to its linked partners in every step.
 * TLElectricalLoad::Simulate asks the virtual IsEnergised, so a plain load answers from its
 * terminal potentials, while a GRAFCET load falls back on a value set by the chart when it isn't
 * wired as a two-terminal part. The signal lamp shows that result on its ellipse, and the solenoid
 * passes it to its actuator and mirrors the actuator's part number. The lamp needs ResetSimulation
 * before its first step, because the fill it later gives back is saved there.
 */
#include "model/electric/Loads.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "cad/links/WiringChanges.h"
#include "cad/shapes/Rectangle.h"
#include "model/electric/MagneticControlElement.h"

#include <cmath>

namespace {

// The last ellipse below shape, children before their owner.
TLEllipse* lastEllipse(const TLShape* shape) {
    TLEllipse* last = nullptr;
    for (TLShape* child : shape->GetChildren()) {
        if (TLEllipse* below = lastEllipse(child))
            last = below;
        // Tested after the child's own subtree, so an ellipse wins over those nested in it, and a
        // later sibling's find replaces both.
        if (auto* ellipse = qobject_cast<TLEllipse*>(child))
            last = ellipse;
    }
    return last;
}

} // namespace

// --- TLElectricalLoad ---

bool TLElectricalLoad::IsEnergised() const {
    return IsEnergisedByCircuit();
}

bool TLElectricalLoad::IsEnergisedByCircuit() const {
    if (GetConnectors().size() < 2)
        return false;
    const TPotentialState& first = TerminalPotential(0);
    const TPotentialState& second = TerminalPotential(1);
    if (first.floating || second.floating)
        return false;
    // Polarity doesn't matter: 24 V against 0 V gives 24 either way round and energises, while 18
    // V against 0 V doesn't.
    return std::abs(first.potential - second.potential) > EnergisingVoltage;
}

void TLElectricalLoad::Simulate() {
    // Partners are told false as well as true, which is how an actuator is released.
    OperatePartners(IsEnergised());
}

// --- TLElectricalGrafcetLoad ---

bool TLElectricalGrafcetLoad::isWiredTwoTerminal() const {
    if (m_wiringCount == WiringChangeCount())
        return m_wired;
    const QList<TLElectricalConnector*>& terminals = GetConnectors();
    m_wired = terminals.size() == 2 && (terminals[0]->IsConnected() || terminals[1]->IsConnected());
    m_wiringCount = WiringChangeCount();
    return m_wired;
}

bool TLElectricalGrafcetLoad::IsEnergised() const {
    return isWiredTwoTerminal() ? IsEnergisedByCircuit() : m_grafcetValue;
}

void TLElectricalGrafcetLoad::ResetSimulation() {
    TLElectricalLoad::ResetSimulation();
    m_grafcetValue = false;
    // Forces the next query to look at the connectors again, even if no wiring change was counted
    // since the last run.
    m_wiringCount = ~quint64(0);
}

// --- TLSignalLamp ---

void TLSignalLamp::ResetSimulation() {
    TLElectricalGrafcetLoad::ResetSimulation();
    m_lampShape = lastEllipse(this);
    if (m_lampShape) {
        m_savedBrushColor = m_lampShape->GetBrushColor();
        m_savedBrushStyle = m_lampShape->GetBrushStyle();
    }
}

void TLSignalLamp::Simulate() {
    TLElectricalGrafcetLoad::Simulate();
    const bool energised = IsEnergised();
    if (m_lampShape && energised) {
        m_lampShape->SetBrushColor(m_lampColor);
        m_lampShape->SetBrushStyle(Cad::bsSolid);
    } else {
        // Runs in each unlit step, so the lamp goes dark in the same step in which it loses its
        // energy.
        restoreFill();
    }
    if (m_onStateChange)
        m_onStateChange(this, energised ? 1.0 : 0.0);
}

void TLSignalLamp::EndSimulation() {
    TLElectricalGrafcetLoad::EndSimulation();
    restoreFill();
}

void TLSignalLamp::restoreFill() {
    if (!m_lampShape)
        return;
    m_lampShape->SetBrushColor(m_savedBrushColor);
    m_lampShape->SetBrushStyle(m_savedBrushStyle);
}

// --- TLSolenoid ---

TLMagneticControlElement* TLSolenoid::GetMagneticControlElement() const {
    return FindPartner<TLMagneticControlElement>();
}

void TLSolenoid::Attach(TLBaseShape* partner) {
    auto* actuator = qobject_cast<TLMagneticControlElement*>(partner);
    if (!actuator)
        return;
    DropPartnersOfSameClass(this, actuator);
    TLElectricalLoad::Attach(partner);
    // The number is taken over only if the inherited call really made the link.
    if (HasPartner(actuator))
        SetPartNumber(actuator->GetPartNumber());
}

void TLSolenoid::DetachFrom(TLBaseShape* partner) {
    TLElectricalLoad::DetachFrom(partner);
    showUnlinked();
}

void TLSolenoid::Detach() {
    TLElectricalLoad::Detach();
    showUnlinked();
}

void TLSolenoid::EndLoad() {
    TLElectricalLoad::EndLoad();
    if (!GetMagneticControlElement())
        ShowPartNumberOnly(this, UnlinkedPartNumber);
}

void TLSolenoid::showUnlinked() {
    // Losing some other partner leaves the number alone while an actuator is still linked.
    if (!IsCreating() && !IsGoingAway() && !GetMagneticControlElement())
        ShowPartNumberOnly(this, UnlinkedPartNumber);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareLoadsProperties() {
    TLDeclaredProperties::Declare<TLSignalLamp>({
        {"LampColor", &TLSignalLamp::GetLampColor, &TLSignalLamp::SetLampColor,
         TLSignalLamp::DefaultLampColor},
    });
}
