// The geometry of an element: the reference point follows every node operation unless the element is
// locked (halves of a scaled point go to the even neighbour), the bounds are the element's own box, a grab
// handle moves the whole element, and the version counter.

#include "cad/shapes/GrabHandle.h"
#include "model/elements/ZelElement.h"
#include "tests/support/cad/FakeDraft.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The reference is set before the operation runs. The expected value applies only to an element
// that is free to move, since a locked one must still show the first value afterwards.
struct NodeOperationCase {
    const char* name;
    std::function<void(TLDrawingShape&)> operation;
    TPoint reference;
    TPoint expected;
};

std::ostream& operator<<(std::ostream& out, const NodeOperationCase& c) {
    return out << c.name;
}

// Offset adds per axis: 5 + 3 = 8 and 7 - 4 = 3. A mirror at 10 gives 2 * 10 - 3 = 17. The
// rotations turn the distance from the centre (10, 20), here (3, 7): left makes it (7, -3), so the
// point lands on (17, 17), and right makes it (-7, 3), so it lands on (3, 23).
const NodeOperationCase nodeOperationCases[] = {
    {"Offset", [](TLDrawingShape& s) { s.OffsetNodes(3, -4); }, {5, 7}, {8, 3}},
    {"SetAll", [](TLDrawingShape& s) { s.SetAllNodes(20, 30); }, {5, 7}, {20, 30}},
    {"ScaleHalfDown",
     [](TLDrawingShape& s) {
         // The arguments are origin, from and to, and each axis has the factor (to - origin) /
         // (from - origin), here 0.5. So 1 becomes 0.5 and goes down to 0, while 3 becomes 1.5 and
         // goes up to 2, both to the even neighbour.
         s.ScaleNodes({0, 0}, {4, 4}, {2, 2});
     },
     {1, 3},
     {0, 2}},
    {"ScaleHalvesToEven",
     [](TLDrawingShape& s) {
         // With the factor 2.5, 1 becomes 2.5 and rounds down to 2, and 3 becomes 7.5 and rounds
         // up to 8. Rounding halves up would give 3 for the first.
         s.ScaleNodes({0, 0}, {4, 4}, {10, 10});
     },
     {1, 3},
     {2, 8}},
    {"ScaleAboutAnOrigin",
     [](TLDrawingShape& s) {
         // The axes scale apart and relative to the origin: x is 10 + 2 * 8 / 4 = 14, and y is 20
         // + 2 * (-4) / 4 = 18. The negative factor puts the point on the other side of the
         // origin.
         s.ScaleNodes({10, 20}, {14, 24}, {18, 16});
     },
     {12, 22},
     {14, 18}},
    {"ScaleFromOnTheOriginsX",
     [](TLDrawingShape& s) {
         // The distance from origin to from is zero in x, so there is no factor for that axis. The
         // whole operation is then dropped: y stays 3 too, although its own factor of 0.5 would
         // make it 2.
         s.ScaleNodes({0, 0}, {0, 4}, {2, 2});
     },
     {1, 3},
     {1, 3}},
    {"ScaleFromOnTheOriginsY",
     [](TLDrawingShape& s) {
         s.ScaleNodes({0, 0}, {4, 0}, {2, 2});
     },
     {1, 3},
     {1, 3}},
    {"MirrorX", [](TLDrawingShape& s) { s.MirrorNodesX(10); }, {3, 7}, {17, 7}},
    {"MirrorY", [](TLDrawingShape& s) { s.MirrorNodesY(10); }, {3, 7}, {3, 13}},
    {"RotateLeft", [](TLDrawingShape& s) { s.RotateNodesLeft(10, 20); }, {13, 27}, {17, 17}},
    {"RotateRight", [](TLDrawingShape& s) { s.RotateNodesRight(10, 20); }, {13, 27}, {3, 23}},
};

class ElementGeometry : public testing::Test {
protected:
    // The new element is created under root, so the tests use the plain pointer and leave the
    // freeing to the root's owner.
    TLZelElement* element(const TRect& box) {
        auto* created = TLBase::Create<TLZelElement>(root, &draft, QString());
        created->SetBoundsRect(box);
        return created;
    }

    // Members are destroyed in reverse order, so the draft must stay declared before the root that
    // was given a pointer to it.
    FakeDraft draft;
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

// Each operation, on an element that is free to move (false) or locked (true).
class ReferencePoint : public ElementGeometry,
                       public testing::WithParamInterface<std::tuple<NodeOperationCase, bool>> {};

TEST_P(ReferencePoint, FollowsTheNodeOperationUnlessLocked) {
    const auto& [c, locked] = GetParam();
    TLZelElement* moved = element({2, 4, 12, 9});
    moved->SetReferenceX(c.reference.x);
    moved->SetReferenceY(c.reference.y);
    // Locking comes last, so the box and the reference point are already in place when the lock
    // takes effect.
    moved->SetLocked(locked);
    // A plain rectangle with the same nodes shows what the node operation itself does.
    TLRectangle* twin = TLRectangle::CreateAt(root, &draft, 2, 4, 12, 9);
    twin->SetLocked(locked);
    c.operation(*moved);
    c.operation(*twin);
    // The lock must hold the reference and the nodes alike. If only one of them obeyed it, the
    // point would drift away from the drawing.
    EXPECT_EQ(moved->GetReference(), locked ? c.reference : c.expected);
    EXPECT_EQ(NodePoints(*moved), NodePoints(*twin));
}

// Combine runs each operation twice, and the suffix keeps the two names apart, as in OffsetLocked
// and OffsetFree. The names must be unique.
INSTANTIATE_TEST_SUITE_P(NodeOperations, ReferencePoint,
                         testing::Combine(testing::ValuesIn(nodeOperationCases), testing::Bool()),
                         [](const auto& paramInfo) {
                             return std::string(std::get<0>(paramInfo.param).name) +
                                    (std::get<1>(paramInfo.param) ? "Locked" : "Free");
                         });

TEST_F(ElementGeometry, MovingAndFlippingAsAWholeTakeTheReferenceAlong) {
    TLZelElement* moved = element({0, 0, 10, 10});
    moved->SetReferenceX(5);
    moved->SetReferenceY(10);
    moved->MoveBy(100, 200);
    EXPECT_EQ(moved->GetReference(), (TPoint{105, 210}));
    // The flip mirrors at x = 0, so 105 becomes 2 * 0 - 105 = -105 and y keeps its 210.
    moved->FlipHorizontal(0);
    EXPECT_EQ(moved->GetReference(), (TPoint{-105, 210}));
}

TEST_F(ElementGeometry, BoundsAreTheOwnBoxWithoutTheChildren) {
    TLZelElement* box = element({0, 0, 10, 10});
    TLRectangle* child = TLRectangle::CreateAt(box, &draft, 20, 20, 30, 30);
    EXPECT_EQ(box->GetBoundsRect(), (TRect{0, 0, 10, 10}));
    // The child now reaches past the box on all four sides, so a union with the children would
    // show in the next check.
    child->SetBoundsRect({-50, -50, 40, 40});
    EXPECT_EQ(box->GetBoundsRect(), (TRect{0, 0, 10, 10}));
    // The children move along although they don't count for the bounds: the child's -50 becomes
    // -45 and its 40 becomes 45.
    box->MoveBy(5, 5);
    EXPECT_EQ(box->GetBoundsRect(), (TRect{5, 5, 15, 15}));
    EXPECT_EQ(child->GetBoundsRect(), (TRect{-45, -45, 45, 45}));
    // The owner of the element sees the element's box only (and its own empty box at the origin).
    EXPECT_EQ(root->GetBoundsRect(), (TRect{0, 0, 15, 15}));
}

TEST_F(ElementGeometry, AnyGrabHandleMovesTheWholeElement) {
    for (int index = 0; index < 4; ++index) {
        TLZelElement* moved = element({0, 0, 10, 20});
        moved->SetReferenceX(5);
        TLRectangle* child = TLRectangle::CreateAt(moved, &draft, 30, 30, 40, 40);
        moved->Select();
        TLGrabHandle* handle = moved->FindGrabHandle(index);
        ASSERT_NE(handle, nullptr);
        const TRect handleBefore = handle->GetBoundsRect();
        // Creating and selecting may have reported changes already, so the count starts afresh for
        // the drag alone.
        draft.ClearReports();
        // The shift is the second point minus the first: (4 - 1, 6 - 1) = (3, 5). Box, reference,
        // child and handle must all show it, and the size stays 10 by 20 whichever corner is
        // dragged.
        moved->MoveGrabHandle(handle, {1, 1}, {4, 6});
        EXPECT_EQ(moved->GetBoundsRect(), (TRect{3, 5, 13, 25})) << index;
        EXPECT_EQ(moved->GetReference(), (TPoint{8, 5})) << index;
        EXPECT_EQ(child->GetBoundsRect(), (TRect{33, 35, 43, 45})) << index;
        EXPECT_EQ(handle->GetBoundsRect(), (TRect{handleBefore.left + 3, handleBefore.top + 5,
                                                  handleBefore.right + 3, handleBefore.bottom + 5}))
            << index;
        EXPECT_GE(draft.ChangeCount(moved), 1) << index;
    }
}

TEST_F(ElementGeometry, VersionIsIncrementedAndRestoredWithTheChildren) {
    TLZelElement* owner = element({0, 0, 10, 10});
    auto* child = TLBase::Create<TLZelElement>(owner, &draft, QString());
    // Only the owner is set to 4. The child still has the 1 of a new element, so one increment
    // gives 5 and 2.
    owner->SetVersion(4);
    owner->IncrementVersion();
    EXPECT_EQ(owner->GetVersion(), 5);
    EXPECT_EQ(child->GetVersion(), 2);
    owner->IncrementVersion();
    // Restoring takes back the last increment only: 6 and 3 return to 5 and 2, not to the 4 and 1
    // from before the first.
    owner->RestoreVersion();
    EXPECT_EQ(owner->GetVersion(), 5);
    EXPECT_EQ(child->GetVersion(), 2);
}

TEST_F(ElementGeometry, IdentificationReportsOnlyAChange) {
    TLZelElement* named = element({0, 0, 10, 10});
    named->SetIdentification("3/2-Wegeventil");
    // The first assignment was a real change and must not count, so that the repeat can be checked
    // against zero.
    draft.ClearReports();
    named->SetIdentification("3/2-Wegeventil");
    EXPECT_EQ(draft.ChangeCount(named), 0);
    named->SetIdentification("Zylinder");
    EXPECT_EQ(draft.ChangeCount(named), 1);
    EXPECT_EQ(named->GetDescription(), "Zylinder");
}

} // namespace
