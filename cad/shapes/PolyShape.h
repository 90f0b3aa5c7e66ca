#pragma once

// Figures through any number of nodes in drawing order: TLPolyShape (the base, not registered), the open
// TLPolyLine (also the base of link lines) and the closed, filled TLPolygone.

#include "cad/shapes/DrawingShape.h"

#include <QList>
#include <QPolygon>
#include <QVarLengthArray>

class TLPolyShape : public TLDrawingShape {
    Q_OBJECT
public:
    using TLDrawingShape::TLDrawingShape;

    // One TLNode per point, appended, then UpdateBounds (the drawing tools create poly shapes with the
    // common constructor and then add the clicked points).
    virtual void AddPoints(const QList<TPoint>& points);

    // The smallest rectangle around all nodes; (0, 0, 0, 0) without nodes.
    TRect GetOwnRect() const override;
    // Within 1 mm (exclusive) of a segment between consecutive nodes.
    bool HitTest(int x, int y) const override;
    // One handle of Kind 0 per node, Index = node index.
    void CreateGrabHandles() override;
    // The node with the handle's Index and the handle's own node take to; UpdateBounds, a change report.
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;
    // An open polyline through all nodes.
    void DrawShape(QPainter& canvas, bool selectionPass) override;

protected:
    // The nodes' pixel positions in order; painting keeps the usual few of them on the stack.
    using TPixelPoints = QVarLengthArray<QPoint, 32>;
    TPixelPoints PixelPoints() const;
    QPolygon PixelPolygon() const;
};

class TLPolyLine : public TLPolyShape {
    Q_OBJECT
public:
    using TLPolyShape::TLPolyShape;

    // "Linienfolge".
    QString GetDescription() const override;
};

class TLPolygone : public TLPolyShape {
    Q_OBJECT
public:
    using TLPolyShape::TLPolyShape;

    // "Vieleck".
    QString GetDescription() const override;
    // The point's pixel position lies inside the polygon of the nodes' pixel positions (alternate fill).
    bool HitTest(int x, int y) const override;
    // A closed polygon through all nodes, filled with the brush.
    void DrawShape(QPainter& canvas, bool selectionPass) override;
};
