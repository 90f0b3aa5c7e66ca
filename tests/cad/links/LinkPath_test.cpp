// The link router: one step of a moving end for every pair of directions, the routes of typical point
// pairs, the join of the ends when the node cap stops them apart, and the properties every route has.

#include "cad/links/LinkLine.h"
#include "cad/links/LinkPath.h"
#include "cad/routines/Units.h"
#include "tests/support/cad/FakeDraft.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace Cad;

namespace {

struct StepCase {
    TLinkDirection moving;
    TLinkDirection other;
    bool few;
    TPoint target;   // the moving end starts at the origin
    TPoint expected; // where it ends up
    TLinkDirection turned;
};

// Each row is one branch of the step rule; the moving end starts at (0, 0).
const StepCase stepCases[] = {
    // Leaving to the left.
    {ldLeft, ldTop, false, {5 * kMillimetre, 3 * kMillimetre}, {-kMillimetre, 0}, ldBottom}, // target behind:
                                                                                             // 1 mm out
    {ldLeft, ldLeft, true, {-kMillimetre, -2 * kMillimetre}, {-kMillimetre, 0}, ldTop}, // few and within 1
                                                                                        // mm: out
    {ldLeft, ldLeft, false, {-kMillimetre, -2 * kMillimetre}, {-2 * kMillimetre, 0}, ldTop}, // not few: pass
                                                                                             // it by 1 mm
    {ldLeft, ldLeft, false, {-10 * kMillimetre, 4 * kMillimetre}, {-11 * kMillimetre, 0}, ldBottom}, //
    {ldLeft,
     ldTop,
     false,
     {-10 * kMillimetre, kMillimetre},
     {-10 * kMillimetre, 0},
     ldBottom}, // target leaves upwards from below
    {ldLeft, ldTop, false, {-10 * kMillimetre, 0}, {-5 * kMillimetre, 0}, ldTop},    // else half-way
    {ldLeft, ldRight, false, {-10 * kMillimetre, 0}, {-10 * kMillimetre, 0}, ldTop}, // facing on one height:
                                                                                     // meet
    {ldLeft, ldRight, false, {-10 * kMillimetre, 5}, {-5 * kMillimetre, 0}, ldBottom}, // else half-way
    {ldLeft,
     ldBottom,
     false,
     {-10 * kMillimetre, -kMillimetre},
     {-10 * kMillimetre, 0},
     ldTop}, // leaves downwards from above
    {ldLeft, ldBottom, false, {-10 * kMillimetre, -kMillimetre + 1}, {-5 * kMillimetre, 0}, ldTop}, //
    {ldLeft, ldTop, false, {-3, 0}, {-1, 0}, ldTop}, // half of -3 truncates to -1
    // Leaving upwards.
    {ldTop, ldLeft, false, {3 * kMillimetre, 5 * kMillimetre}, {0, -kMillimetre}, ldRight}, // target behind
    {ldTop, ldTop, true, {-2 * kMillimetre, -kMillimetre}, {0, -kMillimetre}, ldLeft}, // few and within 1 mm
    {ldTop,
     ldLeft,
     false,
     {kMillimetre, -10 * kMillimetre},
     {0, -10 * kMillimetre},
     ldRight}, // target leaves left from the right
    {ldTop, ldLeft, false, {0, -10 * kMillimetre}, {0, -5 * kMillimetre}, ldLeft},                //
    {ldTop, ldTop, false, {2 * kMillimetre, -10 * kMillimetre}, {0, -11 * kMillimetre}, ldRight}, // pass it
                                                                                                  // by 1 mm
    {ldTop,
     ldRight,
     false,
     {-kMillimetre, -10 * kMillimetre},
     {0, -10 * kMillimetre},
     ldLeft}, // leaves right from the left
    {ldTop, ldRight, false, {-kMillimetre + 1, -10 * kMillimetre}, {0, -5 * kMillimetre}, ldLeft}, //
    {ldTop, ldBottom, false, {0, -10 * kMillimetre}, {0, -10 * kMillimetre}, ldLeft}, // facing on one line:
                                                                                      // meet
    {ldTop, ldBottom, false, {1, -10 * kMillimetre}, {0, -5 * kMillimetre}, ldRight}, //
    // Leaving to the right.
    {ldRight, ldLeft, false, {-5 * kMillimetre, -3 * kMillimetre}, {kMillimetre, 0}, ldTop}, // target behind
    {ldRight, ldLeft, true, {kMillimetre, 2 * kMillimetre}, {kMillimetre, 0}, ldBottom}, // few and within 1
                                                                                         // mm
    {ldRight, ldLeft, false, {10 * kMillimetre, 0}, {10 * kMillimetre, 0}, ldTop},       // facing: meet
    {ldRight, ldLeft, false, {10 * kMillimetre, -3 * kMillimetre}, {5 * kMillimetre, 0}, ldTop},     //
    {ldRight, ldTop, false, {10 * kMillimetre, 2 * kMillimetre}, {10 * kMillimetre, 0}, ldBottom},   //
    {ldRight, ldTop, false, {10 * kMillimetre, -2 * kMillimetre}, {5 * kMillimetre, 0}, ldTop},      //
    {ldRight, ldRight, false, {10 * kMillimetre, 2 * kMillimetre}, {11 * kMillimetre, 0}, ldBottom}, //
    {ldRight, ldBottom, false, {10 * kMillimetre, -2 * kMillimetre}, {10 * kMillimetre, 0}, ldTop},  //
    {ldRight, ldBottom, false, {10 * kMillimetre, 2 * kMillimetre}, {5 * kMillimetre, 0}, ldBottom}, //
    // Leaving downwards.
    {ldBottom, ldLeft, false, {-3 * kMillimetre, -5 * kMillimetre}, {0, kMillimetre}, ldLeft}, // target
                                                                                               // behind
    {ldBottom, ldLeft, true, {2 * kMillimetre, kMillimetre}, {0, kMillimetre}, ldRight}, // few and within 1
                                                                                         // mm
    {ldBottom, ldLeft, false, {2 * kMillimetre, 10 * kMillimetre}, {0, 10 * kMillimetre}, ldRight}, //
    {ldBottom, ldLeft, false, {-2 * kMillimetre, 10 * kMillimetre}, {0, 5 * kMillimetre}, ldLeft},  //
    {ldBottom, ldTop, false, {0, 10 * kMillimetre}, {0, 10 * kMillimetre}, ldLeft}, // facing: meet
    {ldBottom, ldTop, false, {-3, 10 * kMillimetre}, {0, 5 * kMillimetre}, ldLeft}, //
    {ldBottom, ldRight, false, {-kMillimetre, 10 * kMillimetre}, {0, 10 * kMillimetre}, ldLeft},      //
    {ldBottom, ldRight, false, {2 * kMillimetre, 10 * kMillimetre}, {0, 5 * kMillimetre}, ldRight},   //
    {ldBottom, ldBottom, false, {2 * kMillimetre, 10 * kMillimetre}, {0, 11 * kMillimetre}, ldRight}, //
};

class LinkPathTest : public testing::Test {
protected:
    // A fresh line routed from a (leaving in da) to b (leaving in db).
    TLLinkLine* route(TPoint a, TLinkDirection da, TPoint b, TLinkDirection db) {
        auto* line = TLBase::Create<TLLinkLine>(root, &draft, QString());
        TLinkPath(line, a, b, da, db).Route();
        return line;
    }

    FakeDraft draft;
    const TLOwned<TLShape> rootOwner = CreateOwned<TLShape>(nullptr, &draft, QString());
    TLShape* root = rootOwner.get();
};

std::string describe(const QList<TPoint>& points) {
    std::string text;
    for (const TPoint& p : points)
        text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return text;
}

// Every segment horizontal or vertical (or of length 0).
::testing::AssertionResult isAxisParallel(const QList<TPoint>& route) {
    for (qsizetype i = 0; i + 1 < route.size(); ++i) {
        const TPoint a = route.at(i), b = route.at(i + 1);
        if (a.x != b.x && a.y != b.y)
            return ::testing::AssertionFailure() << "segment " << i << " of " << describe(route);
    }
    return ::testing::AssertionSuccess();
}

// Moreover the segments alternate as a link line reads them: segment i is vertical exactly when segment
// 0 is and i is even, or segment 0 is not and i is odd (a segment of length 0 fits either way).
::testing::AssertionResult alternates(const QList<TPoint>& route, bool startsVertical) {
    for (qsizetype i = 0; i + 1 < route.size(); ++i) {
        const TPoint a = route.at(i), b = route.at(i + 1);
        const bool vertical = (i % 2 == 0) == startsVertical;
        if (vertical ? a.x != b.x : a.y != b.y)
            return ::testing::AssertionFailure() << "segment " << i << " of " << describe(route);
    }
    return ::testing::AssertionSuccess();
}

bool isVertical(TLinkDirection direction) {
    return direction == ldTop || direction == ldBottom;
}

} // namespace

TEST(LinkPathStep, FollowsTheTableOfDirectionPairs) {
    const TPoint origin{7 * kMillimetre, -4 * kMillimetre}; // the rule depends on differences only
    for (const StepCase& c : stepCases) {
        TPoint point = origin;
        TLinkDirection direction = c.moving;
        const TPoint target{origin.x + c.target.x, origin.y + c.target.y};
        TLinkPath::Step(point, direction, c.few, c.other, target);
        const TPoint expected{origin.x + c.expected.x, origin.y + c.expected.y};
        EXPECT_EQ(point, expected) << EnumToStr(c.moving).toStdString() << " towards "
                                   << EnumToStr(c.other).toStdString() << " at (" << c.target.x << ", "
                                   << c.target.y << ")";
        EXPECT_EQ(direction, c.turned)
            << EnumToStr(c.moving).toStdString() << " towards " << EnumToStr(c.other).toStdString();
    }
}

TEST(LinkPathStep, DifferencesAcrossAnA0SheetDoNotOverflow) {
    // 1189 mm apart in both directions: dx and the half-way point need more than 32 bits on the way.
    TPoint point{-1189 * kMillimetre, 1189 * kMillimetre};
    TLinkDirection direction = ldRight;
    TLinkPath::Step(point, direction, false, ldLeft, {1189 * kMillimetre, -1189 * kMillimetre});
    EXPECT_EQ(point, (TPoint{0, 1189 * kMillimetre}));
    EXPECT_EQ(direction, ldTop);
}

TEST_F(LinkPathTest, EndsFacingEachOtherOnOneHeightMeetAtOnceAndGetADraggableMiddle) {
    const TLLinkLine* line = route({0, 0}, ldRight, {20 * kMillimetre, 0}, ldLeft);
    EXPECT_EQ(NodePoints(*line),
              (QList<TPoint>{{0, 0}, {10 * kMillimetre, 0}, {10 * kMillimetre, 0}, {20 * kMillimetre, 0}}));
    EXPECT_TRUE(qobject_cast<TLRegisteredNode*>(line->GetNode(0)));
    EXPECT_TRUE(qobject_cast<TLRegisteredNode*>(line->GetNode(3)));
    EXPECT_FALSE(qobject_cast<TLRegisteredNode*>(line->GetNode(1)));
    EXPECT_TRUE(qobject_cast<TLLinkLineNode*>(line->GetNode(1)));
}

TEST_F(LinkPathTest, EndsOnDifferentHeightsTurnHalfWay) {
    const TLLinkLine* line = route({0, 0}, ldRight, {20 * kMillimetre, 10 * kMillimetre}, ldLeft);
    EXPECT_EQ(NodePoints(*line), (QList<TPoint>{{0, 0},
                                                {10 * kMillimetre, 0},
                                                {10 * kMillimetre, 10 * kMillimetre},
                                                {20 * kMillimetre, 10 * kMillimetre}}));
}

TEST_F(LinkPathTest, AnEndBehindTheOtherGoesRoundWithinTheCap) {
    const TLLinkLine* line = route({0, 0}, ldRight, {-20 * kMillimetre, 0}, ldRight);
    const QList<TPoint> route = NodePoints(*line);
    EXPECT_EQ(route.at(1), (TPoint{kMillimetre, 0})) << describe(route); // 1 mm outwards first
    EXPECT_LE(route.size(), TLinkPath::NodeCap);
    EXPECT_EQ(route.constFirst(), (TPoint{0, 0}));
    EXPECT_EQ(route.constLast(), (TPoint{-20 * kMillimetre, 0}));
    EXPECT_TRUE(isAxisParallel(route));
}

TEST_F(LinkPathTest, TheCapStopsTheEndsApartAndTheyAreJoinedAxisParallel) {
    // Both ends circle each other within a few millimetres; the cap stops them before they meet. The
    // middle is joined by two corners (both ends would move vertically next), so no segment is slanted.
    const TLLinkLine* line = route({0, 0}, ldTop, {kMillimetre, -1500000}, ldBottom);
    const QList<TPoint> route = NodePoints(*line);
    EXPECT_EQ(route.size(), 12) << describe(route);
    EXPECT_EQ(route.constFirst(), (TPoint{0, 0}));
    EXPECT_EQ(route.constLast(), (TPoint{kMillimetre, -1500000}));
    EXPECT_TRUE(alternates(route, true));
}

// While the line has fewer than 4 nodes, an end whose target lies at most 1 mm ahead goes 1 mm outwards
// instead of turning half-way; from the fourth node on it turns half-way. Each route below depends on
// that rule at one step at least (the comment names the steps, counted from 1).
TEST_F(LinkPathTest, TheFewNodesRuleShapesTheseRoutesExactly) {
    constexpr int32_t U = kMillimetre / 20; // 0.05 mm
    struct Case {
        const char* name;
        TPoint a;
        TLinkDirection da;
        TPoint b;
        TLinkDirection db;
        QList<TPoint> nodes;
    };
    const Case cases[] = {
        // Step 1: 1 mm ahead counts as too close, so A goes out to B's column instead of half-way.
        {"exactly 1 mm ahead",
         {0, 0},
         ldRight,
         {kMillimetre, 5 * kMillimetre},
         ldLeft,
         {{0, 0},
          {kMillimetre, 0},
          {kMillimetre, 50 * U},
          {0, 50 * U},
          {0, 5 * kMillimetre},
          {kMillimetre, 5 * kMillimetre}}},
        // Step 1: 1.2 mm is not too close, A turns half-way; step 2 (3 nodes): B, 0.6 mm from A's column,
        // goes 1 mm outwards past it.
        {"1.2 mm ahead",
         {0, 0},
         ldRight,
         {24 * U, 5 * kMillimetre},
         ldLeft,
         {{0, 0},
          {12 * U, 0},
          {12 * U, 50 * U},
          {8 * U, 50 * U},
          {8 * U, 75 * U},
          {4 * U, 75 * U},
          {4 * U, 5 * kMillimetre},
          {24 * U, 5 * kMillimetre}}},
        // Steps 1 and 2 go outwards; step 3 (4 nodes) turns half-way although B lies only 0.5 mm ahead.
        {"half-way from the fourth node",
         {0, 0},
         ldTop,
         {10 * U, -10 * U},
         ldBottom,
         {{0, 0},
          {0, -kMillimetre},
          {5 * U, -kMillimetre},
          {5 * U, 10 * U},
          {10 * U, 10 * U},
          {10 * U, -10 * U}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<TPoint> nodes = NodePoints(*route(c.a, c.da, c.b, c.db));
        EXPECT_EQ(nodes, c.nodes) << describe(nodes);
    }
}

TEST_F(LinkPathTest, EveryRouteIsOrthogonalAndEndsOnItsPoints) {
    // Many start and end points in a small square (where the ends meet late) and across the sheet, with
    // every pair of directions. The points lie on a 1 um grid: the middle nodes of ends that meet at once
    // sit at x1 div 2 + x2 div 2, which is 1 nm off an odd coordinate that both ends share.
    QRandomGenerator random(20240613);
    const TLinkDirection directions[] = {ldLeft, ldTop, ldRight, ldBottom};
    int capped = 0;
    for (int round = 0; round < 600; ++round) {
        const int32_t span = round % 2 == 0 ? 6 * kMillimetre : 400 * kMillimetre;
        const auto randomPoint = [&] {
            const auto coordinate = [&] { return random.bounded(-span / 2000, span / 2000) * 1000; };
            return TPoint{coordinate(), coordinate()};
        };
        const TPoint a = randomPoint();
        const TPoint b =
            round % 5 == 0 ? TPoint{a.x + random.bounded(1, 5) * kMillimetre / 2, a.y} : randomPoint();
        if (PointsCoincide(a, b))
            continue; // such points are joined by a direct line, never routed
        for (TLinkDirection da : directions) {
            for (TLinkDirection db : directions) {
                TLLinkLine* line = route(a, da, b, db);
                const QList<TPoint> route = NodePoints(*line);
                const std::string where =
                    describe({a, b}) + EnumToStr(da).toStdString() + " " + EnumToStr(db).toStdString();
                ASSERT_LE(route.size(), TLinkPath::MaxNodes) << where;
                ASSERT_EQ(route.constFirst(), a) << where;
                ASSERT_EQ(route.constLast(), b) << where;
                ASSERT_TRUE(isAxisParallel(route)) << where;
                if (route.size() > TLinkPath::NodeCap) { // the ends were joined after the cap
                    ++capped;
                    ASSERT_TRUE(alternates(route, isVertical(da))) << where;
                }
                line->Free();
            }
        }
    }
    EXPECT_GT(capped, 0); // the join after the cap was exercised
}
