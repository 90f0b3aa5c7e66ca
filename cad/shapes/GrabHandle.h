#pragma once

// TLGrabHandle: a child that a selected shape adds to show a handle. It is never written to a file, and its
// creation and destruction send no change report. It has one node (its position), the Index by which its
// owner knows it and the Kind that selects the cursor and how it may be dragged:
//   0 free (size-all cursor), 1 horizontal only, 2 vertical only, 3 free along "\", 4 free along "/".

#include "cad/shapes/DrawingShape.h"

#include <QPointer>

class TLGrabHandle : public TLDrawingShape {
    Q_OBJECT
    Q_PROPERTY(int Index READ GetIndex WRITE SetIndex)
    Q_PROPERTY(int Kind READ GetKind WRITE SetKind)
public:
    using TLDrawingShape::TLDrawingShape;

    // CreateAtNodes: a handle under owner at (X of the owner's node xNode, Y of its node yNode).
    static TLGrabHandle* CreateAtNodes(TLDrawingShape* owner, ILDraft* draft, int kind, int index, int xNode,
                                       int yNode);
    // CreateAt: a handle under owner at point.
    static TLGrabHandle* CreateAt(TLShape* owner, ILDraft* draft, int kind, int index, TPoint point);

    int GetIndex() const { return m_index; }
    void SetIndex(int value) { m_index = value; }
    int GetKind() const { return m_kind; }
    void SetKind(int value) { m_kind = value; }
    // The handle's position (its node); (0, 0) without node.
    TPoint GetPosition() const;

    bool IsGrabHandle() const override { return true; }
    // The single point of its node.
    TRect GetOwnRect() const override;
    // Within 4 pixels of the node on each axis, edges included.
    bool HitTest(int x, int y) const override;
    // The cursor of its Kind.
    Qt::CursorShape GetCursorAt(int x, int y) const override;

    // DrawShape directly, without the pen preparation of drawing shapes.
    void Paint(QPainter& canvas, bool secondPass) override;
    // Selection pass only: a lime square of 9 x 9 pixels with a black 1-pixel frame around the node.
    void DrawShape(QPainter& canvas, bool selectionPass) override;

    // Inherited, then Kinds 3 and 4 swap.
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    // Inherited, then Kinds 1 and 2 swap and 3 and 4 swap.
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;
    void MirrorKind();
    void RotateKind();

    // A handle has no handles, is not resized by handles and keeps its look.
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;
    void CreateGrabHandles() override;
    void ApplyBrushColor(TColor value) override;
    void ApplyPenColor(TColor value) override;
    void ApplyPenStyle(Cad::TPenStyle value) override;
    void ApplyPenWidth(int value) override;

    // The user drags the handle to point: Kind 1 keeps the node's Y, Kind 2 its X; then the owner's
    // MoveGrabHandle from the node's position to the point, PositionChanged(0) and ConnectLinkPoints.
    // Nothing when locked, without node or owner, or when the point equals the node's position.
    void DragTo(TPoint point);

protected:
    // Adds the one node at point and updates the bounds (the constructors' common part).
    void InitHandle(int kind, int index, TPoint point);

private:
    int m_index = 0;
    int m_kind = 0;
};
