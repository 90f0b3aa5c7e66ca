#pragma once

// The hydraulic motor, a pass-through that shows its direction of rotation while oil drives it, and the
// arc in its symbol that shows that direction.

#include "model/fluid/Joints.h"

class TLArc;

// Shown while a run goes on; its arc with the arrow of the direction only while the motor turns.
class TLRotationDisplay : public TLZelElement {
    Q_OBJECT
public:
    using TLZelElement::TLZelElement;

    // The arc visible, its arrow at the start (clockwise) or at the end.
    void ShowRotation(bool clockwise);
    void HideRotation();

    // Takes the arc; the display is shown, the arc hidden.
    void ResetSimulation() override;
    // Inherited, then the display is hidden.
    void EndSimulation() override;

private:
    TLArc* m_arc = nullptr;
};

class TLHyMotor : public TLPassThrough {
    Q_OBJECT
public:
    using TLPassThrough::TLPassThrough;

    // Inherited, then the rotation display is taken.
    void ResetSimulation() override;
    // The display shows the direction from the higher port (by more than 1 %), else hides; then the ports
    // equalise as in a joint.
    void Simulate() override;

private:
    void showDirection();

    TLRotationDisplay* m_display = nullptr;
};
