#pragma once

// TLZelGroupedShape: a group that holds a composite actuator (for example a lever with a detent). It tells
// the valve where it acts: the direction of its first control element and a reference point computed from
// its children.

#include "cad/shapes/GroupedShape.h"
#include "model/elements/ElementEnumerations.h"

class TLZelGroupedShape : public TLGroupedShape {
    Q_OBJECT
    Q_PROPERTY(Elements::TControlType ControlType READ GetControlType WRITE SetControlType)
    Q_PROPERTY(
        Elements::TFluidElementType ControlElementType READ GetControlElementType WRITE SetControlElementType)
    Q_PROPERTY(Cad::TMoveDirection MoveDirection READ GetMoveDirection STORED false)
    Q_PROPERTY(int ReferenceX READ GetReferenceX STORED false)
    Q_PROPERTY(int ReferenceY READ GetReferenceY STORED false)
public:
    // How far above the lowest edge of the children the reference point lies: 8 mm.
    static constexpr int ReferenceLift = 8000000;

    using TLGroupedShape::TLGroupedShape;

    Elements::TControlType GetControlType() const { return m_controlType; }
    void SetControlType(Elements::TControlType value) { m_controlType = value; }
    Elements::TFluidElementType GetControlElementType() const { return m_controlElementType; }
    void SetControlElementType(Elements::TFluidElementType value) { m_controlElementType = value; }

    // The direction of the first child that is a control element; mdRight when there is none.
    Cad::TMoveDirection GetMoveDirection() const;
    // Moving right: the largest right edge of the children; else the smallest left edge.
    int GetReferenceX() const;
    // The largest bottom edge of the children less ReferenceLift.
    int GetReferenceY() const;

    // The hints of the children that are elements, one a line (CR LF between them).
    QString GetDescription() const override;

    // The drawing shape's keys, then "ControlType", "ControlElementType"; the computed ones are not
    // written.
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    // The grouped shapes, without the grab handles of a selected group.
    TLShapeList groupedShapes() const;

    Elements::TControlType m_controlType = Elements::ctManual;
    Elements::TFluidElementType m_controlElementType = Elements::ceFluid;
};
