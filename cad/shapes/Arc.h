#pragma once

// TLArc: an elliptic arc with optional arrow heads. Node 0 and node 1 are the box of its ellipse, node 2 the
// start point and node 3 the end point; the arc runs from the ray through the start point to the ray
// through the end point, counter-clockwise on the screen for ArcDirection 1 and clockwise for 2. Start and
// end at the same place give the full ellipse.

#include "cad/shapes/RectangularShape.h"

#include <QPointF>
#include <QRectF>

class TLArc : public TLRectangularDrawingShape {
    Q_OBJECT
    Q_PROPERTY(Cad::TArrowStyle ArrowStyle READ GetArrowStyle WRITE SetArrowStyle)
    Q_PROPERTY(int ArrowHeadLength READ GetArrowHeadLength WRITE SetArrowHeadLength)
    Q_PROPERTY(int ArcDirection READ GetArcDirection WRITE SetArcDirection)
public:
    static constexpr int CounterClockwise = 1;
    static constexpr int Clockwise = 2;

    // The common constructor: asNone, head length 0, ArcDirection 1.
    using TLRectangularDrawingShape::TLRectangularDrawingShape;

    // CreateAt: the box nodes, then start and end both at (x1 div 2 + x2 div 2, y1); asNone, 8 mm heads,
    // ArcDirection 1.
    static TLArc* CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2);

    Cad::TArrowStyle GetArrowStyle() const { return m_arrowStyle; }
    void SetArrowStyle(Cad::TArrowStyle value);
    int GetArrowHeadLength() const { return m_arrowHeadLength; }
    void SetArrowHeadLength(int value);
    int GetArcDirection() const { return m_arcDirection; }
    // Takes only 1 or 2; reports nothing.
    void SetArcDirection(int value);

    // The half axes (each at least 1), the centre and the perimeter estimate, from the box nodes.
    struct Geometry {
        double a = 1;
        double b = 1;
        double centerX = 0;
        double centerY = 0;
        double perimeter = 0;
    };
    Geometry UpdateGeometry() const;
    // The QPainter start angle and span (1/16 degree, counter-clockwise on the screen positive) of the arc
    // in the pixel rectangle rect from the ray through pixel point start to that through end.
    static void ArcAngles(const QRectF& rect, QPointF start, QPointF end, int direction, int& startAngle,
                          int& spanAngle);

    // "Bogen".
    QString GetDescription() const override;
    // Inside the whole ellipse of the box.
    bool HitTest(int x, int y) const override;
    // The four box corners, then Index 4 on node 2 and 5 on node 3, Kind 0.
    void CreateGrabHandles() override;
    // Handles 4 and 5 move the start or end point onto the ellipse in the direction of to; 0 to 3 resize.
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;
    // The box, then start and end both at the top middle of the new box (a full ellipse).
    void SetBoundsRect(const TRect& rect) override;
    // The arc; in the first pass then the heads with the solid pen (asRight/asBoth at node 2, asLeft/asBoth
    // at node 3).
    void DrawShape(QPainter& canvas, bool selectionPass) override;
    // Inherited, then ArcDirection switches.
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    // Inherited, then ArcDirection switches once per axis that the scaling mirrors.
    void ScaleNodes(TPoint origin, TPoint from, TPoint to) override;
    // The inherited pass, then the own arrow style unless locked or fixed.
    void ApplyArrowStyle(Cad::TArrowStyle value) override;
    // Inherited, then "ArrowStyle", "ArrowHeadLength", "ArcDirection".
    void WriteCustomProperties(TLCadWriter& writer) override;

    // The base point of the head whose tip is node tipNode (2 or 3): on the ellipse, the tip's angle shifted
    // by 2 pi x head length / perimeter.
    TPoint ArrowBasePoint(int tipNode) const;

private:
    void switchDirection();

    Cad::TArrowStyle m_arrowStyle = Cad::asNone;
    int m_arrowHeadLength = 0;
    int m_arcDirection = CounterClockwise;
};
