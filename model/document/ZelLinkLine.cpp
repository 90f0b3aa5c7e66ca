/*
 * Handles a connection line as a chain of nodes between two link points: it finds places on the
 * line, classifies them by direction, splits the line there and puts a junction in between.
 * Inserting a junction uses nearly everything else: the click becomes a point on the line, the
 * orientation at that point turns the junction, the split makes two lines, and their free ends are
 * joined to the junction's link points. Splitting and joining depend on the end nodes being
 * registered nodes. During a run the line also keeps a level and a sum of level changes, which
 * must be reset before use. A separate function decides by class name whether a shape takes part
 * in a simulation.
 */
#include "model/document/ZelLinkLine.h"

#include "cad/core/HelpShape.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Geometry.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/Connector.h"

#include <QSet>
#include <algorithm>

namespace {

// value lies strictly between the two bounds, in either order.
bool strictlyBetween(int value, int bound1, int bound2) {
    // A value equal to a bound fails; findOnSegments relies on this to tell a node from the inside
    // of a segment.
    return std::min(bound1, bound2) < value && value < std::max(bound1, bound2);
}

// (a + b) div 2: the midpoint truncated toward zero, without overflow.
int32_t truncatedMidpoint(int32_t a, int32_t b) {
    // The sum is formed in 64 bits because two large coordinates can exceed 32. For -3 and 0 the
    // result is -1, not -2.
    return static_cast<int32_t>((int64_t(a) + b) / 2);
}

} // namespace

// --- Life cycle ---

TLZELLinkLine::TLZELLinkLine(TLShape* owner, ILDraft* draft, const QString& name)
    : TLLinkLine(owner, draft, name) {}

TLZELLinkLine* TLZELLinkLine::CreateBetween(TLShape* owner, ILDraft* draft, TLLinkPoint* start,
                                            TLLinkPoint* end) {
    // The points are joined through the callback passed to the creation, so the caller gets a line
    // that is already connected.
    return TLBase::CreateWith<TLZELLinkLine>([&](TLZELLinkLine* line) { line->ConnectPoints(start, end); },
                                             owner, draft, QString());
}

// --- Simulation values ---

void TLZELLinkLine::ResetSimulationValues() {
    m_firstConnector = nullptr;
    m_flowSum = 0;
    m_auxiliaryValue = 1.0;
    m_level = 10.0;
    // The start is asked first and the first hit ends the search. When both ends sit on
    // connectors, only the one at the start is remembered; when neither does, it stays null.
    for (const bool atStart : {true, false}) {
        TLLinkPoint* end = GetLinkPoint(atStart);
        if (auto* connector = end ? qobject_cast<TLConnector*>(end->GetOwner()) : nullptr) {
            m_firstConnector = connector;
            return;
        }
    }
}

TLConnector* TLZELLinkLine::GetFirstConnector() const {
    return qobject_cast<TLConnector*>(m_firstConnector.data());
}

// Only changes reported by the first connector enter the sum, and the sum must be updated before
// m_level is overwritten. After a reset the level is 10: the first connector setting 12 makes the
// sum 2, another setting 9 leaves it at 2, and the first setting 10 then makes it 3.
void TLZELLinkLine::SetLevel(const TLConnector* connector, double value) {
    if (connector && connector == GetFirstConnector())
        m_flowSum += value - m_level;
    m_level = value;
}

// --- Geometry ---

void TLZELLinkLine::NearestPointOnLine(int x, int y, TPoint& point, double& distance) const {
    // With fewer than two nodes the loop does not run and the distance stays NoDistance, so
    // callers can tell that there was nothing to measure.
    point = {};
    distance = NoDistance;
    const TPoint target{x, y};
    for (int i = 0; i + 1 < NodeCount(); ++i) {
        const double segmentDistance = DistanceToSegment(target, NodePoint(i), NodePoint(i + 1));
        // The first segment is taken whatever its distance, and on a tie the earlier segment wins.
        if (i == 0 || segmentDistance < distance) {
            distance = segmentDistance;
            point = NearestPointOnSegment(target, NodePoint(i), NodePoint(i + 1));
        }
    }
}

int TLZELLinkLine::GetFirstVerticalX() const {
    // The route alternates: with a vertical start the even segments are the vertical ones, else the odd.
    const int firstCandidate = GetStartsVertical() ? 0 : 1;
    // Segments of no length are passed over. The nodes (0,0), (50,0), (50,30), (90,30) start
    // horizontally, so segment 1 is tried first and gives 50. The result is -1 when no vertical
    // segment has any length.
    for (int k = firstCandidate; k + 1 < NodeCount(); k += 2) {
        if (NodePoint(k).y != NodePoint(k + 1).y)
            return NodePoint(k).x;
    }
    return -1;
}

// The first matching segment wins, so an inner node is reported as the second node of the segment
// before it, and FirstNode comes up only for segment 0. Slanted segments match at their nodes
// only.
TLZELLinkLine::SegmentHit TLZELLinkLine::findOnSegments(TPoint point) const {
    for (int i = 0; i + 1 < NodeCount(); ++i) {
        const TPoint a = NodePoint(i), b = NodePoint(i + 1);
        if (a == point)
            return {i, SegmentPlace::FirstNode};
        if (b == point)
            return {i, SegmentPlace::SecondNode};
        const bool insideHorizontal = a.y == point.y && b.y == point.y && strictlyBetween(point.x, a.x, b.x);
        const bool insideVertical = a.x == point.x && b.x == point.x && strictlyBetween(point.y, a.y, b.y);
        if (insideHorizontal || insideVertical)
            return {i, SegmentPlace::Inside};
    }
    return {};
}

// The result is 0 for horizontal, 1 for vertical and 2 to 5 for the corners told apart in
// CornerKind. A point off the line also gives 0.
int TLZELLinkLine::OrientationAt(int x, int y) const {
    const SegmentHit hit = findOnSegments({x, y});
    switch (hit.place) {
    case SegmentPlace::FirstNode:
        return nodeOrientation(hit.segment);
    case SegmentPlace::SecondNode:
        return nodeOrientation(hit.segment + 1);
    case SegmentPlace::Inside:
        return NodePoint(hit.segment).y == y && NodePoint(hit.segment + 1).y == y ? 0 : 1;
    case SegmentPlace::None:
        break;
    }
    return 0;
}

// A node the line runs straight through is no corner: a straight line gets its inner nodes at its middle,
// and a junction there must lie along the run, whichever way the line was drawn.
int TLZELLinkLine::nodeOrientation(int index) const {
    const int n = NodeCount();
    const TPoint node = NodePoint(index);
    // Nodes at the same place are skipped in both directions. For (0,0), (50,0), (50,0), (100,0)
    // and index 1 the neighbours become nodes 0 and 3, which gives 0; CornerKind alone would see
    // the twin node as neighbour and return 2.
    int before = index - 1;
    while (before >= 0 && NodePoint(before) == node)
        --before;
    int after = index + 1;
    while (after < n && NodePoint(after) == node)
        ++after;
    if (before >= 0 && after < n) {
        const TPoint a = NodePoint(before), b = NodePoint(after);
        if (a.y == node.y && b.y == node.y)
            return 0;
        if (a.x == node.x && b.x == node.x)
            return 1;
    }
    return CornerKind(index);
}

int TLZELLinkLine::CornerKind(int index) const {
    const int n = NodeCount();
    if (n < 2 || index < 0 || index >= n)
        return 0;
    // An end node has a single neighbour, so only the direction of its one segment counts.
    if (index == 0)
        return NodePoint(0).x == NodePoint(1).x ? 1 : 0;
    if (index == n - 1)
        return NodePoint(n - 1).x == NodePoint(n - 2).x ? 1 : 0;
    TPoint a = NodePoint(index - 1);
    const TPoint corner = NodePoint(index);
    TPoint b = NodePoint(index + 1);
    // After the swap a neighbour with smaller x is in b, or one with larger x is in a; the other
    // variable holds the vertical neighbour. A line (0,0), (50,0), (50,30) has its corner at
    // (50,0): b becomes (0,0), a becomes (50,30), and as 0 < 30 the result is 4.
    if (a.x < corner.x || corner.x < b.x)
        std::swap(a, b);
    if (b.x < corner.x)
        return corner.y < a.y ? 4 : 2;
    return b.y < corner.y ? 3 : 5;
}

// --- Splitting ---

TLZELLinkLine* TLZELLinkLine::SplitAt(int x, int y) {
    const TPoint point{x, y};
    const SegmentHit hit = findOnSegments(point);
    const int lastNode = NodeCount() - 1;
    const bool atFirstNode = hit.place == SegmentPlace::FirstNode && hit.segment == 0;
    const bool atLastNode = hit.place == SegmentPlace::SecondNode && hit.segment + 1 == lastNode;
    // A split at an end would leave a line of no length and, at the far end, lose that end's attachment.
    if (hit.place == SegmentPlace::None || atFirstNode || atLastNode)
        return nullptr;
    // The selection is taken off while the nodes change and put back at the end; the second line
    // is not selected here.
    const bool wasSelected = GetSelected();
    Deselect();
    TLZELLinkLine* second = createEmptySibling();
    // With nodes 0 to 3 and a hit on node 1, the second line gets the point and nodes 2 and 3,
    // because the point already stands for node 1. With a hit inside segment 1 it also gets the
    // point and nodes 2 and 3, while this line keeps nodes 0 and 1.
    copyNodesInto(second, point, hit.place == SegmentPlace::SecondNode ? hit.segment + 2 : hit.segment + 1);
    // The far link point has to be passed on before cutAfter deletes the last node, which holds
    // the attachment.
    if (TLLinkPoint* farEnd = GetLinkPoint(false))
        second->GetNode(second->NodeCount() - 1)->AttachTo(farEnd);
    cutAfter(hit.segment, point);
    if (wasSelected)
        Select();
    return second;
}

TLZELLinkLine* TLZELLinkLine::createEmptySibling() const {
    // Created through ClassType, so the sibling has the class of this object, with the same owner
    // and draft. It has no nodes until copyNodesInto fills it.
    auto* sibling = qobject_cast<TLZELLinkLine*>(ClassType().createShape(GetOwner(), GetDraft(), QString()));
    sibling->SetPenColor(GetPenColor());
    sibling->SetPenMode(GetPenMode());
    sibling->SetPenStyle(GetPenStyle());
    sibling->SetPenWidth(GetPenWidth());
    return sibling;
}

// target gets a registered node at start, then copies of the nodes from index from on, the last of them
// registered; then the minimum nodes and its bounds.
void TLZELLinkLine::copyNodesInto(TLZELLinkLine* target, TPoint start, int from) const {
    // Both ends must be registered nodes, as ConnectFreeEndTo attaches no others. SplitAt rules
    // out the last node, so from is at most the last index and the loop always adds an end.
    target->AddNode(TLBase::Create<TLRegisteredNode>(target, start.x, start.y));
    const int lastNode = NodeCount() - 1;
    for (int i = from; i <= lastNode; ++i) {
        const TPoint p = NodePoint(i);
        if (i == lastNode)
            target->AddNode(TLBase::Create<TLRegisteredNode>(target, p.x, p.y));
        else
            target->AddNodeAt(p);
    }
    target->EnsureMinimumNodes();
    target->UpdateBounds();
}

// The nodes after keep go, from the last; a new registered node at end closes the line.
void TLZELLinkLine::cutAfter(int keep, TPoint end) {
    // Deleting from the back leaves the indexes still to be visited unchanged.
    for (int i = NodeCount() - 1; i > keep; --i)
        DeleteNode(i);
    AddNode(TLBase::Create<TLRegisteredNode>(this, end.x, end.y));
    EnsureMinimumNodes();
    UpdateBounds();
}

void TLZELLinkLine::EnsureMinimumNodes() {
    if (NodeCount() == 0)
        return;
    const TPoint first = NodePoint(0), last = NodePoint(NodeCount() - 1);
    const bool straight = first.x == last.x || first.y == last.y;
    // A straight line is filled up to four nodes: (0,0) to (100,0) gets two at (50,0). Otherwise
    // three are enough: (0,0) to (80,60) gets a corner at (0,60), so it leaves the start
    // vertically. Lines that already have enough nodes keep them.
    const TPoint inner = straight
                             ? TPoint{truncatedMidpoint(first.x, last.x), truncatedMidpoint(first.y, last.y)}
                             : TPoint{first.x, last.y};
    const int minimum = straight ? 4 : 3;
    while (NodeCount() < minimum)
        InsertNode(1, TLBase::Create<TLNode>(this, inner));
    UpdateOrientation();
    ReportChange();
}

void TLZELLinkLine::ConnectFreeEndTo(TLLinkPoint* linkPoint) {
    if (!linkPoint || NodeCount() == 0)
        return;
    TPoint nearest;
    double distance = NoDistance;
    NearestPointOnLine(linkPoint->GetX(), linkPoint->GetY(), nearest, distance);
    // Only a link point lying exactly on the line is accepted. This leaves out the junction's link
    // points that are off the run.
    if (distance != 0)
        return;
    // The start is tried before the end, and at most one end is attached per call.
    for (TLNode* node : {GetNode(0), GetNode(NodeCount() - 1)}) {
        if (qobject_cast<TLRegisteredNode*>(node) && !node->IsAttached()) {
            node->AttachTo(linkPoint);
            return;
        }
    }
}

// --- T-connector ---

void TLZELLinkLine::InsertTConnector(int x, int y, const QStringList& parts) {
    // The position arrives in screen coordinates; everything after this line works in model
    // coordinates.
    const TPoint clicked = GetDraft()->ScreenToModelSnapped({x, y});
    TLLayer* layer = GetLayer();
    // Both ends have to be attached, so that after the split each half has just one free end for
    // the junction.
    if (!layer || !GetLinkPoint(true) || !GetLinkPoint(false))
        return;
    const QString part = chooseJunctionPart(parts);
    if (part.isEmpty())
        return;
    TPoint point;
    double distance = NoDistance;
    NearestPointOnLine(clicked.x, clicked.y, point, distance);
    if (isEndPosition(point))
        return;
    auto* junction = qobject_cast<TLTypedZelElement*>(InsertShapesFromText(layer, point.x, point.y, part));
    if (!junction)
        return;
    // Shifts the junction so that its reference point lands where its top left corner was. With
    // left 100 and reference 130 it moves by -30 and the reference point is then at 100.
    junction->MoveBy(junction->GetLeft() - junction->GetReferenceX(),
                     junction->GetTop() - junction->GetReferenceY());
    const int orientation = OrientationAt(point.x, point.y);
    // Orientations 0 and 2 need no turn, 1, 3 and 5 need one, and 4 needs two.
    const int quarterTurns = orientation == 4 ? 2 : (orientation % 2 == 1 ? 1 : 0);
    for (int turn = 0; turn < quarterTurns; ++turn)
        junction->RotateRightAroundCenter();
    // The reference point is read again here, after the turns, since a rotation around the centre
    // can move it. The attaching needs both halves, so it happens only if the split succeeded.
    if (TLZELLinkLine* second = SplitAt(junction->GetReferenceX(), junction->GetReferenceY()))
        attachToFreeLinkPoints(junction, second);
}

// The first part whose first shape is a typed element of the medium at the line's start; empty when none.
// Each part is read into a help shape that is emptied after every part that does not fit.
QString TLZELLinkLine::chooseJunctionPart(const QStringList& parts) const {
    const Cad::TElementType medium = GetLinkPointElementType(GetLinkPoint(true));
    // The trial shapes belong to this temporary root and go with it. What is returned is the text
    // of the part, which the caller reads a second time into the layer.
    const TLOwned<TLHelpShape> trial = CreateOwned<TLHelpShape>();
    for (const QString& part : parts) {
        const auto* element = qobject_cast<TLTypedZelElement*>(InsertShapesFromText(trial.get(), 0, 0, part));
        if (element && element->GetElementType() == medium)
            return part;
        trial->ClearChildren();
    }
    return {};
}

bool TLZELLinkLine::isEndPosition(TPoint point) const {
    for (const bool atStart : {true, false}) {
        const TLLinkPoint* end = GetLinkPoint(atStart);
        if (end && end->GetPosition() == point)
            return true;
    }
    return false;
}

// Every free link point of the junction (at any depth) is offered to this line, then to other.
void TLZELLinkLine::attachToFreeLinkPoints(TLShape* junction, TLZELLinkLine* other) {
    TLShapeList linkPoints;
    junction->CollectShapesOfClass(linkPoints, &TLLinkPoint::staticMetaObject, true);
    for (TLShape* shape : std::as_const(linkPoints)) {
        auto* linkPoint = static_cast<TLLinkPoint*>(shape);
        for (TLZELLinkLine* line : {this, other}) {
            // Asked again for each line, so a link point that this line has just taken is not
            // offered to the other.
            if (!linkPoint->IsAttached())
                line->ConnectFreeEndTo(linkPoint);
        }
    }
}

// --- Shape command ---

void TLZELLinkLine::GetCommandCaption(int index, QString& caption) const {
    caption = index == 0 ? tr("T-Verbinder einfügen") : QString();
}

void TLZELLinkLine::ExecuteCommand(INamedObjectProvider* provider, int index, int x, int y) {
    if (index != 0 || !provider)
        return;
    // The cast gives null when the name is unknown or stands for another kind of object; the
    // command then does nothing.
    const auto* parts = qobject_cast<const TLNamedStringList*>(
        provider->GetNamedObject(QString::fromLatin1(ConnectionListName)));
    if (parts && !parts->GetStrings().isEmpty())
        InsertTConnector(x, y, parts->GetStrings());
}

// --- Classification ---

bool IsSimulatableShape(const QObject* shape) {
    if (!shape)
        return false;
    // Classes are compared by name, so none of their headers is needed here, but each string must
    // match the class name letter for letter.
    static const QSet<QByteArray> simulatedBases{"TlSimulateableFluidElement", "TLElectricalElement",
                                                 "TLGrafcetSimulatableElement", "TLGrafcetVariableDisplay"};
    // The exclusion looks at the shape's own class only. A plain TLElectricalElement is refused,
    // while a class derived from it passes, because the walk up the base classes finds
    // TLElectricalElement among the simulated ones.
    static const QSet<QByteArray> excludedClasses{"TLElectricalElement", "TLProximitySwitch"};
    const QMetaObject* own = shape->metaObject();
    if (excludedClasses.contains(own->className()))
        return false;
    for (const QMetaObject* meta = own; meta; meta = meta->superClass()) {
        if (simulatedBases.contains(meta->className()))
            return true;
    }
    return false;
}
