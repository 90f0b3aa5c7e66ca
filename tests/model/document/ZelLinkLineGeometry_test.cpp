// Pipe and wire lines: the nearest point, the first vertical segment, how a junction is turned at a
// point, the minimum nodes, splitting, binding a free end to a link point, and the command captions.

#include "cad/editing/Layer.h"
#include "cad/routines/Units.h"
#include "model/document/ZelLinkLine.h"
#include "tests/model/document/ZelLinkLineTestSupport.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

using namespace Cad;
using namespace ZelLinkLineTests;

namespace {

using Points = QList<TPoint>;

// Gives each test a fake draft, a layer on it, and helpers that put lines and link points into
// that layer. The split tests, and the parameterized suites through their own subclasses, build on
// it. Coordinates are whole draft units, and most routes are written as multiples of kMillimetre.
class ZelLinkLineTest : public testing::Test {
protected:
    TLZELLinkLine* lineThrough(const Points& points) { return LineThrough(layer, &draft, points); }

    // A free link point on a box of its own in the layer.
    TLLinkPoint* linkPoint(TPoint at, TLinkDirection direction = ldLeft) {
        // The box reaches 1 mm to each side, so the link point sits at its centre: a point at (10
        // mm, 0) gets a box from (9 mm, -1 mm) to (11 mm, 1 mm). Moving the box is how a test
        // moves the link point.
        auto* box = TLTestBox::CreateAt(
            layer, &draft, {at.x - kMillimetre, at.y - kMillimetre, at.x + kMillimetre, at.y + kMillimetre});
        return TLLinkPoint::CreateAt(box, &draft, at.x, at.y, direction);
    }

    // The draft must stay declared before the layer. The layer is created with its address, and
    // members are destroyed in reverse order, so the layer goes first.
    FakeDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    // Plain pointer for passing around; layerOwner keeps the ownership, so this one must not be
    // deleted.
    TLLayer* layer = layerOwner.get();
};

// Right, down, right: the route most tests use.
const Points Step{{0, 0},
                  {10 * kMillimetre, 0},
                  {10 * kMillimetre, 10 * kMillimetre},
                  {20 * kMillimetre, 10 * kMillimetre}};

} // namespace

// --- Nearest point ---

namespace {

// The target is the point asked about; point and distance are the expected answers, the distance
// in draft units.
struct NearestCase : NamedCase {
    TPoint target;
    TPoint point;
    double distance;
};

class NearestPointOnLineTest : public ZelLinkLineTest, public testing::WithParamInterface<NearestCase> {};

} // namespace

TEST_P(NearestPointOnLineTest, TakesTheNearestSegmentAndTheFirstOnATie) {
    const NearestCase& c = GetParam();
    // No case expects -1, so an output the call leaves unwritten shows up as a failure.
    TPoint point{-1, -1};
    double distance = -1;
    lineThrough(Step)->NearestPointOnLine(c.target.x, c.target.y, point, distance);
    EXPECT_EQ(point, c.point);
    EXPECT_DOUBLE_EQ(distance, c.distance);
}

// Past the end of a segment its end node is the nearest point. For (23 mm, 14 mm) that is the last
// node (20 mm, 10 mm), 3 mm across and 4 mm down, hence 5 mm. For (12 mm, 6 mm) the vertical
// segment is 2 mm away, while the last one is 4 mm away.
INSTANTIATE_TEST_SUITE_P(
    Points, NearestPointOnLineTest,
    testing::Values(NearestCase{"UnderTheFirstSegment",
                                {4 * kMillimetre, 3 * kMillimetre},
                                {4 * kMillimetre, 0},
                                3.0 * kMillimetre},
                    NearestCase{"BesideTheVerticalSegment",
                                {12 * kMillimetre, 6 * kMillimetre},
                                {10 * kMillimetre, 6 * kMillimetre},
                                2.0 * kMillimetre},
                    // 3 mm from the first and from the second segment: the first one counts.
                    NearestCase{"TieTakesTheFirstSegment",
                                {7 * kMillimetre, 3 * kMillimetre},
                                {7 * kMillimetre, 0},
                                3.0 * kMillimetre},
                    NearestCase{"OnTheLine",
                                {15 * kMillimetre, 10 * kMillimetre},
                                {15 * kMillimetre, 10 * kMillimetre},
                                0.0},
                    NearestCase{"BeyondTheEnd",
                                {23 * kMillimetre, 14 * kMillimetre},
                                {20 * kMillimetre, 10 * kMillimetre},
                                5.0 * kMillimetre}),
    CaseName());

TEST_F(ZelLinkLineTest, ALineWithoutASegmentHasNoNearestPoint) {
    // The single node lies exactly on the target and still does not count: the search runs over
    // segments, and one node makes none.
    for (const Points& points : {Points{}, Points{{5 * kMillimetre, 5 * kMillimetre}}}) {
        TPoint point{-1, -1};
        double distance = -1;
        lineThrough(points)->NearestPointOnLine(5 * kMillimetre, 5 * kMillimetre, point, distance);
        EXPECT_EQ(point, (TPoint{0, 0})) << points.size();
        // This is the largest signed 32-bit integer. A double holds it exactly, so a plain
        // comparison is enough here.
        EXPECT_EQ(distance, 2147483647.0) << points.size();
    }
}

// --- First vertical segment ---

namespace {

// The x is the expected result, with -1 standing for a line that has no vertical segment. The flag
// is given apart from the points, so the two may contradict each other.
struct VerticalCase : NamedCase {
    Points points;
    bool startsVertical;
    int x;
};

class FirstVerticalXTest : public ZelLinkLineTest, public testing::WithParamInterface<VerticalCase> {};

} // namespace

TEST_P(FirstVerticalXTest, CountsOnlyTheSegmentsTheOrientationFlagMakesVertical) {
    const VerticalCase& c = GetParam();
    TLZELLinkLine* line = lineThrough(c.points);
    // Set after the line is built, so the flag of the case wins over one derived from the route.
    line->SetStartsVertical(c.startsVertical);
    EXPECT_EQ(line->GetFirstVerticalX(), c.x);
}

// Segments alternate, so the flag decides which ones are candidates: the second, fourth and so on
// when it is false, the first, third and so on when it is true. Step read as starting vertically
// offers its first and third segments, both of which run sideways, and the result is -1. A
// candidate also needs some height to count.
INSTANTIATE_TEST_SUITE_P(
    Routes, FirstVerticalXTest,
    testing::Values(
        VerticalCase{"HorizontalStart", Step, false, 10 * kMillimetre},
        VerticalCase{"HorizontalStartReadAsVertical", Step, true, -1},
        VerticalCase{
            "VerticalStart",
            {{3 * kMillimetre, 0}, {3 * kMillimetre, 8 * kMillimetre}, {9 * kMillimetre, 8 * kMillimetre}},
            true,
            3 * kMillimetre},
        VerticalCase{
            "VerticalStartReadAsHorizontal",
            {{3 * kMillimetre, 0}, {3 * kMillimetre, 8 * kMillimetre}, {9 * kMillimetre, 8 * kMillimetre}},
            false,
            -1},
        // The first candidate is a jog of no length; the next one counts.
        VerticalCase{"PastAJogOfNoLength",
                     {{0, 0},
                      {4 * kMillimetre, 0},
                      {4 * kMillimetre, 0},
                      {6 * kMillimetre, 0},
                      {6 * kMillimetre, 5 * kMillimetre},
                      {9 * kMillimetre, 5 * kMillimetre}},
                     false,
                     6 * kMillimetre},
        VerticalCase{"HorizontalLine",
                     {{0, 0}, {4 * kMillimetre, 0}, {4 * kMillimetre, 0}, {9 * kMillimetre, 0}},
                     false,
                     -1}),
    CaseName());

// --- Corner kinds and orientation ---

namespace {

// The index names the node in the order the points are given. The kind is a number: 0 for a
// horizontal end, 1 for a vertical end, 2 to 5 for the four corners.
struct CornerCase : NamedCase {
    Points points;
    int index;
    int kind;
};

class CornerKindTest : public ZelLinkLineTest, public testing::WithParamInterface<CornerCase> {};

} // namespace

TEST_P(CornerKindTest, GivesTheSameKindForBothDirectionsOfTravel) {
    const CornerCase& c = GetParam();
    EXPECT_EQ(lineThrough(c.points)->CornerKind(c.index), c.kind);
    // Turning the route round moves node i to size - 1 - i, so node 2 of the four in Step becomes
    // node 1. The two arms of the corner stay where they are, and so must its kind.
    Points reversed(c.points.rbegin(), c.points.rend());
    EXPECT_EQ(lineThrough(reversed)->CornerKind(int(c.points.size()) - 1 - c.index), c.kind) << "reversed";
}

// The names tell where the two arms leave the node, with y growing downwards. At node 2 of Step,
// (10 mm, 10 mm), one arm goes up to (10 mm, 0) and the other right to (20 mm, 10 mm), which gives
// 3.
INSTANTIATE_TEST_SUITE_P(Nodes, CornerKindTest,
                         testing::Values(CornerCase{"LeftAndDown", {{0, 0}, {10, 0}, {10, 10}}, 1, 4},
                                         CornerCase{"LeftAndUp", {{0, 10}, {10, 10}, {10, 0}}, 1, 2},
                                         CornerCase{"UpAndRight", {{0, 0}, {0, 10}, {10, 10}}, 1, 3},
                                         CornerCase{"DownAndRight", {{0, 10}, {0, 0}, {10, 0}}, 1, 5},
                                         CornerCase{"VerticalEnd", {{0, 0}, {0, 10}, {10, 10}}, 0, 1},
                                         CornerCase{"HorizontalEnd", {{0, 0}, {0, 10}, {10, 10}}, 2, 0},
                                         CornerCase{"HorizontalStartOfALongerLine", Step, 0, 0},
                                         CornerCase{"InnerCornerOfALongerLine", Step, 2, 3}),
                         CaseName());

namespace {

// The code uses the same numbers as the corner kinds, but is asked for by position instead of by
// node index.
struct OrientationCase : NamedCase {
    Points points;
    TPoint at;
    int code;
};

class OrientationAtTest : public ZelLinkLineTest, public testing::WithParamInterface<OrientationCase> {};

} // namespace

TEST_P(OrientationAtTest, FollowsTheRunOrTheCornerAtThePoint) {
    const OrientationCase& c = GetParam();
    EXPECT_EQ(lineThrough(c.points)->OrientationAt(c.at.x, c.at.y), c.code);
}

// The first segment is vertical, so this route covers the cases that Step, which starts sideways,
// cannot.
const Points DownThenRight{{0, 0}, {0, 10 * kMillimetre}, {10 * kMillimetre, 10 * kMillimetre}};
// The two middle nodes coincide, so the segment between them has no length and no direction of its
// own. The four routes of this form differ in the direction they are drawn, as a corner test that
// compares coordinates could answer differently for each.
const Points LeftThroughTheMiddle{
    {20 * kMillimetre, 0}, {10 * kMillimetre, 0}, {10 * kMillimetre, 0}, {0, 0}};
const Points RightThroughTheMiddle{
    {0, 0}, {10 * kMillimetre, 0}, {10 * kMillimetre, 0}, {20 * kMillimetre, 0}};
const Points UpThroughTheMiddle{{0, 20 * kMillimetre}, {0, 10 * kMillimetre}, {0, 10 * kMillimetre}, {0, 0}};
const Points DownThroughTheMiddle{
    {0, 0}, {0, 10 * kMillimetre}, {0, 10 * kMillimetre}, {0, 20 * kMillimetre}};

// A result of 0 means a horizontal run and also a point that is not on the line. (0, 12 mm) shares
// its x with the vertical segment of DownThenRight, but that one ends at y = 10 mm, so the answer
// is 0 and not 1.
INSTANTIATE_TEST_SUITE_P(
    Points, OrientationAtTest,
    testing::Values(
        OrientationCase{"HorizontalRun", Step, {5 * kMillimetre, 0}, 0},
        OrientationCase{"VerticalRun", Step, {10 * kMillimetre, 5 * kMillimetre}, 1},
        OrientationCase{"FirstCorner", Step, {10 * kMillimetre, 0}, 4},
        OrientationCase{"SecondCorner", Step, {10 * kMillimetre, 10 * kMillimetre}, 3},
        OrientationCase{"HorizontalStart", Step, {0, 0}, 0},
        OrientationCase{"VerticalStart", DownThenRight, {0, 0}, 1},
        OrientationCase{"VerticalRunOfAVerticalStart", DownThenRight, {0, 4 * kMillimetre}, 1},
        OrientationCase{"OffTheLine", Step, {5 * kMillimetre, 5 * kMillimetre}, 0},
        OrientationCase{"OnTheExtensionOfASegment", DownThenRight, {0, 12 * kMillimetre}, 0},
        // A straight line's inner nodes lie doubled at its middle: no corner, either way.
        OrientationCase{"DoubledMiddleNodeOfALineDrawnLeft", LeftThroughTheMiddle, {10 * kMillimetre, 0}, 0},
        OrientationCase{
            "DoubledMiddleNodeOfALineDrawnRight", RightThroughTheMiddle, {10 * kMillimetre, 0}, 0},
        OrientationCase{"DoubledMiddleNodeOfALineDrawnUp", UpThroughTheMiddle, {0, 10 * kMillimetre}, 1},
        OrientationCase{"DoubledMiddleNodeOfALineDrawnDown", DownThroughTheMiddle, {0, 10 * kMillimetre}, 1}),
    CaseName());

// --- Minimum nodes ---

namespace {

// The first and last points make the two-node line to start from; nodes and startsVertical
// describe it after filling up.
struct MinimumCase : NamedCase {
    TPoint first;
    TPoint last;
    Points nodes;
    bool startsVertical;
};

class EnsureMinimumNodesTest : public ZelLinkLineTest, public testing::WithParamInterface<MinimumCase> {};

} // namespace

TEST_P(EnsureMinimumNodesTest, FillsATwoNodeLineUpToARoute) {
    const MinimumCase& c = GetParam();
    TLZELLinkLine* line = lineThrough({c.first, c.last});
    // The flag starts out as the opposite of what is expected, so the test passes only if the call
    // itself sets it.
    line->SetStartsVertical(!c.startsVertical);
    // Building the line may already have reported changes. Clearing them leaves the count below to
    // the call under test.
    draft.ClearReports();
    line->EnsureMinimumNodes();
    EXPECT_EQ(NodePoints(*line), c.nodes);
    EXPECT_EQ(line->GetStartsVertical(), c.startsVertical);
    EXPECT_GE(draft.ChangeCount(line), 1);
}

// A straight line gets its middle twice and ends up with four nodes; a slanted one gets a single
// corner and ends up with three. The corner takes the x of the first point and the y of the last,
// so (0, 0) to (10, 20) goes down first, through (0, 20). For the vertical case (-1 + -6) div 2 is
// -3, again toward zero.
INSTANTIATE_TEST_SUITE_P(
    Lines, EnsureMinimumNodesTest,
    testing::Values(
        MinimumCase{"Horizontal", {0, 0}, {10, 0}, {{0, 0}, {5, 0}, {5, 0}, {10, 0}}, false},
        // (-1 + -4) div 2 = -2: toward zero, not down to -3.
        MinimumCase{
            "HorizontalNegative", {-1, -3}, {-4, -3}, {{-1, -3}, {-2, -3}, {-2, -3}, {-4, -3}}, false},
        MinimumCase{"VerticalNegative", {0, -1}, {0, -6}, {{0, -1}, {0, -3}, {0, -3}, {0, -6}}, true},
        MinimumCase{"LShaped", {0, 0}, {10, 20}, {{0, 0}, {0, 20}, {10, 20}}, true}),
    CaseName());

TEST_F(ZelLinkLineTest, EnsureMinimumNodesLeavesARouteAlone) {
    TLZELLinkLine* line = lineThrough(Step);
    line->EnsureMinimumNodes();
    EXPECT_EQ(NodePoints(*line), Step);
}

// --- Splitting ---

namespace {

// Starts from Step with both ends bound to link points, so a test can tell which part keeps which
// binding after a split.
class ZelLinkLineSplitTest : public ZelLinkLineTest {
protected:
    void SetUp() override {
        // Both link points must stand at the route's ends before ConnectEnds is called: it takes
        // no arguments and has to find them by itself.
        start = linkPoint(Step.first(), ldRight);
        end = linkPoint(Step.last(), ldLeft);
        line = lineThrough(Step);
        line->ConnectEnds();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both
        // bindings.
        ASSERT_EQ(line->GetLinkPoint(true), start);
        ASSERT_EQ(line->GetLinkPoint(false), end);
    }

    TLLinkPoint* start = nullptr;
    TLLinkPoint* end = nullptr;
    TLZELLinkLine* line = nullptr;
};

// The first list is what remains of the line that was split, the second is the new line. Both
// contain the split point, one as its last node and the other as its first.
struct SplitCase : NamedCase {
    TPoint at;
    Points first;
    Points second;
};

class SplitAtTest : public ZelLinkLineSplitTest, public testing::WithParamInterface<SplitCase> {};

} // namespace

TEST_P(SplitAtTest, GivesTwoLinesMeetingUnattachedAtThePoint) {
    const SplitCase& c = GetParam();
    // Pen values are set before the split, because the new line has to take over the ones in force
    // at that moment.
    line->SetPenColor(TColor(0x0000FF));
    line->SetPenWidth(2 * kMillimetre);
    line->SetPenStyle(psDash);
    line->SetPenMode(pmXor);
    TLZELLinkLine* second = line->SplitAt(c.at.x, c.at.y);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(NodePoints(*line), c.first);
    EXPECT_EQ(NodePoints(*second), c.second);
    EXPECT_EQ(second->GetOwner(), layer);
    // The new line comes after the one it was cut from, and both belong to the same layer.
    EXPECT_EQ(layer->GetLinkLines(), (QList<TLLinkLine*>{line, second}));
    EXPECT_EQ(line->GetLinkPoint(true), start);
    // The far binding moves to the new line, so the old line must let go of it. The two ends at
    // the cut stay free for the caller to bind.
    EXPECT_EQ(line->GetLinkPoint(false), nullptr);
    EXPECT_EQ(second->GetLinkPoint(true), nullptr);
    EXPECT_EQ(second->GetLinkPoint(false), end);
    // The cut gives each part a new end node. It has to be a registered node like the outer ends,
    // even where an inner node of the old route lay at that point.
    for (TLLinkLine* part : {static_cast<TLLinkLine*>(line), static_cast<TLLinkLine*>(second)}) {
        EXPECT_TRUE(qobject_cast<TLRegisteredNode*>(part->GetNode(0)));
        EXPECT_TRUE(qobject_cast<TLRegisteredNode*>(part->GetNode(part->NodeCount() - 1)));
    }
    EXPECT_EQ(second->GetPenColor(), TColor(0x0000FF));
    EXPECT_EQ(second->GetPenWidth(), 2 * kMillimetre);
    EXPECT_EQ(second->GetPenStyle(), psDash);
    EXPECT_EQ(second->GetPenMode(), pmXor);
    // Each second part runs only right and down, so its first point is the top left corner and the
    // end of Step the bottom right. Bounds kept from the undivided line would start at (0, 0).
    EXPECT_EQ(second->GetBoundsRect(),
              (TRect{c.second.first().x, c.second.first().y, 20 * kMillimetre, 10 * kMillimetre}));
}

// Parts are filled up to the minimum route as well. Cutting at (10 mm, 0) leaves only two nodes in
// the first part, which then gets its middle, 5 mm, twice; cutting at 14 mm does the same to the
// second part, at (14 + 20) / 2 = 17 mm. Parts that already have a corner need nothing added.
INSTANTIATE_TEST_SUITE_P(
    Points, SplitAtTest,
    testing::Values(SplitCase{"AtAnInnerNode",
                              {10 * kMillimetre, 0},
                              {{0, 0}, {5 * kMillimetre, 0}, {5 * kMillimetre, 0}, {10 * kMillimetre, 0}},
                              {{10 * kMillimetre, 0},
                               {10 * kMillimetre, 10 * kMillimetre},
                               {20 * kMillimetre, 10 * kMillimetre}}},
                    SplitCase{"InsideAVerticalSegment",
                              {10 * kMillimetre, 4 * kMillimetre},
                              {{0, 0}, {10 * kMillimetre, 0}, {10 * kMillimetre, 4 * kMillimetre}},
                              {{10 * kMillimetre, 4 * kMillimetre},
                               {10 * kMillimetre, 10 * kMillimetre},
                               {20 * kMillimetre, 10 * kMillimetre}}},
                    SplitCase{"InsideTheLastSegment",
                              {14 * kMillimetre, 10 * kMillimetre},
                              {{0, 0},
                               {10 * kMillimetre, 0},
                               {10 * kMillimetre, 10 * kMillimetre},
                               {14 * kMillimetre, 10 * kMillimetre}},
                              {{14 * kMillimetre, 10 * kMillimetre},
                               {17 * kMillimetre, 10 * kMillimetre},
                               {17 * kMillimetre, 10 * kMillimetre},
                               {20 * kMillimetre, 10 * kMillimetre}}}),
    CaseName());

// (25 mm, 10 mm) lies in the direction of the last segment but beyond its end. The two end points
// are on the line, yet a cut there would leave one part without length. A refused split must
// change neither the nodes, the layer's list nor the far binding.
TEST_F(ZelLinkLineSplitTest, APointOffTheLineOrAtAnEndSplitsNothing) {
    for (const TPoint at : {TPoint{5 * kMillimetre, kMillimetre}, TPoint{25 * kMillimetre, 10 * kMillimetre},
                            Step.first(), Step.last()}) {
        EXPECT_EQ(line->SplitAt(at.x, at.y), nullptr) << at.x << " " << at.y;
        EXPECT_EQ(NodePoints(*line), Step);
        EXPECT_EQ(layer->GetLinkLines(), QList<TLLinkLine*>{line});
        EXPECT_EQ(line->GetLinkPoint(false), end);
    }
}

TEST_F(ZelLinkLineSplitTest, TheSecondLineFollowsTheFarEndAfterwards) {
    TLZELLinkLine* second = line->SplitAt(10 * kMillimetre, 4 * kMillimetre);
    ASSERT_NE(second, nullptr);
    // Moving the box carries its link point along, and the bound end follows to y = 12 mm. The
    // corner moves with it to keep the last segment horizontal, and the vertical segment grows
    // from 6 mm to 8 mm, so the cut point stays where the first line ends.
    end->GetOwner()->MoveBy(0, 2 * kMillimetre);
    EXPECT_EQ(NodePoints(*second), (Points{{10 * kMillimetre, 4 * kMillimetre},
                                           {10 * kMillimetre, 12 * kMillimetre},
                                           {20 * kMillimetre, 12 * kMillimetre}}));
    EXPECT_EQ(NodePoints(*line),
              (Points{{0, 0}, {10 * kMillimetre, 0}, {10 * kMillimetre, 4 * kMillimetre}}));
}

// --- Binding a free end ---

namespace {

enum class Bound { None, First, Last };

// The two flags say which ends are taken beforehand; bound says which end should receive the
// offered link point.
struct FreeEndCase : NamedCase {
    bool firstAttached;
    bool lastAttached;
    TPoint linkPointAt;
    Bound bound;
};

class ConnectFreeEndToTest : public ZelLinkLineTest, public testing::WithParamInterface<FreeEndCase> {};

} // namespace

TEST_P(ConnectFreeEndToTest, BindsTheFirstFreeEndToAPointOnTheLine) {
    const FreeEndCase& c = GetParam();
    TLZELLinkLine* line = lineThrough(Step);
    if (c.firstAttached)
        line->GetNode(0)->AttachTo(linkPoint(Step.first(), ldRight));
    if (c.lastAttached)
        line->GetNode(3)->AttachTo(linkPoint(Step.last(), ldLeft));
    // Created after the other ends are attached, and with a box of its own, so it is never one of
    // the points already in use.
    TLLinkPoint* offered = linkPoint(c.linkPointAt);
    line->ConnectFreeEndTo(offered);
    // Comparing against the expected end in both directions also catches a call that binds the
    // wrong end or both of them.
    EXPECT_EQ(line->GetLinkPoint(true) == offered, c.bound == Bound::First);
    EXPECT_EQ(line->GetLinkPoint(false) == offered, c.bound == Bound::Last);
    EXPECT_EQ(offered->IsAttached(), c.bound != Bound::None);
}

// The offered point only has to lie on the line, not at an end. With the last end taken, (15 mm,
// 10 mm) goes to the first end although it is much nearer to the last. A single draft unit beside
// the line is already too far.
INSTANTIATE_TEST_SUITE_P(
    Ends, ConnectFreeEndToTest,
    testing::Values(FreeEndCase{"BothFree", false, false, {5 * kMillimetre, 0}, Bound::First},
                    FreeEndCase{"FirstTaken", true, false, {10 * kMillimetre, 5 * kMillimetre}, Bound::Last},
                    FreeEndCase{"LastTaken", false, true, {15 * kMillimetre, 10 * kMillimetre}, Bound::First},
                    FreeEndCase{"BothTaken", true, true, {5 * kMillimetre, 0}, Bound::None},
                    FreeEndCase{"OneUnitOffTheLine", false, false, {5 * kMillimetre, 1}, Bound::None}),
    CaseName());

TEST_F(ZelLinkLineTest, ConnectFreeEndToSkipsAPlainEndNode) {
    auto* line = TLBase::Create<TLZELLinkLine>(layer, &draft, QString());
    // AddNodeAt makes a plain node, so this line is put together by hand: its first end is free
    // but not a registered node, its last end is. The offer must pass over the first and go to the
    // last.
    line->AddNodeAt({0, 0});
    line->AddNodeAt({10 * kMillimetre, 0});
    line->AddNode(TLBase::Create<TLRegisteredNode>(line, 10 * kMillimetre, 10 * kMillimetre));
    TLLinkPoint* offered = linkPoint({5 * kMillimetre, 0});
    line->ConnectFreeEndTo(offered);
    EXPECT_FALSE(line->GetNode(0)->IsAttached());
    EXPECT_EQ(line->GetLinkPoint(false), offered);
}

// --- Command captions ---

TEST_F(ZelLinkLineTest, OffersOneCommandToInsertATConnector) {
    TLZELLinkLine* line = lineThrough(Step);
    EXPECT_EQ(line->GetCommandCount(), 1);
    // Index 0 is the one valid command; 1 and -1 lie just outside the range on either side.
    const QList<std::pair<int, QString>> captions{
        {0, QStringLiteral("T-Verbinder einfügen")}, {1, QString()}, {-1, QString()}};
    for (const auto& [index, expected] : captions) {
        // The old text shows that an index out of range empties the caption and does not merely
        // leave it untouched.
        QString caption = QStringLiteral("stale");
        line->GetCommandCaption(index, caption);
        EXPECT_EQ(caption, expected) << index;
    }
    EXPECT_NE(Supports<IShapeCommands>(line), nullptr);
}
