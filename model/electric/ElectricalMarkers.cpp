/*
 * Builds the figures of the electrical position markers from rectangles, lines and texts, and
 * places them beside a cylinder. Placing runs in a fixed order: the figure is rebuilt unturned at
 * the origin, moved to its spot for a piston moving right, then turned about a reference point for
 * the other directions. The piston marker measures its way along the stroke, the cylinder marker
 * along the body. Linking a switch replaces the former one of that kind and copies its part number
 * into the label.
 */
#include "model/electric/ElectricalMarkers.h"

#include "cad/core/Types.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Text.h"
#include "model/electric/ElectricalElement.h"
#include "model/electric/Switches.h"
#include "model/fluid/Cylinders.h"

#include <algorithm>

namespace {

void drawBlack(TLDrawingShape& shape) {
    shape.SetPenWidth(MillimetresToModel(0.2));
    shape.SetPenStyle(Cad::psSolid);
    shape.SetPenColor(clBlack);
}

} // namespace

// --- TLElectricalMarker ---

TLPositionSwitch* TLElectricalMarker::GetPositionSwitch() const {
    return FindPartner<TLPositionSwitch>();
}

void TLElectricalMarker::Attach(TLBaseShape* partner) {
    auto* element = qobject_cast<TLZelElement*>(partner);
    // A partner of the wrong kind is ignored without a trace: no link is made and the present one
    // stays.
    if (!element || !element->metaObject()->inherits(GetSwitchClass()))
        return;
    DropPartnersOfSameClass(this, element);
    TLBaseMarker::Attach(partner);
    // Looked up after the base has linked, so that the label takes its text from the link as it
    // now stands.
    TLPositionSwitch* linked = GetPositionSwitch();
    if (TLText* label = GetLabel(); label && linked)
        label->SetText(linked->GetPartNumber());
}

void TLElectricalMarker::UpdatePosition() {
    SetBoundsRect({0, 0, 0, 0});
    SetPenColor(clNone);
    // The old strokes and texts go first; otherwise every rebuild would add a second figure on
    // top. Pointers to the former children must not be kept across this call.
    ClearChildren();
    auto* box = TLBase::Create<TLRectangle>(this, GetDraft(), QString());
    box->SetBoundsRect({0, MillimetresToModel(4), MillimetresToModel(6), MillimetresToModel(10)});
    drawBlack(*box);
    AddLine(0, MillimetresToModel(4), MillimetresToModel(6), MillimetresToModel(10));
    // The contact sign is two short level strokes and a slanting one between them. The slanting
    // stroke ends at 5.190962 mm, 0.7 mm above the right-hand stroke at 5.890962 mm, so the
    // contact is drawn open.
    AddLine(MillimetresToModel(2.766602), MillimetresToModel(5.890962), MillimetresToModel(3.466602),
            MillimetresToModel(5.890962));
    AddLine(MillimetresToModel(3.466602), MillimetresToModel(5.890962), MillimetresToModel(5.266602),
            MillimetresToModel(5.190962));
    AddLine(MillimetresToModel(4.766602), MillimetresToModel(5.890962), MillimetresToModel(5.466602),
            MillimetresToModel(5.890962));
    const auto* cylinder = qobject_cast<TLSimulatableElement*>(GetOwner());
    const TLPositionSwitch* linked = GetPositionSwitch();
    TLText* label = addText(MillimetresToModel(0.5), 0,
                            linked ? linked->GetPartNumber() : QString::fromLatin1(UnlinkedLabel));
    label->SetFramed(cylinder && cylinder->GetPartNumberFramed());
    TLText* letter = addText(MillimetresToModel(0.724166), MillimetresToModel(6.639294), QStringLiteral("G"));
    letter->SetTextHeight(MillimetresToModel(3));
    letter->SetTextColor(clBlack);
    if (const TLText* cylinderLabel = cylinder ? cylinder->GetPartNumberLabel() : nullptr)
        letter->SetFontName(cylinderLabel->GetFontName());
    AddOwnFigure();
    // The children have changed, so the owner must measure itself again.
    if (TLShape* owner = GetOwner())
        owner->UpdateBounds();
}

void TLElectricalMarker::AddLine(int x1, int y1, int x2, int y2) {
    drawBlack(*TLLine::CreateAt(this, GetDraft(), x1, y1, x2, y2));
}

TLText* TLElectricalMarker::addText(int x, int y, const QString& text) {
    TLText* created = TLText::CreateAt(this, GetDraft(), x, y);
    created->SetText(text);
    return created;
}

// The coordinates hold for a piston moving right, which needs no turn. Up takes one left turn,
// down one right turn, and left two left turns, that is half a circle about point.
void TLElectricalMarker::PlaceAt(int x, int y, Cad::TMoveDirection direction, TPoint point) {
    MoveTo(x, y);
    switch (direction) {
    case Cad::mdLeft:
        RotateNodesLeft(point.x, point.y);
        RotateNodesLeft(point.x, point.y);
        break;
    case Cad::mdTop:
        RotateNodesLeft(point.x, point.y);
        break;
    case Cad::mdBottom:
        RotateNodesRight(point.x, point.y);
        break;
    case Cad::mdRight:
        break;
    }
}

// --- TLPistonSwitchMarker ---

const QMetaObject* TLPistonSwitchMarker::GetSwitchClass() const {
    return &TLPistonPositionSwitch::staticMetaObject;
}

void TLPistonSwitchMarker::AddOwnFigure() {
    AddLine(0, MillimetresToModel(10), 0, MillimetresToModel(13));
    SetBoundsRect({0, 0, MillimetresToModel(6), MillimetresToModel(13)});
}

void TLPistonSwitchMarker::PlaceOnStroke(Cad::TMoveDirection direction, TPoint rodEnd, int stroke) {
    // Rebuilding first also undoes the turn of the last placing; without it the turns would add
    // up.
    UpdatePosition();
    // The product is formed in long double because it can exceed an int: at 1000000 units a
    // millimetre, a 100 mm stroke times 25 is 2500000000. The result is 25 mm. With the rod end at
    // (200, 50) mm the origin goes to (224, 38) mm, and the marker's lower stroke runs from Y 48
    // to 51 mm, crossing the rod end's height.
    const auto along =
        static_cast<int>(roundHalfEven(static_cast<long double>(stroke) * GetPosition() / 100));
    PlaceAt(rodEnd.x + along - MillimetresToModel(1), rodEnd.y - MillimetresToModel(12), direction, rodEnd);
}

// --- TLCylinderSwitchMarker ---

const QMetaObject* TLCylinderSwitchMarker::GetSwitchClass() const {
    return &TLCylinderPositionSwitch::staticMetaObject;
}

TRect TLCylinderSwitchMarker::body() const {
    const TLShape* cylinder = GetOwner();
    if (!cylinder)
        return GetBoundsRect();
    bool found = false;
    TRect united = cylinder->GetBoundsRect();
    for (const TLShape* child : cylinder->GetChildren()) {
        // Compares the exact class, so shapes derived from TLRectangle do not count as body.
        if (child->metaObject() != &TLRectangle::staticMetaObject)
            continue;
        const TRect own = child->GetBoundsRect();
        // The first rectangle replaces the cylinder's bounds instead of joining them, as those may
        // reach beyond the body. Rectangles from X 0 to 40 and 40 to 60 unite to 0 to 60.
        united = found ? TRect{std::min(united.left, own.left), std::min(united.top, own.top),
                               std::max(united.right, own.right), std::max(united.bottom, own.bottom)}
                       : own;
        found = true;
    }
    return united;
}

TPoint TLCylinderSwitchMarker::GetBodyPoint(Cad::TMoveDirection direction) const {
    return RodSideCorner(body(), direction);
}

TPoint TLCylinderSwitchMarker::GetRodEndPoint() const {
    const TLCylinder* cylinder = GetCylinder();
    const TLPiston* piston = cylinder ? cylinder->GetPiston() : nullptr;
    return piston ? GetBodyPoint(piston->GetMoveDirection()) : TLBaseMarker::GetRodEndPoint();
}

void TLCylinderSwitchMarker::PlaceOnStroke(Cad::TMoveDirection direction, TPoint point, int) {
    UpdatePosition();
    const int width = body().width();
    // For a body 60 mm wide and a piston moving right, Position 0 puts the origin 66 mm left of
    // point, 50 puts it 33 mm left and 100 puts it at point itself. The 6 mm wide box thus travels
    // from just before the body to just past it.
    const auto along = static_cast<int>(
        roundHalfEven(static_cast<long double>(width + MillimetresToModel(6)) * GetPosition() / 100));
    PlaceAt(point.x + along - width - MillimetresToModel(6), point.y - MillimetresToModel(10.5), direction,
            point);
}
