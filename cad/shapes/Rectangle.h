#pragma once

// The two plain box figures: TLRectangle (also the base of every element of a circuit) and TLEllipse, both
// in the box of node 0 and node 1.

#include "cad/shapes/RectangularShape.h"

class TLRectangle : public TLRectangularDrawingShape {
    Q_OBJECT
public:
    using TLRectangularDrawingShape::TLRectangularDrawingShape;

    // CreateAt: the box nodes at (x1, y1) and (x2, y2).
    static TLRectangle* CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2);

    // "Rechteck".
    QString GetDescription() const override;
    // In the normalised box, edges included.
    bool HitTest(int x, int y) const override;
    // The rectangle on the pixel box, right and bottom one pixel further out.
    void DrawShape(QPainter& canvas, bool selectionPass) override;
};

class TLEllipse : public TLRectangularDrawingShape {
    Q_OBJECT
public:
    using TLRectangularDrawingShape::TLRectangularDrawingShape;

    // CreateAt: the box nodes at (x1, y1) and (x2, y2).
    static TLEllipse* CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2);

    // "Kreis/Ellipse".
    QString GetDescription() const override;
    // Inside the ellipse of the box, edge included.
    bool HitTest(int x, int y) const override;
    // The ellipse in the pixel box, right and bottom one pixel further out.
    void DrawShape(QPainter& canvas, bool selectionPass) override;
};

// (dx / a)^2 + (dy / b)^2 <= 1 for the ellipse inscribed in box (half axes at least 1, centre at
// min + half axis).
bool PointInBoxEllipse(const TRect& box, int x, int y);
