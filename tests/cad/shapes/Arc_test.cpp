// The arc: constructors, keys, hit test, handles (corners and the start and end points), SetBoundsRect, the
// direction under mirror and scaling, the fixed mapping of direction and radial points to QPainter
// angles, and arrow heads, probed in an image.

#include "cad/shapes/Arc.h"
#include "cad/shapes/GrabHandle.h"
#include "tests/support/cad/PaintProbe.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class ArcTest : public testing::Test {
protected:
    // An arc in the box (10, 10) .. (50, 50) pixels with its start and end points as given in pixels.
    TLArc* arc(TPoint startPixel, TPoint endPixel, int direction) {
        TLArc* shape = TLArc::CreateAt(root, &draft, 1000000, 1000000, 5000000, 5000000);
        shape->GetNode(2)->SetPoint({startPixel.x * 100000, startPixel.y * 100000});
        shape->GetNode(3)->SetPoint({endPixel.x * 100000, endPixel.y * 100000});
        shape->SetArcDirection(direction);
        shape->SetPenWidth(100000);
        return shape;
    }
    // Ink where the circle of the box (10 .. 50 pixels) crosses an axis.
    bool inkRight(const QImage& image) { return CountInk(image, QRect(46, 25, 5, 11)) > 0; }
    bool inkTop(const QImage& image) { return CountInk(image, QRect(25, 9, 11, 5)) > 0; }
    bool inkLeft(const QImage& image) { return CountInk(image, QRect(9, 25, 5, 11)) > 0; }
    bool inkBottom(const QImage& image) { return CountInk(image, QRect(25, 46, 11, 5)) > 0; }

    ScaledDraft draft; // 0.1 mm a pixel
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

} // namespace

TEST_F(ArcTest, ConstructorsAndKeys) {
    TLArc* drawn = TLArc::CreateAt(root, &draft, 11, 20, 100, 60);
    ASSERT_EQ(drawn->NodeCount(), 4);
    EXPECT_EQ(drawn->NodePoint(2), (TPoint{55, 20})) << "11 div 2 + 100 div 2";
    EXPECT_EQ(drawn->NodePoint(3), (TPoint{55, 20}));
    EXPECT_EQ(drawn->GetArrowHeadLength(), 8000000);
    EXPECT_EQ(drawn->GetArcDirection(), 1);
    EXPECT_EQ(drawn->GetDescription(), "Bogen");
    auto* read = TLBase::Create<TLArc>(root, &draft, QString());
    EXPECT_EQ(read->GetArcDirection(), 1);
    EXPECT_EQ(read->GetArrowHeadLength(), 0);
    QStringList keys;
    for (const QString& line : drawn->SaveToString().split("\r\n"))
        if (line.startsWith("  ") && !line.startsWith("    ") && line.contains(" = "))
            keys.append(line.trimmed().section(" = ", 0, 0));
    EXPECT_EQ(keys, (QStringList{"Locked", "Visible", "BrushColor", "BrushStyle", "PenColor", "PenMode",
                                 "PenStyle", "PenWidth", "ArrowStyle", "ArrowHeadLength", "ArcDirection"}));
}

TEST_F(ArcTest, ArcDirectionTakesOnlyOneOrTwoAndReportsNothing) {
    TLArc* shape = TLArc::CreateAt(root, &draft, 0, 0, 10, 10);
    draft.ClearReports();
    shape->SetArcDirection(2);
    shape->SetArcDirection(3);
    shape->SetArcDirection(0);
    EXPECT_EQ(shape->GetArcDirection(), 2);
    EXPECT_EQ(draft.ChangeCount(shape), 0);
}

TEST_F(ArcTest, HitTestCoversTheWholeEllipse) {
    TLArc* shape = TLArc::CreateAt(root, &draft, 0, 0, 100, 50);
    EXPECT_TRUE(shape->HitTest(50, 25));
    EXPECT_TRUE(shape->HitTest(0, 25));
    EXPECT_FALSE(shape->HitTest(2, 2));
}

TEST_F(ArcTest, NewArcDrawsAFullEllipse) {
    TLArc* shape = TLArc::CreateAt(root, &draft, 1000000, 1000000, 5000000, 5000000);
    shape->SetPenWidth(100000);
    QImage image = WhiteCanvas(60, 60);
    PaintPass(*shape, image, false);
    EXPECT_TRUE(inkRight(image) && inkTop(image) && inkLeft(image) && inkBottom(image));
}

TEST_F(ArcTest, DirectionAndRadialPointsMapToOneFixedArc) {
    struct Case {
        TPoint start, end; // pixels; only their direction from the centre (30, 30) counts
        int direction;
        bool upperRight, upperLeft, lowerLeft, lowerRight;
    };
    const std::vector<Case> cases = {
        // 1 is counter-clockwise on the screen: from east to north through the upper right quarter
        {{70, 30}, {30, 0}, 1, true, false, false, false},
        // 2 is clockwise: from east through south and west to north
        {{70, 30}, {30, 0}, 2, false, true, true, true},
        {{30, 20}, {30, 40}, 1, false, true, true, false},
        {{30, 20}, {30, 40}, 2, true, false, false, true},
    };
    for (const Case& c : cases) {
        TLArc* shape = arc(c.start, c.end, c.direction);
        QImage image = WhiteCanvas(60, 60);
        PaintPass(*shape, image, false);
        EXPECT_EQ(CountInk(image, QRect(42, 14, 5, 5)) > 0, c.upperRight);
        EXPECT_EQ(CountInk(image, QRect(13, 14, 5, 5)) > 0, c.upperLeft);
        EXPECT_EQ(CountInk(image, QRect(13, 42, 5, 5)) > 0, c.lowerLeft);
        EXPECT_EQ(CountInk(image, QRect(42, 42, 5, 5)) > 0, c.lowerRight);
        shape->Free();
    }
}

TEST_F(ArcTest, QPainterAnglesOfTheRadialPoints) {
    struct Case {
        QPointF start, end;
        int direction;
        int startAngle, span;
    };
    const QRectF square(0, 0, 100, 100);
    const std::vector<Case> cases = {
        {{100, 50}, {50, 0}, 1, 0, 90 * 16},          {{100, 50}, {50, 0}, 2, 0, -270 * 16},
        {{50, 0}, {100, 50}, 2, 90 * 16, -90 * 16},   {{0, 50}, {0, 50}, 1, 180 * 16, 360 * 16},
        {{0, 50}, {-10, 50}, 2, 180 * 16, -360 * 16}, {{150, 150}, {50, 100}, 1, 315 * 16, 315 * 16},
    };
    for (const Case& c : cases) {
        int startAngle = 0;
        int span = 0;
        TLArc::ArcAngles(square, c.start, c.end, c.direction, startAngle, span);
        EXPECT_EQ(startAngle, c.startAngle);
        EXPECT_EQ(span, c.span);
    }
    // A flat ellipse: the ray through (200, 25) of the box 0..200 x 0..50 runs at 45 degrees on the
    // screen, which is 14 degrees of the circle QPainter stretches (atan(0.25)).
    int startAngle = 0;
    int span = 0;
    TLArc::ArcAngles(QRectF(0, 0, 200, 50), {200, 0}, {200, 0}, 1, startAngle, span);
    EXPECT_EQ(startAngle,
              static_cast<int>(std::lround(std::atan2(25.0 / 25, 100.0 / 100) * 180 / M_PI * 16)));
}

TEST_F(ArcTest, HandlesMoveTheStartAndEndPointsOntoTheEllipse) {
    TLArc* shape = TLArc::CreateAt(root, &draft, 0, 0, 2000, 1000);
    shape->Select();
    TLGrabHandle* start = shape->FindGrabHandle(4);
    TLGrabHandle* end = shape->FindGrabHandle(5);
    ASSERT_TRUE(start && end);
    EXPECT_EQ(start->GetKind(), 0);
    EXPECT_EQ(start->GetPosition(), (TPoint{1000, 0}));
    ASSERT_NE(shape->FindGrabHandle(3), nullptr);
    end->DragTo({5000, 500}); // far right of the centre (1000, 500)
    EXPECT_EQ(shape->NodePoint(3), (TPoint{2000, 500}));
    EXPECT_EQ(end->GetPosition(), (TPoint{2000, 500}));
    start->DragTo({1000, 900}); // straight below the centre
    EXPECT_EQ(shape->NodePoint(2), (TPoint{1000, 1000}));
    // A corner resizes the box and scales the start and end points along.
    shape->FindGrabHandle(2)->DragTo({4000, 2000});
    EXPECT_EQ(shape->GetOwnRect(), (TRect{0, 0, 4000, 2000}));
    EXPECT_EQ(shape->NodePoint(3), (TPoint{4000, 1000}));
}

TEST_F(ArcTest, SetBoundsRectMakesAFullEllipse) {
    TLArc* shape = TLArc::CreateAt(root, &draft, 0, 0, 100, 100);
    shape->GetNode(2)->SetPoint({100, 50});
    shape->SetBoundsRect({301, 400, 100, 200});
    EXPECT_EQ(shape->GetOwnRect(), (TRect{100, 200, 301, 400}));
    EXPECT_EQ(shape->NodePoint(2), (TPoint{200, 200})) << "100 div 2 + 301 div 2";
    EXPECT_EQ(shape->NodePoint(3), (TPoint{200, 200}));
}

TEST_F(ArcTest, MirrorAndMirroringScalesSwitchTheDirection) {
    TLArc* shape = TLArc::CreateAt(root, &draft, 0, 0, 100, 100);
    shape->FlipHorizontal(0);
    EXPECT_EQ(shape->GetArcDirection(), 2);
    shape->FlipVertical(0);
    EXPECT_EQ(shape->GetArcDirection(), 1);
    shape->RotateRight(0, 0);
    EXPECT_EQ(shape->GetArcDirection(), 1) << "a turn keeps the direction";
    shape->ScaleNodes({0, 0}, {10, 10}, {-20, 10});
    EXPECT_EQ(shape->GetArcDirection(), 2) << "mirrors one axis";
    shape->ScaleNodes({0, 0}, {10, 10}, {-20, -10});
    EXPECT_EQ(shape->GetArcDirection(), 2) << "mirrors both";
    shape->ScaleNodes({0, 0}, {10, 10}, {20, 30});
    EXPECT_EQ(shape->GetArcDirection(), 2);
    shape->Lock();
    shape->FlipHorizontal(0);
    EXPECT_EQ(shape->GetArcDirection(), 2);
}

TEST_F(ArcTest, ArrowHeadBaseLiesOnTheEllipseShiftedByTheHeadLength) {
    TLArc* shape = TLArc::CreateAt(root, &draft, 0, 0, 20000000, 20000000); // circle of radius 10 mm
    shape->GetNode(2)->SetPoint({20000000, 10000000});                      // east
    shape->GetNode(3)->SetPoint({10000000, 0});                             // north
    const double perimeter = M_PI * std::sqrt(2.0 * 2 * 1e14);
    shape->SetArrowHeadLength(static_cast<int>(perimeter / 8)); // an eighth of the way around
    const double h = 10000000 * std::sqrt(0.5);
    // Direction 1: the shift is added at the start (angle 0 -> 45 degrees, below the centre on the screen)
    // and subtracted at the end (-90 -> -135 degrees).
    EXPECT_NEAR(shape->ArrowBasePoint(2).x, 10000000 + h, 2);
    EXPECT_NEAR(shape->ArrowBasePoint(2).y, 10000000 + h, 2);
    EXPECT_NEAR(shape->ArrowBasePoint(3).x, 10000000 - h, 2);
    EXPECT_NEAR(shape->ArrowBasePoint(3).y, 10000000 - h, 2);
    shape->SetArcDirection(2);
    EXPECT_NEAR(shape->ArrowBasePoint(2).y, 10000000 - h, 2);
    EXPECT_NEAR(shape->ArrowBasePoint(3).x, 10000000 + h, 2);
}

TEST_F(ArcTest, ArrowHeadOfAPointOffTheEllipseIsStillDefined) {
    TLArc* shape = TLArc::CreateAt(root, &draft, 0, 0, 2000, 1000);
    shape->SetArrowHeadLength(0);
    shape->GetNode(2)->SetPoint({2600, 500}); // beyond the right vertex: arccos of more than 1
    shape->GetNode(3)->SetPoint({-900, 400}); // beyond the left one
    EXPECT_EQ(shape->ArrowBasePoint(2), (TPoint{2000, 500}));
    EXPECT_EQ(shape->ArrowBasePoint(3), (TPoint{0, 500}));
}

TEST_F(ArcTest, ArrowHeadsSitAtTheStartForAsRightAndAtTheEndForAsLeft) {
    struct Case {
        Cad::TArrowStyle style;
        bool atStart, atEnd;
    };
    for (const Case c : {Case{Cad::asNone, false, false}, Case{Cad::asRight, true, false},
                         Case{Cad::asLeft, false, true}, Case{Cad::asBoth, true, true}}) {
        TLArc* shape = arc({50, 30}, {30, 10}, 1); // start east, end north, both on the circle
        shape->SetArrowStyle(c.style);
        shape->SetArrowHeadLength(800000); // 8 pixels, 2 to either side
        QImage image = WhiteCanvas(60, 60);
        PaintPass(*shape, image, false);
        // A filled head is wider than the one-pixel arc near its tip.
        EXPECT_EQ(CountInk(image, QRect(46, 24, 8, 12)) > 12, c.atStart) << c.style;
        EXPECT_EQ(CountInk(image, QRect(24, 6, 12, 8)) > 12, c.atEnd) << c.style;
        shape->Free();
    }
}
