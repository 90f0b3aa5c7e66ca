#pragma once

// The electrical position markers: placed on a cylinder's stroke by a position switch, a marker operates
// its switch when the piston passes it. Each kind builds its own figure in code (a box with a small
// contact sign, the switch's part number above it and a "G") and places it along the piston rod or the
// cylinder body. A marker keeps one switch of its kind; linking another drops the first.

#include "model/fluid/StrokeMarkers.h"

class TLPositionSwitch;

class TLElectricalMarker : public TLBaseMarker {
    Q_OBJECT
public:
    using TLBaseMarker::TLBaseMarker;

    // The linked position switch; empty when none.
    TLPositionSwitch* GetPositionSwitch() const;
    // The switch kind this marker operates.
    virtual const QMetaObject* GetSwitchClass() const = 0;

    // Only a switch of its kind; the one linked before is dropped first, then the label shows the new
    // switch's part number.
    void Attach(TLBaseShape* partner) override;
    // Rebuilds the figure at the origin (0, 0); the owning cylinder's bounds follow.
    void UpdatePosition() override;

protected:
    // Adds the kind's own strokes to the rebuilt figure.
    virtual void AddOwnFigure() {}
    // Moves the marker's origin to (x, y), then turns it about point by the piston's direction.
    void PlaceAt(int x, int y, Cad::TMoveDirection direction, TPoint point);
    void AddLine(int x1, int y1, int x2, int y2);

private:
    TLText* addText(int x, int y, const QString& text);
};

// The marker of a piston position switch, drawn beside the piston rod.
class TLPistonSwitchMarker : public TLElectricalMarker {
    Q_OBJECT
public:
    using TLElectricalMarker::TLElectricalMarker;

    const QMetaObject* GetSwitchClass() const override;
    // Rebuilds, then the origin goes to (rod end X + stroke x Position / 100 - 1 mm, rod end Y - 12 mm),
    // turned by direction.
    void PlaceOnStroke(Cad::TMoveDirection direction, TPoint rodEnd, int stroke) override;

protected:
    void AddOwnFigure() override;
};

// The marker of a cylinder position switch, drawn along the cylinder body.
class TLCylinderSwitchMarker : public TLElectricalMarker {
    Q_OBJECT
public:
    using TLElectricalMarker::TLElectricalMarker;

    const QMetaObject* GetSwitchClass() const override;
    // The corner of the cylinder body (the union of the cylinder's plain rectangles, else its bounds) on the
    // rod side of a piston moving in direction.
    TPoint GetBodyPoint(Cad::TMoveDirection direction) const;
    // This kind runs along the body, not the rod: the body corner on the side the cylinder's piston moves
    // to; inherited when the cylinder has no piston.
    TPoint GetRodEndPoint() const override;
    // Rebuilds, then the origin goes to (point X + (W + 6 mm) x Position / 100 - W - 6 mm, point Y - 10.5
    // mm), W the body width, turned by direction.
    void PlaceOnStroke(Cad::TMoveDirection direction, TPoint point, int stroke) override;

private:
    TRect body() const;
};
