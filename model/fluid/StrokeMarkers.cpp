/*
 * Places markers along a cylinder's stroke and turns piston movement into calls that operate the
 * linked partners. CreateOnCylinder lays a marker out as if the piston moved right and then turns
 * it to the real direction. During a run TrackStroke compares the previous and current stroke with
 * the marker's position and passes the result to each partner. The label mirrors the link: Attach
 * writes the valve's part number, and detaching puts the unlinked text back.
 */
#include "model/fluid/StrokeMarkers.h"

#include "cad/core/ClassList.h"
#include "cad/core/Types.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "cad/routines/Geometry.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Text.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"

#include <algorithm>

using namespace Cad;

namespace {

int millimetres(double value) {
    return static_cast<int>(roundHalfEven(value * kMillimetre));
}

// The rectangles of every rectangle shape below shape, united into bounds.
void uniteRectanglesBelow(const TLShape* shape, TRect& bounds) {
    for (TLShape* child : shape->GetChildren()) {
        if (qobject_cast<TLRectangle*>(child))
            bounds = UnionRects(bounds, child->GetOwnRect());
        uniteRectanglesBelow(child, bounds);
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLBaseMarker

TLBaseMarker* TLBaseMarker::CreateOnCylinder(const TLClass& markerClass, TLCylinder* cylinder,
                                             Elements::TMarkerType markerType, double position,
                                             ILDraft* draft) {
    // The class check is what makes the static_cast below valid; a class without a factory or of
    // another kind yields null and creates nothing.
    if (!markerClass.createShape || !markerClass.InheritsFrom<TLBaseMarker>())
        return nullptr;
    auto* marker = static_cast<TLBaseMarker*>(markerClass.createShape(cylinder, draft, QString()));
    // Position and type come before PlaceOnStroke, which reads the position for the offset and, in
    // a control element marker, redraws the figure with the arrow for the type.
    marker->SetPosition(position);
    marker->SetMarkerType(markerType);
    TLPiston* piston = cylinder->GetPiston();
    // Without a piston there is neither direction nor reference point, so the marker is returned
    // unplaced, with its position and type set.
    if (!piston)
        return marker;
    const TPoint point = marker->GetRodEndPoint();
    marker->PlaceOnStroke(piston->GetMoveDirection(), point, cylinder->GetSimulationStroke());
    // Fetched after PlaceOnStroke, because that may clear and rebuild the children; a label
    // pointer taken earlier would refer to a removed text.
    TLText* label = marker->GetLabel();
    if (const TLText* cylinderLabel = cylinder->GetPartNumberLabel(); label && cylinderLabel) {
        label->SetFontName(cylinderLabel->GetFontName());
        label->SetTextHeight(cylinderLabel->GetTextHeight());
        label->SetTextColor(cylinderLabel->GetTextColor());
        label->SetFramed(cylinder->GetPartNumberFramed());
    }
    // Must come last: turning about the same reference point carries the offset along x into the
    // piston's direction. Placing after the turn would shift the marker along x whatever the
    // direction.
    marker->AlignToDirection(piston->GetMoveDirection(), point);
    return marker;
}

TLCylinder* TLBaseMarker::GetCylinder() const {
    return qobject_cast<TLCylinder*>(GetOwner());
}

TPoint TLBaseMarker::GetRodEndPoint() const {
    const TLCylinder* cylinder = GetCylinder();
    const TLPiston* piston = cylinder ? cylinder->GetPiston() : nullptr;
    if (!piston)
        return GetOwner() ? GetOwner()->GetBoundsRect().topLeft() : TPoint{};
    // Rectangles nested in the piston may reach beyond its own box, so they are united with it to
    // find the true rod end.
    TRect bounds = piston->GetOwnRect();
    uniteRectanglesBelow(piston, bounds);
    return RodSideCorner(bounds, piston->GetMoveDirection());
}

// This is one and the same corner of the piston as it turns: the right-top corner of a rightward
// piston becomes left-top after a left turn, left-bottom after two, and right-bottom after a right
// turn.
TPoint TLBaseMarker::RodSideCorner(const TRect& bounds, TMoveDirection direction) {
    switch (direction) {
    case mdLeft:
        return {bounds.left, bounds.bottom};
    case mdTop:
        return {bounds.left, bounds.top};
    case mdRight:
        return {bounds.right, bounds.top};
    case mdBottom:
        return {bounds.right, bounds.bottom};
    }
    return bounds.topLeft();
}

void TLBaseMarker::AlignToDirection(TMoveDirection direction, TPoint point) {
    switch (direction) {
    case mdLeft:
        // Two left turns make the half turn from right to left; a single call covers up or down.
        RotateLeft(point.x, point.y);
        RotateLeft(point.x, point.y);
        break;
    case mdTop:
        RotateLeft(point.x, point.y);
        break;
    case mdBottom:
        RotateRight(point.x, point.y);
        break;
    case mdRight:
        break;
    }
}

void TLBaseMarker::SetPosition(double value) {
    m_position = std::clamp(value, 0.0, 100.0);
}

TLText* TLBaseMarker::GetLabel() const {
    TLShapeList texts;
    const_cast<TLBaseMarker*>(this)->CollectShapesOfClass(texts, &TLText::staticMetaObject, true);
    return texts.isEmpty() ? nullptr : static_cast<TLText*>(texts.first());
}

void TLBaseMarker::SetLabelFramed(bool value) {
    if (TLText* label = GetLabel())
        label->SetFramed(value);
}

void TLBaseMarker::TrackStroke(double stroke) {
    if (!IsAttached())
        return;
    using namespace Elements;
    // Both ends of the interval count. With position 50, a move from 40 to 55 is a forward hit and
    // one from 55 to 45 a backward hit. At rest on 50 both tests hold, so a one-way marker hits
    // too, even if the piston arrived from the other side.
    const bool forward = m_markerType != mtBackward && m_last <= m_position && m_position <= stroke;
    const bool backward = m_markerType != mtForward && stroke <= m_position && m_position <= m_last;
    m_hit = forward || backward;
    // Partners are also called with false, which is how they are released once the piston has
    // moved on.
    for (TLZelElement* partner : GetPartners())
        partner->Operate(this, m_hit);
    // Stored after the tests, which need the previous stroke; storing it earlier would shrink the
    // interval to a point and miss markers passed between two updates.
    m_last = stroke;
}

void TLBaseMarker::DetachFrom(TLBaseShape* partner) {
    TLZelElement::DetachFrom(partner);
    showUnlinked();
}

void TLBaseMarker::Detach() {
    TLZelElement::Detach();
    showUnlinked();
}

void TLBaseMarker::showUnlinked() {
    // During loading the label keeps the text read from the drawing, and during destruction the
    // children must not be touched any more.
    if (GetLoading() || IsDestroying())
        return;
    if (TLText* label = GetLabel())
        label->SetText(QString::fromLatin1(UnlinkedLabel));
}

void TLBaseMarker::EndSimulation() {
    TLZelElement::EndSimulation();
    // The next run measures from stroke 0, so a marker at 0 that acts forward hits on its first
    // tracked update.
    m_last = 0;
    m_hit = false;
}

// The label keeps its read text unless a link has to be dropped.
void TLBaseMarker::EndLoad() {
    TLZelElement::EndLoad();
    if (IsAttached())
        Detach();
}

// ---------------------------------------------------------------------------------------------------------
// TLControlElementMarker

void TLControlElementMarker::UpdatePosition() {
    // Saved before the box is rewritten, so that a rebuild keeps the marker where it stands.
    const TPoint origin = GetOwnRect().topLeft();
    ClearChildren();
    SetBoundsRect({origin.x, origin.y, origin.x + 6 * kMillimetre, origin.y + 7 * kMillimetre});
    SetPenColor(clNone);
    addStrokeLine(origin, 7, 3, 4, 3, asNone);
    if (GetMarkerType() == Elements::mtForward)
        addStrokeLine(origin, 5.5, 3, 5.5, 0, asRight);
    else if (GetMarkerType() == Elements::mtBackward)
        addStrokeLine(origin, 5.5, 6, 5.5, 3, asLeft);
    auto* label = TLText::CreateAt(this, GetDraft(), origin.x, origin.y + millimetres(0.5));
    label->SetPenWidth(millimetres(0.2));
    label->SetText(QString::fromLatin1(UnlinkedLabel));
    const TLCylinder* cylinder = GetCylinder();
    label->SetFramed(cylinder && cylinder->GetPartNumberFramed());
    if (GetOwner())
        GetOwner()->UpdateBounds();
}

void TLControlElementMarker::addStrokeLine(TPoint origin, double x1, double y1, double x2, double y2,
                                           TArrowStyle arrow) {
    auto* line = TLLine::CreateAt(this, GetDraft(), origin.x + millimetres(x1), origin.y + millimetres(y1),
                                  origin.x + millimetres(x2), origin.y + millimetres(y2));
    line->SetPenWidth(millimetres(0.2));
    line->SetPenMode(pmCopy);
    line->SetPenStyle(psSolid);
    line->SetPenColor(clBlack);
    if (arrow != asNone) {
        line->SetArrowStyle(arrow);
        line->SetArrowHeadLength(millimetres(1.5));
    }
}

// The direction is ignored here: the offset runs along x, and AlignToDirection turns the result
// afterwards.
void TLControlElementMarker::PlaceOnStroke(Cad::TMoveDirection, TPoint point, int stroke) {
    UpdatePosition();
    // Position is a percentage of the stroke, which is in drawing units: a stroke of 200 at
    // position 25 gives 50.
    const auto along = static_cast<int>(roundHalfEven(stroke * GetPosition() / 100.0));
    // The origin is the marker's own box, which the label may overhang.
    const TPoint origin = GetOwnRect().topLeft();
    // MoveBy takes a distance, so the present origin is subtracted and placing twice does not add
    // up. The 4 mm bring the inner end of the stem, drawn at x = 4, onto the stroke position.
    MoveBy(point.x + along - 4 * kMillimetre - origin.x, point.y - 6 * kMillimetre - origin.y);
}

void TLControlElementMarker::AttachTo(TLBaseShape* partner) {
    if (qobject_cast<TLRollerControlElement*>(partner))
        TLBaseMarker::AttachTo(partner);
}

void TLControlElementMarker::Attach(TLBaseShape* partner) {
    // The link has to exist first, because GetRollerControlElement searches the partner list.
    TLBaseMarker::Attach(partner);
    TLRollerControlElement* roller = GetRollerControlElement();
    TLText* label = GetLabel();
    if (!roller || !label)
        return;
    // A roller that is not inside a valve leaves the label as it was.
    if (auto* valve = qobject_cast<TLValve*>(roller->FindOwnerOfClass(&TLValve::staticMetaObject)))
        label->SetText(valve->GetPartNumber());
}

TLRollerControlElement* TLControlElementMarker::GetRollerControlElement() const {
    for (TLZelElement* partner : GetPartners())
        if (auto* roller = qobject_cast<TLRollerControlElement*>(partner))
            return roller;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareStrokeMarkersProperties() {
    TLDeclaredProperties::Declare<TLBaseMarker>({
        {"Position", &TLBaseMarker::GetPosition, &TLBaseMarker::SetPosition, 0},
        {"MarkerType", &TLBaseMarker::GetMarkerType, &TLBaseMarker::SetMarkerType, Elements::mtBoth},
    });
}
