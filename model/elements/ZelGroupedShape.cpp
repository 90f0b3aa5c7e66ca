/*
 * Works out, for a group that acts as one actuator, the direction and the point at which it acts.
 * Both are computed from the children on each call, while the two type values are stored and
 * written. Grab handles are left out of the reference, so selecting the group does not shift it.
 */
#include "model/elements/ZelGroupedShape.h"

#include "cad/drawingtext/CadWriter.h"
#include "model/elements/ControlElements.h"

#include <QStringList>
#include <algorithm>
#include <climits>

Cad::TMoveDirection TLZelGroupedShape::GetMoveDirection() const {
    for (TLShape* child : GetChildren())
        if (auto* control = qobject_cast<TLControlElement*>(child))
            return control->GetMoveDirection();
    return Cad::mdRight;
}

int TLZelGroupedShape::GetReferenceX() const {
    const TLShapeList shapes = groupedShapes();
    if (shapes.isEmpty())
        return 0;
    // With children spanning 10 to 40 and 25 to 55, moving right gives 55 and any other direction
    // gives 10.
    if (GetMoveDirection() == Cad::mdRight) {
        int right = INT_MIN;
        for (TLShape* shape : shapes)
            right = std::max(right, shape->GetRight());
        return right;
    }
    int left = INT_MAX;
    for (TLShape* shape : shapes)
        left = std::min(left, shape->GetLeft());
    return left;
}

int TLZelGroupedShape::GetReferenceY() const {
    const TLShapeList shapes = groupedShapes();
    if (shapes.isEmpty())
        return 0;
    int bottom = INT_MIN;
    for (TLShape* shape : shapes)
        bottom = std::max(bottom, shape->GetBottom());
    // A lowest edge at 20000000 gives 12000000; the subtraction runs in int64_t so that it cannot
    // overflow.
    return saturateToInt32(int64_t(bottom) - ReferenceLift);
}

QString TLZelGroupedShape::GetDescription() const {
    QStringList hints;
    for (TLShape* child : GetChildren())
        if (qobject_cast<TLZelElement*>(child))
            hints.append(child->GetHint());
    // Children that are not elements add no line, and a group without elements gives an empty
    // text.
    return hints.join(QStringLiteral("\r\n"));
}

void TLZelGroupedShape::WriteCustomProperties(TLCadWriter& writer) {
    TLGroupedShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("ControlType"));
    writer.WriteIdent(ControlTypeToStr(m_controlType));
    writer.WritePropName(QStringLiteral("ControlElementType"));
    writer.WriteIdent(FluidElementTypeToStr(m_controlElementType));
}

TLShapeList TLZelGroupedShape::groupedShapes() const {
    TLShapeList shapes;
    for (TLShape* child : GetChildren())
        if (!child->IsGrabHandle())
            shapes.append(child);
    return shapes;
}
