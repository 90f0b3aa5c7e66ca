// Poly line and polygon: points, own rectangle, descriptions, hit tests, a handle per node and its drag,
// transforms, painting probes.

#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/PolyShape.h"
#include "tests/support/cad/PaintProbe.h"

#include <gtest/gtest.h>

namespace {

// Runs poly lines and polygons through the same point lists to show where they agree and where
// they part. Both append nodes, keep their bounds current and move all nodes under transforms.
// They differ in that a poly line is open, unfilled and hit near its segments, while a polygon is
// closed, filled and hit inside. Most tests build their shapes through create, often from the cup,
// whose open top makes the missing closing segment visible.
class PolyShapeTest : public testing::Test {
protected:
    // Starts with an empty shape under root and adds the points afterwards, so each test that uses
    // it also goes through AddPoints.
    template <class T> T* create(const QList<TPoint>& points) {
        auto* shape = TLBase::Create<T>(root, &draft, QString());
        shape->AddPoints(points);
        return shape;
    }

    ScaledDraft draft; // 0.1 mm a pixel
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
    // A U shape open at the top, 10 mm wide and high.
    const QList<TPoint> cup{{0, 0}, {0, 10000000}, {10000000, 10000000}, {10000000, 0}};
};

} // namespace

TEST_F(PolyShapeTest, AddPointsAppendsNodesAndUpdatesTheBounds) {
    auto* line = create<TLPolyLine>({{5, 5}, {-5, 20}});
    line->AddPoints({{30, -1}});
    ASSERT_EQ(line->NodeCount(), 3);
    EXPECT_EQ(line->NodePoint(2), (TPoint{30, -1}));
    // The bounds cover old and new nodes alike: the second point gives left -5 and bottom 20, the
    // added one gives right 30 and top -1.
    EXPECT_EQ(line->GetBoundsRect(), (TRect{-5, -1, 30, 20}));
    EXPECT_EQ(TLBase::Create<TLPolygone>(root, &draft, QString())->GetOwnRect(), (TRect{}));
}

TEST_F(PolyShapeTest, Descriptions) {
    EXPECT_EQ(create<TLPolyLine>(cup)->GetDescription(), "Linienfolge");
    EXPECT_EQ(create<TLPolygone>(cup)->GetDescription(), "Vieleck");
}

TEST_F(PolyShapeTest, PolylineIsHitNearItsSegmentsPolygonInside) {
    auto* line = create<TLPolyLine>(cup);
    auto* polygon = create<TLPolygone>(cup);
    struct Case {
        int x, y;
        bool line, polygon;
    };
    // The poly line's 1 mm limit is exclusive, so 900000 units beside a segment hits and 1000000
    // misses. The polygon gets no such margin outside its edge, as the third and last rows show.
    for (const Case c : {Case{5000000, 5000000, false, true},     // inside, far from the edges
                         Case{900000, 5000000, true, true},       // 0.9 mm beside the left segment
                         Case{-900000, 5000000, true, false},     // outside, 0.9 mm beside it
                         Case{-1000000, 5000000, false, false},   // 1 mm beside it
                         Case{5000000, 500000, false, true},      // near the open top: no segment there
                         Case{5000000, 10500000, true, false}}) { // below the bottom
        EXPECT_EQ(line->HitTest(c.x, c.y), c.line) << c.x << "," << c.y;
        EXPECT_EQ(polygon->HitTest(c.x, c.y), c.polygon) << c.x << "," << c.y;
    }
}

TEST_F(PolyShapeTest, EveryNodeHasAHandleThatMovesIt) {
    auto* polygon = create<TLPolygone>(cup);
    polygon->Select();
    for (int i = 0; i < cup.size(); ++i) {
        TLGrabHandle* handle = polygon->FindGrabHandle(i);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->GetKind(), 0);
        EXPECT_EQ(handle->GetPosition(), cup[i]);
    }
    // Handle indices match node indices, so four nodes use 0 to 3 and nothing answers to 4.
    EXPECT_EQ(polygon->FindGrabHandle(4), nullptr);
    polygon->FindGrabHandle(3)->DragTo({20000000, -5000000});
    EXPECT_EQ(polygon->NodePoint(3), (TPoint{20000000, -5000000}));
    EXPECT_EQ(polygon->FindGrabHandle(3)->GetPosition(), (TPoint{20000000, -5000000}));
    EXPECT_EQ(polygon->NodePoint(2), cup[2]);
    // The dragged node now sets the right and top limits, while the left and bottom ones still
    // come from the untouched nodes.
    EXPECT_EQ(polygon->GetBoundsRect(), (TRect{0, -5000000, 20000000, 10000000}));
}

TEST_F(PolyShapeTest, MirrorAndTurnMoveEveryNode) {
    auto* line = create<TLPolyLine>({{0, 0}, {10, 0}, {10, 20}});
    line->FlipHorizontal(0);
    line->RotateLeft(0, 0);
    // mirror: (0,0) (-10,0) (-10,20); left turn: x' = y, y' = -x
    EXPECT_EQ(line->NodePoint(1), (TPoint{0, 10}));
    // Node 2 goes from (10, 20) to (-10, 20) by the mirror, then to (20, 10) by the turn.
    EXPECT_EQ(line->NodePoint(2), (TPoint{20, 10}));
    // The first point stays fixed while the second is carried to the third, giving factors of 2 in
    // x and 3 in y. Node 1 at (0, 10) therefore ends at (0, 30).
    line->Resize({0, 0}, {20, 10}, {40, 30});
    EXPECT_EQ(line->NodePoint(2), (TPoint{40, 30}));
    EXPECT_EQ(line->NodePoint(1), (TPoint{0, 30}));
}

TEST_F(PolyShapeTest, PolygonIsFilledPolylineIsOpen) {
    auto* line =
        create<TLPolyLine>({{1000000, 1000000}, {1000000, 5000000}, {5000000, 5000000}, {5000000, 1000000}});
    auto* polygon =
        create<TLPolygone>({{1000000, 1000000}, {1000000, 5000000}, {5000000, 5000000}, {5000000, 1000000}});
    for (TLPolyShape* shape : {static_cast<TLPolyShape*>(line), static_cast<TLPolyShape*>(polygon)}) {
        shape->SetPenWidth(100000);
        // Both shapes get the same brush, so the white centre of the poly line comes from the kind
        // of shape and not from a missing fill colour.
        shape->SetBrushColor(TColor(0x00FF00));
    }
    QImage open = WhiteCanvas(60, 60);
    PaintPass(*line, open, false);
    // The outline spans pixels 10 to 50, which puts (30, 30) in the middle and (30, 10) on the
    // open top side.
    EXPECT_EQ(PixelAt(open, 30, 30), QColor(Qt::white)) << "a poly line is not filled";
    EXPECT_EQ(PixelAt(open, 30, 10), QColor(Qt::white)) << "and not closed";
    EXPECT_EQ(PixelAt(open, 10, 30), QColor(Qt::black));

    QImage closed = WhiteCanvas(60, 60);
    PaintPass(*polygon, closed, false);
    EXPECT_EQ(PixelAt(closed, 30, 30), QColor(0, 255, 0));
    EXPECT_EQ(PixelAt(closed, 30, 10), QColor(Qt::black)) << "the closing edge";
}

TEST_F(PolyShapeTest, SelectedPolylineIsOutlinedInTheSelectionPass) {
    auto* line = create<TLPolyLine>({{1000000, 3000000}, {5000000, 3000000}});
    line->Select();
    QImage image = WhiteCanvas(60, 60);
    PaintPass(*line, image, true);
    // The probe covers columns 15 to 44 only. Handles on the ends at pixels 10 and 50 reach 4
    // pixels each way, to 14 and from 46, so their lime squares cannot be mistaken for the
    // outline.
    EXPECT_GT(CountPixels(image, QColor(0, 255, 0), QRect(15, 30, 30, 1)), 5);
}
