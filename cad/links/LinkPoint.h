#pragma once

// TLLinkPoint: a port of a shape (every connector of an element is one): a point with the direction in
// which a line leaves it, bound one-to-one to the end node (TLRegisteredNode) of a link line. When the
// point moves, the bound line end follows through OnLinkPointMoved; link points that lie on each other
// are joined by a direct line of two nodes. A link point registers with the layer it lies in.

#include "cad/links/LinkLineNode.h"
#include "cad/shapes/DrawingShape.h"

#include <functional>

class TLLinkLine;

// Both coordinates differ by less than 0.1 mm.
bool PointsCoincide(TPoint a, TPoint b);

class TLLinkPoint : public TLDrawingShape {
    Q_OBJECT
    Q_PROPERTY(Cad::TLinkDirection LinkDirection READ GetLinkDirection WRITE SetLinkDirection)
public:
    // TMoveLinkPointEvent(Sender).
    using TMoveLinkPointEvent = std::function<void(TLLinkPoint* sender)>;
    // May refuse a connection of sender to other.
    using TCanLinkEvent = std::function<bool(TLLinkPoint* sender, TLLinkPoint* other)>;

    // Create: no node, ldTop, no events; registers with its layer after construction.
    TLLinkPoint(TLShape* owner, ILDraft* draft, const QString& name);
    // CreateAt: through Create with an empty name, one node at (x, y), the given direction.
    static TLLinkPoint* CreateAt(TLShape* owner, ILDraft* draft, int x, int y, Cad::TLinkDirection direction);

    TLLinkPoint* AsLinkPoint() override { return this; }

    Cad::TLinkDirection GetLinkDirection() const { return m_linkDirection; }
    // Assigns when different, then a change report.
    void SetLinkDirection(Cad::TLinkDirection value);

    // The node's coordinates; (0, 0) without a node.
    int GetX() const;
    int GetY() const;
    TPoint GetPosition() const { return {GetX(), GetY()}; }
    // The node as a rectangle of size 0; empty without a node.
    TRect GetOwnRect() const override;

    // --- Binding ---
    // False for the point itself and while attached; else OnCanLink's answer when set, else true.
    bool CanLinkTo(TLLinkPoint* other) const;
    // Accepts only a registered node as partner (or empty); others are ignored.
    void AttachTo(TLBaseShape* partner) override;
    // Inherited; a bound node's LinkPointMoved becomes OnLinkPointMoved and runs at once (the line end
    // jumps onto the point), then a change report.
    void Attach(TLBaseShape* partner) override;
    // Inherited, OnLinkPointMoved cleared, a change report.
    void Detach() override;
    // The partner as a registered node; empty when unattached.
    TLRegisteredNode* GetRegisteredNode() const;
    // When bound to an end of a link line: true, that line and whether this point is its start.
    bool GetLinkLine(TLLinkLine*& line, bool& isStart) const;

    // --- Moving ---
    // When attached: the line end follows, the layer frees direct lines left open, and with reroute the
    // line is routed anew when its end segments no longer fit.
    void NotifyMoved(bool reroute);
    // When bound to the end of a link line: that line's RerouteIfNeeded.
    void RerouteLine();
    // Inherited pass to the children, NotifyMoved(reroute != 0), UpdateBounds.
    void PositionChanged(int reroute) override;
    // Every child MoveTo(to), then SetAllNodes(to).
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;
    // Inherited, then the direction turns with the figure; the quarter turns re-route the bound line.
    void MirrorNodesX(int axis) override;
    void MirrorNodesY(int axis) override;
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;

    // --- Connecting ---
    // Nothing when attached or in no layer. A registered line within 1 mm binds its free ends to free
    // points at their places (then this point's line is re-routed); else a free visible point on this
    // one is joined to it by a direct line that the layer creates.
    void ConnectLinkPoints() override;
    // The same, only when the node lies in rect.
    void ConnectLinkPointsInRect(const TRect& rect) override;

    // --- Hit tests and cursor ---
    // Within max(4 pixels, 1 mm) of the node on both axes, edges included.
    bool HitTest(int x, int y) const override;
    // The same with at least 0.5 mm.
    bool HitTestInner(int x, int y) const;
    // HitTest of a client pixel position.
    bool HitTestPixels(int px, int py) const;
    // The pointing hand over the inner area, else inherited.
    Qt::CursorShape GetCursorAt(int x, int y) const override;

    // --- Look ---
    // A link point keeps its look: the brush and pen appliers do nothing.
    void ApplyBrushColor(TColor value) override;
    void ApplyPenColor(TColor value) override;
    void ApplyPenStyle(Cad::TPenStyle value) override;
    void ApplyPenWidth(int value) override;
    // One handle of Kind 0, Index 0, on the node.
    void CreateGrabHandles() override;
    // Nothing while running or in the selection pass; else a blue circle when attached, a cross with a
    // stub towards the direction when free.
    void DrawShape(QPainter& canvas, bool selectionPass) override;

    // The drawing-shape properties, then "LinkDirection".
    void WriteCustomProperties(TLCadWriter& writer) override;
    // "Verbindungspunkt".
    QString GetDescription() const override;

    TMoveLinkPointEvent OnLinkPointMoved;
    TCanLinkEvent OnCanLink;

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    bool hitWithin(int x, int y, int minimum) const;
    void connect();

    Cad::TLinkDirection m_linkDirection = Cad::ldTop;
};
