#pragma once

// TLRectangularDrawingShape: a figure in the box of its first two nodes (node 0 and node 1, any two
// opposite corners). Rectangles, ellipses, arcs, pictures, texts and the elements of a circuit build on it.

#include "cad/shapes/DrawingShape.h"

class TLRectangularDrawingShape : public TLDrawingShape {
    Q_OBJECT
public:
    using TLDrawingShape::TLDrawingShape;

    // The normalised box of node 0 and node 1; (0, 0, 0, 0) with fewer than two nodes.
    TRect GetOwnRect() const override;
    // Nothing for a rectangle of zero width or height; else node 0 := its top-left, node 1 := its
    // bottom-right corner, UpdateBounds and a change report.
    void SetBoundsRect(const TRect& rect) override;
    // Four corner handles: Index 0 at (x0, y0), 1 at (x1, y0), 2 at (x1, y1), 3 at (x0, y1); their Kinds
    // (3 or 4) show the diagonal on which each moves.
    void CreateGrabHandles() override;

protected:
    // The normalised pixel box of node 0 and node 1 (fewer nodes: an empty box at the origin).
    TRect PixelBoxOfNodes() const;
    // Sets node 0 and node 1 to two corners, adding the nodes that are missing.
    void SetBoxNodes(TPoint a, TPoint b);
};
