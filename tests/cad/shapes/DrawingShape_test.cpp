// The drawing-shape base: style properties and their setters, the error mark, the node operations, the
// geometry and style overrides, cloning, and the two painting passes probed in an image.

#include "cad/core/ShapeInterfaces.h"
#include "cad/shapes/DrawingShape.h"
#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "tests/support/cad/PaintProbe.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A rectangle that keeps its own look.
class TLFixedBox : public TLRectangle, public ILFixedShape {
    Q_OBJECT
public:
    using TLRectangle::TLRectangle;
};

// The two colours of the selection pass: lime for a selected shape, yellow for a selected one that
// is locked.
const QColor lime(0, 255, 0);
const QColor yellow(255, 255, 0);

class DrawingShapeTest : public testing::Test {
protected:
    // A poly line under the root through the points.
    TLPolyLine* polyLine(const QList<TPoint>& points) {
        auto* shape = TLBase::Create<TLPolyLine>(root, &draft, QString());
        shape->AddPoints(points);
        return shape;
    }

    // The draft has to be declared before the root: members are destroyed in reverse order, so the
    // shapes go while the draft they were created with still exists.
    ScaledDraft draft; // 0.1 mm a pixel
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

} // namespace

TEST_F(DrawingShapeTest, CommonConstructorGivesTheDefaultStyle) {
    auto* shape = TLBase::Create<TLRectangle>(root, &draft, QString());
    EXPECT_EQ(shape->GetBrushColor(), clWhite);
    EXPECT_EQ(shape->GetBrushStyle(), Cad::bsClear);
    EXPECT_EQ(shape->GetPenColor(), clBlack);
    EXPECT_EQ(shape->GetPenMode(), Cad::pmCopy);
    EXPECT_EQ(shape->GetPenStyle(), Cad::psSolid);
    EXPECT_EQ(shape->GetPenWidth(), 300000);
    EXPECT_EQ(shape->NodeCount(), 0);
    EXPECT_FALSE(shape->GetErrorMarked());
}

TEST_F(DrawingShapeTest, BrushColorSetsTheMatchingBrushStyle) {
    auto* shape = TLBase::Create<TLRectangle>(root, &draft, QString());
    // Creating the shape may report changes of its own; the counts below start from zero after
    // this call.
    draft.ClearReports();
    shape->SetBrushColor(clWhite); // same colour, but the style bsClear does not match a colour
    EXPECT_EQ(shape->GetBrushStyle(), Cad::bsSolid);
    EXPECT_EQ(draft.ChangeCount(shape), 1);
    shape->SetBrushColor(clWhite);
    EXPECT_EQ(draft.ChangeCount(shape), 1) << "unchanged colour and matching style";
    // Colour and style change together here but are reported once, which brings the count to 2.
    // The green below switches both back to a solid fill and makes it 3.
    shape->SetBrushColor(clNone);
    EXPECT_EQ(shape->GetBrushStyle(), Cad::bsClear);
    shape->SetBrushColor(TColor(0x00FF00));
    EXPECT_EQ(shape->GetBrushStyle(), Cad::bsSolid);
    EXPECT_EQ(draft.ChangeCount(shape), 3);
}

TEST_F(DrawingShapeTest, SettersReportOnlyRealChanges) {
    auto* shape = TLBase::Create<TLRectangle>(root, &draft, QString());
    // These values repeat the defaults of a new shape, so this list has to run before newValue,
    // which changes them.
    const std::vector<std::function<void()>> sameValue = {
        [&] { shape->SetBrushStyle(Cad::bsClear); }, [&] { shape->SetPenColor(clBlack); },
        [&] { shape->SetPenMode(Cad::pmCopy); }, [&] { shape->SetPenStyle(Cad::psSolid); },
        [&] { shape->SetPenWidth(300000); }};
    const std::vector<std::function<void()>> newValue = {
        [&] { shape->SetBrushStyle(Cad::bsCross); }, [&] { shape->SetPenColor(clNone); },
        [&] { shape->SetPenMode(Cad::pmXor); }, [&] { shape->SetPenStyle(Cad::psDot); },
        [&] { shape->SetPenWidth(1); }};
    draft.ClearReports();
    for (const auto& set : sameValue)
        set();
    EXPECT_EQ(draft.ChangeCount(shape), 0);
    for (const auto& set : newValue)
        set();
    // Five setters were called with a new value, and each reports exactly one change.
    EXPECT_EQ(draft.ChangeCount(shape), 5);
}

TEST_F(DrawingShapeTest, ErrorMarkReachesDrawingChildrenAndShowsItsTextAsHint) {
    auto* group = TLBase::Create<TLGroupedShape>(root, &draft, QString());
    auto* inner = TLRectangle::CreateAt(group, &draft, 0, 0, 10, 10);
    // The child gets a text of its own so that clearing the mark on the group can be seen to empty
    // the child's text too.
    inner->AddErrorText("first");
    group->AddErrorText("Leitung offen");
    group->AddErrorText("Anschluss frei");
    EXPECT_EQ(group->GetHint(), "Gruppe von Objekten") << "not marked yet";
    group->SetErrorMarked(true);
    EXPECT_TRUE(inner->GetErrorMarked());
    // Once the shape is marked, the collected texts replace the description as the hint, in the
    // order they were added and joined by a line break.
    EXPECT_EQ(group->GetHint(), "Leitung offen\r\nAnschluss frei");
    // Removing the mark goes down to the children like setting it, and also drops the texts. The
    // hints then fall back to the descriptions.
    group->SetErrorMarked(false);
    EXPECT_FALSE(inner->GetErrorMarked());
    EXPECT_EQ(group->GetErrorText(), "");
    EXPECT_EQ(inner->GetErrorText(), "");
    EXPECT_EQ(inner->GetHint(), "Rechteck");
}

TEST_F(DrawingShapeTest, NodeOperations) {
    struct Case {
        const char* name;
        std::function<void(TLDrawingShape&)> op;
        QList<TPoint> expected;
    };
    const QList<TPoint> start{{10, 20}, {-30, 5}, {1, 3}};
    // A mirror at 10 gives x' = 2 x 10 - x, so -30 becomes 50 and 1 becomes 19. Turning right is
    // the reverse of turning left: x' = cx - (y - cy) and y' = cy + (x - cx), so (10, 20) becomes
    // (-20, 10).
    const std::vector<Case> cases = {
        {"offset", [](TLDrawingShape& s) { s.OffsetNodes(5, -5); }, {{15, 15}, {-25, 0}, {6, -2}}},
        {"set all", [](TLDrawingShape& s) { s.SetAllNodes(7, 8); }, {{7, 8}, {7, 8}, {7, 8}}},
        {"mirror x", [](TLDrawingShape& s) { s.MirrorNodesX(10); }, {{10, 20}, {50, 5}, {19, 3}}},
        {"mirror y", [](TLDrawingShape& s) { s.MirrorNodesY(0); }, {{10, -20}, {-30, -5}, {1, -3}}},
        // left: x' = cx + (y - cy), y' = cy - (x - cx)
        {"rotate left", [](TLDrawingShape& s) { s.RotateNodesLeft(0, 0); }, {{20, -10}, {5, 30}, {3, -1}}},
        {"rotate right",
         [](TLDrawingShape& s) { s.RotateNodesRight(0, 0); },
         {{-20, 10}, {-5, -30}, {-3, 1}}},
        // factor 1.5 on both axes about (0, 0); halves go to the even neighbour: 1.5 -> 2, 4.5 -> 4
        {"scale",
         [](TLDrawingShape& s) {
             // The factor is (new - fixed) / (old - fixed) = 3 / 2 for both axes, so 10 becomes 15
             // and 5 becomes 7.5, which rounds to 8.
             s.ScaleNodes({0, 0}, {2, 2}, {3, 3});
         },
         {{15, 30}, {-45, 8}, {2, 4}}},
        {"scale from the axis line",
         [](TLDrawingShape& s) {
             // Old and fixed point share their X, so the X factor would divide by zero. The whole
             // operation is then left out, also for Y, where 3 / 2 could be worked out.
             s.ScaleNodes({0, 0}, {0, 2}, {3, 3});
         },
         start},
        {"scale from the other axis line",
         [](TLDrawingShape& s) {
             // The same with the axes exchanged: the Y distance is zero, and X is not scaled
             // either.
             s.ScaleNodes({0, 0}, {2, 0}, {3, 3});
         },
         start},
    };
    for (const Case& c : cases) {
        TLPolyLine* shape = polyLine(start);
        // Adding the points may have been reported; only what the operation itself reports is to
        // be counted.
        draft.ClearReports();
        c.op(*shape);
        EXPECT_EQ(NodePoints(*shape), c.expected) << c.name;
        EXPECT_EQ(draft.ChangeCount(shape), 0) << c.name << ": node operations report nothing";
        // A second shape with the same points goes through the same operation while locked and has
        // to keep them all.
        TLPolyLine* locked = polyLine(start);
        locked->Lock();
        c.op(*locked);
        EXPECT_EQ(NodePoints(*locked), start) << c.name << " on a locked shape";
    }
}

TEST_F(DrawingShapeTest, TurnsAndFlipsMoveTheNodesAndTheBounds) {
    TLPolyLine* shape = polyLine({{0, 0}, {40, 10}});
    // About the origin a right turn maps (x, y) to (-y, x), so (40, 10) becomes (-10, 40) and the
    // bounds now reach to the left of zero.
    shape->RotateRight(0, 0);
    EXPECT_EQ(NodePoints(*shape), (QList<TPoint>{{0, 0}, {-10, 40}}));
    EXPECT_EQ(shape->GetBoundsRect(), (TRect{-10, 0, 0, 40}));
    // Mirroring at 5 gives x' = 10 - x: 0 becomes 10 and -10 becomes 20.
    shape->FlipHorizontal(5);
    EXPECT_EQ(NodePoints(*shape), (QList<TPoint>{{10, 0}, {20, 40}}));
    shape->FlipVertical(0);
    EXPECT_EQ(shape->GetBoundsRect(), (TRect{10, -40, 20, 0}));
    // The flip before left the nodes at (10, 0) and (20, -40). A left turn maps (x, y) to (y, -x),
    // which gives (0, -10) and (-40, -20).
    shape->RotateLeft(0, 0);
    EXPECT_EQ(NodePoints(*shape), (QList<TPoint>{{0, -10}, {-40, -20}}));
}

TEST_F(DrawingShapeTest, MovesAndResizesKeepBoundsCurrentUpToTheRoot) {
    auto* group = TLBase::Create<TLGroupedShape>(root, &draft, QString());
    TLRectangle* box = TLRectangle::CreateAt(group, &draft, 0, 0, 100, 50);
    group->MoveBy(10, 20);
    EXPECT_EQ(box->GetBoundsRect(), (TRect{10, 20, 110, 70}));
    // The root follows the right and bottom edge of the moved box, while its left and top stay at
    // 0.
    EXPECT_EQ(root->GetBoundsRect(), (TRect{0, 0, 110, 70}));
    // MoveTo takes the target of the top-left corner, not a distance, so it undoes the move by
    // (10, 20).
    group->MoveTo(0, 0);
    EXPECT_EQ(box->GetBoundsRect(), (TRect{0, 0, 100, 50}));
    // The corner goes from (100, 50) to (200, 25) about (0, 0): X is doubled and Y halved, and the
    // child is scaled with the group.
    group->Resize({0, 0}, {100, 50}, {200, 25});
    EXPECT_EQ(box->GetBoundsRect(), (TRect{0, 0, 200, 25}));
    EXPECT_EQ(group->GetBoundsRect(), (TRect{0, 0, 200, 25}));
}

TEST_F(DrawingShapeTest, LockedShapesKeepTheirNodesAndStyleAlsoInsideALockedGroup) {
    auto* group = TLBase::Create<TLGroupedShape>(root, &draft, QString());
    TLRectangle* box = TLRectangle::CreateAt(group, &draft, 0, 0, 100, 50);
    // Only the group is locked. The calls made on the box itself below have to be refused as well,
    // so a lock counts for everything inside the group.
    group->Lock();
    group->MoveBy(10, 10);
    EXPECT_EQ(box->NodePoint(0), (TPoint{0, 0}));
    group->ApplyPenColor(TColor(0x0000FF));
    box->ApplyPenWidth(1);
    box->ApplyBrushColor(clBlack);
    EXPECT_EQ(box->GetPenColor(), clBlack);
    EXPECT_EQ(box->GetPenWidth(), 300000);
    // Black would have switched the brush to solid, so the clear style shows that the brush colour
    // was not applied.
    EXPECT_EQ(box->GetBrushStyle(), Cad::bsClear);
}

TEST_F(DrawingShapeTest, StyleAppliersSetTheStyleUnlessTheShapeIsFixed) {
    auto* group = TLBase::Create<TLGroupedShape>(root, &draft, QString());
    TLRectangle* box = TLRectangle::CreateAt(group, &draft, 0, 0, 100, 50);
    auto* fixed = TLBase::Create<TLFixedBox>(group, &draft, QString());
    group->ApplyPenColor(TColor(0x0000FF));
    group->ApplyPenStyle(Cad::psDash);
    group->ApplyPenWidth(100000);
    group->ApplyBrushColor(clNone);
    // The group takes the style itself and hands it on to its children. The casts give both
    // pointers one type, which the list needs.
    for (TLDrawingShape* shape : {static_cast<TLDrawingShape*>(group), static_cast<TLDrawingShape*>(box)}) {
        EXPECT_EQ(shape->GetPenColor(), TColor(0x0000FF));
        EXPECT_EQ(shape->GetPenStyle(), Cad::psDash);
        EXPECT_EQ(shape->GetPenWidth(), 100000);
        EXPECT_EQ(shape->GetBrushColor(), clNone);
    }
    // The fixed shape sits in the same group and is reached by the same calls, yet it keeps the
    // default style.
    EXPECT_EQ(fixed->GetPenColor(), clBlack);
    EXPECT_EQ(fixed->GetPenStyle(), Cad::psSolid);
    EXPECT_EQ(fixed->GetPenWidth(), 300000);
    EXPECT_EQ(fixed->GetBrushColor(), clWhite);
}

TEST_F(DrawingShapeTest, CloneCopiesNodesAndStyle) {
    auto* polygon = TLBase::Create<TLPolygone>(root, &draft, QString());
    polygon->AddPoints({{0, 0}, {10, 0}, {10, 10}, {5, 15}, {0, 10}});
    polygon->SetPenColor(TColor(0x123456));
    polygon->SetPenMode(Cad::pmXor);
    polygon->SetPenStyle(Cad::psDashDot);
    polygon->SetPenWidth(42);
    polygon->SetBrushColor(clBlack);
    // The brush style has to be set after the brush colour, because setting the colour changes a
    // style that does not match it. Like the other values it differs from the default, so a
    // property missing in the clone shows.
    polygon->SetBrushStyle(Cad::bsCross);
    auto* clone = qobject_cast<TLPolygone*>(polygon->Clone(root, true));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->GetName(), polygon->GetName());
    EXPECT_EQ(NodePoints(*clone), NodePoints(*polygon));
    for (int i = 0; i < clone->NodeCount(); ++i) {
        // The clone needs nodes of its own with itself as their owner; with shared nodes, moving
        // one shape would deform the other.
        EXPECT_NE(clone->GetNode(i), polygon->GetNode(i));
        EXPECT_EQ(clone->GetNode(i)->GetOwner(), clone);
    }
    EXPECT_EQ(clone->GetBoundsRect(), polygon->GetBoundsRect());
    EXPECT_EQ(clone->GetPenColor(), polygon->GetPenColor());
    EXPECT_EQ(clone->GetPenMode(), Cad::pmXor);
    EXPECT_EQ(clone->GetPenStyle(), Cad::psDashDot);
    EXPECT_EQ(clone->GetPenWidth(), 42);
    EXPECT_EQ(clone->GetBrushColor(), clBlack);
    EXPECT_EQ(clone->GetBrushStyle(), Cad::bsCross);
}

TEST_F(DrawingShapeTest, BeginLoadDropsTheNodesBecauseTheTextSuppliesThem) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 0, 0, 100, 50);
    // CreateAt has already given the rectangle its nodes. Were they kept, the nodes read from the
    // text would be added to them.
    box->BeginLoad();
    EXPECT_EQ(box->NodeCount(), 0);
    // Closes the load begun above, although nothing was read in between.
    box->EndLoad();
}

TEST_F(DrawingShapeTest, DraggingACornerResizesAboutTheOppositeCorner) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 0, 0, 100, 50);
    // The handles are looked up only after selecting, as they belong to the selected state.
    box->Select();
    TLGrabHandle* corner = box->FindGrabHandle(2);
    ASSERT_NE(corner, nullptr);
    // Handle 2 sits on the corner (100, 50), and the opposite corner (0, 0) stays fixed, so this
    // drag doubles both sides.
    corner->DragTo({200, 100});
    EXPECT_EQ(box->GetOwnRect(), (TRect{0, 0, 200, 100}));
    EXPECT_EQ(box->FindGrabHandle(2)->GetPosition(), (TPoint{200, 100})) << "the handles are scaled along";
    // Onto the X (or Y) of the opposite corner: nothing.
    box->FindGrabHandle(2)->DragTo({0, 300});
    box->FindGrabHandle(2)->DragTo({300, 0});
    // Either drag would have left a box without width or without height. Such a box could not be
    // scaled up again, because the factor divides by the old size.
    EXPECT_EQ(box->GetOwnRect(), (TRect{0, 0, 200, 100}));
}

// --- Painting ---

TEST_F(DrawingShapeTest, PenWidthConvertsToPixelsAndIsAtLeastOnePixel) {
    struct Case {
        int penWidth;
        int expectedPixels;
    };
    for (const Case c : {Case{300000, 3}, Case{700000, 7}, Case{10000, 1}, Case{0, 1}}) {
        TLLine* line = TLLine::CreateAt(root, &draft, 1000000, 5000000, 9000000, 5000000);
        line->SetPenWidth(c.penWidth);
        QImage image = WhiteCanvas(120, 100);
        PaintPass(*line, image, false);
        // Column 50 crosses the line halfway between its ends at 10 and 90, so the ink in it is
        // the pen width alone. 10000 units are a tenth of a pixel and 0 is none at all, and both
        // are drawn 1 pixel wide.
        EXPECT_EQ(CountInk(image, QRect(50, 0, 1, 100)), c.expectedPixels) << c.penWidth;
        line->Free();
    }
}

TEST_F(DrawingShapeTest, ErrorMarkedShapesDrawTheirOutlineRed) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 1000000, 1000000, 5000000, 5000000);
    box->SetPenWidth(100000);
    box->SetErrorMarked(true);
    QImage image = WhiteCanvas(60, 60);
    PaintPass(*box, image, false);
    EXPECT_EQ(PixelAt(image, 10, 30), QColor(Qt::red));
    EXPECT_EQ(PixelAt(image, 50, 30), QColor(Qt::red));
    // The mark changes the pen only: the brush is still clear, so the inside shows the canvas.
    EXPECT_EQ(PixelAt(image, 30, 30), QColor(Qt::white));
}

TEST_F(DrawingShapeTest, PenColorNoneDrawsNoOutlineButTheBrush) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 1000000, 1000000, 5000000, 5000000);
    box->SetPenColor(clNone);
    // Setting a colour also turns the clear default brush into a solid one, so the style need not
    // be set here.
    box->SetBrushColor(TColor(0x00FF00)); // lime
    QImage image = WhiteCanvas(60, 60);
    PaintPass(*box, image, false);
    EXPECT_EQ(PixelAt(image, 30, 30), lime);
    EXPECT_EQ(CountPixels(image, Qt::black, image.rect()), 0);
}

namespace {

// Sets the active highlight colour of the application palette and puts the palette back afterwards.
class WithHighlight {
public:
    explicit WithHighlight(const QColor& color) : m_previous(QGuiApplication::palette()) {
        QPalette palette = m_previous;
        // Only the active colour group is changed, so the pen has to take its highlight colour
        // from there to pass the test.
        palette.setColor(QPalette::Active, QPalette::Highlight, color);
        QGuiApplication::setPalette(palette);
    }
    ~WithHighlight() { QGuiApplication::setPalette(m_previous); }
    // A copy would put the old palette back when it is destroyed, while the first object is still
    // meant to hold the new one.
    WithHighlight(const WithHighlight&) = delete;
    WithHighlight& operator=(const WithHighlight&) = delete;

private:
    QPalette m_previous;
};

} // namespace

TEST_F(DrawingShapeTest, AFigureRepaintedAfterAPenChangeShowsTheNewPen) {
    // Figures share their pen while it stays the same; every change must reach the next paint, and a
    // system colour follows the palette as it is at that paint.
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 1000000, 1000000, 5000000, 5000000);
    box->SetPenWidth(100000);
    // Each call paints on a new canvas, so no ink of an earlier pen can be taken for the current
    // one.
    const auto paint = [&] {
        QImage image = WhiteCanvas(60, 60);
        PaintPass(*box, image, false);
        return image;
    };
    EXPECT_EQ(PixelAt(paint(), 10, 30), QColor(Qt::black));
    box->SetPenColor(TColor(0x0000FF));
    EXPECT_EQ(PixelAt(paint(), 10, 30), QColor(Qt::red));
    box->SetPenColor(TColor(0xFF00000Du)); // clHighlight
    // The pen colour value stays the same in both rounds and only the palette changes. A pen kept
    // by that value alone would still show the first highlight in the second round.
    for (const QColor& highlight : {QColor(10, 20, 30), QColor(40, 50, 60)}) {
        const WithHighlight palette(highlight);
        EXPECT_EQ(PixelAt(paint(), 10, 30), highlight);
    }
    // Returns to a colour used before the system colour, which must not be left over in the shared
    // pen.
    box->SetPenColor(TColor(0x0000FF));
    EXPECT_EQ(PixelAt(paint(), 10, 30), QColor(Qt::red));
    box->SetPenWidth(300000);
    EXPECT_EQ(CountInk(paint(), QRect(0, 30, 60, 1)), 6); // both sides, 3 pixels each
    box->SetPenStyle(Cad::psClear);
    EXPECT_EQ(CountInk(paint(), QRect(0, 30, 60, 1)), 0);
}

namespace {

// The lengths of the runs of ink and of gaps along row y from x0 to x1.
QList<int> runsAlong(const QImage& image, int y, int x0, int x1) {
    QList<int> runs;
    // The first run takes the kind of the pixel at x0, so the list starts with ink only if the
    // caller starts on ink. Two ink pixels followed by one gap give 2, 1.
    bool ink = PixelAt(image, x0, y) != QColor(Qt::white);
    int length = 0;
    for (int x = x0; x <= x1; ++x) {
        const bool here = PixelAt(image, x, y) != QColor(Qt::white);
        if (here != ink) {
            runs.append(length);
            length = 0;
            ink = here;
        }
        ++length;
    }
    // The last run ends with the row and not with a change of colour, so it has to be added here.
    // A row of one colour gives a single run.
    runs.append(length);
    return runs;
}

} // namespace

TEST_F(DrawingShapeTest, DashedPensAreGeometricWithPatternsScaledByTheZoom) {
    struct Case {
        Cad::TPenStyle style;
        int unitsPerPixel;
        QList<int> pattern; // ink, gap, ...
    };
    // The pattern keeps its length in the model: 14 pixels of 100000 units and 28 pixels of 50000
    // units are both 1400000 units.
    const std::vector<Case> cases = {
        {Cad::psDash, 100000, {14, 5}},
        {Cad::psDash, 50000, {28, 10}},
        {Cad::psDot, 100000, {5, 5}},
        {Cad::psDashDot, 100000, {25, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        ScaledDraft zoomed(c.unitsPerPixel);
        // All coordinates are multiples of unitsPerPixel, so the line runs from pixel 10 to 190 in
        // row 20 at each zoom. It has no parent, so it is freed by hand at the end of the round,
        // before its draft goes away.
        TLLine* line = TLLine::CreateAt(nullptr, &zoomed, 10 * c.unitsPerPixel, 20 * c.unitsPerPixel,
                                        190 * c.unitsPerPixel, 20 * c.unitsPerPixel);
        line->SetPenWidth(2 * c.unitsPerPixel);
        line->SetPenStyle(c.style);
        QImage image = WhiteCanvas(200, 40);
        PaintPass(*line, image, false);
        const QList<int> runs = runsAlong(image, 20, 10, 190);
        // One run more than the pattern is required, because the last run may be cut off by the
        // end of the line. The runs compared below are then complete.
        ASSERT_GE(runs.size(), c.pattern.size() + 1) << c.style;
        for (int i = 0; i < c.pattern.size(); ++i)
            EXPECT_EQ(runs[i], c.pattern[i])
                << "style " << c.style << " zoom " << c.unitsPerPixel << " run " << i;
        // Flat caps: nothing before the start point, although the pen is 2 pixels wide.
        EXPECT_EQ(CountInk(image, QRect(0, 0, 10, 40)), 0) << c.style;
        line->Free();
    }
}

TEST_F(DrawingShapeTest, SelectionPassOutlinesSelectedShapesLimeOrYellowWhenLocked) {
    TLRectangle* box = TLRectangle::CreateAt(root, &draft, 1000000, 1000000, 5000000, 5000000);
    box->SetPenColor(clNone);
    QImage image = WhiteCanvas(60, 60);
    PaintPass(*box, image, true);
    EXPECT_EQ(CountInk(image, image.rect()), 0) << "not selected: no selection mark";

    box->Select();
    PaintPass(*box, image, true);
    // Rows 15 .. 44 of the left edge keep clear of the corners at rows 10 and 50. Between 5 and 30
    // lime pixels out of 30 means a line with gaps.
    const int limeOnLeftEdge = CountPixels(image, lime, QRect(10, 15, 1, 30));
    EXPECT_GT(limeOnLeftEdge, 5);
    EXPECT_LT(limeOnLeftEdge, 30) << "dotted";

    // The shape is deselected and locked first, so that Select meets a shape that is already
    // locked and creates no handles.
    box->Deselect();
    box->Lock();
    box->Select();
    EXPECT_EQ(box->FindGrabHandle(0), nullptr) << "a locked shape shows no handles";
    // A new canvas is needed: the lime pixels of the pass before would still be there and fail the
    // last check.
    image = WhiteCanvas(60, 60);
    PaintPass(*box, image, true);
    EXPECT_GT(CountPixels(image, yellow, QRect(10, 15, 1, 30)), 5);
    EXPECT_EQ(CountPixels(image, lime, image.rect()), 0);
}

TEST_F(DrawingShapeTest, ShapesOutsideTheClipRectangleAreNotDrawnAtAll) {
    // A thick horizontal line whose pen would reach into the clip, but whose bounds do not.
    TLLine* line = TLLine::CreateAt(root, &draft, 1000000, 3000000, 5000000, 3000000);
    line->SetPenWidth(1100000); // 11 pixels: rows 25 .. 35
    QImage image = WhiteCanvas(60, 60);
    {
        // The painter lives in its own block so that painting has ended before the image is
        // examined.
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 32, 60, 10));
        line->Draw(painter, false);
    }
    // The pen alone would have inked rows 32 .. 35 inside the clip. The bounds lie in row 30 and
    // leave the pen width out, so the shape is skipped as a whole.
    EXPECT_EQ(CountInk(image, image.rect()), 0);

    // A vertical line (pixel width 0) inside the clip is drawn.
    TLLine* vertical = TLLine::CreateAt(root, &draft, 3000000, 3300000, 3000000, 5000000);
    {
        // The bounds of this line have no width. An overlap test that takes such a rectangle for
        // empty would skip the line, although it runs through the clip from row 33 on. The image
        // is still white from the check above.
        QPainter painter(&image);
        painter.setClipRect(QRect(0, 32, 60, 10));
        vertical->Draw(painter, false);
    }
    EXPECT_GT(CountInk(image, QRect(25, 32, 10, 10)), 0);
}

TEST_F(DrawingShapeTest, RasterPenModesCombineWithTheCanvas) {
    struct Case {
        Cad::TPenMode mode;
        QColor expected; // on white, with a red pen
    };
    // The modes work on each channel by itself. White is 255, 255, 255 and red 255, 0, 0, so xor
    // gives 0, 255, 255, while the mask keeps red and the merge stays white.
    const std::vector<Case> cases = {
        {Cad::pmCopy, QColor(Qt::red)},    {Cad::pmXor, QColor(0, 255, 255)}, // red ^ white
        {Cad::pmNot, QColor(Qt::black)},                                      // inverted white
        {Cad::pmNotXor, QColor(Qt::red)},                                     // ~(red ^ white)
        {Cad::pmMask, QColor(Qt::red)},                                       // red & white
        {Cad::pmMerge, QColor(Qt::white)},                                    // red | white
        {Cad::pmNop, QColor(Qt::white)},                                      // nothing
        {Cad::pmWhite, QColor(Qt::white)}, {Cad::pmBlack, QColor(Qt::black)},
    };
    for (const Case& c : cases) {
        TLLine* line = TLLine::CreateAt(root, &draft, 1000000, 3000000, 5000000, 3000000);
        line->SetPenColor(TColor(0x0000FF));
        line->SetPenWidth(300000);
        line->SetPenMode(c.mode);
        // The result depends on what is already on the canvas, so each mode starts on white again.
        QImage image = WhiteCanvas(60, 60);
        PaintPass(*line, image, false);
        EXPECT_EQ(PixelAt(image, 30, 30), c.expected) << PenModeToStr(c.mode).toStdString();
        line->Free();
    }
}

#include "DrawingShape_test.moc"
