#pragma once

// TLGroupedShape: a group; its children are the grouped shapes, it has no nodes of its own. It takes its
// own rectangle from its first shape, is hit where any child is hit, and scales all its children when one
// of its corner handles is dragged.

#include "cad/shapes/DrawingShape.h"

class TLGroupedShape : public TLDrawingShape {
    Q_OBJECT
public:
    using TLDrawingShape::TLDrawingShape;

    // The bounds of the first child that is not a grab handle; (0, 0, 0, 0) when every grouped shape was
    // deleted.
    TRect GetOwnRect() const override;
    // True when any child is hit.
    bool HitTest(int x, int y) const override;
    // "Gruppe von Objekten".
    QString GetDescription() const override;
    // Only while selected and locked (a locked group has no handles): its bounds as a pixel rectangle.
    void DrawShape(QPainter& canvas, bool selectionPass) override;
    // Four handles at the corners of the bounds: 0 top-left (Kind 3), 1 top-right (4), 2 bottom-right (3),
    // 3 bottom-left (4).
    void CreateGrabHandles() override;
};
