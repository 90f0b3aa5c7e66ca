// Hit searches, click cycling, collections and the other queries over a shape tree.

#include "cad/core/ShapeInterfaces.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/DrawingShape.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

// A box that is a drawing shape, so the drawing-shape searches find it.
class TLTestFigure : public TLDrawingShape {
    Q_OBJECT
public:
    using TLDrawingShape::TLDrawingShape;

    TRect GetOwnRect() const override { return ownRect; }

    // Assigning it does not refresh the bounds, so whoever sets it has to call UpdateBounds
    // afterwards, as figure() does.
    TRect ownRect;
};

// A box with a marker interface.
class TLPasteBox : public TLTestBox, public ILPasteHandler {
    Q_OBJECT
public:
    using TLTestBox::TLTestBox;
    // Empty because the queries ask whether a shape has the interface and do not depend on what it
    // does.
    void AfterPaste() override {}
};

namespace {

// Each case builds its tree below a layer that has no owner. Later children lie above earlier
// ones, so the order of creation decides which of two overlapping shapes is hit.
class ShapeQueriesTest : public testing::Test {
protected:
    // The name is set after creation because CreateAt takes none. Without one the box keeps the
    // name it was given when it was created.
    TLTestBox* box(TLShape* owner, const TRect& rect, const QString& name = QString()) {
        TLTestBox* created = TLTestBox::CreateAt(owner, &draft, rect);
        if (!name.isEmpty())
            created->SetName(name);
        return created;
    }
    TLTestFigure* figure(TLShape* owner, const TRect& rect) {
        // The callback receives the new figure, so its rectangle and bounds are set as part of its
        // creation.
        return TLBase::CreateWith<TLTestFigure>(
            [&](TLTestFigure* f) {
                f->ownRect = rect;
                f->UpdateBounds();
            },
            owner, &draft, QString());
    }

    FakeDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QString());
    TLLayer* layer = layerOwner.get();
};

TEST_F(ShapeQueriesTest, AnInvisibleGroupHidesItsChildren) {
    TLTestFigure* group = figure(layer, {0, 0, 10, 10});
    figure(group, {0, 0, 10, 10});
    // The child keeps its own visible flag; it is the hidden group that keeps both searches from
    // reaching it.
    group->SetVisible(false);
    EXPECT_EQ(layer->FindDrawingShapeAt(5, 5, true), nullptr);
    TLShapeList list;
    layer->CollectShapesAt(list, &TLDrawingShape::staticMetaObject, 5, 5);
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(ShapeQueriesTest, FindShapeAtGoesIntoAGroupOnlyWhenDeep) {
    TLTestFigure* group = figure(layer, {0, 0, 20, 20});
    TLTestFigure* lower = figure(group, {0, 0, 10, 10});
    TLTestFigure* upper = figure(group, {5, 5, 15, 15});
    box(group, {0, 0, 20, 20}); // hit, but of another class

    // The group is a drawing shape itself, so the shallow search stops there. The deep search at
    // (7, 7) hits both children and returns the later one; (2, 2) lies in the lower one alone.
    EXPECT_EQ(layer->FindDrawingShapeAt(7, 7, false), group);
    EXPECT_EQ(layer->FindDrawingShapeAt(7, 7, true), upper);
    EXPECT_EQ(layer->FindDrawingShapeAt(2, 2, true), lower);
    EXPECT_EQ(layer->FindDrawingShapeAt(18, 18, true), group); // no child of the class is hit
    EXPECT_EQ(layer->FindDrawingShapeAt(30, 30, true), nullptr);
    // The group is not a TLTestBox, so even the shallow search looks through it and finds the box,
    // its third child. Shallow means not going into a shape that already matches.
    EXPECT_EQ(layer->FindShapeAt(&TLTestBox::staticMetaObject, 18, 18, false), group->GetChild(2));
}

TEST_F(ShapeQueriesTest, ClickCyclingWalksStackedShapesAndWraps) {
    TLTestBox* a = box(layer, {0, 0, 10, 10}); // below
    TLTestBox* b = box(layer, {0, 0, 10, 10}); // above
    box(layer, {50, 50, 60, 60});
    TLShape* selected = nullptr;
    // The base protocol; the layer's own override, which forgets its direct children, is tested with it.

    EXPECT_EQ(layer->TLShape::FindNextShapeAt(5, 5, selected), b);
    // With nothing selected the cycle starts at the topmost shape under the point, and the out
    // parameter stays null.
    EXPECT_EQ(selected, nullptr);
    b->Select();
    EXPECT_EQ(layer->TLShape::FindNextShapeAt(5, 5, selected), a);
    // The out parameter names the shape the cycle moved on from, which is the selected one and not
    // the result.
    EXPECT_EQ(selected, b);
    b->Deselect();
    a->Select();
    // The lowest shape is selected, so the cycle wraps round to the top.
    EXPECT_EQ(layer->TLShape::FindNextShapeAt(5, 5, selected), b);
    EXPECT_EQ(selected, a);

    // A selection elsewhere gives no result when nothing lies under the point.
    EXPECT_EQ(layer->TLShape::FindNextShapeAt(30, 30, selected), nullptr);
}

TEST_F(ShapeQueriesTest, ClickCyclingGoesFromAGroupIntoItsChildren) {
    TLTestBox* group = box(layer, {0, 0, 10, 10});
    TLTestBox* child = box(group, {0, 0, 10, 10});
    group->Select();
    TLShape* selected = nullptr;
    // From the selected group the cycle steps down to its child. The child is the last stop, so
    // the next click comes back to the group.
    EXPECT_EQ(layer->FindNextShapeAt(5, 5, selected), child);
    group->Deselect();
    child->Select();
    EXPECT_EQ(layer->FindNextShapeAt(5, 5, selected), group); // wraps
    EXPECT_EQ(selected, child);
}

TEST_F(ShapeQueriesTest, CollectionOrders) {
    TLTestBox* group = box(layer, {0, 0, 10, 10});
    TLTestBox* first = box(group, {0, 0, 10, 10});
    TLTestBox* second = box(group, {0, 0, 10, 10});
    const QMetaObject* boxClass = &TLTestBox::staticMetaObject;

    // The list starts with an entry so that the result shows whether a query appends or starts
    // afresh.
    TLShapeList list{layer};
    layer->CollectShapesAt(list, boxClass, 5, 5); // does not clear
    // The search by point lists an owner before its children; the searches by class below list it
    // after them.
    EXPECT_EQ(list, (TLShapeList{layer, group, first, second}));

    layer->CollectShapesOfClass(list, boxClass, true);
    // The layer put in at the start is gone, so this call has emptied the list.
    EXPECT_EQ(list, (TLShapeList{first, second, group}));

    layer->CollectShapesOfClasses(list, {boxClass, &TLShape::staticMetaObject});
    // The layer is no TLTestBox and gets in through TLShape alone, last because it owns the rest.
    // The same shape may stand in the list more than once.
    EXPECT_EQ(list, (TLShapeList{first, second, group, first, second, group, layer}));

    layer->CollectShapesOfExactClass(list, &TLShape::staticMetaObject, -1);
    // Boxes and the layer derive from TLShape, but none of them is exactly a TLShape.
    EXPECT_TRUE(list.isEmpty()); // only the exact class counts
}

TEST_F(ShapeQueriesTest, CollectShapesOfExactClassStopsAtItsDepth) {
    TLTestBox* group = box(layer, {});
    TLTestBox* child = box(group, {});
    const QMetaObject* boxClass = &TLTestBox::staticMetaObject;
    // Depth counts levels below the start: 0 examines the start alone, 1 adds its children, and -1
    // sets no limit. For the layer, depth 0 finds nothing because it is not a box, depth 1 finds
    // the group, and depth 2 finds the child too, listed before the group.
    const struct {
        TLShape* start;
        int depth;
        TLShapeList expected;
    } cases[] = {
        {layer, 0, {}},      {layer, 1, {group}}, {layer, 2, {child, group}}, {layer, -1, {child, group}},
        {group, 0, {group}},
    };
    // Starts filled so that the first case, which expects nothing, proves that the call empties
    // the list.
    TLShapeList list{layer};
    for (const auto& c : cases) {
        c.start->CollectShapesOfExactClass(list, boxClass, c.depth);
        // compared as vectors: Qt 6.4 compares two empty lists with a null pointer to memcmp
        EXPECT_EQ(std::vector(list.cbegin(), list.cend()),
                  std::vector(c.expected.cbegin(), c.expected.cend()))
            << c.depth;
    }
}

TEST_F(ShapeQueriesTest, InterfacesAreFoundAndCollected) {
    TLTestBox* group = box(layer, {0, 0, 10, 10});
    auto* handler = TLBase::Create<TLPasteBox>(group, &draft, QString());
    handler->SetOwnRect({0, 0, 10, 10});
    const TLInterfaceId paste = TLInterfaceId::Of<ILPasteHandler>();
    // The group is hit at this point as well, but it lacks the interface, so the search goes on to
    // the handler inside it.
    EXPECT_EQ(layer->FindShapeWithInterfaceAt(paste, 5, 5), handler);
    EXPECT_EQ(layer->FindShapeWithInterfaceAt(paste, 50, 5), nullptr);

    TLShapeList list{group};
    layer->CollectShapesWithInterface(list, paste, true);
    EXPECT_EQ(list, (TLShapeList{handler}));
}

TEST_F(ShapeQueriesTest, FindLinkPointAtSkipsTheExceptedPoint) {
    auto* lower = TLBase::Create<TLLinkPoint>(layer, &draft, QString());
    auto* upper = TLBase::Create<TLLinkPoint>(layer, &draft, QString());
    // Both points lie at the origin, so the later one is on top until it is excepted.
    EXPECT_EQ(layer->FindLinkPointAt(nullptr, 0, 0), upper);
    EXPECT_EQ(layer->FindLinkPointAt(upper, 0, 0), lower);
    lower->SetVisible(false);
    // With the upper point excepted and the lower one hidden, no candidate is left.
    EXPECT_EQ(layer->FindLinkPointAt(upper, 0, 0), nullptr);
}

TEST_F(ShapeQueriesTest, FindShapeSearchesToItsDepth) {
    TLTestBox* group = box(layer, {});
    TLTestFigure* deep = figure(group, {});
    const QMetaObject* figureClass = &TLTestFigure::staticMetaObject;
    EXPECT_EQ(layer->FindShape(figureClass, 1), nullptr);
    EXPECT_EQ(layer->FindShape(figureClass, 2), deep);
    EXPECT_EQ(layer->FindShape(figureClass, -1), deep);
    // The start counts as level 0, and a derived class matches: the layer is found when a TLShape
    // is asked for.
    EXPECT_EQ(layer->FindShape(&TLShape::staticMetaObject, 0), layer);
    EXPECT_EQ(deep->FindOwnerOfClass(&TLLayer::staticMetaObject), layer);
    // The search for an owner begins at the shape itself, so a shape of the wanted class is its
    // own answer.
    EXPECT_EQ(deep->FindOwnerOfClass(figureClass), deep);
    EXPECT_EQ(group->FindOwnerOfClass(figureClass), nullptr);
}

TEST_F(ShapeQueriesTest, FindShapeByNameIgnoresCase) {
    TLTestBox* group = box(layer, {}, "QueryGroup");
    TLTestBox* child = box(group, {}, "QueryValve");
    EXPECT_EQ(layer->FindShapeByName("queryvalve"), child);
    EXPECT_EQ(layer->FindShapeByName("QUERYGROUP"), group);
    EXPECT_EQ(layer->FindShapeByName("other"), nullptr);
}

TEST_F(ShapeQueriesTest, CountSelectedCountsASelectedGroupOnce) {
    TLTestBox* group = box(layer, {});
    TLTestBox* inner = box(group, {});
    box(group, {})->Select();
    inner->Select();
    group->Select();
    // Three shapes are selected, but the count does not go into a selected group, so its two
    // selected children add nothing.
    EXPECT_EQ(layer->CountSelected(-1), 1);
    group->SetSelected(false);
    // The earlier selections of the two children are gone by now, or the last count below would be
    // 2. That is why inner has to be selected again.
    inner->Select();
    // Depth 1 reaches the group, which is not selected; depth 2 reaches inner.
    EXPECT_EQ(layer->CountSelected(1), 0);
    EXPECT_EQ(layer->CountSelected(2), 1);
    EXPECT_EQ(layer->CountSelected(-1), 1);
}

TEST_F(ShapeQueriesTest, SelectionRectGrowsByTheSelectedShapes) {
    constexpr int largest = std::numeric_limits<int>::max();
    // Left and top start at the largest int, so the left and top of a selected shape replace them
    // when the minimum is taken. Right and bottom grow from 0.
    const TRect start{largest, largest, 0, 0};
    TLTestBox* group = box(layer, {0, 0, 100, 100});
    TLTestBox* first = box(group, {10, 20, 30, 40});
    TLTestBox* second = box(layer, {-5, 50, 15, 60});
    TRect rect;
    layer->GetSelectionRect(start, rect);
    // Without a selection the start value comes back unchanged, which lets a caller recognise that
    // case.
    EXPECT_EQ(rect, start);

    first->Select();
    second->Select();
    layer->GetSelectionRect(start, rect);
    // Left is the smaller of 10 and -5, top the smaller of 20 and 50, right the larger of 30 and
    // 15, bottom the larger of 40 and 60.
    EXPECT_EQ(rect, (TRect{-5, 20, 30, 60}));

    group->Select(); // counts whole
    layer->GetSelectionRect(start, rect);
    // The group now counts with its whole rectangle, which moves the top to 0 and right and bottom
    // to 100. The left edge at -5 still comes from second.
    EXPECT_EQ(rect, (TRect{-5, 0, 100, 100}));
}

} // namespace

#include "ShapeQueries_test.moc"
