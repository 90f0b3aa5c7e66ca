// Grab handles: constructors, hit test, cursor kinds, painting in the selection pass only, kinds under
// mirror and quarter turns, dragging, and that handles are never written nor reported.

#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "tests/support/cad/PaintProbe.h"

#include <gtest/gtest.h>

namespace {

// Exercises grab handles by creating them directly or letting a rectangle make them on selection,
// then reading back position, kind, cursor, pixels and the effect of a drag. The kind number links
// the tests: it picks the cursor, limits the axes of a drag and changes under mirrors and turns.
// The draft is declared before the box that uses it, so it is destroyed after that box.
class GrabHandleTest : public testing::Test {
protected:
    ScaledDraft draft; // 0.1 mm a pixel: 4 pixels are 400000 units
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

} // namespace

TEST_F(GrabHandleTest, ConstructorsPlaceTheNode) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 10, 20, 30, 40);
    // The last two arguments pick the nodes that supply x and y: node 1 gives 30 and node 0 gives
    // 20, so the handle lands on a corner that is not itself a node.
    TLGrabHandle* atNodes = TLGrabHandle::CreateAtNodes(box, &draft, 4, 7, 1, 0);
    EXPECT_EQ(atNodes->GetPosition(), (TPoint{30, 20}));
    EXPECT_EQ(atNodes->GetKind(), 4);
    EXPECT_EQ(atNodes->GetIndex(), 7);
    EXPECT_EQ(atNodes->GetOwnRect(), (TRect{30, 20, 30, 20}));
    EXPECT_EQ(atNodes->GetBoundsRect(), (TRect{30, 20, 30, 20}));
    TLGrabHandle* at = TLGrabHandle::CreateAt(box, &draft, 0, 8, {-5, -6});
    EXPECT_EQ(at->GetPosition(), (TPoint{-5, -6}));
    EXPECT_EQ(box->FindGrabHandle(8), at);
    EXPECT_EQ(box->GetBoundsRect(), (TRect{10, 20, 30, 40})) << "a handle's point adds nothing to the bounds";
}

TEST_F(GrabHandleTest, HandlesAreNeitherReportedNorWritten) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 10, 20, 30, 40);
    const QString text = box->SaveToString();
    // Any reports from creating the box are dropped here, so the final check covers only
    // selecting, saving and deselecting.
    draft.ClearReports();
    box->Select();
    ASSERT_NE(box->FindGrabHandle(0), nullptr);
    EXPECT_EQ(box->SaveToString(), text);
    box->Deselect();
    EXPECT_EQ(box->FindGrabHandle(0), nullptr);
    EXPECT_TRUE(draft.changed.isEmpty());
}

TEST_F(GrabHandleTest, HitWithinFourPixelsEdgesIncluded) {
    TLGrabHandle* handle = TLGrabHandle::CreateAt(root, &draft, 0, 0, {1000000, 1000000});
    // The hit area is a square: this point is 400000 units off on both axes, farther than 4 pixels
    // in a straight line, and still counts.
    EXPECT_TRUE(handle->HitTest(1400000, 600000));
    EXPECT_FALSE(handle->HitTest(1400001, 1000000));
    EXPECT_FALSE(handle->HitTest(1000000, 599999));
}

TEST_F(GrabHandleTest, KindSelectsTheCursor) {
    const std::vector<Qt::CursorShape> cursors = {Qt::SizeAllCursor, Qt::SizeHorCursor, Qt::SizeVerCursor,
                                                  Qt::SizeFDiagCursor, Qt::SizeBDiagCursor};
    for (int kind = 0; kind < 5; ++kind) {
        TLGrabHandle* handle = TLGrabHandle::CreateAt(root, &draft, kind, 0, {});
        EXPECT_EQ(handle->GetCursorAt(0, 0), cursors[kind]) << kind;
    }
}

TEST_F(GrabHandleTest, KindsUnderMirrorAndQuarterTurns) {
    struct Case {
        int kind, mirrored, turned;
    };
    // Each row gives a kind, then what it becomes under a mirror and under a left turn. A mirror
    // swaps only the diagonals 3 and 4, while a turn also swaps 1 and 2; a second mirror or the
    // opposite turn restores the kind.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 2}, Case{2, 2, 1}, Case{3, 4, 4}, Case{4, 3, 3}}) {
        TLGrabHandle* handle = TLGrabHandle::CreateAt(root, &draft, c.kind, 0, {10, 20});
        handle->MirrorNodesX(0);
        EXPECT_EQ(handle->GetKind(), c.mirrored);
        EXPECT_EQ(handle->GetPosition(), (TPoint{-10, 20}));
        handle->MirrorNodesY(0);
        EXPECT_EQ(handle->GetKind(), c.kind);
        handle->RotateNodesLeft(0, 0);
        EXPECT_EQ(handle->GetKind(), c.turned);
        handle->RotateNodesRight(0, 0);
        EXPECT_EQ(handle->GetKind(), c.kind);
    }
}

TEST_F(GrabHandleTest, PaintsALimeSquareInTheSelectionPassOnly) {
    TLGrabHandle* handle = TLGrabHandle::CreateAt(root, &draft, 0, 0, {2000000, 2000000}); // pixel (20, 20)
    QImage image = WhiteCanvas(40, 40);
    PaintPass(*handle, image, false);
    EXPECT_EQ(CountInk(image, image.rect()), 0);
    PaintPass(*handle, image, true);
    EXPECT_EQ(CountInk(image, image.rect()), 81) << "9 x 9 pixels";
    // The centre is pixel 20 and the square reaches 4 pixels each way, so it covers 16 to 24 and
    // pixel 25 is the first outside.
    EXPECT_EQ(PixelAt(image, 16, 16), QColor(Qt::black));
    EXPECT_EQ(PixelAt(image, 24, 24), QColor(Qt::black));
    EXPECT_EQ(PixelAt(image, 20, 20), QColor(0, 255, 0));
    EXPECT_EQ(PixelAt(image, 17, 23), QColor(0, 255, 0));
    EXPECT_EQ(PixelAt(image, 25, 20), QColor(Qt::white));
}

TEST_F(GrabHandleTest, DraggingFollowsTheKind) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 0, 0, 100, 100);
    box->Select();
    TLGrabHandle* handle = box->FindGrabHandle(2);
    handle->SetKind(1); // horizontal only
    // Kind 1 takes only x from the target, so the corner goes from (100, 100) to (200, 100).
    handle->DragTo({200, 300});
    EXPECT_EQ(box->GetOwnRect(), (TRect{0, 0, 200, 100}));
    handle = box->FindGrabHandle(2);
    handle->SetKind(2); // vertical only
    handle->DragTo({500, 300});
    EXPECT_EQ(box->GetOwnRect(), (TRect{0, 0, 200, 300}));
    draft.ClearReports();
    box->FindGrabHandle(2)->DragTo({200, 300});
    EXPECT_TRUE(draft.changed.isEmpty()) << "dragging onto its own position does nothing";
}

TEST_F(GrabHandleTest, LockedOrOwnerlessHandlesIgnoreDrags) {
    TLGrabHandle* loose = TLGrabHandle::CreateAt(nullptr, &draft, 0, 0, {1, 1});
    loose->DragTo({5, 5});
    EXPECT_EQ(loose->GetPosition(), (TPoint{1, 1}));
    // This handle was created without a parent, so the test releases it itself.
    loose->Free();
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 0, 0, 100, 100);
    // The handle is made before the box is locked, so the lock has to take effect at the drag
    // itself.
    TLGrabHandle* handle = TLGrabHandle::CreateAtNodes(box, &draft, 3, 2, 1, 1);
    box->SetLocked(true);
    handle->DragTo({300, 300});
    EXPECT_EQ(box->GetOwnRect(), (TRect{0, 0, 100, 100}));
}
