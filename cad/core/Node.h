#pragma once

// TLNode, one point of a drawing shape (the link lines' own node classes build on it in cad/links), and
// the owner of nodes as the reader sees it.

#include "cad/core/Base.h"
#include "cad/core/Types.h"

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

    // "X" and "Y".
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    int m_x = 0;
    int m_y = 0;
};

// A shape that keeps its own list of nodes (the drawing shapes): the reader hands it the nodes it reads.
class ILNodeOwner {
public:
    // Appends the node to the shape's nodes; the shape owns it from then on.
    virtual void AddNode(TLNode* node) = 0;

protected:
    virtual ~ILNodeOwner() = default;
};
