/*
 * Builds and edits a line made of alternating vertical and horizontal segments between two link
 * points. A route comes from ConnectPoints (computed) or AddPoints (clicked). Afterwards MoveEnd
 * follows a moved link point and MoveGrabHandle follows the user's drag, and both keep the
 * segments axis-parallel. Orientation is derived from the parity of the segment index and
 * m_startsVertical, not from coordinates, so code that adds or removes inner nodes of a finished
 * route must do so in pairs. Handle indexes mirror node indexes and have to be shifted together
 * with them. One flag, shared by all lines, suspends re-routing.
 */
#include "cad/links/LinkLine.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkPath.h"
#include "cad/routines/Geometry.h"
#include "cad/shapes/GrabHandle.h"

#include <algorithm>

namespace {

constexpr double HitDistance = 1000000; // 1 mm

bool g_rerouteSuspended = false;

int sign(int64_t value) {
    return (value > 0) - (value < 0);
}

// x1 div 2 + x2 div 2: the midpoint of a segment as its handle sits on it.
TPoint segmentMidpoint(TPoint a, TPoint b) {
    // Each half is truncated before the addition, so 3 and 5 give 1 + 2 = 3, not 4.
    // UpdateGrabHandles compares handle positions with this same result, so creating and updating
    // handles must share the formula.
    return {static_cast<int32_t>(int64_t(a.x) / 2 + int64_t(b.x) / 2),
            static_cast<int32_t>(int64_t(a.y) / 2 + int64_t(b.y) / 2)};
}

// A quarter of the way from near to far: near x 3 div 4 + far div 4.
TPoint quarterPoint(TPoint nearEnd, TPoint far) {
    // The product with 3 can exceed 32 bits, hence the 64-bit arithmetic. With near 0 and far 400
    // the result is 100.
    return {static_cast<int32_t>(int64_t(nearEnd.x) * 3 / 4 + int64_t(far.x) / 4),
            static_cast<int32_t>(int64_t(nearEnd.y) * 3 / 4 + int64_t(far.y) / 4)};
}

bool isAttachedRegistered(const TLNode* node) {
    return qobject_cast<const TLRegisteredNode*>(node) && node->IsAttached();
}

// The grab handles among the shape's children (a snapshot: handles are freed while it is walked).
QList<TLGrabHandle*> grabHandlesOf(const TLShape* shape) {
    QList<TLGrabHandle*> handles;
    for (TLShape* child : shape->GetChildren()) {
        if (auto* handle = qobject_cast<TLGrabHandle*>(child))
            handles.append(handle);
    }
    return handles;
}

} // namespace

// --- Re-routing suspension ---

TLLinkRerouteSuspension::TLLinkRerouteSuspension() : m_previous(std::exchange(g_rerouteSuspended, true)) {}

TLLinkRerouteSuspension::~TLLinkRerouteSuspension() {
    // Restoring the saved value instead of writing false lets suspensions nest: the end of an
    // inner one leaves the outer one in force.
    g_rerouteSuspended = m_previous;
}

bool IsLinkRerouteSuspended() {
    return g_rerouteSuspended;
}

// --- Life cycle ---

TLLinkLine::TLLinkLine(TLShape* owner, ILDraft* draft, const QString& name)
    : TLPolyLine(owner, draft, name) {}

TLLinkLine* TLLinkLine::CreateBetween(TLShape* owner, ILDraft* draft, TLLinkPoint* start, TLLinkPoint* end) {
    return TLBase::CreateWith<TLLinkLine>([&](TLLinkLine* line) { line->ConnectPoints(start, end); }, owner,
                                          draft, QString());
}

void TLLinkLine::AfterConstruction() {
    TLPolyLine::AfterConstruction();
    if (TLLayer* layer = GetLayer())
        layer->RegisterLinkLine(this);
}

void TLLinkLine::BeforeDestruction() {
    if (TLLayer* layer = GetLayer())
        layer->UnregisterLinkLine(this);
    TLPolyLine::BeforeDestruction();
}

// --- Ends ---

TLLinkPoint* TLLinkLine::GetLinkPoint(bool atStart) const {
    if (NodeCount() == 0)
        return nullptr;
    auto* node = qobject_cast<TLRegisteredNode*>(GetNode(atStart ? 0 : NodeCount() - 1));
    return node ? node->GetLinkPoint() : nullptr;
}

bool TLLinkLine::IsDirect() const {
    return NodeCount() == 2;
}

bool TLLinkLine::IsOpenDirect() const {
    return IsDirect() && (!GetNode(0)->IsAttached() || !GetNode(1)->IsAttached());
}

bool TLLinkLine::EndPointsSelected() const {
    // Climbs the owner chain from the link point itself and stops at the layer, so a selected
    // layer does not count. A null shape yields false.
    const auto selectedBelowLayer = [](const TLShape* shape) {
        for (; shape && !qobject_cast<const TLLayer*>(shape); shape = shape->GetOwner()) {
            if (shape->GetSelected())
                return true;
        }
        return false;
    };
    if (NodeCount() < 2 || !GetNode(0)->IsAttached() || !GetNode(1)->IsAttached())
        return false;
    const auto linkPointOf = [](const TLNode* node) {
        return qobject_cast<const TLLinkPoint*>(node->GetPartner());
    };
    return selectedBelowLayer(linkPointOf(GetNode(0))) && selectedBelowLayer(linkPointOf(GetNode(1)));
}

void TLLinkLine::ConnectEnds() {
    if (NodeCount() == 0)
        return;
    for (TLNode* node : {GetNode(0), GetNode(NodeCount() - 1)}) {
        if (auto* end = qobject_cast<TLRegisteredNode*>(node); end && !end->IsAttached())
            end->AttachToLinkPointAtPosition();
    }
}

bool TLLinkLine::isVerticalAt(int segment) const {
    // Works for segments of length 0 too, whose coordinates tell nothing. With m_startsVertical
    // true, segments 0, 2, 4 are vertical and 1, 3, 5 horizontal.
    return (segment % 2 == 0) == m_startsVertical;
}

bool TLLinkLine::IsVerticalSegment(int a, int b) const {
    return isVerticalAt(std::min(a, b));
}

// --- Routing ---

void TLLinkLine::ConnectPoints(TLLinkPoint* start, TLLinkPoint* end) {
    ClearNodes();
    // The route leaves the start point along its link direction, so that direction fixes the
    // orientation of segment 0 and, through the alternation, of the others.
    m_startsVertical = start->GetLinkDirection() == Cad::ldTop || start->GetLinkDirection() == Cad::ldBottom;
    const TPoint from = start->GetPosition();
    const TPoint to = end->GetPosition();
    // Points at one place get a direct line of two nodes; Route would add middle nodes even here.
    if (PointsCoincide(from, to)) {
        AddNode(TLBase::Create<TLRegisteredNode>(this, from.x, from.y));
        AddNode(TLBase::Create<TLRegisteredNode>(this, to.x, to.y));
    } else {
        TLinkPath(this, from, to, start->GetLinkDirection(), end->GetLinkDirection()).Route();
    }
    reselect();
    GetNode(0)->AttachTo(start);
    GetNode(NodeCount() - 1)->AttachTo(end);
    UpdateBounds();
}

void TLLinkLine::reselect() {
    // Select refuses a line of two nodes, so a selected line that has just become direct ends up
    // deselected.
    if (!GetSelected())
        return;
    Deselect();
    Select();
}

void TLLinkLine::AddPoints(const QList<TPoint>& points) {
    if (points.size() < 2)
        return;
    QList<TPoint> route = points;
    // Walking backwards keeps the smaller indexes valid after a removal. For (0,0), (0,5), (0,9),
    // (4,9) the corner (0,9) stays and (0,5) is dropped, because its x equals that of both
    // neighbours.
    for (qsizetype i = route.size() - 2; i >= 1; --i) {
        const TPoint before = route.at(i - 1), at = route.at(i), after = route.at(i + 1);
        if ((before.x == at.x && at.x == after.x) || (before.y == at.y && at.y == after.y))
            route.removeAt(i);
    }
    const TPoint first = route.constFirst(), last = route.constLast();
    AddNode(TLBase::Create<TLRegisteredNode>(this, first.x, first.y));
    if (route.size() == 2) {
        // A straight route gets two coincident middle nodes: (0,0) to (0,10) becomes (0,0), (0,5),
        // (0,5), (0,10). The horizontal segment of length 0 keeps the alternation, and with four
        // nodes the line is not direct, so MoveEnd can bend it instead of breaking it.
        if (first.x == last.x || first.y == last.y) {
            const TPoint mid{static_cast<int32_t>((int64_t(first.x) + last.x) / 2),
                             static_cast<int32_t>((int64_t(first.y) + last.y) / 2)};
            AddNodeAt(mid);
            AddNodeAt(mid);
        } else {
            AddNodeAt({first.x, last.y}); // down or up first, then across
        }
    } else {
        for (qsizetype i = 1; i < route.size() - 1; ++i)
            AddNodeAt(route.at(i));
    }
    AddNode(TLBase::Create<TLRegisteredNode>(this, last.x, last.y));
    UpdateOrientation();
    ConnectEnds();
    UpdateBounds();
}

void TLLinkLine::UpdateOrientation() {
    // Segments of length 0 are skipped but still count for the parity. For (0,0), (0,0), (5,0) the
    // first segment with a length is segment 1 and horizontal, so segment 0 counts as vertical.
    for (int i = 0; i + 1 < NodeCount(); ++i) {
        const TPoint a = NodePoint(i), b = NodePoint(i + 1);
        if (a.x == b.x && a.y != b.y) {
            m_startsVertical = i % 2 == 0;
            return;
        }
        if (a.y == b.y && a.x != b.x) {
            m_startsVertical = i % 2 != 0;
            return;
        }
    }
}

void TLLinkLine::MoveEnd(TLNode* node, int x, int y, bool& broken) {
    broken = false;
    const int n = NodeCount();
    if (n < 2)
        return;
    const bool atStart = GetNode(0) == node;
    const int end = atStart ? 0 : n - 1;
    const int neighbour = atStart ? 1 : n - 2;
    TLNode* endNode = GetNode(end);
    if (IsDirect()) {
        if (endNode->GetPoint() == TPoint{x, y})
            return;
        endNode->DetachFrom(nullptr); // the layer frees the open direct line afterwards
        broken = true;
        return;
    }
    TLNode* neighbourNode = GetNode(neighbour);
    // The neighbour takes over one coordinate, and its other segment, lying across, merely gets
    // longer or shorter. If a vertical end segment (0,0) to (0,10) has its end moved to (3,2), the
    // neighbour goes to (3,10).
    if (IsVerticalSegment(end, neighbour))
        neighbourNode->SetX(x);
    else
        neighbourNode->SetY(y);
    endNode->SetPoint({x, y});
    UpdateBounds();
}

bool TLLinkLine::NeedsReroute() const {
    if (IsLinkRerouteSuspended())
        return false;
    const TLLinkPoint* start = GetLinkPoint(true);
    const TLLinkPoint* end = GetLinkPoint(false);
    if (!start || !end)
        return false;
    // Compares axes, not sides: a point turned from left to top makes a horizontal end segment
    // unfit, whereas one flipped from left to right does not.
    const auto leavesAlongAxis = [](Cad::TLinkDirection direction, bool vertical) {
        const bool horizontalDirection = direction == Cad::ldLeft || direction == Cad::ldRight;
        return horizontalDirection != vertical;
    };
    const int n = NodeCount();
    return !leavesAlongAxis(start->GetLinkDirection(), isVerticalAt(0)) ||
           !leavesAlongAxis(end->GetLinkDirection(), isVerticalAt(n - 2));
}

void TLLinkLine::RerouteIfNeeded() {
    // Both link points are fetched as arguments before ConnectPoints clears the nodes through
    // which they are found.
    if (NeedsReroute())
        ConnectPoints(GetLinkPoint(true), GetLinkPoint(false));
}

// --- Grab handles ---

int TLLinkLine::HandleFirstNode(int index) const {
    // For an end handle the first node is the end itself and the second its neighbour. With n = 4
    // the indexes 0 to 4 give the node pairs (0,1), (0,1), (1,2), (2,3) and (3,2).
    const int n = NodeCount();
    if (index <= 0)
        return 0;
    return index < n ? index - 1 : n - 1;
}

int TLLinkLine::HandleSecondNode(int index) const {
    const int n = NodeCount();
    if (index <= 0)
        return 1;
    return index < n ? index : n - 2;
}

void TLLinkLine::CreateGrabHandles() {
    const int n = NodeCount();
    if (n < 2)
        return;
    const auto endHandle = [&](int index, int nodeIndex) {
        if (auto* node = qobject_cast<TLRegisteredNode*>(GetNode(nodeIndex)))
            TLRegisteredNodeGrabHandle::CreateForNode(this, GetDraft(), 0, index, node);
        else
            TLGrabHandle::CreateAtNodes(this, GetDraft(), 0, index, nodeIndex, nodeIndex);
    };
    endHandle(0, 0);
    for (int index = 1; index < n; ++index)
        addSegmentHandles(index, 1);
    endHandle(n, n - 1);
}

// count segment handles from Index first on, each on its segment's midpoint, of Kind 1 (dragged
// sideways) on a vertical segment and Kind 2 (dragged up and down) on a horizontal one.
void TLLinkLine::addSegmentHandles(int first, int count) {
    for (int index = first; index < first + count; ++index) {
        const int a = HandleFirstNode(index), b = HandleSecondNode(index);
        const int kind = IsVerticalSegment(a, b) ? 1 : 2;
        TLGrabHandle::CreateAt(this, GetDraft(), kind, index, segmentMidpoint(NodePoint(a), NodePoint(b)));
    }
}

void TLLinkLine::UpdateGrabHandles() {
    const int n = NodeCount();
    for (TLGrabHandle* handle : grabHandlesOf(this)) {
        if (auto* endHandle = qobject_cast<TLRegisteredNodeGrabHandle*>(handle)) {
            endHandle->UpdatePosition();
            continue;
        }
        const int index = handle->GetIndex();
        // Indexes 0 and n belong to ends and have no segment of their own; a plain end handle is
        // therefore left where it is.
        if (index < 1 || index >= n)
            continue;
        const TPoint mid = segmentMidpoint(NodePoint(index - 1), NodePoint(index));
        if (handle->GetPosition() != mid)
            handle->MoveTo(mid.x, mid.y);
    }
}

void TLLinkLine::shiftHandleIndexes(int above, int by) {
    for (TLGrabHandle* handle : grabHandlesOf(this)) {
        if (handle->GetIndex() > above)
            handle->SetIndex(handle->GetIndex() + by);
    }
}

void TLLinkLine::freeHandles(int index1, int index2) {
    for (TLGrabHandle* handle : grabHandlesOf(this)) {
        if (handle->GetIndex() == index1 || handle->GetIndex() == index2)
            handle->Free();
    }
}

void TLLinkLine::moveSegment(int a, int b, TPoint to) {
    // Changing just the coordinate across the segment slides both nodes along the adjoining
    // segments, which stay axis-parallel.
    if (IsVerticalSegment(a, b)) {
        GetNode(a)->SetX(to.x);
        GetNode(b)->SetX(to.x);
    } else {
        GetNode(a)->SetY(to.y);
        GetNode(b)->SetY(to.y);
    }
}

// Two coincident link-line nodes at point become nodes at and at + 1; the handles with an Index above
// handlesAbove move up by two and two new segment handles right above it cover the jog.
void TLLinkLine::insertJog(int at, TPoint point, int handlesAbove) {
    InsertNode(at, TLBase::Create<TLLinkLineNode>(this, point.x, point.y));
    InsertNode(at, TLBase::Create<TLLinkLineNode>(this, point.x, point.y));
    // Existing handles must move up before the new ones are created, otherwise the new handles
    // would be shifted as well.
    shiftHandleIndexes(handlesAbove, 2);
    addSegmentHandles(handlesAbove + 1, 2);
}

void TLLinkLine::MoveGrabHandle(TLShape* handle, TPoint, TPoint to) {
    auto* grabHandle = qobject_cast<TLGrabHandle*>(handle);
    const int n = NodeCount();
    if (!grabHandle || n < 2)
        return;
    const int index = grabHandle->GetIndex();
    const int a = HandleFirstNode(index), b = HandleSecondNode(index);
    if (auto* endHandle = qobject_cast<TLRegisteredNodeGrabHandle*>(grabHandle)) {
        moveSegment(a, b, to);
        if (TLRegisteredNode* node = endHandle->GetRegisteredNode()) {
            // The order matters: AttachToLinkPointAtPosition searches at the node's current
            // position and does nothing while the node is still attached.
            node->SetPoint(to);
            node->DetachFrom(nullptr);
            node->AttachToLinkPointAtPosition();
        }
    } else if ((index == 1 || index == n - 1) &&
               (isAttachedRegistered(GetNode(a)) || isAttachedRegistered(GetNode(b)))) {
        // The bound end stays: a jog a quarter along the segment takes the drag from now on.
        if (a == 0)
            insertJog(1, quarterPoint(NodePoint(0), NodePoint(1)), 0);
        else
            insertJog(b, quarterPoint(NodePoint(b), NodePoint(a)), b);
    } else {
        moveSegment(a, b, to);
        MergeCollapsedSegment(a, b);
    }
    UpdateGrabHandles();
    UpdateBounds();
    ReportChange();
}

void TLLinkLine::MergeCollapsedSegment(int a, int b) {
    const int n = NodeCount();
    if (n < 5)
        return;
    const int i = std::min(a, b), j = std::max(a, b);
    // End segments are left alone, because merging may not remove an end node. Starting from at
    // least five nodes, a merge leaves three or more, so the line cannot become direct.
    if (i == 0 || j == n - 1)
        return;
    // Whether the route runs on in the same direction through the coincident pair (p, p + 1): the axis is
    // Y when the outer nodes share X, else X.
    const auto runsStraight = [&](int p) {
        const TPoint outerBefore = NodePoint(p - 1), outerAfter = NodePoint(p + 2);
        const bool alongY = outerBefore.x == outerAfter.x;
        const auto k = [&](TPoint point) -> int64_t { return alongY ? point.y : point.x; };
        // Equal signs mean the route goes on past the pair: 0, 5, 5, 9 gives -1 on both sides and
        // is merged. 0, 5, 5, 2 gives -1 and 1, so the route doubles back and the pair is kept.
        return sign(k(outerBefore) - k(NodePoint(p))) == sign(k(NodePoint(p + 1)) - k(outerAfter));
    };
    if (i > 1 && NodePoint(i) == NodePoint(i - 1)) {
        if (!runsStraight(i - 1))
            return;
        // The higher node goes first so that the lower index stays valid. The handles of the
        // collapsed segment and of the one before it are freed; the dragged handle, index i + 1,
        // survives and becomes i - 1.
        DeleteNode(i);
        DeleteNode(i - 1);
        freeHandles(i, i - 1);
        shiftHandleIndexes(i, -2);
    } else if (j < n - 2 && NodePoint(j) == NodePoint(j + 1)) {
        if (!runsStraight(j))
            return;
        DeleteNode(j + 1);
        DeleteNode(j);
        // Here the freed handles lie after the dragged one, which keeps index j and now covers the
        // lengthened segment.
        freeHandles(j + 1, j + 2);
        shiftHandleIndexes(j + 2, -2);
    }
}

// --- Shape protocol ---

void TLLinkLine::Select() {
    if (NodeCount() > 2)
        TLPolyLine::Select();
}

bool TLLinkLine::HitTest(int x, int y) const {
    for (int i = 0; i + 1 < NodeCount(); ++i) {
        // A distance of exactly HitDistance is a miss, and a line with fewer than two nodes is not
        // hit at all.
        if (DistanceToSegment({x, y}, NodePoint(i), NodePoint(i + 1)) < HitDistance)
            return true;
    }
    return false;
}

void TLLinkLine::EndLoad() {
    UpdateOrientation();
    TLPolyLine::EndLoad();
}

void TLLinkLine::RotateNodesLeft(int cx, int cy) {
    TLPolyLine::RotateNodesLeft(cx, cy);
    // A quarter turn swaps the axes of all segments at once. Negating the flag also works where no
    // segment has a length, a case in which UpdateOrientation would leave it unchanged.
    m_startsVertical = !m_startsVertical;
}

void TLLinkLine::RotateNodesRight(int cx, int cy) {
    TLPolyLine::RotateNodesRight(cx, cy);
    m_startsVertical = !m_startsVertical;
}

void TLLinkLine::WriteCustomProperties(TLCadWriter& writer) {
    TLDrawingShape::WriteCustomProperties(writer);
}

QString TLLinkLine::GetDescription() const {
    return tr("Verbindungslinie");
}
