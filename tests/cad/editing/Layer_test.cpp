// The layer: its link lists, selection commands (ordering, grouping, alignment, flips and turns, deletion,
// style), copying and inserting text, and the locked layer that ignores them all.

#include "cad/core/ClassList.h"
#include "cad/core/HelpShape.h"
#include "cad/core/ShapeInterfaces.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "tests/support/cad/BoundsCheck.h"
#include "tests/support/cad/FakeDraft.h"

#include <QPointer>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// A rectangle that wants to hear that it was pasted.
class TLPasteRectangle : public TLRectangle, public ILPasteHandler {
    Q_OBJECT
public:
    using TLRectangle::TLRectangle;
    // The counter is static, so it adds up the calls on every instance. A test that reads it must
    // set it to 0 first, because it outlives the test's shapes.
    void AfterPaste() override { ++afterPasteCalls; }

    static inline int afterPasteCalls = 0;
};

namespace {

// How many link lines a drawing text holds.
qsizetype countLinkLines(const QString& text) {
    // The pattern matches the head of an object, "object Name: TLLinkLine". The white space
    // demanded after the class name keeps out classes whose names merely begin with it.
    return text.count(QRegularExpression(QStringLiteral(": TLLinkLine\\s")));
}

// Gives each test a fresh, empty layer with a fake draft, and builders that take whole
// millimetres. The shapes belong to their owner in the tree, so the raw pointers the builders
// return die with the layer, with ClearChildren or with a command that deletes them.
class LayerTest : public testing::Test {
protected:
    // The reader creates shapes from the class names in a text, so the paste test needs this class
    // to be registered. The derived fixtures inherit this function and gtest runs it once per test
    // suite, so the registration is repeated within one run.
    static void SetUpTestSuite() { TLClassList::RegisterClass<TLPasteRectangle>(); }

    // A rectangle in millimetres.
    TLRectangle* rect(TLShape* owner, int left, int top, int right, int bottom) {
        // The coordinates count from the origin of the drawing, not from the owner's corner. A
        // child at (30, 30) of a box at (10, 10) is therefore passed as (30, 30).
        return TLRectangle::CreateAt(owner, &draft, left * kMillimetre, top * kMillimetre,
                                     right * kMillimetre, bottom * kMillimetre);
    }
    // An element: a 10 mm box at (left, top) mm with one link point at (px, py) mm leaving to direction.
    TLRectangle* element(int left, int top, int px, int py, Cad::TLinkDirection direction,
                         TLShape* owner = nullptr) {
        // A null owner stands for the layer, since a default argument can't name a member of the
        // fixture. The link point becomes a child of the box, so it moves, turns and dies with it.
        // Its position is absolute too: element(30, 20, 30, 25, ...) puts the point halfway up the
        // left edge.
        TLRectangle* box = rect(owner ? owner : layer, left, top, left + 10, top + 10);
        TLLinkPoint::CreateAt(box, &draft, px * kMillimetre, py * kMillimetre, direction);
        return box;
    }
    // Counts link points only, in child order, so handles or nested shapes among the children
    // don't shift the index. The counter rises only when the cast succeeds, because && stops
    // before it otherwise. The result is null when the shape has no more than index points.
    static TLLinkPoint* pointOf(const TLShape* shape, int index = 0) {
        int found = 0;
        for (TLShape* child : shape->GetChildren()) {
            if (auto* point = qobject_cast<TLLinkPoint*>(child); point && found++ == index)
                return point;
        }
        return nullptr;
    }
    // Returns the list by value, so a test can keep it as a snapshot and compare it with the
    // children after a command.
    static QList<TLShape*> children(const TLShape* shape) { return shape->GetChildren(); }

    // The order of these members matters. The layer is built with the address of the draft, so the
    // draft has to exist before it, and as members are destroyed in reverse order, the help shape
    // and the layer go before the draft their shapes were created with.
    FakeDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QString());
    TLLayer* layer = layerOwner.get();
    TLOwned<TLHelpShape> help;
};

// Every segment of a link line runs along an axis, and its ends lie on its bound link points.
void expectBoundAndOrthogonal(const TLLinkLine* line, const TLLinkPoint* start, const TLLinkPoint* end) {
    // A fatal assertion in a helper leaves only the helper; the calling test goes on. Here it
    // protects the node accesses below, which need at least a start and an end node.
    ASSERT_GE(line->NodeCount(), 2);
    EXPECT_EQ(line->GetLinkPoint(true), start);
    EXPECT_EQ(line->GetLinkPoint(false), end);
    EXPECT_EQ(line->NodePoint(0), start->GetPosition());
    EXPECT_EQ(line->NodePoint(line->NodeCount() - 1), end->GetPosition());
    // Compares each node with its successor, so n nodes give n - 1 segments. A segment of length
    // zero passes as well, since both of its coordinates agree.
    for (int i = 0; i + 1 < line->NodeCount(); ++i) {
        const TPoint a = line->NodePoint(i);
        const TPoint b = line->NodePoint(i + 1);
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << "segment " << i;
    }
}

// --- Ordering ---

TEST_F(LayerTest, BringToFrontAndSendToBackKeepTheOrderOfEachPart) {
    // The numbers in selected, locked and order are creation indexes. The order lists the children
    // from back to front, as the layer keeps them.
    struct Case {
        const char* name;
        std::vector<int> selected;
        int locked; // index of a selected shape that is locked, or -1
        bool toFront;
        std::vector<int> order;
    };
    // In the third case shapes 1 and 2 are selected and 2 is locked: only 1 goes to the front, and
    // 2 keeps its place between 0 and 3, which gives 0, 2, 3, 4, 1. In the fourth only 4 goes to
    // the back, which gives 4, 0, 1, 2, 3.
    const Case cases[] = {
        {"front", {1, 2}, -1, true, {0, 3, 4, 1, 2}},
        {"back", {1, 2}, -1, false, {1, 2, 0, 3, 4}},
        {"front, locked stays", {1, 2}, 2, true, {0, 2, 3, 4, 1}},
        {"back, locked stays", {3, 4}, 3, false, {4, 0, 1, 2, 3}},
        {"nothing selected", {}, -1, true, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TLShape*> shapes;
        for (int i = 0; i < 5; ++i)
            shapes.push_back(rect(layer, i, i, i + 5, i + 5));
        for (int i : c.selected)
            shapes[i]->Select();
        // Locking follows selecting, so the shape is both selected and locked when the command
        // runs.
        if (c.locked >= 0)
            shapes[c.locked]->Lock();
        // Creating, selecting and locking the shapes may have reported changes already. They are
        // dropped here so that the count below belongs to the command alone.
        draft.ClearReports();

        c.toFront ? layer->BringToFront() : layer->SendToBack();
        EXPECT_TRUE(BoundsAreConsistent(layer));

        QList<TLShape*> expected;
        for (int i : c.order)
            expected.append(shapes[i]);
        EXPECT_EQ(children(layer), expected);
        // A change is expected exactly when something was selected. That fits the cases with a
        // locked shape too, as each of them has a second, unlocked shape that does move.
        EXPECT_EQ(draft.ChangeCount(layer) > 0, !c.selected.empty());
        // Frees this round's shapes; otherwise they would still be among the children that the
        // next round compares.
        layer->ClearChildren();
    }
}

// --- Grouping ---

TEST_F(LayerTest, GroupingNothingCreatesNothing) {
    TLShape* locked = rect(layer, 0, 0, 5, 5);
    rect(layer, 10, 10, 15, 15);
    locked->Select();
    locked->Lock(); // selected, but locked
    // The only selected shape is locked, so no member is left. The result is null, and the
    // unchanged child count shows that no empty group stays in the layer.
    EXPECT_EQ(layer->Group(), nullptr);
    EXPECT_EQ(layer->ChildCount(), 2);
    EXPECT_TRUE(BoundsAreConsistent(layer));
}

TEST_F(LayerTest, GroupingTakesTheUnlockedSelectedShapesInTheirOrder) {
    TLShape* first = rect(layer, 0, 0, 10, 10);
    TLShape* between = rect(layer, 50, 50, 60, 60);
    TLShape* second = rect(layer, 20, 5, 30, 40);
    TLShape* locked = rect(layer, 70, 70, 80, 80);
    first->Select();
    second->Select();
    locked->Select();
    locked->Lock();

    auto* group = qobject_cast<TLGroupedShape*>(layer->Group());
    EXPECT_TRUE(BoundsAreConsistent(layer));
    ASSERT_NE(group, nullptr);
    // The group is appended as the last child, in front of the others, and doesn't take the place
    // of its first member. The locked shape stays a direct child although it was selected.
    EXPECT_EQ(children(layer), (QList<TLShape*>{between, locked, group}));
    QList<TLShape*> members;
    // The group is selected now, and grab handles are children like any other shape, so they are
    // left out before the members are compared.
    for (TLShape* child : group->GetChildren()) {
        if (!child->IsGrabHandle())
            members.append(child);
    }
    EXPECT_EQ(members, (QList<TLShape*>{first, second}));
    EXPECT_TRUE(group->GetSelected());
    EXPECT_FALSE(first->GetSelected());
    EXPECT_FALSE(second->GetSelected());
    // The bounds are the union of both members: (0, 0)-(10, 10) and (20, 5)-(30, 40) give (0,
    // 0)-(30, 40).
    EXPECT_EQ(group->GetBoundsRect(), (TRect{0, 0, 30 * kMillimetre, 40 * kMillimetre}));
}

TEST_F(LayerTest, AGroupWithCaptionHasAnEmptyTextAboveItFirst) {
    TLShape* shape = rect(layer, 10, 20, 30, 40);
    shape->Select();
    TLShape* group = layer->GroupSelection(TLClass::Of<TLGroupedShape>(), nullptr, true);
    EXPECT_TRUE(BoundsAreConsistent(layer));
    ASSERT_NE(group, nullptr);
    // The caption comes before the members, as child 0, so the grouped shape moves to index 1.
    // Code that looks for the caption by position relies on this order.
    auto* caption = qobject_cast<TLText*>(group->GetChild(0));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(group->GetChild(1), shape);
    // The caption starts at the left edge of the shape, 4 mm above its top: x = 10 and y = 20 - 4
    // = 16.
    EXPECT_EQ(caption->NodePoint(0), (TPoint{10 * kMillimetre, 16 * kMillimetre}));
    EXPECT_EQ(caption->GetTextHeight(), 3333333);
    EXPECT_EQ(caption->GetFontName(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(caption->GetText().isEmpty());
}

TEST_F(LayerTest, GroupingWithATemplateTakesItsRectangleAndStyle) {
    TLShape* a = rect(layer, 0, 0, 10, 10);
    TLShape* b = rect(layer, 20, 20, 30, 30);
    a->Select();
    b->Select();
    help = CreateOwned<TLHelpShape>();
    // The template lies far away from the members, which cover (0, 0)-(30, 30). The group's
    // rectangle therefore shows without doubt which of the two it was taken from.
    TLRectangle* templ = rect(help.get(), 100, 100, 150, 120);
    templ->SetPenColor(TColor(0x0000FF));
    templ->SetPenStyle(Cad::psDash);
    templ->SetPenWidth(700000);
    templ->SetBrushColor(TColor(0x00FF00));
    templ->SetBrushStyle(Cad::bsClear);
    // Grouping frees the template although it belongs to the help shape, so templ must not be used
    // after the call. The QPointer turns null when the object dies and so makes this visible.
    const QPointer<TLRectangle> templateAlive(templ);

    auto* group = qobject_cast<TLRectangle*>(layer->GroupSelection(TLClass::Of<TLRectangle>(), templ, false));
    EXPECT_TRUE(BoundsAreConsistent(layer));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(templateAlive.isNull());
    EXPECT_EQ(group->GetOwnRect(),
              (TRect{100 * kMillimetre, 100 * kMillimetre, 150 * kMillimetre, 120 * kMillimetre}));
    EXPECT_EQ(group->GetPenColor(), TColor(0x0000FF));
    EXPECT_EQ(group->GetPenStyle(), Cad::psDash);
    EXPECT_EQ(group->GetPenWidth(), 700000);
    EXPECT_EQ(group->GetBrushColor(), TColor(0x00FF00));
    EXPECT_EQ(group->GetBrushStyle(), Cad::bsClear);
    // The members change their owner even though they lie outside the rectangle the group took
    // from the template.
    EXPECT_EQ(a->GetOwner(), group);
    EXPECT_EQ(b->GetOwner(), group);
}

TEST_F(LayerTest, GroupingIntoAPlainShapeGivesItTheRectangleOfTheMembers) {
    TLShape* a = rect(layer, 0, 5, 10, 10);
    TLShape* b = rect(layer, 20, 20, 30, 35);
    a->Select();
    b->Select();
    TLShape* group = layer->GroupSelection(TLClass::Of<TLRectangle>(), nullptr, false);
    EXPECT_TRUE(BoundsAreConsistent(layer));
    ASSERT_NE(group, nullptr);
    // The own rectangle is checked, not the bounds: bounds include the children, so they would
    // look right even if the group had never been given a rectangle. The members (0, 5)-(10, 10)
    // and (20, 20)-(30, 35) give (0, 5)-(30, 35).
    EXPECT_EQ(group->GetOwnRect(), (TRect{0, 5 * kMillimetre, 30 * kMillimetre, 35 * kMillimetre}));
}

TEST_F(LayerTest, UngroupingPutsTheMembersSelectedInFrontOfAllOthers) {
    TLShape* back = rect(layer, 0, 0, 5, 5);
    TLShape* a = rect(layer, 10, 10, 20, 20);
    TLShape* b = rect(layer, 30, 30, 40, 40);
    TLShape* front = rect(layer, 50, 50, 60, 60);
    a->Select();
    b->Select();
    const QPointer<TLShape> group = layer->Group();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    // The group is still selected after grouping, so the command acts on it. With the group at the
    // back, members that merely took over its place would end up before the other shapes, which
    // the expected order below rules out.
    layer->SendToBack(); // the group now lies behind the others
    EXPECT_TRUE(BoundsAreConsistent(layer));
    ASSERT_EQ(children(layer), (QList<TLShape*>{group.data(), back, front}));

    layer->UngroupSelection();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_TRUE(group.isNull());
    // The members come after all the shapes that were there, in the order they had in the group.
    // They are selected again, so the next command reaches them as it reached the group.
    EXPECT_EQ(children(layer), (QList<TLShape*>{back, front, a, b}));
    EXPECT_TRUE(a->GetSelected());
    EXPECT_TRUE(b->GetSelected());
    EXPECT_EQ(a->GetOwner(), layer);
}

// --- Alignment ---

TEST_F(LayerTest, AlignmentMovesEachSelectedShapeToTheSelectionsEdgeOrCentre) {
    // 0 leaves an axis as it is. Horizontally 1, 2 and 3 mean left, centre and right; vertically
    // they mean top, centre and bottom.
    struct Case {
        int horizontal, vertical;
        TPoint a, b; // expected top-left corners in mm / 10
    };
    // A is (0, 0)-(10, 10), B (20, 30)-(40, 35): the selection is (0, 0)-(40, 35), centre (20, 17.5).
    const Case cases[] = {
        {1, 0, {0, 0}, {0, 300}},   {2, 0, {150, 0}, {100, 300}},   {3, 0, {300, 0}, {200, 300}},
        {0, 1, {0, 0}, {200, 0}},   {0, 2, {0, 125}, {200, 150}},   {0, 3, {0, 250}, {200, 300}},
        {0, 0, {0, 0}, {200, 300}}, {3, 3, {300, 250}, {200, 300}},
    };
    // Centring horizontally puts the middle of each shape on x = 20: A is 10 wide and starts at
    // 15, B is 20 wide and starts at 10. Vertically the middle is 17.5, so A, 10 high, starts at
    // 12.5 and B, 5 high, at 15.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << "/" << c.vertical);
        TLShape* a = rect(layer, 0, 0, 10, 10);
        TLShape* b = rect(layer, 20, 30, 40, 35);
        a->Select();
        b->Select();
        layer->AlignSelection(c.horizontal, c.vertical);
        EXPECT_TRUE(BoundsAreConsistent(layer));
        // The expected corners are in tenths of a millimetre because 12.5 mm has no whole value.
        // The product is formed before the division, so the half isn't cut off.
        EXPECT_EQ(a->GetBoundsRect().topLeft(), (TPoint{c.a.x * kMillimetre / 10, c.a.y * kMillimetre / 10}));
        EXPECT_EQ(b->GetBoundsRect().topLeft(), (TPoint{c.b.x * kMillimetre / 10, c.b.y * kMillimetre / 10}));
        layer->ClearChildren();
    }
}

TEST_F(LayerTest, AligningASingleShapeLeftDoesNotMoveIt) {
    TLShape* shape = rect(layer, 7, 9, 17, 19);
    shape->Select();
    // With one shape the selection's rectangle is the shape's own, so its edges already lie where
    // the alignment wants them and the distance to move is zero.
    layer->AlignSelection(1, 1);
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(shape->GetBoundsRect(),
              (TRect{7 * kMillimetre, 9 * kMillimetre, 17 * kMillimetre, 19 * kMillimetre}));
}

// A selection that lies left of and above the origin has its true rectangle: right and bottom edges are
// negative, and alignment, mirror axes and turn centres come from them.
TEST_F(LayerTest, ASelectionLeftOfAndAboveTheOriginHasItsTrueRectangle) {
    TLShape* a = rect(layer, -40, -20, -30, -10);
    TLShape* b = rect(layer, -20, -30, -10, -25);
    a->Select();
    b->Select();
    // Left and top come from different shapes: -40 from a, -30 from b. A search for the largest
    // right or bottom edge that started at 0 would stay at 0 here instead of finding -10.
    EXPECT_EQ(layer->GetSelectionBounds(),
              (TRect{-40 * kMillimetre, -30 * kMillimetre, -10 * kMillimetre, -10 * kMillimetre}));

    // Both shapes go to the right edge -10 and the bottom edge -10. a is 10 by 10 and lands at
    // (-20, -20); b is 10 by 5 and lands at (-20, -15).
    layer->AlignSelection(3, 3);
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(a->GetBoundsRect(),
              (TRect{-20 * kMillimetre, -20 * kMillimetre, -10 * kMillimetre, -10 * kMillimetre}));
    EXPECT_EQ(b->GetBoundsRect(),
              (TRect{-20 * kMillimetre, -15 * kMillimetre, -10 * kMillimetre, -10 * kMillimetre}));

    // The alignment has moved the shapes, so the flips start with new ones at the old places.
    // ClearChildren frees the old ones, so a and b have to be assigned again before they are used.
    layer->ClearChildren();
    a = rect(layer, -40, -20, -30, -10);
    b = rect(layer, -20, -30, -10, -25);
    a->Select();
    b->Select();
    // The axis is the middle of the selection, (-40 - 10) / 2. A flip maps x to -50 - x, so a's
    // edges -40 and -30 become -10 and -20: left and right swap roles and have to be sorted again.
    layer->FlipSelectionHorizontal(); // axis x = -25 mm
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(a->GetBoundsRect(),
              (TRect{-20 * kMillimetre, -20 * kMillimetre, -10 * kMillimetre, -10 * kMillimetre}));
    EXPECT_EQ(b->GetBoundsRect(),
              (TRect{-40 * kMillimetre, -30 * kMillimetre, -30 * kMillimetre, -25 * kMillimetre}));
    // Here y becomes -40 - y, which takes a from -20..-10 to -30..-20 and b from -30..-25 to
    // -15..-10.
    layer->FlipSelectionVertical(); // axis y = -20 mm
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(a->GetBoundsRect(),
              (TRect{-20 * kMillimetre, -30 * kMillimetre, -10 * kMillimetre, -20 * kMillimetre}));
    EXPECT_EQ(b->GetBoundsRect(),
              (TRect{-40 * kMillimetre, -15 * kMillimetre, -30 * kMillimetre, -10 * kMillimetre}));

    // For a, x' = -45 - y turns the edges -30 and -20 into -15 and -25, and y' = 5 + x turns -20
    // and -10 into -15 and -5.
    layer->RotateSelectionRight(); // about (-25 mm, -20 mm): x' = cx - (y - cy), y' = cy + (x - cx)
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(a->GetBoundsRect(),
              (TRect{-25 * kMillimetre, -15 * kMillimetre, -15 * kMillimetre, -5 * kMillimetre}));
    // The turned selection is (-35, -35)-(-15, -5), and its centre is again (-25, -20). Only
    // because the centre stays the same does the left turn bring a back to exactly where it was.
    layer->RotateSelectionLeft();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(a->GetBoundsRect(),
              (TRect{-20 * kMillimetre, -30 * kMillimetre, -10 * kMillimetre, -20 * kMillimetre}));
}

// --- Flips and turns with connected lines ---

class LayerLineTest : public LayerTest {
protected:
    // Places two boxes whose points face each other at (10, 5) and (30, 25). They differ in x and
    // in y, so an orthogonal line between them must bend and has inner nodes. When an assertion
    // fails here, gtest doesn't run the test body, so the tests can use line without checking it.
    void SetUp() override {
        a = element(0, 0, 10, 5, Cad::ldRight);
        b = element(30, 20, 30, 25, Cad::ldLeft);
        line = layer->CreateLinkLine(pointOf(a), pointOf(b));
        ASSERT_NE(line, nullptr);
        expectBoundAndOrthogonal(line, pointOf(a), pointOf(b));
    }
    // The inner nodes of the line, to tell a line that was routed anew (new nodes) from one that kept its
    // route.
    QList<QPointer<TLNode>> innerNodes() const {
        // Leaves out the first and the last node, which belong to the ends. The QPointers turn
        // null when a new route frees the nodes, so a list taken before a command still tells
        // afterwards what became of them.
        QList<QPointer<TLNode>> nodes;
        for (int i = 1; i + 1 < line->NodeCount(); ++i)
            nodes.append(line->GetNode(i));
        return nodes;
    }
    // An empty list counts as alive. Expecting false therefore makes sense only for a line that
    // had inner nodes before the command, as the bent line from SetUp does.
    static bool allAlive(const QList<QPointer<TLNode>>& nodes) {
        return std::all_of(nodes.cbegin(), nodes.cend(),
                           [](const QPointer<TLNode>& n) { return !n.isNull(); });
    }

    // All three belong to the layer. A test that frees one of them must not touch the pointer
    // afterwards.
    TLRectangle* a = nullptr;
    TLRectangle* b = nullptr;
    TLLinkLine* line = nullptr;
};

TEST_F(LayerLineTest, TheLayerKeepsItsLinkPointsAndLines) {
    EXPECT_EQ(layer->GetLinkPoints(), (QList<TLLinkPoint*>{pointOf(a), pointOf(b)}));
    EXPECT_EQ(layer->GetLinkLines(), (QList<TLLinkLine*>{line}));
    // Node 1 is the first bend of the line. The search below is made half a millimetre beside it,
    // so it succeeds only if the line is found within some distance and not just exactly on it.
    const TPoint onLine = line->NodePoint(1);
    EXPECT_EQ(layer->FindLinkLineAt(onLine.x, onLine.y + kMillimetre / 2), line);
    EXPECT_EQ(layer->FindLinkLineAt(0, 40 * kMillimetre), nullptr);
    // Freeing the box frees its point as well, and the layer's list loses the point at once. The
    // line outlives its end point and stays listed until it is freed itself.
    b->Free();
    EXPECT_EQ(layer->GetLinkPoints(), (QList<TLLinkPoint*>{pointOf(a)}));
    line->Free();
    EXPECT_TRUE(layer->GetLinkLines().isEmpty());
}

TEST_F(LayerLineTest, AFlipKeepsTheLineBoundAndItsRouteWhereTheEndsStillFit) {
    a->Select();
    b->Select();
    // The line isn't selected; only its two boxes are. It has to follow because its ends are bound
    // to their points.
    const auto before = innerNodes();
    layer->FlipSelectionHorizontal();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    // The flip mirrors the direction along with the position. Both ends still leave horizontally,
    // just as the old end segments run, so the inner nodes can stay.
    EXPECT_EQ(pointOf(a)->GetLinkDirection(), Cad::ldLeft);
    expectBoundAndOrthogonal(line, pointOf(a), pointOf(b));
    EXPECT_TRUE(allAlive(before)) << "routed anew although the end segments fit";
}

TEST_F(LayerLineTest, ATurnRoutesTheLineAnewWhenItsEndsNoLongerFit) {
    a->Select();
    b->Select();
    const auto before = innerNodes();
    layer->RotateSelectionRight();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    // A right turn takes right to bottom and left to top. The old end segments were horizontal and
    // can't leave the points in these directions, so at least one old inner node has to go.
    EXPECT_EQ(pointOf(a)->GetLinkDirection(), Cad::ldBottom);
    EXPECT_EQ(pointOf(b)->GetLinkDirection(), Cad::ldTop);
    expectBoundAndOrthogonal(line, pointOf(a), pointOf(b));
    EXPECT_FALSE(allAlive(before));
    // The end segments leave the points vertically now.
    EXPECT_EQ(line->NodePoint(0).x, line->NodePoint(1).x);
    EXPECT_EQ(line->NodePoint(line->NodeCount() - 1).x, line->NodePoint(line->NodeCount() - 2).x);

    layer->RotateSelectionLeft();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(pointOf(a)->GetLinkDirection(), Cad::ldRight);
    expectBoundAndOrthogonal(line, pointOf(a), pointOf(b));
}

TEST_F(LayerLineTest, MovingTheSelectionTakesTheLineEndsAlong) {
    // The two rounds take two ways to the same result: MoveSelected works on the current selection
    // or on a recorded one. The shapes aren't put back in between.
    for (const bool recorded : {false, true}) {
        SCOPED_TRACE(recorded ? "recorded" : "plain");
        a->Select();
        if (recorded)
            layer->RecordSelection();
        layer->MoveSelected(2 * kMillimetre, 3 * kMillimetre);
        EXPECT_TRUE(BoundsAreConsistent(layer));
        layer->ForgetSelection();
        a->Deselect();
        expectBoundAndOrthogonal(line, pointOf(a), pointOf(b));
    }
    // Both rounds have moved the point: 10 + 2 * 2 = 14 and 5 + 2 * 3 = 11.
    EXPECT_EQ(pointOf(a)->GetPosition(), (TPoint{14 * kMillimetre, 11 * kMillimetre}));
}

TEST_F(LayerLineTest, ARecordedSelectionMovesOnlyTheRecordedShapes) {
    a->Select();
    layer->RecordSelection();
    a->Deselect();
    b->Select(); // selected after the recording: stays
    // While a recording is in force, it decides what moves, and the current selection doesn't
    // count: a moves although it is deselected, and b stays although it is selected.
    layer->MoveSelected(kMillimetre, 0);
    EXPECT_EQ(a->GetLeft(), kMillimetre);
    EXPECT_EQ(b->GetLeft(), 30 * kMillimetre);
    a->Free(); // freed while recorded: drops out
    EXPECT_TRUE(layer->GetRecordedSelection().isEmpty());
    // The recording is empty now but hasn't been forgotten. MoveSelected must not take this for
    // "nothing recorded" and fall back to the selection, or b would move.
    layer->MoveSelected(kMillimetre, 0);
    EXPECT_EQ(b->GetLeft(), 30 * kMillimetre);
}

TEST_F(LayerLineTest, MovingAFreePointOntoAnotherJoinsThemByADirectLine) {
    TLRectangle* c = element(60, 0, 65, 0, Cad::ldTop);
    TLRectangle* d = element(80, 20, 85, 30, Cad::ldBottom);
    c->Select();
    layer->RecordSelection();
    // c's point goes from (65, 0) to (85, 30), exactly onto d's. One leaves to the top and the
    // other to the bottom, so the two shapes touch with their points facing away from each other's
    // inside.
    layer->MoveSelected(20 * kMillimetre, 30 * kMillimetre); // c's point now lies on d's
    EXPECT_TRUE(BoundsAreConsistent(layer));
    layer->ForgetSelection();
    ASSERT_EQ(layer->GetLinkLines().size(), 2);
    // The line from SetUp comes first in the list, so the last entry is the one that the move
    // created.
    TLLinkLine* direct = layer->GetLinkLines().constLast();
    EXPECT_TRUE(direct->IsDirect());
    EXPECT_TRUE(pointOf(c)->IsAttached());
    EXPECT_TRUE(pointOf(d)->IsAttached());
}

// A direct line that lies before the moved shapes among the children is freed while the layer passes the
// move on; every shape after it still hears of the move.
TEST_F(LayerLineTest, ShapesAfterAFreedDirectLineStillHearOfTheMove) {
    TLRectangle* c = element(10, 0, 10, 5, Cad::ldLeft); // on a's point
    // c has two points: its first lies on a's point at (10, 5) and will be joined to it directly,
    // and this one, at (20, 5), carries the longer line to d.
    TLLinkPoint* further = TLLinkPoint::CreateAt(c, &draft, 20 * kMillimetre, 5 * kMillimetre, Cad::ldRight);
    TLRectangle* d = element(50, 0, 50, 5, Cad::ldLeft);
    line->Free();
    b->Free(); // c follows a directly among the children
    TLLinkLine* longer = layer->CreateLinkLine(further, pointOf(d));
    // Joins the free points that lie on each other, here those of a and c. That works only because
    // the fixture's line, which had occupied a's point, has been freed.
    layer->ConnectLinkPoints();
    ASSERT_EQ(layer->GetLinkLines().size(), 2);
    TLLinkLine* direct = layer->GetLinkLines().constLast();
    ASSERT_TRUE(direct->IsDirect());
    // The children are now direct, a, c, d, longer. If moving a frees the direct line, the shapes
    // behind it slip down by one: c goes from index 2 to 1, and a loop that simply counts on to 2
    // would reach d and leave c out.
    layer->RemoveChild(direct);
    layer->InsertChild(0, direct); // the direct line lies at the bottom

    a->Select();
    c->Select();
    layer->MoveSelected(0, 5 * kMillimetre);
    // The end of the longer line can only lie on c's point if c was told of the move.
    expectBoundAndOrthogonal(longer, further, pointOf(d));
    EXPECT_TRUE(pointOf(a)->IsAttached()); // joined again where the two points lie on each other
}

TEST_F(LayerTest, TheCursorComesFromAHandleAFreePointOrAShape) {
    TLRectangle* box = element(0, 0, 10, 5, Cad::ldRight);
    rect(layer, 30, 0, 40, 10)->Select();
    // The point is the bottom right corner of the selected rectangle, where its resizing handle
    // sits. The calls below follow the order of precedence: a handle, a free link point, the shape
    // itself, and last the cursor that was passed in.
    EXPECT_EQ(layer->GetCursorAtPoint(Qt::CrossCursor, 40 * kMillimetre, 10 * kMillimetre),
              Qt::SizeFDiagCursor);
    EXPECT_EQ(layer->GetCursorAtPoint(Qt::CrossCursor, 10 * kMillimetre, 5 * kMillimetre),
              Qt::PointingHandCursor);
    EXPECT_EQ(layer->GetCursorAtPoint(Qt::CrossCursor, 5 * kMillimetre, 5 * kMillimetre),
              box->GetCursorAt(5 * kMillimetre, 5 * kMillimetre));
    EXPECT_EQ(layer->GetCursorAtPoint(Qt::CrossCursor, 50 * kMillimetre, 50 * kMillimetre), Qt::CrossCursor);
    // With the layer hidden, the same spot over the handle yields the cursor that was passed in.
    layer->SetVisible(false);
    EXPECT_EQ(layer->GetCursorAtPoint(Qt::CrossCursor, 40 * kMillimetre, 10 * kMillimetre), Qt::CrossCursor);
}

// --- Deletion ---

TEST_F(LayerLineTest, DeletingAShapeFreesItsDirectLinesAndLeavesLongerOnesOpen) {
    // c sits on b's point with a point of its own, and a further point that a longer line leaves.
    TLRectangle* c = element(20, 20, 30, 25, Cad::ldRight);
    TLRectangle* d = element(60, 60, 60, 65, Cad::ldLeft);
    // This is c's second point, so pointOf(c, 1) finds it. c's first point, at (30, 25), lies on
    // b's.
    TLLinkPoint::CreateAt(c, &draft, 20 * kMillimetre, 25 * kMillimetre, Cad::ldLeft);
    TLLinkLine* longer = layer->CreateLinkLine(pointOf(c, 1), pointOf(d));
    line->Free(); // b's point is free again
    // With the first line gone, b's point is free and is joined directly to c's point at the same
    // place. The new line is the last in the layer's list.
    layer->ConnectLinkPoints();
    ASSERT_EQ(layer->GetLinkLines().size(), 2);
    const QPointer<TLLinkLine> direct = layer->GetLinkLines().constLast();
    ASSERT_TRUE(direct->IsDirect());
    const QPointer<TLLinkLine> longerAlive(longer);

    c->Select();
    layer->DeleteSelection();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_TRUE(direct.isNull());
    // The raw pointer is used below, so the test stops here if the deletion took the longer line
    // too.
    ASSERT_FALSE(longerAlive.isNull());
    // The end at the deleted shape has lost its point and reads as null, while the other end stays
    // bound to d.
    EXPECT_EQ(longer->GetLinkPoint(true), nullptr);
    EXPECT_EQ(longer->GetLinkPoint(false), pointOf(d));
    EXPECT_EQ(layer->GetLinkLines(), (QList<TLLinkLine*>{longer}));
    EXPECT_FALSE(pointOf(b)->IsAttached());
}

TEST_F(LayerTest, DeletingFreesSelectedShapesInsideGroupsToo) {
    TLShape* outer = rect(layer, 0, 0, 5, 5);
    TLShape* group = rect(layer, 10, 10, 50, 50);
    // The group itself isn't selected, only one shape in it. The deletion has to go down into
    // unselected containers and must leave the container and its other child in place.
    const QPointer<TLShape> inner = rect(group, 10, 10, 20, 20);
    TLShape* kept = rect(group, 30, 30, 50, 50);
    const QPointer<TLShape> outerAlive(outer);
    outer->Select();
    inner->Select();
    layer->DeleteSelection();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_TRUE(outerAlive.isNull());
    EXPECT_TRUE(inner.isNull());
    EXPECT_EQ(children(layer), (QList<TLShape*>{group}));
    EXPECT_EQ(children(group), (QList<TLShape*>{kept}));
}

// A shape inside a container, reached by click cycling, is deleted: the container and the layer keep the
// bounds of what is left, so the remaining child is still found.
TEST_F(LayerTest, DeletingAShapeReachedByClickCyclingKeepsTheBoundsOfTheRest) {
    struct Case {
        const char* name;
        std::function<TLShape*(TLShape* owner)> container;
    };
    // Both containers have a rectangle of (0, 0)-(10, 10) and lie far from the children added
    // below. The grouped shape gets its rectangle only from its first child, so it is filled
    // inside the lambda.
    const Case cases[] = {
        {"rectangle", [&](TLShape* owner) { return rect(owner, 0, 0, 10, 10); }},
        {"grouped shape",
         [&](TLShape* owner) {
             TLShape* group = TLBase::Create<TLGroupedShape>(owner, &draft, QString());
             rect(group, 0, 0, 10, 10); // the first shape gives the group its own rectangle
             return group;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLShape* container = c.container(layer);
        TLShape* kept = rect(container, 40, 40, 50, 50);
        const QPointer<TLShape> doomed = rect(container, 20, 20, 30, 30);
        // Each click selects the next shape under the mouse: first the container, then the shape in it.
        TLShape* selected = nullptr;
        for (int click = 0; click < 2; ++click) {
            // The search starts from the shape selected last and takes that pointer by reference.
            // The result is therefore kept in a variable of its own and stored only after the
            // selection has been changed.
            TLShape* next = layer->FindNextShapeAt(25 * kMillimetre, 25 * kMillimetre, selected);
            ASSERT_NE(next, nullptr);
            layer->Deselect();
            next->Select();
            selected = next;
        }
        ASSERT_EQ(selected, doomed.data());

        layer->DeleteSelection();
        ASSERT_TRUE(doomed.isNull());
        EXPECT_TRUE(BoundsAreConsistent(layer));
        // The bounds join the container's rectangle (0, 0)-(10, 10) with the remaining child (40,
        // 40)-(50, 50). The deleted shape lay inside that area, so nothing may shrink.
        EXPECT_EQ(container->GetBoundsRect(), (TRect{0, 0, 50 * kMillimetre, 50 * kMillimetre}));
        EXPECT_EQ(layer->GetBoundsRect(), (TRect{0, 0, 50 * kMillimetre, 50 * kMillimetre}));
        EXPECT_EQ(layer->FindDrawingShapeAt(45 * kMillimetre, 45 * kMillimetre, true), kept);
        layer->ClearChildren();
    }
}

// The deleted shape was the only one beyond the container's own rectangle: the bounds shrink back to it,
// and a shape hit by its bounds is no longer found where the deleted one was.
TEST_F(LayerTest, DeletingTheFarChildReachedByClickCyclingShrinksTheBounds) {
    TLShape* container = TLTestBox::CreateAt(layer, &draft, {0, 0, 10 * kMillimetre, 10 * kMillimetre});
    const QPointer<TLShape> child = TLTestBox::CreateAt(
        container, &draft, {40 * kMillimetre, 40 * kMillimetre, 50 * kMillimetre, 50 * kMillimetre});
    TLShape* selected = nullptr;
    // Stops as soon as the child is selected, so a further click can't cycle on past it.
    for (int click = 0; click < 2 && selected != child; ++click) {
        TLShape* next = layer->FindNextShapeAt(45 * kMillimetre, 45 * kMillimetre, selected);
        ASSERT_NE(next, nullptr);
        layer->Deselect();
        next->Select();
        selected = next;
    }
    ASSERT_EQ(selected, child.data());

    layer->DeleteSelection();
    ASSERT_TRUE(child.isNull());
    EXPECT_TRUE(BoundsAreConsistent(layer));
    // Before the deletion the bounds reached to (50, 50) because of the child. The container and
    // the layer above it both have to be computed anew.
    EXPECT_EQ(container->GetBoundsRect(), (TRect{0, 0, 10 * kMillimetre, 10 * kMillimetre}));
    EXPECT_EQ(layer->GetBoundsRect(), (TRect{0, 0, 10 * kMillimetre, 10 * kMillimetre}));
    // Bounds left over from the deleted child would still cover (45, 45), and the container would
    // be found there.
    EXPECT_EQ(layer->FindShapeAt(&TLShape::staticMetaObject, 45 * kMillimetre, 45 * kMillimetre, true),
              nullptr);
}

// --- Selection ---

TEST_F(LayerTest, SelectionRoutinesLookAtTheDirectChildren) {
    TLShape* a = rect(layer, 10, 20, 30, 40);
    TLShape* group = rect(layer, 0, 30, 50, 50);
    TLShape* nested = rect(group, 0, 30, 5, 35);
    TLShape* b = rect(layer, 5, 25, 6, 26);
    // Only a shape inside the group is selected, so the routines that look at direct children find
    // nothing, while GetTopmostSelectedShapes goes down into the unselected group.
    nested->Select();
    TPoint topLeft;
    GetSelectionTopLeft(layer, topLeft);
    // Without a selected direct child the corner keeps the largest integer in both coordinates. A
    // caller has to expect this value before calculating with it, as adding to it would overflow.
    EXPECT_EQ(topLeft, (TPoint{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}));
    EXPECT_EQ(GetFirstSelectedShape(layer), nullptr);
    EXPECT_EQ(GetTopmostSelectedShapes(layer), (TLShapeList{nested}));

    a->Select();
    b->Select();
    EXPECT_EQ(GetFirstSelectedShape(layer), a);
    // The list starts with a shape that isn't selected, to show that the routine replaces the
    // contents and doesn't append to them.
    TLShapeList selected{group};
    GetSelectedShapes(layer, selected);
    EXPECT_EQ(selected, (TLShapeList{a, b}));
    GetSelectionTopLeft(layer, topLeft);
    // The corner is made up of two shapes: x = 5 comes from b and y = 20 from a.
    EXPECT_EQ(topLeft, (TPoint{5 * kMillimetre, 20 * kMillimetre}));
    EXPECT_EQ(GetTopmostSelectedShapes(layer), (TLShapeList{a, nested, b}));

    layer->DeselectNested();
    EXPECT_FALSE(nested->GetSelected());
    EXPECT_TRUE(a->GetSelected());
    EXPECT_TRUE(b->GetSelected());

    // The layer can't be selected itself, and SelectAll stops at its direct children, so the
    // nested shape stays unselected.
    layer->Select();
    EXPECT_FALSE(layer->GetSelected());
    layer->SelectAll();
    EXPECT_TRUE(group->GetSelected());
    EXPECT_FALSE(nested->GetSelected());
}

TEST_F(LayerTest, ClickCyclingForgetsASelectedDirectChild) {
    TLShape* lower = rect(layer, 0, 0, 10, 10);
    TLShape* upper = rect(layer, 0, 0, 10, 10);
    upper->Select();
    TLShape* selected = upper;
    // Both rectangles cover the point. The search goes on below the selected one, and it sets the
    // caller's pointer to null because that pointer named a direct child of the layer.
    EXPECT_EQ(layer->FindNextShapeAt(5 * kMillimetre, 5 * kMillimetre, selected), lower);
    EXPECT_EQ(selected, nullptr);
}

TEST_F(LayerTest, LockingAndUnlockingTheSelection) {
    TLShape* a = rect(layer, 0, 0, 10, 10);
    TLShape* b = rect(layer, 20, 20, 30, 30);
    a->Select();
    layer->LockSelection();
    EXPECT_TRUE(a->GetOwnLocked());
    EXPECT_FALSE(b->GetOwnLocked());
    // Other commands pass over locked shapes, but this one has to reach them. The shape therefore
    // stays in the selection while it is locked.
    layer->UnlockSelection();
    EXPECT_FALSE(a->GetOwnLocked());
}

TEST_F(LayerTest, StyleCommandsReachTheTopmostSelectedShapesOnly) {
    TLShape* group = rect(layer, 0, 0, 50, 50);
    auto* inner = qobject_cast<TLRectangle*>(rect(group, 0, 0, 10, 10));
    auto* other = qobject_cast<TLRectangle*>(rect(group, 20, 20, 30, 30));
    auto* locked = qobject_cast<TLRectangle*>(rect(layer, 60, 60, 70, 70));
    inner->Select();
    locked->Select();
    locked->Lock();
    // Just one shape qualifies: inner is the topmost selected shape on its branch, other isn't
    // selected, and the last one is selected but locked.
    layer->ApplyPenWidthToSelection(900000);
    layer->ApplyPenColorToSelection(TColor(0xFF));
    EXPECT_EQ(inner->GetPenWidth(), 900000);
    EXPECT_EQ(inner->GetPenColor(), TColor(0xFF));
    EXPECT_EQ(other->GetPenWidth(), TLDrawingShape::DefaultPenWidth);
    EXPECT_EQ(locked->GetPenWidth(), TLDrawingShape::DefaultPenWidth);
    EXPECT_EQ(locked->GetPenColor(), clBlack);
}

TEST_F(LayerTest, ErrorMarksAreClearedOnEveryDirectChild) {
    auto* a = qobject_cast<TLRectangle*>(rect(layer, 0, 0, 10, 10));
    a->AddErrorText(QStringLiteral("offen"));
    a->SetErrorMarked(true);
    // Nothing is selected here, so the command doesn't depend on the selection. It removes both
    // the mark and the text.
    layer->ClearErrorMarks();
    EXPECT_FALSE(a->GetErrorMarked());
    EXPECT_TRUE(a->GetErrorText().isEmpty());
}

// --- Copying and inserting text ---

class LayerPasteTest : public LayerLineTest {
protected:
    // The text of a, b and their line, as a copy of the selection gives it.
    QString copiedText() {
        // The line is selected as well, so that it is part of the text. The text must be taken
        // before the selection is dropped again.
        a->Select();
        b->Select();
        line->Select();
        const QString text = layer->GetSelectionText();
        layer->Deselect();
        return text;
    }
    // The new top-level shapes after a paste, by class.
    struct Pasted {
        QList<TLRectangle*> elements;
        TLLinkLine* line = nullptr;
    };
    // Tells new shapes from old ones by comparing with the snapshot taken before the paste. The
    // elements come in child order, and line stays null when no line was pasted.
    Pasted pastedSince(const QList<TLShape*>& before) const {
        Pasted pasted;
        for (TLShape* child : layer->GetChildren()) {
            if (before.contains(child))
                continue;
            if (auto* pastedLine = qobject_cast<TLLinkLine*>(child))
                pasted.line = pastedLine;
            else if (auto* box = qobject_cast<TLRectangle*>(child))
                pasted.elements.append(box);
        }
        return pasted;
    }
};

TEST_F(LayerPasteTest, PastingTwiceGivesNewNamesAndLinesBoundToTheirOwnCopies) {
    const QString text = copiedText();
    // The list grows with each pasted shape, so the second round is checked against the originals
    // and the first copies alike.
    QStringList names{a->GetName(), b->GetName(), line->GetName()};
    QList<TLShape*> earlier{a, b, line};
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const QList<TLShape*> before = children(layer);
        TLShape* first = InsertShapesFromText(layer, round * 100 * kMillimetre, 50 * kMillimetre, text);
        EXPECT_TRUE(BoundsAreConsistent(layer));
        const Pasted pasted = pastedSince(before);
        ASSERT_EQ(pasted.elements.size(), 2);
        ASSERT_NE(pasted.line, nullptr);
        EXPECT_TRUE(pasted.elements.contains(first) || first == pasted.line);
        for (TLShape* shape :
             {static_cast<TLShape*>(pasted.elements[0]), static_cast<TLShape*>(pasted.elements[1]),
              static_cast<TLShape*>(pasted.line)}) {
            EXPECT_FALSE(names.contains(shape->GetName())) << shape->GetName().toStdString();
            names.append(shape->GetName());
            EXPECT_TRUE(shape->GetSelected());
        }
        // The order of the pasted elements isn't assumed. In the original a lies left of b, at 0
        // and 30 mm, so the copy further left is a's.
        const TLRectangle* copyA = pasted.elements[0]->GetLeft() < pasted.elements[1]->GetLeft()
                                       ? pasted.elements[0]
                                       : pasted.elements[1];
        const TLRectangle* copyB = copyA == pasted.elements[0] ? pasted.elements[1] : pasted.elements[0];
        // The given position is the top left corner of the whole pasted selection. a's own left
        // edge is 0, so its copies lie at 100 and 200 mm, with the top at 50 mm.
        EXPECT_EQ(copyA->GetBoundsRect().topLeft(),
                  (TPoint{a->GetLeft() + round * 100 * kMillimetre, 50 * kMillimetre}));
        // The text names the points of its line, and the originals with those names are still in
        // the layer. The pasted line must be bound to the points pasted with it, not to the
        // originals.
        expectBoundAndOrthogonal(pasted.line, pointOf(copyA), pointOf(copyB));
        for (const TLShape* shape : earlier) // the target was deselected first
            EXPECT_FALSE(shape->GetSelected()) << shape->GetName().toStdString();
        earlier = {pasted.elements[0], pasted.elements[1], pasted.line};
    }
    expectBoundAndOrthogonal(line, pointOf(a), pointOf(b));
}

TEST_F(LayerPasteTest, ADirectLineIsCopiedWithBothItsShapes) {
    TLRectangle* c = element(20, 20, 30, 25, Cad::ldRight); // on b's point
    line->Free();
    layer->ConnectLinkPoints();
    ASSERT_EQ(layer->GetLinkLines().size(), 1);
    b->Select();
    // Only one of the two joined shapes is selected, so the direct line is left out. Once both are
    // selected it comes along, although the line itself is never selected.
    EXPECT_EQ(countLinkLines(layer->GetSelectionText()), 0);
    c->Select();
    const QString text = layer->GetSelectionText();
    EXPECT_EQ(countLinkLines(text), 1);
    // b was created before c and comes first in the text.
    EXPECT_TRUE(text.startsWith(b->SaveToString()));
}

TEST_F(LayerPasteTest, PastingIntoAHelpShapeSelectsNothing) {
    const QString text = copiedText();
    help = CreateOwned<TLHelpShape>();
    InsertShapesFromText(help.get(), 0, 10 * kMillimetre, text);
    EXPECT_TRUE(BoundsAreConsistent(help.get()));
    ASSERT_EQ(help->ChildCount(), 3);
    for (TLShape* child : help->GetChildren())
        EXPECT_FALSE(child->GetSelected());
    // The copy is found under the old name, as no shape in the empty help shape had taken it. a's
    // top was 0, so the insertion at 10 mm is its new top.
    EXPECT_EQ(help->FindShapeByName(a->GetName())->GetTop(), 10 * kMillimetre);
}

TEST_F(LayerPasteTest, PasteHandlersHearOnceAfterTheWholeText) {
    TLPasteRectangle::afterPasteCalls = 0;
    TLShape* handler = TLBase::Create<TLPasteRectangle>(layer, &draft, QString());
    handler->Select();
    const QString text = layer->GetSelectionText();
    InsertShapesFromText(layer, 0, 0, text);
    EXPECT_TRUE(BoundsAreConsistent(layer));
    // The text holds one such rectangle, so one call is expected. The original, which is still in
    // the layer, must not be told.
    EXPECT_EQ(TLPasteRectangle::afterPasteCalls, 1);
    EXPECT_EQ(InsertShapesFromText(layer, 0, 0, QString()), nullptr);
}

TEST_F(LayerPasteTest, ATextThatFailsToReadLeavesNoShapeBehind) {
    // The bad object stands at the end, so the two elements and their line come before it in the
    // text. The insertion has to take back what it has created by the time the error is thrown.
    const QString text = copiedText() + QStringLiteral("object Broken: TLNoSuchClass\nend\n");
    const QList<TLShape*> before = children(layer);
    EXPECT_THROW(InsertShapesFromText(layer, 0, 0, text), EReadError);
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(children(layer), before);
    // The layer's own lists of lines and points must not keep entries for shapes that were taken
    // back, or they would point to freed objects.
    EXPECT_EQ(layer->GetLinkLines(), (QList<TLLinkLine*>{line}));
    EXPECT_EQ(layer->GetLinkPoints().size(), 2);
}

// --- The locked layer ---

class LockedLayerTest : public LayerLineTest {
protected:
    // Everything a command could change: the shapes as text, their order and their selection.
    QString state() const {
        QString text = layer->SaveToString();
        // Walks the tree from the layer downwards, each shape before its children, and writes one
        // character per shape. A lambda can't call itself by an auto name, hence the std::function
        // captured by reference.
        std::function<void(const TLShape*)> marks = [&](const TLShape* shape) {
            text += shape->GetSelected() ? u'S' : u'-';
            for (const TLShape* child : shape->GetChildren())
                marks(child);
        };
        marks(layer);
        return text;
    }
};

TEST_F(LockedLayerTest, ALockedLayerFindsNothing) {
    const TPoint inA{5 * kMillimetre, 5 * kMillimetre};
    const TPoint onPoint = pointOf(a)->GetPosition();
    const TPoint onLine = line->NodePoint(1);
    // Shows that the same spot does hit a shape while the layer is unlocked, so the null results
    // below come from the lock.
    ASSERT_NE(layer->FindDrawingShapeAt(inA.x, inA.y, false), nullptr);
    layer->SetLocked(true);
    EXPECT_EQ(layer->FindShapeAt(&TLShape::staticMetaObject, inA.x, inA.y, true), nullptr);
    EXPECT_EQ(layer->FindDrawingShapeAt(inA.x, inA.y, false), nullptr);
    EXPECT_EQ(layer->FindShapeWithInterfaceAt(TLInterfaceId::Of<ILPasteHandler>(), inA.x, inA.y), nullptr);
    a->Select();
    TLShape* selected = a;
    EXPECT_EQ(layer->FindNextShapeAt(inA.x, inA.y, selected), nullptr);
    // The search clears the caller's pointer even though it finds nothing, so click cycling starts
    // afresh.
    EXPECT_EQ(selected, nullptr);
    EXPECT_EQ(layer->FindLinkLineAt(onLine.x, onLine.y), nullptr);
    EXPECT_EQ(layer->GetCursorAtPoint(Qt::CrossCursor, onPoint.x, onPoint.y), Qt::CrossCursor);
    EXPECT_EQ(layer->GetCursorAtPoint(Qt::CrossCursor, inA.x, inA.y), Qt::CrossCursor);
}

TEST_F(LockedLayerTest, ALockedLayerIgnoresEveryCommand) {
    TLRectangle* c = rect(layer, 50, 50, 60, 60);
    auto* grouped = qobject_cast<TLGroupedShape*>(TLBase::Create<TLGroupedShape>(layer, &draft, QString()));
    rect(grouped, 70, 70, 80, 80);
    // The selection holds a box with a line, a locked rectangle and a group, so that moving,
    // unlocking and ungrouping would each have something to work on if the layer didn't refuse.
    a->Select();
    c->Select();
    grouped->Select();
    c->Lock(); // a locked shape to unlock
    layer->SetLocked(true);
    // Taken after the locks are set, so that the locks themselves don't count as a change.
    const QString before = state();

    const std::pair<const char*, std::function<void()>> commands[] = {
        {"MoveSelected", [&] { layer->MoveSelected(kMillimetre, kMillimetre); }},
        {"MoveSelected recorded",
         [&] {
             // A recording takes another way through MoveSelected, so it is tried separately. It
             // is forgotten at the end so that the commands after it start without one.
             layer->RecordSelection();
             layer->MoveSelected(kMillimetre, kMillimetre);
             layer->ForgetSelection();
         }},
        {"AlignSelection", [&] { layer->AlignSelection(3, 3); }},
        {"FlipSelectionHorizontal", [&] { layer->FlipSelectionHorizontal(); }},
        {"FlipSelectionVertical", [&] { layer->FlipSelectionVertical(); }},
        {"RotateSelectionLeft", [&] { layer->RotateSelectionLeft(); }},
        {"RotateSelectionRight", [&] { layer->RotateSelectionRight(); }},
        {"ApplyArrowStyle", [&] { layer->ApplyArrowStyleToSelection(Cad::asBoth); }},
        {"ApplyBrushColor", [&] { layer->ApplyBrushColorToSelection(TColor(0xFF)); }},
        {"ApplyFontName", [&] { layer->ApplyFontNameToSelection(QStringLiteral("Arial")); }},
        {"ApplyTextHeight", [&] { layer->ApplyTextHeightToSelection(5 * kMillimetre); }},
        {"ApplyTextColor", [&] { layer->ApplyTextColorToSelection(TColor(0xFF)); }},
        {"ApplyPenColor", [&] { layer->ApplyPenColorToSelection(TColor(0xFF)); }},
        {"ApplyPenStyle", [&] { layer->ApplyPenStyleToSelection(Cad::psDot); }},
        {"ApplyPenWidth", [&] { layer->ApplyPenWidthToSelection(2 * kMillimetre); }},
        {"SelectAll", [&] { layer->SelectAll(); }},
        {"SelectInRect",
         [&] {
             layer->SelectInRect(
                 {-100 * kMillimetre, -100 * kMillimetre, 100 * kMillimetre, 100 * kMillimetre});
         }},
        {"LockSelection", [&] { layer->LockSelection(); }},
        {"UnlockSelection", [&] { layer->UnlockSelection(); }},
        {"Group", [&] { EXPECT_EQ(layer->Group(), nullptr); }},
        {"GroupSelection", [&] { layer->GroupSelection(TLClass::Of<TLGroupedShape>(), nullptr, true); }},
        {"UngroupSelection", [&] { layer->UngroupSelection(); }},
        {"BringToFront", [&] { layer->BringToFront(); }},
        {"SendToBack", [&] { layer->SendToBack(); }},
        {"DeleteSelection", [&] { layer->DeleteSelection(); }},
    };
    // The commands run one after another on the same layer and are compared with the one state
    // taken at the start. If one changes something, the later ones fail as well, so the first name
    // reported is the one to look at.
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        command();
        EXPECT_TRUE(BoundsAreConsistent(layer));
        EXPECT_EQ(state(), before);
    }
}

TEST_F(LockedLayerTest, ALockedLayerStillTakesAPaste) {
    a->Select();
    // The text is taken while the layer is still unlocked.
    const QString text = layer->GetSelectionText();
    layer->SetLocked(true);
    const int count = layer->ChildCount();
    EXPECT_NE(InsertShapesFromText(layer, kMillimetre, kMillimetre, text), nullptr);
    EXPECT_TRUE(BoundsAreConsistent(layer));
    // Exactly one shape is added: a was selected, but its line was not, and the line is no direct
    // one that would need both its shapes to come along.
    EXPECT_EQ(layer->ChildCount(), count + 1);
}

} // namespace

#include "Layer_test.moc"
