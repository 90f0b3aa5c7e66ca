// The group: own rectangle from its first shape, also once every shape was deleted; hit test; corner handles
// that scale the children; the frame of a locked selected group.

#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "tests/support/cad/PaintProbe.h"

#include <gtest/gtest.h>

namespace {

// Checks a group holding a rectangle and a horizontal line that lie apart, so that the first
// shape's rectangle, the joint bounds and the hit areas all differ. SetUp builds both children for
// each test, and their order matters because the group takes its own rectangle from the first.
// Selecting the unlocked group gives it four corner handles that scale the children, whereas a
// locked one shows a frame.
class GroupedShapeTest : public testing::Test {
protected:
    void SetUp() override {
        group = TLBase::Create<TLGroupedShape>(root, &draft, QString());
        first = TLRectangle::CreateAt(group, &draft, 1000000, 1000000, 2000000, 2000000);
        second = TLLine::CreateAt(group, &draft, 3000000, 4000000, 5000000, 4000000);
    }

    ScaledDraft draft; // 0.1 mm a pixel
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
    TLGroupedShape* group = nullptr;
    TLRectangle* first = nullptr;
    TLLine* second = nullptr;
};

} // namespace

TEST_F(GroupedShapeTest, OwnRectangleIsThatOfTheFirstShape) {
    EXPECT_EQ(group->GetOwnRect(), (TRect{1000000, 1000000, 2000000, 2000000}));
    EXPECT_EQ(group->GetBoundsRect(), (TRect{1000000, 1000000, 5000000, 4000000}));
    EXPECT_EQ(group->GetDescription(), "Gruppe von Objekten");
}

TEST_F(GroupedShapeTest, GroupWhoseShapesWereAllDeletedHasAnEmptyOwnRectangle) {
    group->Select(); // handles are children too, but no grouped shapes
    group->DeleteChild(group->IndexOfChild(first));
    // With the rectangle gone, the line becomes the first shape and supplies the group's own
    // rectangle.
    EXPECT_EQ(group->GetOwnRect(), second->GetBoundsRect());
    group->DeleteChild(group->IndexOfChild(second));
    EXPECT_EQ(group->GetOwnRect(), (TRect{}));
    EXPECT_EQ(group->GetBoundsRect(), (TRect{}));
}

TEST_F(GroupedShapeTest, HitWhereAnyChildIsHit) {
    EXPECT_TRUE(group->HitTest(1500000, 1500000));
    EXPECT_TRUE(group->HitTest(4000000, 4500000)) << "within 1 mm of the line";
    // The rectangle's corner and the line's start are both about 1.12 mm away, beyond the line's 1
    // mm reach.
    EXPECT_FALSE(group->HitTest(2500000, 3000000)) << "inside the bounds, but on no child";
}

TEST_F(GroupedShapeTest, CornerHandlesScaleEveryChild) {
    group->Select();
    const std::vector<std::pair<TPoint, int>> expected = {
        {{1000000, 1000000}, 3}, {{5000000, 1000000}, 4}, {{5000000, 4000000}, 3}, {{1000000, 4000000}, 4}};
    for (int i = 0; i < 4; ++i) {
        TLGrabHandle* handle = group->FindGrabHandle(i);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->GetPosition(), expected[i].first);
        EXPECT_EQ(handle->GetKind(), expected[i].second);
    }
    // Doubling about the top-left corner.
    group->FindGrabHandle(2)->DragTo({9000000, 7000000});
    // The width grows from 4000000 to 8000000 and the height from 3000000 to 6000000, so each
    // distance from (1000000, 1000000) doubles: the rectangle's far corner moves from 2000000 to
    // 3000000 on both axes.
    EXPECT_EQ(first->GetOwnRect(), (TRect{1000000, 1000000, 3000000, 3000000}));
    EXPECT_EQ(second->NodePoint(0), (TPoint{5000000, 7000000}));
    EXPECT_EQ(second->NodePoint(1), (TPoint{9000000, 7000000}));
    EXPECT_EQ(group->GetBoundsRect(), (TRect{1000000, 1000000, 9000000, 7000000}));
}

TEST_F(GroupedShapeTest, LockedSelectedGroupDrawsItsFrameInsteadOfHandles) {
    group->Lock();
    group->Select();
    EXPECT_EQ(group->FindGrabHandle(0), nullptr);
    QImage image = WhiteCanvas(60, 60);
    PaintPass(*group, image, true);
    const QColor yellow(255, 255, 0);
    // The bounds run from 1000000 to 5000000 in x, which is pixel 10 to 50. Asking for more than 5
    // yellow pixels instead of a full column lets the frame have gaps.
    EXPECT_GT(CountPixels(image, yellow, QRect(10, 10, 1, 30)), 5) << "left edge of the bounds";
    EXPECT_GT(CountPixels(image, yellow, QRect(50, 10, 1, 30)), 5) << "right edge, one pixel further";

    // The lock is lifted while the group is deselected, because the handles appear on selection.
    group->Deselect();
    group->UnlockAll();
    group->Select();
    image = WhiteCanvas(60, 60);
    PaintPass(*group, image, true);
    EXPECT_EQ(CountPixels(image, yellow, image.rect()), 0);
    EXPECT_EQ(PixelAt(image, 10, 10), QColor(0, 255, 0)) << "a handle at the top-left corner";
}
