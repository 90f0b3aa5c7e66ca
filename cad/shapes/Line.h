#pragma once

// TLLine: a straight line from node 0 to node 1, with arrow heads at either end or both. The line keeps its
// direction: node 0 stays the start even when it lies right of node 1.

#include "cad/shapes/DrawingShape.h"

class TLLine : public TLDrawingShape {
    Q_OBJECT
    Q_PROPERTY(Cad::TArrowStyle ArrowStyle READ GetArrowStyle WRITE SetArrowStyle)
    Q_PROPERTY(int ArrowHeadLength READ GetArrowHeadLength WRITE SetArrowHeadLength)
public:
    // The arrow head length of a line from the drawing tools: 8 mm.
    static constexpr int DefaultArrowHeadLength = 8000000;

    // The common constructor: asNone, head length 0.
    using TLDrawingShape::TLDrawingShape;

    // CreateAt: node 0 at (x1, y1), node 1 at (x2, y2), asNone, 8 mm heads.
    static TLLine* CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2);

    Cad::TArrowStyle GetArrowStyle() const { return m_arrowStyle; }
    void SetArrowStyle(Cad::TArrowStyle value);
    int GetArrowHeadLength() const { return m_arrowHeadLength; }
    void SetArrowHeadLength(int value);

    // "Linie".
    QString GetDescription() const override;
    // The normalised rectangle of the two nodes; (0, 0, 0, 0) with fewer.
    TRect GetOwnRect() const override;
    // Closer than 1 mm to the segment.
    bool HitTest(int x, int y) const override;
    // Two handles of Kind 0: Index 0 on node 0, 1 on node 1.
    void CreateGrabHandles() override;
    // The node with the handle's Index and the handle's node take to; UpdateBounds, a change report.
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;
    // Nothing for a single point; else node 0 := (left, top), node 1 := (right, bottom) as given (not
    // normalised), UpdateBounds, a change report.
    void SetBoundsRect(const TRect& rect) override;
    // The segment; in the first pass then the heads with the solid pen (asRight/asBoth at node 1,
    // asLeft/asBoth at node 0).
    void DrawShape(QPainter& canvas, bool selectionPass) override;
    // The inherited pass, then the own arrow style unless locked or fixed.
    void ApplyArrowStyle(Cad::TArrowStyle value) override;
    // Inherited, then "ArrowStyle", "ArrowHeadLength".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    Cad::TArrowStyle m_arrowStyle = Cad::asNone;
    int m_arrowHeadLength = 0;
};
