#pragma once

// The point objects of drawing shapes: TLNode (one point of a figure), TLLinkLineNode (the inner nodes
// that routing and segment editing put into a link line) and TLRegisteredNode (the end node of a link
// line, attached to a link point).

#include "cad/core/Base.h"
#include "cad/core/Types.h"

class TLLinkPoint;

class TLNode : public TLBaseShape {
    Q_OBJECT
    Q_PROPERTY(int X READ GetX WRITE SetX)
    Q_PROPERTY(int Y READ GetY WRITE SetY)
public:
    // Create(AOwner) at (0, 0), CreateAt(AOwner, X, Y); the owner is the drawing shape whose Nodes list
    // holds the node.
    explicit TLNode(TLShape* owner, int x = 0, int y = 0) : TLBaseShape(owner), m_x(x), m_y(y) {}
    // CreateAtPoint(AOwner, APoint).
    TLNode(TLShape* owner, TPoint point) : TLNode(owner, point.x, point.y) {}

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    // The setters assign and report nothing.
    void SetX(int x) { m_x = x; }
    void SetY(int y) { m_y = y; }
    TPoint GetPoint() const { return {m_x, m_y}; }
    // Assigns only when X or Y differs.
    void SetPoint(TPoint point);

    // The partner as a link point; empty when unattached.
    TLLinkPoint* GetLinkPoint() const;

    // --- Operations of link-line nodes (built with the link lines) ---
    // The handler behind a bound link point's OnLinkPointMoved: the owning link line's end follows the
    // point (MoveEnd), and unless that broke a direct line the line's grab handles follow.
    void LinkPointMoved(TLLinkPoint* point);
    // Nothing when attached or when the owner lies in no layer; else every free, visible link point of
    // the layer hit at the node's position is offered in turn (so the last one wins): the node attaches
    // to it when the line's start point (or, without one, its end point) is empty or the offered point
    // can link to it.
    void AttachToLinkPointAtPosition();

    // "X" and "Y".
    void WriteProperties(TLCadWriter& writer) override;

private:
    int m_x = 0;
    int m_y = 0;
};

class TLLinkLineNode : public TLNode {
    Q_OBJECT
public:
    using TLNode::TLNode;
};

class TLRegisteredNode : public TLLinkLineNode {
    Q_OBJECT
public:
    using TLLinkLineNode::TLLinkLineNode;

    // Accepts only a link point as partner (or empty); others are ignored.
    void AttachTo(TLBaseShape* partner) override;
    // "X" and "Y", then, when attached, the reference "#LinkPoint" with the link point's name.
    void WriteProperties(TLCadWriter& writer) override;
};
