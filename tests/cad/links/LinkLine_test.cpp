// Link lines: routing between link points, direct lines, following a moved point, lines drawn by hand,
// segment dragging with jogs and merges, connecting free points, re-routing after turns and flips, and
// the "#LinkPoint" references in the drawing text.

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/routines/Units.h"
#include "cad/shapes/GrabHandle.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

using namespace Cad;

namespace {

// Drives link lines through one layer on a fake draft. A test places link points on box elements,
// has a line routed between two of them or drawn through given points, then moves, turns, drags or
// frees something and compares the resulting nodes. Binding is shared state between a line and its
// points, so many tests ask both sides. Grab handles belong to the line as children, and the
// dragging tests select the line before they look one up.
class LinkLineTest : public testing::Test {
protected:
    // An element (a box of 4 mm around the point, in the layer) with one link point.
    TLLinkPoint* connector(int x, int y, TLinkDirection direction) {
        // The box owns the point, so tests move, turn or select the element through GetOwner(). A
        // point at x = 5 mm gets a box from 3 mm to 7 mm.
        auto* element = TLTestBox::CreateAt(
            layer, &draft,
            {x - 2 * kMillimetre, y - 2 * kMillimetre, x + 2 * kMillimetre, y + 2 * kMillimetre});
        return TLLinkPoint::CreateAt(element, &draft, x, y, direction);
    }

    // A line drawn by hand through the points.
    TLLinkLine* drawn(const QList<TPoint>& points) {
        // The line starts without nodes. AddPoints adds missing corners, drops superfluous points
        // and binds the ends to free link points lying there, so connectors must exist before this
        // call if it is to bind them.
        auto* line = TLBase::Create<TLLinkLine>(layer, &draft, QString());
        line->AddPoints(points);
        return line;
    }

    // Index -> (Kind, position) of the line's grab handles, sorted by Index.
    static QList<std::tuple<int, int, TPoint>> handles(const TLLinkLine* line) {
        QList<std::tuple<int, int, TPoint>> result;
        for (TLShape* child : line->GetChildren()) {
            if (auto* handle = qobject_cast<TLGrabHandle*>(child))
                result.append({handle->GetIndex(), handle->GetKind(), handle->GetPosition()});
        }
        std::sort(result.begin(), result.end(),
                  [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        return result;
    }

    static void drag(TLLinkLine* line, int index, TPoint to) {
        // The handle is looked up anew on each call because jogs and merges change the numbering
        // between two drags.
        TLGrabHandle* handle = line->FindGrabHandle(index);
        // A failed ASSERT leaves only this helper, not the calling test, which then runs on into
        // its own checks.
        ASSERT_NE(handle, nullptr) << "handle " << index;
        line->MoveGrabHandle(handle, handle->GetPosition(), to);
    }

    FakeDraft draft;
    // Members are destroyed in reverse order, so the layer, which was given a pointer to draft,
    // goes before draft does. Keep draft declared first.
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    // A plain pointer for shorter test code; layerOwner keeps the ownership and has to be declared
    // before it.
    TLLayer* layer = layerOwner.get();
};

} // namespace

// --- Routing between link points ---

TEST_F(LinkLineTest, CreateBetweenRoutesAndBindsBothEnds) {
    TLLinkPoint* a = connector(0, 0, ldRight);
    TLLinkPoint* b = connector(20 * kMillimetre, 10 * kMillimetre, ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    // Both ends leave horizontally, so the route needs a vertical part between them. It lies
    // halfway: (0 + 20) / 2 = 10 mm.
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{0, 0},
                                                {10 * kMillimetre, 0},
                                                {10 * kMillimetre, 10 * kMillimetre},
                                                {20 * kMillimetre, 10 * kMillimetre}}));
    EXPECT_FALSE(line->GetStartsVertical());
    EXPECT_EQ(line->GetLinkPoint(true), a);
    EXPECT_EQ(line->GetLinkPoint(false), b);
    EXPECT_EQ(line->GetBoundsRect(), (TRect{0, 0, 20 * kMillimetre, 10 * kMillimetre}));
    // Creating the line with the layer as owner is enough to enter it in the layer's list of link
    // lines.
    EXPECT_EQ(layer->GetLinkLines(), QList<TLLinkLine*>{line});
    EXPECT_EQ(line->GetDescription(), "Verbindungslinie");
    TLLinkLine* found = nullptr;
    bool isStart = false;
    // The way back from a point to its line also tells which end is bound there; b was passed
    // second and so holds the end, not the start.
    ASSERT_TRUE(b->GetLinkLine(found, isStart));
    EXPECT_EQ(found, line);
    EXPECT_FALSE(isStart);
    EXPECT_FALSE(line->NeedsReroute());

    // Freeing the line has to undo both registrations, the one in the layer and the one at the
    // points. A point that still counted as attached could not be bound again.
    line->Free();
    EXPECT_TRUE(layer->GetLinkLines().isEmpty());
    EXPECT_FALSE(a->IsAttached());
}

TEST_F(LinkLineTest, PointsAtOnePlaceGetADirectLineThatGoesWhenOneMovesAway) {
    TLLinkPoint* a = connector(5 * kMillimetre, 5 * kMillimetre, ldTop);
    // A millimetre is 1000000 units, so the offset of 50000 is 0.05 mm. The two opposite ends are
    // joined by two nodes without any corner.
    TLLinkPoint* b = connector(5 * kMillimetre + 50000, 5 * kMillimetre, ldBottom); // within 0.1 mm
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    EXPECT_TRUE(line->IsDirect());
    EXPECT_FALSE(line->IsOpenDirect());
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{5 * kMillimetre, 5 * kMillimetre},
                                                {5 * kMillimetre + 50000, 5 * kMillimetre}}));
    // A direct line ignores Select, so it never shows up as selected here.
    line->Select();
    EXPECT_FALSE(line->GetSelected());

    // Moving b's element breaks the line; the layer frees it and both points are free again.
    b->GetOwner()->MoveBy(3 * kMillimetre, 0);
    // The line pointer is dangling from here on, so the checks go through the layer and the two
    // points only.
    EXPECT_TRUE(layer->GetLinkLines().isEmpty());
    EXPECT_FALSE(a->IsAttached());
    EXPECT_FALSE(b->IsAttached());
}

TEST_F(LinkLineTest, TheEndSegmentKeepsItsOrientationWhenAPointMoves) {
    TLLinkPoint* a = connector(0, 0, ldRight);
    TLLinkPoint* b = connector(20 * kMillimetre, 10 * kMillimetre, ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    b->GetOwner()->MoveBy(2 * kMillimetre,
                          3 * kMillimetre); // the left-pointing end: its neighbour takes the new Y
    // The end moves from (20, 10) to (22, 13) mm. The node before it takes Y = 13 but keeps X =
    // 10, so the last segment stays horizontal and the vertical one grows from 10 to 13 mm.
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{0, 0},
                                                {10 * kMillimetre, 0},
                                                {10 * kMillimetre, 13 * kMillimetre},
                                                {22 * kMillimetre, 13 * kMillimetre}}));
    // The same rule at the start: node 1 takes the new Y of 1 mm and keeps its X, so the corner at
    // 10 mm does not wander along.
    a->GetOwner()->MoveBy(-kMillimetre, kMillimetre);
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{-kMillimetre, kMillimetre},
                                                {10 * kMillimetre, kMillimetre},
                                                {10 * kMillimetre, 13 * kMillimetre},
                                                {22 * kMillimetre, 13 * kMillimetre}}));
    // The bounds must be renewed with the nodes; the left edge is now the start at -1 mm.
    EXPECT_EQ(line->GetBoundsRect(), (TRect{-kMillimetre, kMillimetre, 22 * kMillimetre, 13 * kMillimetre}));
}

TEST_F(LinkLineTest, NeedsRerouteWhenAnEndSegmentNoLongerLeavesAlongItsPointsAxis) {
    TLLinkPoint* a = connector(0, 0, ldRight);
    TLLinkPoint* b = connector(20 * kMillimetre, 10 * kMillimetre, ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    struct Case {
        TLinkDirection start, end;
        bool needed;
    };
    // The line leaves and enters horizontally. Only the axis counts, so swapping left and right at
    // both ends needs no new route, while one vertical direction at either end is enough to need
    // one.
    for (const Case& c : {Case{ldLeft, ldRight, false}, Case{ldTop, ldLeft, true},
                          Case{ldRight, ldBottom, true}, Case{ldBottom, ldTop, true}}) {
        a->SetLinkDirection(c.start);
        b->SetLinkDirection(c.end);
        EXPECT_EQ(line->NeedsReroute(), c.needed) << c.start << " " << c.end;
        // The suspension lasts until the end of the loop body, so the first check of the next pass
        // sees the real answer again.
        TLLinkRerouteSuspension suspension;
        EXPECT_FALSE(line->NeedsReroute());
    }
    // Each suspension must be given back when its scope ends, or later tests would run with
    // re-routing still switched off.
    EXPECT_FALSE(IsLinkRerouteSuspended());
    // Node 3 is the end node of the four-node route. The directions left by the last case would
    // need a new route, so the false below can come only from the unbound end.
    line->GetNode(3)->DetachFrom(nullptr);
    EXPECT_FALSE(line->NeedsReroute()); // only lines bound at both ends
}

TEST_F(LinkLineTest, TurningAnElementReroutesItsLine) {
    TLLinkPoint* a = connector(0, 0, ldRight);
    TLLinkPoint* b = connector(20 * kMillimetre, 10 * kMillimetre, ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    // The box turns about the link point itself, so the point keeps its place and only its
    // direction changes.
    b->GetOwner()->RotateLeft(20 * kMillimetre, 10 * kMillimetre); // b now points down
    EXPECT_EQ(b->GetLinkDirection(), ldBottom);
    // The turn has already re-routed the line, with no further call from the test. The bindings at
    // both ends have to survive that.
    EXPECT_FALSE(line->NeedsReroute());
    EXPECT_EQ(line->GetLinkPoint(true), a);
    EXPECT_EQ(line->GetLinkPoint(false), b);
    const QList<TPoint> route = NodePoints(*line);
    // Only the last segment is checked, not the number of corners. The node before the end shares
    // its X with b and has a larger Y, which means lower, since Y grows downwards.
    EXPECT_EQ(route.at(route.size() - 2).x, 20 * kMillimetre); // the line enters b vertically
    EXPECT_GT(route.at(route.size() - 2).y, 10 * kMillimetre); // from below
}

TEST_F(LinkLineTest, TurningASelectionReroutesOnlyAfterTheShapesTurned) {
    TLLinkPoint* a = connector(0, 0, ldRight);
    TLLinkPoint* b = connector(20 * kMillimetre, 10 * kMillimetre, ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    QList<TPoint> whileTurning;
    a->OnCanLink = [&](TLLinkPoint*, TLLinkPoint*) { return true; };
    {
        TLLinkRerouteSuspension suspension; // as the layer holds it while the shapes turn
        b->GetOwner()->RotateRight(20 * kMillimetre, 10 * kMillimetre);
        // The nodes are copied while the suspension still holds; read after the block they would
        // not show what happened during the turn.
        whileTurning = NodePoints(*line);
    }
    // Although b has turned already, the route is still the old one, with a horizontal last
    // segment.
    EXPECT_EQ(whileTurning, (QList<TPoint>{{0, 0},
                                           {10 * kMillimetre, 0},
                                           {10 * kMillimetre, 10 * kMillimetre},
                                           {20 * kMillimetre, 10 * kMillimetre}}));
    // The end of the suspension alone re-routes nothing. It only lets NeedsReroute report the
    // mismatch between the horizontal last segment and b, which now points up.
    EXPECT_TRUE(line->NeedsReroute());
    // This call makes the layer catch up on the pending route, and it has to come after the
    // suspension has ended.
    layer->PositionChanged(1); // afterwards
    EXPECT_FALSE(line->NeedsReroute());
    EXPECT_EQ(line->GetLinkPoint(false), b);
    EXPECT_EQ(b->GetLinkDirection(), ldTop);
}

TEST_F(LinkLineTest, FlippingASelectionKeepsTheLineBoundAndReroutesWhereNeeded) {
    TLLinkPoint* a = connector(0, 0, ldRight);
    TLLinkPoint* b = connector(20 * kMillimetre, 10 * kMillimetre, ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    a->GetOwner()->Select();
    b->GetOwner()->Select();
    // The two boxes together span -2 to 22 mm, so the flip runs about X = 10 mm and takes X to 20
    // - X: a goes from 0 to 20 mm and b from 20 to 0 mm. Y stays as it was.
    layer->FlipSelectionHorizontal(); // both connectors swap sides and directions
    EXPECT_EQ(a->GetPosition(), (TPoint{20 * kMillimetre, 0}));
    EXPECT_EQ(a->GetLinkDirection(), ldLeft);
    EXPECT_EQ(line->GetLinkPoint(true), a);
    EXPECT_EQ(line->GetLinkPoint(false), b);
    // The start is still a, so the nodes now run from right to left. The corners at 10 mm lie on
    // the axis of the flip and keep their X.
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{20 * kMillimetre, 0},
                                                {10 * kMillimetre, 0},
                                                {10 * kMillimetre, 10 * kMillimetre},
                                                {0, 10 * kMillimetre}}));
    EXPECT_FALSE(line->NeedsReroute());
}

// --- Lines drawn by hand ---

TEST_F(LinkLineTest, AddPointsBuildsAnOrthogonalLineThroughTheClickedPoints) {
    struct Case {
        QList<TPoint> clicked;
        QList<TPoint> nodes;
        bool startsVertical;
    };
    // The second case uses bare units, not millimetres, to show the rounding: (0 + 7) div 2 = 3.
    // Its two nodes at 3 enclose a vertical segment of length 0, so the line still alternates
    // between horizontal and vertical.
    const Case cases[] = {
        // Two points apart in X and Y: down (or up) first, then across.
        {{{0, 0}, {10 * kMillimetre, 5 * kMillimetre}},
         {{0, 0}, {0, 5 * kMillimetre}, {10 * kMillimetre, 5 * kMillimetre}},
         true},
        // Two points on one height: two middle nodes at (x1 + x2) div 2.
        {{{0, 0}, {7, 0}}, {{0, 0}, {3, 0}, {3, 0}, {7, 0}}, false},
        // Inner points in line with both neighbours are dropped.
        {{{0, 0},
          {5 * kMillimetre, 0},
          {10 * kMillimetre, 0},
          {10 * kMillimetre, 10 * kMillimetre},
          {10 * kMillimetre, 20 * kMillimetre},
          {20 * kMillimetre, 20 * kMillimetre}},
         {{0, 0},
          {10 * kMillimetre, 0},
          {10 * kMillimetre, 20 * kMillimetre},
          {20 * kMillimetre, 20 * kMillimetre}},
         false},
        // A repeated click is dropped as well.
        {{{0, 0}, {0, 0}, {4 * kMillimetre, 0}, {4 * kMillimetre, 4 * kMillimetre}},
         {{0, 0}, {4 * kMillimetre, 0}, {4 * kMillimetre, 4 * kMillimetre}},
         false},
    };
    for (const Case& c : cases) {
        TLLinkLine* line = drawn(c.clicked);
        EXPECT_EQ(NodePoints(*line), c.nodes);
        EXPECT_EQ(line->GetStartsVertical(), c.startsVertical);
        // The end nodes must be registered nodes, whose grab handles follow them, whether or not a
        // link point is bound there.
        EXPECT_TRUE(qobject_cast<TLRegisteredNode*>(line->GetNode(0)));
        EXPECT_TRUE(qobject_cast<TLRegisteredNode*>(line->GetNode(line->NodeCount() - 1)));
        // Every case yields at least three nodes, so index 1 is an inner node here and must not be
        // of the class that can bind to a link point.
        EXPECT_FALSE(qobject_cast<TLLinkLineNode*>(line->GetNode(1)));
        line->Free();
    }
    // One click makes no line: not even the single node is kept.
    TLLinkLine* single = drawn({{0, 0}});
    EXPECT_EQ(single->NodeCount(), 0);
}

TEST_F(LinkLineTest, UpdateOrientationTakesTheFirstStrictlyVerticalOrHorizontalSegment) {
    struct Case {
        QList<TPoint> nodes;
        bool before, after;
    };
    // Segments alternate, so the deciding segment's index matters as well as its direction.
    // Vertical at an even index means the line starts vertically, vertical at an odd index means
    // it starts horizontally, and the reverse holds for a horizontal one. In the fifth case
    // segment 0 is slanted, segment 1 has length 0, and segment 2 from (3, 3) to (3, 8) decides: 2
    // is even, so the flag becomes true.
    const Case cases[] = {
        {{{0, 0}, {0, 5}, {5, 5}}, false, true},         // vertical at 0
        {{{0, 0}, {5, 0}, {5, 5}}, true, false},         // horizontal at 0
        {{{0, 0}, {0, 0}, {0, 5}}, true, false},         // length 0 passed over: vertical at 1
        {{{0, 0}, {0, 0}, {5, 0}}, false, true},         // horizontal at 1
        {{{0, 0}, {3, 3}, {3, 3}, {3, 8}}, false, true}, // slanted and zero passed over: vertical at 2
        {{{1, 1}, {1, 1}}, true, true},                  // nothing decides: the flag stays
        {{{1, 1}, {1, 1}}, false, false},
    };
    for (const Case& c : cases) {
        auto* line = TLBase::Create<TLLinkLine>(layer, &draft, QString());
        // The nodes are added one by one because AddPoints would drop the repeated ones and settle
        // the orientation itself.
        for (const TPoint& p : c.nodes)
            line->AddNodeAt(p);
        // Where a segment decides, the flag is preset to the wrong value, so the check passes only
        // if UpdateOrientation changes it.
        line->SetStartsVertical(c.before);
        line->UpdateOrientation();
        EXPECT_EQ(line->GetStartsVertical(), c.after);
        line->Free();
    }
}

TEST_F(LinkLineTest, AHandDrawnLineBindsToFreePointsAtItsEndsUnlessTheyRefuse) {
    TLLinkPoint* a = connector(0, 0, ldRight);
    TLLinkPoint* b = connector(10 * kMillimetre, 5 * kMillimetre, ldLeft);
    TLLinkPoint* taken = connector(20 * kMillimetre, 0, ldLeft);
    // This line takes the point at 20 mm at its start. The other end lies on no link point and
    // stays free.
    TLLinkLine* other = drawn({{20 * kMillimetre, 0}, {30 * kMillimetre, 0}});
    ASSERT_EQ(other->GetLinkPoint(true), taken);

    TLLinkLine* line = drawn({{0, 0}, {10 * kMillimetre, 5 * kMillimetre}});
    EXPECT_EQ(line->GetLinkPoint(true), a);
    EXPECT_EQ(line->GetLinkPoint(false), b);

    // b refuses a: the end stays free. A point that is already bound is not taken.
    line->Free();
    // The second argument is the point bound at the other end of the line, so b turns down a alone
    // and would still accept others.
    b->OnCanLink = [&](TLLinkPoint*, TLLinkPoint* partner) { return partner != a; };
    // Freeing the first line has released a and b, so only the handler can keep b from being bound
    // this time.
    line = drawn({{0, 0}, {10 * kMillimetre, 5 * kMillimetre}});
    // The refusal costs the line only the end at b; the start stays bound to a.
    EXPECT_EQ(line->GetLinkPoint(true), a);
    EXPECT_EQ(line->GetLinkPoint(false), nullptr);
    // The line starts exactly on the point that the other line holds. It must neither share that
    // point nor take it away.
    TLLinkLine* third = drawn({{20 * kMillimetre, 0}, {20 * kMillimetre, 20 * kMillimetre}});
    EXPECT_EQ(third->GetLinkPoint(true), nullptr);
    EXPECT_EQ(other->GetLinkPoint(true), taken);
}

// --- Grab handles and segment dragging ---

TEST_F(LinkLineTest, HandlesSitOnTheEndsAndTheSegmentMidpoints) {
    TLLinkLine* line = drawn({{0, 0},
                              {10 * kMillimetre, 0},
                              {10 * kMillimetre, 7 * kMillimetre},
                              {21 * kMillimetre, 7 * kMillimetre}});
    line->Select();
    using H = std::tuple<int, int, TPoint>;
    // Four nodes give five handles: Index 0 and 4 sit on the ends with Kind 0, and 1 to 3 sit on
    // the segment midpoints, with Kind 1 on a vertical and Kind 2 on a horizontal segment. Handle
    // 3 lies at (10 + 21) / 2 = 15.5 mm.
    EXPECT_EQ(handles(line),
              (QList<H>{H{0, 0, {0, 0}}, H{1, 2, {5 * kMillimetre, 0}}, H{2, 1, {10 * kMillimetre, 3500000}},
                        H{3, 2, {15500000, 7 * kMillimetre}}, H{4, 0, {21 * kMillimetre, 7 * kMillimetre}}}));
    EXPECT_TRUE(qobject_cast<TLRegisteredNodeGrabHandle*>(line->FindGrabHandle(0)));
    EXPECT_TRUE(qobject_cast<TLRegisteredNodeGrabHandle*>(line->FindGrabHandle(4)));
    // An inner handle i stands for the segment from node i - 1 to node i. Handle 0 gives the first
    // node and its neighbour, handle 4 the last node and its neighbour 2, and an Index beyond the
    // last handle is treated like the last.
    const int firstNodes[] = {0, 0, 1, 2, 3, 3}, secondNodes[] = {1, 1, 2, 3, 2, 2};
    for (int index = 0; index <= 5; ++index) {
        EXPECT_EQ(line->HandleFirstNode(index), firstNodes[index]) << index;
        EXPECT_EQ(line->HandleSecondNode(index), secondNodes[index]) << index;
    }
    // The two nodes of a segment may be given in either order.
    EXPECT_TRUE(line->IsVerticalSegment(2, 1));
    EXPECT_FALSE(line->IsVerticalSegment(2, 3));
}

TEST_F(LinkLineTest, DraggingAnInnerSegmentMovesBothItsNodesAcross) {
    TLLinkLine* line = drawn({{0, 0},
                              {10 * kMillimetre, 0},
                              {10 * kMillimetre, 7 * kMillimetre},
                              {21 * kMillimetre, 7 * kMillimetre}});
    line->Select();
    // Reports from drawing and selecting are cleared first, so the count at the end comes from the
    // drag alone.
    draft.ClearReports();
    drag(line, 2, {14 * kMillimetre, 99 * kMillimetre}); // a vertical segment moves sideways only
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{0, 0},
                                                {14 * kMillimetre, 0},
                                                {14 * kMillimetre, 7 * kMillimetre},
                                                {21 * kMillimetre, 7 * kMillimetre}}));
    // The neighbouring handles have to follow too: segment 1 has grown from 10 to 14 mm, so its
    // midpoint moves from 5 to 7 mm.
    EXPECT_EQ(line->FindGrabHandle(2)->GetPosition(), (TPoint{14 * kMillimetre, 3500000}));
    EXPECT_EQ(line->FindGrabHandle(1)->GetPosition(), (TPoint{7 * kMillimetre, 0}));
    EXPECT_GT(draft.ChangeCount(line), 0);
}

TEST_F(LinkLineTest, DraggingABoundEndSegmentInsertsAJogAndKeepsTheEnd) {
    TLLinkPoint* a = connector(0, 0, ldRight);
    TLLinkPoint* b = connector(20 * kMillimetre, 10 * kMillimetre, ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    line->Select();
    using H = std::tuple<int, int, TPoint>;

    drag(line, 1, {5 * kMillimetre, 3 * kMillimetre}); // the first segment: a jog a quarter along it
    // The end is held by its point and cannot move across, so the first drag only inserts two
    // nodes at 0 x 3 / 4 + 10 / 4 = 2.5 mm. The wanted Y of 3 mm is not applied yet, and the line
    // looks the same as before.
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{0, 0},
                                                {2500000, 0},
                                                {2500000, 0},
                                                {10 * kMillimetre, 0},
                                                {10 * kMillimetre, 10 * kMillimetre},
                                                {20 * kMillimetre, 10 * kMillimetre}}));
    // Six nodes now need seven handles. The dragged handle has moved from Index 1 to Index 3 and
    // sits on the long part at (2.5 + 10) / 2 = 6.25 mm; the new ones take Index 1 and 2.
    EXPECT_EQ(handles(line), (QList<H>{H{0, 0, {0, 0}}, H{1, 2, {1250000, 0}}, H{2, 1, {2500000, 0}},
                                       H{3, 2, {6250000, 0}}, H{4, 1, {10 * kMillimetre, 5 * kMillimetre}},
                                       H{5, 2, {15 * kMillimetre, 10 * kMillimetre}},
                                       H{6, 0, {20 * kMillimetre, 10 * kMillimetre}}}));
    // The dragged handle now moves the long part; the short part keeps the end on its point.
    drag(line, 3, {5 * kMillimetre, 3 * kMillimetre});
    // Nodes 2 and 3 take Y = 3 mm. This opens the zero-length part at 2.5 mm into a real jog,
    // while nodes 0 and 1 stay on the height of a.
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{0, 0},
                                                {2500000, 0},
                                                {2500000, 3 * kMillimetre},
                                                {10 * kMillimetre, 3 * kMillimetre},
                                                {10 * kMillimetre, 10 * kMillimetre},
                                                {20 * kMillimetre, 10 * kMillimetre}}));
    EXPECT_EQ(line->GetLinkPoint(true), a);

    drag(line, 5, {15 * kMillimetre, 12 * kMillimetre}); // the last segment: a jog a quarter from the end
    // Seen from the other end, the jog lies at 20 x 3 / 4 + 10 / 4 = 17.5 mm. Again only nodes are
    // inserted, and the Y of 12 mm is not taken over.
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{0, 0},
                                                {2500000, 0},
                                                {2500000, 3 * kMillimetre},
                                                {10 * kMillimetre, 3 * kMillimetre},
                                                {10 * kMillimetre, 10 * kMillimetre},
                                                {17500000, 10 * kMillimetre},
                                                {17500000, 10 * kMillimetre},
                                                {20 * kMillimetre, 10 * kMillimetre}}));
    EXPECT_EQ(std::get<1>(handles(line).at(6)), 1); // Index 6: the zero-length vertical part
    EXPECT_EQ(std::get<1>(handles(line).at(7)), 2); // Index 7: the short part at the end
    EXPECT_EQ(std::get<0>(handles(line).constLast()), 8);
    EXPECT_EQ(line->GetLinkPoint(false), b);
}

TEST_F(LinkLineTest, AJogOnAnA0SheetDoesNotOverflow) {
    // With 1000000 units to the millimetre, 1100 mm still fits a 32-bit int, but three times that
    // does not: 3300000000 is more than 2147483647. Even the sum of the two X values, 2280000000,
    // is too large, so both the jog and the midpoints must be worked out without such intermediate
    // results.
    TLLinkPoint* a = connector(1100 * kMillimetre, 800 * kMillimetre, ldRight);
    TLLinkPoint* b = connector(1180 * kMillimetre, 820 * kMillimetre, ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    line->Select();
    drag(line, 1, {0, 0});
    // The corner of the route lies at 1140 mm, halfway between the points, so the jog comes to 825
    // + 285 = 1110 mm.
    EXPECT_EQ(line->NodePoint(1),
              (TPoint{1110 * kMillimetre, 800 * kMillimetre})); // 1100 x 3 div 4 + 1140 div 4
}

TEST_F(LinkLineTest, DraggingASegmentBackIntoLineRemovesTheJog) {
    struct Case {
        QList<TPoint> drawnThrough;
        int handle;
        TPoint to;
        QList<TPoint> nodes;
    };
    // In the first case handle 3 takes nodes 2 and 3 from Y = 10 to Y = 0. Node 2 then falls on
    // node 1 at (10, 0) mm, and since the route goes on to the right, both can go. In the third
    // case it goes back to the left from there, so removing them would cut off the stretch between
    // 5 and 10 mm.
    const Case cases[] = {
        // The node before the dragged segment is met: the route runs straight on through it.
        {{{0, 0},
          {10 * kMillimetre, 0},
          {10 * kMillimetre, 10 * kMillimetre},
          {20 * kMillimetre, 10 * kMillimetre},
          {20 * kMillimetre, 20 * kMillimetre},
          {30 * kMillimetre, 20 * kMillimetre}},
         3,
         {0, 0},
         {{0, 0},
          {20 * kMillimetre, 0},
          {20 * kMillimetre, 20 * kMillimetre},
          {30 * kMillimetre, 20 * kMillimetre}}},
        // The node after it is met.
        {{{0, 0},
          {10 * kMillimetre, 0},
          {10 * kMillimetre, 10 * kMillimetre},
          {20 * kMillimetre, 10 * kMillimetre},
          {20 * kMillimetre, 20 * kMillimetre},
          {30 * kMillimetre, 20 * kMillimetre}},
         3,
         {0, 20 * kMillimetre},
         {{0, 0},
          {10 * kMillimetre, 0},
          {10 * kMillimetre, 20 * kMillimetre},
          {30 * kMillimetre, 20 * kMillimetre}}},
        // The route turns back at the met node: the nodes stay.
        {{{0, 0},
          {10 * kMillimetre, 0},
          {10 * kMillimetre, 10 * kMillimetre},
          {5 * kMillimetre, 10 * kMillimetre},
          {5 * kMillimetre, 20 * kMillimetre},
          {30 * kMillimetre, 20 * kMillimetre}},
         3,
         {0, 0},
         {{0, 0},
          {10 * kMillimetre, 0},
          {10 * kMillimetre, 0},
          {5 * kMillimetre, 0},
          {5 * kMillimetre, 20 * kMillimetre},
          {30 * kMillimetre, 20 * kMillimetre}}},
        // A line of 4 nodes keeps them.
        {{{0, 0},
          {10 * kMillimetre, 0},
          {10 * kMillimetre, 10 * kMillimetre},
          {20 * kMillimetre, 10 * kMillimetre}},
         2,
         {0, 0},
         {{0, 0}, {0, 0}, {0, 10 * kMillimetre}, {20 * kMillimetre, 10 * kMillimetre}}},
    };
    for (const Case& c : cases) {
        TLLinkLine* line = drawn(c.drawnThrough);
        line->Select();
        // Only the coordinate across the segment counts, which is why the targets carry a 0 for
        // the other one.
        drag(line, c.handle, c.to);
        EXPECT_EQ(NodePoints(*line), c.nodes);
        // The handles still number 0 .. n and sit on their segments.
        const QList<std::tuple<int, int, TPoint>> list = handles(line);
        // A merge has to remove handles along with the nodes, so that there is always one more
        // handle than nodes. The check stops the test here because the loop below indexes the list
        // by node count.
        ASSERT_EQ(list.size(), line->NodeCount() + 1);
        for (int index = 1; index < line->NodeCount(); ++index) {
            EXPECT_EQ(std::get<0>(list.at(index)), index);
            // This must hold for segments of length 0 as well, such as the one between the two
            // nodes at (10, 0) mm in the third case.
            EXPECT_EQ(std::get<1>(list.at(index)), line->IsVerticalSegment(index - 1, index) ? 1 : 2);
        }
        line->Free();
    }
}

TEST_F(LinkLineTest, DraggingAnEndHandleBindsItToAFreePointThere) {
    TLLinkPoint* a = connector(0, 0, ldRight);
    TLLinkPoint* b = connector(20 * kMillimetre, 10 * kMillimetre, ldLeft);
    TLLinkPoint* free = connector(30 * kMillimetre, 10 * kMillimetre, ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    line->Select();
    // Handle 4 is the end handle of the four-node route. Dropping it on another free point must
    // release b and bind the new point in one step.
    drag(line, 4, {30 * kMillimetre, 10 * kMillimetre});
    EXPECT_EQ(line->GetLinkPoint(false), free);
    EXPECT_FALSE(b->IsAttached());
    EXPECT_EQ(line->NodePoint(3), (TPoint{30 * kMillimetre, 10 * kMillimetre}));
    EXPECT_EQ(line->FindGrabHandle(4)->GetPosition(), (TPoint{30 * kMillimetre, 10 * kMillimetre}));

    // No link point lies at the new place, so the end becomes free and the point it leaves can be
    // used again.
    drag(line, 4, {40 * kMillimetre, 15 * kMillimetre});
    EXPECT_EQ(line->GetLinkPoint(false), nullptr);
    EXPECT_FALSE(free->IsAttached());
    // An end dragged by hand obeys the same rule as one that follows its point: node 2 takes Y =
    // 15 mm and the last segment stays horizontal.
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{0, 0},
                                                {10 * kMillimetre, 0},
                                                {10 * kMillimetre, 15 * kMillimetre},
                                                {40 * kMillimetre, 15 * kMillimetre}}));
}

// --- Connecting free points ---

TEST_F(LinkLineTest, FreePointsOnEachOtherAreJoinedByOneDirectLine) {
    TLLinkPoint* a = connector(5 * kMillimetre, 5 * kMillimetre, ldLeft);
    TLLinkPoint* b = connector(5 * kMillimetre, 5 * kMillimetre, ldRight);
    layer->ConnectLinkPoints();
    // Each of the two points finds the other, yet only one line may come of it.
    ASSERT_EQ(layer->GetLinkLines().size(), 1);
    EXPECT_TRUE(layer->GetLinkLines().constFirst()->IsDirect());
    EXPECT_TRUE(a->IsAttached());
    EXPECT_TRUE(b->IsAttached());

    TLLinkPoint* c = connector(40 * kMillimetre, 5 * kMillimetre, ldLeft);
    TLLinkPoint* d = connector(40 * kMillimetre, 5 * kMillimetre, ldLeft);
    TLLinkPoint* e = connector(40 * kMillimetre, 5 * kMillimetre, ldLeft);
    layer->ConnectLinkPoints();
    // The first pair is bound already and must not be joined a second time, so this pass adds a
    // single line.
    EXPECT_EQ(layer->GetLinkLines().size(), 2);
    // A line has two ends, so one of the three points stays free. The sum leaves open which one it
    // is.
    EXPECT_EQ(int(c->IsAttached()) + int(d->IsAttached()) + int(e->IsAttached()), 2);

    TLLinkPoint* apart = connector(60 * kMillimetre, 5 * kMillimetre, ldLeft);
    connector(60 * kMillimetre + 500000, 5 * kMillimetre, ldLeft); // hit, but more than 0.1 mm away
    // The distance is 0.5 mm. Being hit is not enough for joining two points, so the number of
    // lines stays at 2.
    apart->ConnectLinkPoints();
    EXPECT_EQ(layer->GetLinkLines().size(), 2);
}

TEST_F(LinkLineTest, AFreePointOnALineOnlyLetsTheLineFindItsEnds) {
    // The line is drawn before any point exists, so both its ends start out free.
    TLLinkLine* line = drawn({{0, 0}, {20 * kMillimetre, 0}});
    ASSERT_EQ(line->GetLinkPoint(true), nullptr);
    TLLinkPoint* start = connector(0, 0, ldRight);
    TLLinkPoint* p = connector(10 * kMillimetre, 900000, ldTop); // within 1 mm of the line
    // p and q lie on each other and would get a direct line of their own if no other line passed
    // there. The line comes first and keeps them apart.
    TLLinkPoint* q = connector(10 * kMillimetre, 900000, ldBottom);
    p->ConnectLinkPoints();
    // The call goes to p, but its effect is on the line, which looks for points at its own ends
    // and finds the one at (0, 0).
    EXPECT_EQ(line->GetLinkPoint(true), start);
    EXPECT_FALSE(p->IsAttached());
    EXPECT_FALSE(q->IsAttached());
    EXPECT_EQ(layer->GetLinkLines().size(), 1);
}

TEST_F(LinkLineTest, ConnectLinkPointsInRectActsOnlyOnPointsInside) {
    connector(5 * kMillimetre, 5 * kMillimetre, ldLeft);
    TLLinkPoint* b = connector(5 * kMillimetre, 5 * kMillimetre, ldRight);
    // Both points lie at (5, 5) mm, outside this rectangle, so they stay unjoined although they
    // are free and on the same spot.
    b->ConnectLinkPointsInRect({10 * kMillimetre, 10 * kMillimetre, 20 * kMillimetre, 20 * kMillimetre});
    EXPECT_TRUE(layer->GetLinkLines().isEmpty());
    b->ConnectLinkPointsInRect(
        {5 * kMillimetre, 5 * kMillimetre, 20 * kMillimetre, 20 * kMillimetre}); // edges included
    EXPECT_EQ(layer->GetLinkLines().size(), 1);
}

TEST_F(LinkLineTest, EndPointsSelectedLooksAtThePointsAndTheirShapesBelowTheLayer) {
    TLLinkPoint* a = connector(5 * kMillimetre, 5 * kMillimetre, ldLeft);
    TLLinkPoint* b = connector(5 * kMillimetre, 5 * kMillimetre, ldRight);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    EXPECT_FALSE(line->EndPointsSelected());
    a->GetOwner()->Select();
    // One end is not enough; both have to count as selected.
    EXPECT_FALSE(line->EndPointsSelected());
    // The two ends qualify in different ways: a through the selected element that owns it, b by
    // being selected itself.
    b->Select();
    EXPECT_TRUE(line->EndPointsSelected());
}

// --- The drawing text ---

TEST_F(LinkLineTest, BoundEndsRoundTripThroughTheDrawingTextByTheirPointsNames) {
    // The points sit directly in the layer this time, so the text needs only the two points and
    // the line, without any box around them.
    TLLinkPoint* a = TLLinkPoint::CreateAt(layer, &draft, 0, 0, ldRight);
    TLLinkPoint* b = TLLinkPoint::CreateAt(layer, &draft, 20 * kMillimetre, 10 * kMillimetre, ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, a, b);
    // The line refers to its points by name, and they stand before it in the text.
    const QString text = a->SaveToString() + b->SaveToString() + line->SaveToString();
    EXPECT_TRUE(text.contains("#LinkPoint = " + a->GetName())) << text.toStdString();

    const TLOwned<TLHelpShape> root = CreateOwned<TLHelpShape>();
    root->GetReaderClass()(false)->ReadFromText(root.get(), text);
    TLShapeList lines;
    root->CollectShapesOfClass(lines, &TLLinkLine::staticMetaObject, true);
    // The test has to stop here if the count is wrong, because constFirst needs a list that is not
    // empty.
    ASSERT_EQ(lines.size(), 1);
    auto* copy = static_cast<TLLinkLine*>(lines.constFirst());
    ASSERT_NE(copy->GetLinkPoint(true), nullptr);
    // The copy is bound to points read from the text, which are other objects than a and b, so
    // names are compared instead of pointers.
    EXPECT_EQ(copy->GetLinkPoint(true)->GetName(), a->GetName());
    EXPECT_EQ(copy->GetLinkPoint(false)->GetName(), b->GetName());
    EXPECT_EQ(NodePoints(*copy), NodePoints(*line));
    EXPECT_FALSE(copy->GetStartsVertical());
    QString written;
    for (TLShape* shape : root->GetChildren())
        written += shape->SaveToString();
    // Writing the shapes that were read must give the same text again, which also covers the order
    // of the children.
    EXPECT_EQ(written, text);
}

// --- Lists that change while they are walked ---

TEST_F(LinkLineTest, ADirectLineFreedDuringAMoveLetsEveryOtherElementsLineFollow) {
    // The direct line lies in front of the elements in the layer's list, so freeing it while the layer
    // passes the move to its children shifts the list under the walk.
    TLLinkPoint* a = connector(5 * kMillimetre, 5 * kMillimetre, ldLeft);
    TLLinkPoint* c = connector(30 * kMillimetre, 5 * kMillimetre, ldRight); // the element right after a's
    TLLinkPoint* d = connector(50 * kMillimetre, 15 * kMillimetre, ldLeft);
    TLLinkPoint* b = connector(5 * kMillimetre, 5 * kMillimetre, ldRight);
    TLLinkLine* direct = TLLinkLine::CreateBetween(layer, &draft, a, b);
    // RemoveChild only takes the line out of the list; it stays alive and goes back in at the
    // front.
    layer->RemoveChild(direct);
    layer->InsertChild(0, direct);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft, c, d);

    for (TLShape* element : {a->GetOwner(), c->GetOwner(), d->GetOwner()})
        element->Select();
    // The list begins with the direct line at 0, then the elements of a at 1 and c at 2. Moving a
    // frees the direct line, and everything shifts down by one. A walk that simply went on to 2
    // would pass over c, which is now at 1.
    layer->MoveSelected(0, 2 * kMillimetre); // b stays: the direct line breaks and is freed
    EXPECT_EQ(layer->GetLinkLines(), QList<TLLinkLine*>{line});
    // Both ends must match their points exactly, so a line that missed either move would fail
    // here.
    EXPECT_EQ(line->NodePoint(0), c->GetPosition());
    EXPECT_EQ(line->NodePoint(line->NodeCount() - 1), d->GetPosition());
}
