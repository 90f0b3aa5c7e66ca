#pragma once

// Markers on a cylinder's stroke. Each update of the cylinder's drawing hands the stroke (percent) to its
// markers; a marker acts on its partners (roller actuators, position switches) in the update in which the
// piston passes or reaches it in the direction(s) of its MarkerType, and in every update in which the
// piston rests exactly on it.

#include "model/elements/ElementEnumerations.h"
#include "model/elements/ZelElement.h"

class TLCylinder;
class TLText;

class TLBaseMarker : public TLZelElement {
    Q_OBJECT
    Q_PROPERTY(double Position READ GetPosition WRITE SetPosition)
    Q_PROPERTY(Elements::TMarkerType MarkerType READ GetMarkerType WRITE SetMarkerType)
public:
    using TLZelElement::TLZelElement;

    // The label text of a marker that no partner is linked to.
    static constexpr const char* UnlinkedLabel = "xxx";

    // Percent of the stroke; the setter clamps to 0..100.
    double GetPosition() const { return m_position; }
    void SetPosition(double value);
    Elements::TMarkerType GetMarkerType() const { return m_markerType; }
    void SetMarkerType(Elements::TMarkerType value) { m_markerType = value; }

    // The first text at any depth; empty when none.
    TLText* GetLabel() const;
    void SetLabelFramed(bool value);
    // Rebuild and place the marker's figure; nothing in the base.
    virtual void UpdatePosition() {}
    virtual void PlaceOnStroke(Cad::TMoveDirection, TPoint, int) {}

    // Hit := the piston passed or reached the marker in a direction it acts on, since the last update;
    // every partner is operated with Hit, in link order. Nothing without partners.
    void TrackStroke(double stroke);
    bool GetHit() const { return m_hit; }

    // Inherited; then, unless the marker is being read or destroyed, its label shows the unlinked text.
    void DetachFrom(TLBaseShape* partner) override;
    void Detach() override;
    // Inherited, then the tracking starts anew with the next run.
    void EndSimulation() override;
    // Inherited, then "Position", "MarkerType".
    void WriteProperties(TLCadWriter& writer) override;

private:
    void showUnlinked();

    double m_position = 0;
    Elements::TMarkerType m_markerType = Elements::mtBoth;
    double m_last = 0;
    bool m_hit = false;
};

// The marker that operates a roller actuator of a valve.
class TLControlElementMarker : public TLBaseMarker {
    Q_OBJECT
public:
    using TLBaseMarker::TLBaseMarker;

    // The marker's origin moves to (Point.X + Stroke x Position / 100 - 4 mm, Point.Y - 6 mm).
    void PlaceOnStroke(Cad::TMoveDirection direction, TPoint point, int stroke) override;
};
