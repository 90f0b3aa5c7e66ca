// Rectangle and ellipse (and the box base they share): keys, descriptions, hit tests, corner handles and
// their kinds, handle drags, SetBoundsRect, mirror and quarter turns, painting probes.

#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/Rectangle.h"
#include "tests/support/cad/PaintProbe.h"

#include <gtest/gtest.h>

namespace {

// The tests work through raw shape pointers under one root and one draft. gtest builds a new
// fixture for each test, so change reports, selection and shapes of one test do not reach the
// next. Most expectations follow from the two nodes a box is created with: node 0 is the corner
// given first, node 1 the opposite one, and which of them lies left or above decides the handle
// kinds.
class RectangleTest : public testing::Test {
protected:
    // Lists the kinds in handle order 0 to 3. A missing handle is entered as -1, so a shape
    // without handles fails the comparison instead of dereferencing null.
    QList<int> handleKinds(TLDrawingShape& shape) {
        QList<int> kinds;
        for (int i = 0; i < 4; ++i) {
            TLGrabHandle* handle = shape.FindGrabHandle(i);
            kinds.append(handle ? handle->GetKind() : -1);
        }
        return kinds;
    }

    // Must stay declared before rootOwner: members are destroyed in reverse order, so the root
    // goes while the draft it was given still exists.
    ScaledDraft draft; // 0.1 mm a pixel
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

} // namespace

TEST_F(RectangleTest, WritesOnlyTheDrawingShapeKeysThenItsNodes) {
    // PenWidth is in model units, 1000000 to the millimetre, so the default of 300000 is 0.3 mm.
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 10, 20, 30, 40);
    box->SetName("LBox");
    EXPECT_EQ(box->SaveToString(), "object LBox: TLRectangle\r\n"
                                   "  Locked = False\r\n"
                                   "  Visible = True\r\n"
                                   "  BrushColor = clWhite\r\n"
                                   "  BrushStyle = bsClear\r\n"
                                   "  PenColor = clBlack\r\n"
                                   "  PenMode = pmCopy\r\n"
                                   "  PenStyle = psSolid\r\n"
                                   "  PenWidth = 300000\r\n"
                                   "  object TLNode\r\n"
                                   "    X = 10\r\n"
                                   "    Y = 20\r\n"
                                   "  end\r\n"
                                   "  object TLNode\r\n"
                                   "    X = 30\r\n"
                                   "    Y = 40\r\n"
                                   "  end\r\n"
                                   "end\r\n");
}

TEST_F(RectangleTest, DescriptionsAndOwnRectangles) {
    // Node 0 is given as the lower right corner here; the rectangles must still come out with left
    // < right and top < bottom.
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 30, 40, 10, 20);
    TLEllipse* ellipse = TLEllipse::CreateAt(root, &draft, 30, 40, 10, 20);
    EXPECT_EQ(box->GetDescription(), "Rechteck");
    EXPECT_EQ(ellipse->GetDescription(), "Kreis/Ellipse");
    EXPECT_EQ(box->GetOwnRect(), (TRect{10, 20, 30, 40}));
    EXPECT_EQ(ellipse->GetBoundsRect(), (TRect{10, 20, 30, 40}));
}

TEST_F(RectangleTest, HitTests) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 100, 200, 0, 0);
    TLEllipse* ellipse = TLEllipse::CreateAt(root, &draft, 0, 0, 100, 200);
    struct Case {
        int x, y;
        bool box, ellipse;
    };
    // The ellipse has its centre at (50, 100) and half axes of 50 and 100. Points on the outline
    // count as hits: (50, 0) gives 0 + 1 = 1. For (10, 10) the sum is 0.64 + 0.81 = 1.45, so only
    // the box is hit.
    for (const Case c :
         {Case{0, 0, true, false}, Case{100, 200, true, false}, Case{50, 100, true, true},
          Case{50, 0, true, true}, Case{0, 100, true, true}, Case{100, 100, true, true},
          Case{10, 10, true, false}, Case{101, 100, false, false}, Case{50, -1, false, false}}) {
        EXPECT_EQ(box->HitTest(c.x, c.y), c.box) << c.x << "," << c.y;
        EXPECT_EQ(ellipse->HitTest(c.x, c.y), c.ellipse) << c.x << "," << c.y;
    }
}

TEST_F(RectangleTest, CornerHandlesShowTheDiagonalTheyMoveOn) {
    struct Case {
        TPoint p0, p1;
        QList<int> kinds;
    };
    // Kinds alternate around the box, so the kind of handle 0 settles the other three. In the last
    // case the box is flat and handles 0 and 3 share the point (0, 0), yet they keep different
    // kinds.
    const std::vector<Case> cases = {
        {{0, 0}, {100, 50}, {3, 4, 3, 4}}, // node 1 right of and below node 0
        {{100, 50}, {0, 0}, {3, 4, 3, 4}}, // left of and above
        {{0, 50}, {100, 0}, {4, 3, 4, 3}}, // right and above
        {{100, 0}, {0, 50}, {4, 3, 4, 3}}, // left and below
        {{0, 0}, {100, 0}, {3, 4, 3, 4}},  // equal Y counts as below
    };
    for (const Case& c : cases) {
        TLRectangle* box = TLRectangle::CreateAt(root, &draft, c.p0.x, c.p0.y, c.p1.x, c.p1.y);
        box->Select();
        EXPECT_EQ(handleKinds(*box), c.kinds);
        EXPECT_EQ(box->FindGrabHandle(0)->GetPosition(), c.p0);
        // Handles 1 and 3 have no node of their own: 1 combines the X of node 1 with the Y of node
        // 0, and 3 the other way round.
        EXPECT_EQ(box->FindGrabHandle(1)->GetPosition(), (TPoint{c.p1.x, c.p0.y}));
        EXPECT_EQ(box->FindGrabHandle(2)->GetPosition(), c.p1);
        EXPECT_EQ(box->FindGrabHandle(3)->GetPosition(), (TPoint{c.p0.x, c.p1.y}));
        box->Free();
    }
}

TEST_F(RectangleTest, MirrorAndQuarterTurnFlipTheHandleKinds) {
    TLEllipse* ellipse = TLEllipse::CreateAt(root, &draft, 0, 0, 100, 50);
    ellipse->Select();
    // Node 0 is the centre of all four operations and stays at (0, 0), so following node 1 is
    // enough. This mirror takes it from (100, 50) to (-100, 50), left of and below node 0.
    ellipse->FlipHorizontal(0);
    EXPECT_EQ(ellipse->GetOwnRect(), (TRect{-100, 0, 0, 50}));
    EXPECT_EQ(handleKinds(*ellipse), (QList<int>{4, 3, 4, 3}));
    // A right turn maps (x, y) to (-y, x), since Y grows downwards: node 1 goes from (-100, 50) to
    // (-50, -100), left and above, which is the first diagonal again.
    ellipse->RotateRight(0, 0);
    EXPECT_EQ(ellipse->GetOwnRect(), (TRect{-50, -100, 0, 0}));
    EXPECT_EQ(handleKinds(*ellipse), (QList<int>{3, 4, 3, 4}));
    ellipse->FlipVertical(0);
    EXPECT_EQ(handleKinds(*ellipse), (QList<int>{4, 3, 4, 3}));
    // The vertical mirror left node 1 at (-50, 100). A left turn maps (x, y) to (y, -x) and so
    // brings it back to (100, 50), where it started.
    ellipse->RotateLeft(0, 0);
    EXPECT_EQ(handleKinds(*ellipse), (QList<int>{3, 4, 3, 4}));
    // The handles stay on the corners they belong to.
    EXPECT_EQ(ellipse->FindGrabHandle(0)->GetPosition(), ellipse->NodePoint(0));
    EXPECT_EQ(ellipse->FindGrabHandle(2)->GetPosition(), ellipse->NodePoint(1));
}

TEST_F(RectangleTest, SetBoundsRectNormalisesAndIgnoresFlatRectangles) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 0, 0, 100, 50);
    // Drops the reports of the creation, so that the count below covers SetBoundsRect alone.
    draft.ClearReports();
    box->SetBoundsRect({300, 400, 100, 200});
    EXPECT_EQ(box->NodePoint(0), (TPoint{100, 200}));
    EXPECT_EQ(box->NodePoint(1), (TPoint{300, 400}));
    EXPECT_EQ(box->GetBoundsRect(), (TRect{100, 200, 300, 400}));
    // Both nodes moved, but the draft must hear of it once.
    EXPECT_EQ(draft.ChangeCount(box), 1);
    // Zero width here and zero height in the next call: either one alone is enough for the
    // rectangle to be ignored.
    box->SetBoundsRect({0, 0, 0, 100});
    box->SetBoundsRect({0, 0, 100, 0});
    EXPECT_EQ(box->GetBoundsRect(), (TRect{100, 200, 300, 400}));
}

TEST_F(RectangleTest, RectangleCoversItsPixelBoxIncludingRightAndBottom) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 5000000, 4000000, 1000000, 2000000);
    // 100000 units are one pixel at this scale, so each edge is one pixel wide and the probes just
    // outside it can expect white.
    box->SetPenWidth(100000);
    // A new box has the brush style bsClear, and only the colour is set here. The green pixel in
    // the middle therefore also checks that setting a colour is enough to fill the box.
    box->SetBrushColor(TColor(0x00FF00));
    QImage image = WhiteCanvas(60, 60);
    PaintPass(*box, image, false);
    // Pixel box 10 .. 50 x 20 .. 40, edges drawn at both ends.
    EXPECT_EQ(PixelAt(image, 10, 30), QColor(Qt::black));
    EXPECT_EQ(PixelAt(image, 50, 30), QColor(Qt::black));
    EXPECT_EQ(PixelAt(image, 30, 20), QColor(Qt::black));
    EXPECT_EQ(PixelAt(image, 30, 40), QColor(Qt::black));
    EXPECT_EQ(PixelAt(image, 51, 30), QColor(Qt::white));
    EXPECT_EQ(PixelAt(image, 30, 41), QColor(Qt::white));
    EXPECT_EQ(PixelAt(image, 30, 30), QColor(0, 255, 0));
}

TEST_F(RectangleTest, EllipseIsInscribedInThePixelBox) {
    TLEllipse* ellipse = TLEllipse::CreateAt(root, &draft, 1000000, 1000000, 5000000, 3000000);
    ellipse->SetPenWidth(100000);
    QImage image = WhiteCanvas(60, 60);
    PaintPass(*ellipse, image, false);
    // The pixel box is 10 .. 50 x 10 .. 30 with its centre at (30, 20). The probes are three
    // pixels long across each vertex, so rounding by a pixel does not matter.
    EXPECT_GT(CountInk(image, QRect(10, 19, 1, 3)), 0) << "left vertex";
    EXPECT_GT(CountInk(image, QRect(50, 19, 1, 3)), 0) << "right vertex";
    EXPECT_GT(CountInk(image, QRect(29, 30, 3, 1)), 0) << "bottom vertex";
    EXPECT_EQ(CountInk(image, QRect(10, 10, 3, 3)), 0) << "corner of the box stays empty";
    EXPECT_EQ(CountInk(image, QRect(0, 0, 60, 10)), 0);
}
