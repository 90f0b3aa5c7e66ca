#pragma once

// TLLinkLine: an orthogonal polyline between two link points. Its first and last nodes are registered
// nodes bound to the link points; the inner nodes come from hand drawing (TLNode) or from routing and
// segment editing (TLLinkLineNode). Apart from a direct line (two nodes joining two points at one
// place), consecutive nodes differ in X only, in Y only, or not at all, and the segments alternate:
// segment i (node i to node i + 1) is vertical exactly when i is even and the line starts vertical, or i
// is odd and it does not. A line registers with the layer it lies in.
//
// Beside the class: the suspension of re-routing that the layer holds while it flips or turns a
// selection.

#include "cad/links/LinkPoint.h"
#include "cad/shapes/PolyShape.h"

#include <QList>

class TLLinkLine : public TLPolyLine {
    Q_OBJECT
public:
    // Create: registers with its layer after construction.
    TLLinkLine(TLShape* owner, ILDraft* draft, const QString& name);
    // CreateBetween: through Create with an empty name, then ConnectPoints(start, end).
    static TLLinkLine* CreateBetween(TLShape* owner, ILDraft* draft, TLLinkPoint* start, TLLinkPoint* end);

    // The first segment is vertical.
    bool GetStartsVertical() const { return m_startsVertical; }
    void SetStartsVertical(bool value) { m_startsVertical = value; }

    // The link point bound to the first (atStart) or the last node; empty when that node is no attached
    // registered node.
    TLLinkPoint* GetLinkPoint(bool atStart) const;
    // The line has two nodes.
    bool IsDirect() const;
    // A direct line with an end that is not attached.
    bool IsOpenDirect() const;
    // Both ends are attached and each link point, or a shape above it below the layer, is selected.
    bool EndPointsSelected() const;
    // Each unattached end node looks for a free link point at its position.
    void ConnectEnds();
    // Whether the segment between the adjacent nodes a and b is vertical (the alternation rule at the
    // smaller index).
    bool IsVerticalSegment(int a, int b) const;

    // Routes the line anew between start and end (see the class comment), binds its ends to them.
    void ConnectPoints(TLLinkPoint* start, TLLinkPoint* end);
    // The line drawn by hand through clicked points (already orthogonal): collinear inner points are
    // dropped, the ends become registered nodes that look for free link points at their places.
    void AddPoints(const QList<TPoint>& points) override;
    // The first strictly vertical or horizontal segment decides StartsVertical; else it stays.
    void UpdateOrientation();
    // A bound link point moved to (x, y): the end node follows and its neighbour keeps the end segment's
    // orientation. A direct line breaks instead (its end is detached, broken is set; the layer frees it).
    void MoveEnd(TLNode* node, int x, int y, bool& broken);
    // Both ends are bound and an end segment does not leave its point along the point's direction axis;
    // always false while re-routing is suspended.
    bool NeedsReroute() const;
    // ConnectPoints(start point, end point) when NeedsReroute.
    void RerouteIfNeeded();
    // Removes a zero-length jog next to the segment a - b when the route runs straight through it (lines
    // of at least 5 nodes).
    void MergeCollapsedSegment(int a, int b);

    // --- Grab handles: Index 0 and n are the ends, Index i in 1 .. n - 1 the segment i - 1 .. i ---
    int HandleFirstNode(int index) const;
    int HandleSecondNode(int index) const;
    // End handles onto their nodes, segment handles onto their segments' midpoints.
    void UpdateGrabHandles();
    void CreateGrabHandles() override;
    // Moves an end, inserts a jog next to a bound end, or moves a segment (merging collapsed jogs).
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;

    // --- Shape protocol ---
    // Only a line with more than two nodes can be selected.
    void Select() override;
    // Below 1 mm from any segment.
    bool HitTest(int x, int y) const override;
    // UpdateOrientation, then inherited.
    void EndLoad() override;
    // Inherited, then StartsVertical is negated.
    void RotateNodesLeft(int cx, int cy) override;
    void RotateNodesRight(int cx, int cy) override;
    // "Verbindungslinie".
    QString GetDescription() const override;
    // The properties of a drawing shape only; the nodes follow as nested objects, the registered ones
    // with their "#LinkPoint" reference.
    void WriteCustomProperties(TLCadWriter& writer) override;

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    bool isVerticalAt(int segment) const;
    void moveSegment(int a, int b, TPoint to);
    void insertJog(int at, TPoint point, int handlesAbove);
    void shiftHandleIndexes(int above, int by);
    void freeHandles(int index1, int index2);
    void addSegmentHandles(int first, int count);
    void reselect();

    bool m_startsVertical = false;
};

// While one lives, NeedsReroute answers false; the previous state comes back when it ends (also by an
// exception). The layer holds one while it flips or turns a selection.
class TLLinkRerouteSuspension {
public:
    TLLinkRerouteSuspension();
    ~TLLinkRerouteSuspension();
    TLLinkRerouteSuspension(const TLLinkRerouteSuspension&) = delete;
    TLLinkRerouteSuspension& operator=(const TLLinkRerouteSuspension&) = delete;

private:
    bool m_previous;
};

// Whether re-routing is suspended.
bool IsLinkRerouteSuspended();
