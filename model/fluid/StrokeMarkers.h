#pragma once

// Markers on a cylinder's stroke. Each update of the cylinder's drawing hands the stroke (percent) to its
// markers; a marker acts on its partners (roller actuators, position switches) in the update in which the
// piston passes or reaches it in the direction(s) of its MarkerType, and in every update in which the
// piston rests exactly on it.

#include "model/elements/ElementEnumerations.h"
#include "model/elements/ZelElement.h"

struct TLClass;
class TLCylinder;
class TLRollerControlElement;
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

    // A new marker of markerClass (a marker kind) owned by cylinder at position along the stroke, placed from
    // the kind's reference point (GetRodEndPoint) and turned to the piston's stroke direction; its label
    // takes the style of the cylinder's part-number label.
    static TLBaseMarker* CreateOnCylinder(const TLClass& markerClass, TLCylinder* cylinder,
                                          Elements::TMarkerType markerType, double position, ILDraft* draft);

    // The first text at any depth; empty when none.
    TLText* GetLabel() const;
    void SetLabelFramed(bool value);
    // The cylinder that owns the marker; empty when the owner is none.
    TLCylinder* GetCylinder() const;
    // The point the marker is placed from. Here the corner of the piston drawing (with every rectangle below
    // it) at the rod's end (RodSideCorner); the owner's position when there is no piston. A kind drawn along
    // the cylinder body measures from the body instead.
    virtual TPoint GetRodEndPoint() const;
    // The corner of bounds on the rod side of a piston moving in direction: left-bottom for a piston
    // extending left, left-top upward, right-top to the right, right-bottom downward.
    static TPoint RodSideCorner(const TRect& bounds, Cad::TMoveDirection direction);
    // Turns the marker about point from its rightward figure to direction.
    void AlignToDirection(Cad::TMoveDirection direction, TPoint point);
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
    // Inherited, then every partner is dropped: the references read with the drawing link them again.
    void EndLoad() override;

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

    // Rebuilds the figure from scratch at the marker's origin: a frameless 6 x 7 mm box with a stem, an arrow
    // for a one-way marker, and the label "xxx".
    void UpdatePosition() override;
    // The marker's origin moves to (Point.X + Stroke x Position / 100 - 4 mm, Point.Y - 6 mm).
    void PlaceOnStroke(Cad::TMoveDirection direction, TPoint point, int stroke) override;

    // Only a roller actuator is linked.
    void AttachTo(TLBaseShape* partner) override;
    // Inherited; a linked roller's valve lends the label its part number.
    void Attach(TLBaseShape* partner) override;
    // The first roller partner; empty when none.
    TLRollerControlElement* GetRollerControlElement() const;

private:
    void addStrokeLine(TPoint origin, double x1, double y1, double x2, double y2, Cad::TArrowStyle arrow);
};

// Declares the drawing-text properties of the classes above; called once by the medium's class registration.
void DeclareStrokeMarkersProperties();
