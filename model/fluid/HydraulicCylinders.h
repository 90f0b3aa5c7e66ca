#pragma once

// The hydraulic cylinder and the telescope piston. The hydraulic cylinder's chamber pressures are display
// pressures; besides its normal step it has two special steps, which the hydraulic simulation chooses after
// tracing the circuit at both ports: one for oil trapped at a port, one for the differential circuit in
// which the port of the shrinking chamber feeds the other.
// A telescope stage chains to an inner stage: the outer stages extend up to their own MaxStroke and the
// innermost stage shows the whole stroke.

#include "model/fluid/Cylinders.h"

#include <QList>

class TLTelescopePiston : public TLPiston {
    Q_OBJECT
public:
    using TLPiston::TLPiston;

    // The first telescope stage below one of the direct children; empty for the innermost stage.
    TLTelescopePiston* GetInner() const;

    // The innermost stage's MaxStroke.
    int GetMaxStroke() const override;
    // The innermost stage's offset.
    TPoint GetOffsetForStroke(double stroke) const override;
    // With an inner stage: this stage moves to min(stroke, own MaxStroke), then the inner stage to stroke;
    // the inner stage's travel is the result. Without one, as a plain piston.
    double MovePiston(TPoint offset, double stroke) override;
    // Every stage's.
    bool HasUsableStroke() const override;
};

class TLHyCylinder : public TLCylinder {
    Q_OBJECT
public:
    TLHyCylinder(TLShape* owner, ILDraft* draft, const QString& name);

    // The pneumatic value through the display scale: forces are display pressure x area.
    double GetPortQuotient(int index) const override;

    // Instead of the normal step: the oil at the given ports cannot escape, so the level of a locked pipe
    // is tried upward until the forces balance (at most 10 passes), then the normal step runs on it.
    virtual void SimulateWithLockedPorts(const QList<TLConnector*>& lockedConnectors);
    // Instead of the normal step: both ports are joined and fed under pressure; the oil pushed out of the
    // shrinking chamber (at most 20 units a step) feeds the growing one.
    virtual void SimulateDifferential();

private:
    // One trial pass: the amounts and pipe levels as given, mixed, forces computed.
    void tryLevels(const std::array<double, 2>& levels, const std::array<double, 2>& amounts);
    // Moves the amount above 1 bar of chamber from (at most 20) into the other chamber.
    void feedOtherChamber(int from);
};
