/*
 * Shows which way a hydraulic motor is driven and then lets the oil through like a joint. A reset
 * finds the display below the motor and the arc below the display; each step compares the two port
 * levels and sets or hides the arc accordingly.
 */
#include "model/fluid/HydraulicMotor.h"

#include "cad/shapes/Arc.h"
#include "model/fluid/Connector.h"
#include "model/fluid/ShapeSearch.h"

namespace {

// The share by which one port must exceed the other before the motor turns.
constexpr double TurningShare = 1.01;

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLRotationDisplay

void TLRotationDisplay::ShowRotation(bool clockwise) {
    // A symbol without an arc is accepted: showing and hiding then do nothing.
    if (!m_arc)
        return;
    m_arc->SetArrowStyle(clockwise ? Cad::asLeft : Cad::asRight);
    m_arc->SetVisible(true);
}

void TLRotationDisplay::HideRotation() {
    if (m_arc)
        m_arc->SetVisible(false);
}

void TLRotationDisplay::ResetSimulation() {
    TLZelElement::ResetSimulation();
    // The arc has to be found before HideRotation, which works on it.
    m_arc = FirstBelow<TLArc>(this);
    SetVisible(true);
    HideRotation();
}

void TLRotationDisplay::EndSimulation() {
    TLZelElement::EndSimulation();
    SetVisible(false);
}

// ---------------------------------------------------------------------------------------------------------
// TLHyMotor

void TLHyMotor::ResetSimulation() {
    TLPassThrough::ResetSimulation();
    m_display = FirstBelow<TLRotationDisplay>(this);
}

// Needs two ports and a display, which Simulate checks first. With A at 20, B at 21 turns it
// clockwise, while B at 20.1 lies within the 1 % band and hides the arc.
void TLHyMotor::showDirection() {
    const double a = GetConnectors().at(0)->GetLevel();
    const double b = GetConnectors().at(1)->GetLevel();
    if (b > TurningShare * a)
        m_display->ShowRotation(true);
    else if (TurningShare * b < a)
        m_display->ShowRotation(false);
    else
        m_display->HideRotation();
}

void TLHyMotor::Simulate() {
    // The direction is read before the inherited step, which evens out the very difference it
    // depends on. Without a display the oil still passes.
    if (IsReady() && m_display)
        showDirection();
    TLPassThrough::Simulate();
}
