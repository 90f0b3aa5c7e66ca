// Link points: construction and registration with the layer, binding to line ends, hit tests at different
// zooms, the direction under mirroring and turning, the look, and what they write.

#include "cad/drawingtext/CadWriter.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/GrabHandle.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/cad/PaintProbe.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Cad;

namespace {

// A draft at a zoom of 10 pixels per mm.
class ZoomDraft : public FakeDraft {
public:
    // With 1 mm being 1000000 units, 100000 units per pixel give the 10 pixels per mm on which the
    // pixel positions in the tests below rest.
    static constexpr int UnitsPerPixel = 100000;
    // Integer division truncates towards zero, so a length under 100000 units becomes 0 pixels,
    // while 0.1 mm gives exactly 1.
    int LengthToPixelsX(int length) const override { return length / UnitsPerPixel; }
    int LengthToPixelsY(int length) const override { return length / UnitsPerPixel; }
    int ModelToScreenX(int value) const override { return value / UnitsPerPixel; }
    int ModelToScreenY(int value) const override { return value / UnitsPerPixel; }
    // The edges are converted one by one, so the pixel width depends on where the rectangle lies:
    // 90000 to 110000 becomes 0 to 1, although a length of 20000 alone converts to 0.
    TRect ModelToScreenRect(const TRect& r) const override {
        return {r.left / UnitsPerPixel, r.top / UnitsPerPixel, r.right / UnitsPerPixel,
                r.bottom / UnitsPerPixel};
    }
    TPoint ModelToScreenPoint(TPoint p) const override { return {p.x / UnitsPerPixel, p.y / UnitsPerPixel}; }
    // Uses pixelLength rather than UnitsPerPixel so that a test can widen the hit tolerance
    // without shifting where points land on the screen.
    int PixelsToLengthX(int pixels) const override { return pixels * pixelLength; }
    int PixelsToLengthY(int pixels) const override { return pixels * pixelLength; }
    // Does not restore what ModelToScreenX cut off: 1050000 becomes pixel 10 and comes back as
    // 1000000.
    int ScreenToModelX(int value) const override { return value * UnitsPerPixel; }
    int ScreenToModelY(int value) const override { return value * UnitsPerPixel; }

    // What PixelsToLength answers per pixel (the hit tolerance follows it).
    int pixelLength = UnitsPerPixel;
};

class LinkPointTest : public testing::Test {
protected:
    TLLinkPoint* point(int x, int y, TLinkDirection direction = ldTop) {
        return TLLinkPoint::CreateAt(layer, &draft, x, y, direction);
    }

    // A line end (a registered node of a two-node line at (x, y)) for binding tests.
    TLRegisteredNode* lineEnd(int x, int y) {
        // The nodes form an L: (x, y), then 5 mm to the right, then 5 mm down. Both outer nodes
        // are registered ones, the corner is a plain link line node.
        auto* line = TLBase::Create<TLLinkLine>(layer, &draft, QString());
        line->AddNode(TLBase::Create<TLRegisteredNode>(line, x, y));
        line->AddNode(TLBase::Create<TLLinkLineNode>(line, x + 5 * kMillimetre, y));
        line->AddNode(TLBase::Create<TLRegisteredNode>(line, x + 5 * kMillimetre, y + 5 * kMillimetre));
        // The unchecked cast holds because the node added first is a registered one; keep that
        // order when changing the line.
        return static_cast<TLRegisteredNode*>(line->GetNode(0));
    }

    // Must stay declared before layerOwner: the layer is built with the address of this draft, and
    // members are destroyed in reverse order, so the draft outlives the layer.
    ZoomDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    // Borrowed from layerOwner and initialised from it, so it has to follow it in the declaration
    // order.
    TLLayer* layer = layerOwner.get();
};

} // namespace

TEST_F(LinkPointTest, CreateAtHasOneNodeAndRegistersWithItsLayer) {
    TLLinkPoint* p = point(3 * kMillimetre, 4 * kMillimetre, ldRight);
    EXPECT_EQ(p->NodeCount(), 1);
    EXPECT_EQ(p->GetPosition(), (TPoint{3 * kMillimetre, 4 * kMillimetre}));
    EXPECT_EQ(p->GetLinkDirection(), ldRight);
    // A single node spans no area, so left equals right and top equals bottom.
    EXPECT_EQ(p->GetBoundsRect(),
              (TRect{3 * kMillimetre, 4 * kMillimetre, 3 * kMillimetre, 4 * kMillimetre}));
    EXPECT_EQ(p->GetDescription(), "Verbindungspunkt");
    EXPECT_TRUE(layer->GetLinkPoints().contains(p));

    // Inside an element in the layer too; a point outside any layer registers nowhere.
    auto* element = TLBase::Create<TLShape>(layer, &draft, QString());
    TLLinkPoint* nested = TLLinkPoint::CreateAt(element, &draft, 0, 0, ldLeft);
    EXPECT_TRUE(layer->GetLinkPoints().contains(nested));
    element->Free();
    // The element took its point with it. From here on nested serves only as a value to look up
    // and must not be dereferenced.
    EXPECT_FALSE(layer->GetLinkPoints().contains(nested));
    p->Free();
    EXPECT_TRUE(layer->GetLinkPoints().isEmpty());

    // Created without a parent and without CreateAt, the point has no node and shows the defaults;
    // TLOwned frees it, as no layer does.
    const TLOwned<TLLinkPoint> plain = CreateOwned<TLLinkPoint>(nullptr, &draft, QString());
    EXPECT_EQ(plain->GetLinkDirection(), ldTop);
    EXPECT_EQ(plain->NodeCount(), 0);
    EXPECT_EQ(plain->GetOwnRect(), TRect{});
}

TEST_F(LinkPointTest, HitToleranceIsFourPixelsButAtLeastOneMillimetre) {
    TLLinkPoint* p = point(10 * kMillimetre, 10 * kMillimetre);
    // At 10 pixels per mm four pixels are 0.4 mm: the 1 mm minimum holds, edges included.
    EXPECT_TRUE(p->HitTest(10 * kMillimetre + 900000, 10 * kMillimetre - 900000));
    // Both offsets are a full 1 mm here, about 1.41 mm along the diagonal, and it still hits: the
    // zone is a square, not a circle.
    EXPECT_TRUE(p->HitTest(11 * kMillimetre, 9 * kMillimetre));
    EXPECT_FALSE(p->HitTest(11 * kMillimetre + 1, 10 * kMillimetre));
    // The inner zone is narrower at this zoom, its edge lying between 0.5 mm and 0.6 mm. The
    // cursor checks below agree with it: a hand at 0.4 mm, none at 0.9 mm, where HitTest would
    // still hit.
    EXPECT_TRUE(p->HitTestInner(10 * kMillimetre + 500000, 10 * kMillimetre));
    EXPECT_FALSE(p->HitTestInner(10 * kMillimetre + 600000, 10 * kMillimetre));
    EXPECT_EQ(p->GetCursorAt(10 * kMillimetre, 10 * kMillimetre + 400000), Qt::PointingHandCursor);
    EXPECT_NE(p->GetCursorAt(10 * kMillimetre, 10 * kMillimetre + 900000), Qt::PointingHandCursor);
    // The point sits at pixel 100, so 109 is 0.9 mm away and inside the 1 mm minimum, while 112 is
    // 1.2 mm away and outside.
    EXPECT_TRUE(p->HitTestPixels(109, 100));
    EXPECT_FALSE(p->HitTestPixels(112, 100));

    // Zoomed out until four pixels are 2 mm: a click 1.9 mm away hits too.
    draft.pixelLength = 500000;
    // The same point now answers differently, so the tolerance has to be worked out on each call:
    // 4 pixels of 500000 units are 2000000, above the 1 mm minimum.
    EXPECT_TRUE(p->HitTest(10 * kMillimetre + 1900000, 10 * kMillimetre));
    EXPECT_TRUE(p->HitTestInner(10 * kMillimetre + 1900000, 10 * kMillimetre));
    EXPECT_FALSE(p->HitTest(12 * kMillimetre + 1, 10 * kMillimetre));
}

TEST_F(LinkPointTest, CanLinkToRefusesItselfWhileBoundAndWhenItsOwnerSaysNo) {
    TLLinkPoint* a = point(0, 0);
    TLLinkPoint* b = point(0, 0);
    EXPECT_FALSE(a->CanLinkTo(a));
    EXPECT_TRUE(a->CanLinkTo(b));
    TLLinkPoint* asked = nullptr;
    // The handler records whom it was asked about, which shows that the refusal comes from the
    // handler and that it receives the two points in the order sender, other.
    a->OnCanLink = [&](TLLinkPoint* sender, TLLinkPoint* other) {
        EXPECT_EQ(sender, a);
        asked = other;
        return false;
    };
    EXPECT_FALSE(a->CanLinkTo(b));
    EXPECT_EQ(asked, b);
    // Without the handler, the refusal after attaching can only come from the binding. It also
    // drops a lambda that refers to local variables of this test.
    a->OnCanLink = nullptr;
    lineEnd(0, 0)->AttachTo(a);
    EXPECT_FALSE(a->CanLinkTo(b));
}

TEST_F(LinkPointTest, ABoundEndJumpsOntoThePointAndFollowsIt) {
    TLLinkPoint* p = point(2 * kMillimetre, 3 * kMillimetre, ldLeft);
    TLRegisteredNode* end = lineEnd(0, 0);
    // Building the point and the line may have reported changes already; clearing them leaves only
    // what attaching causes.
    draft.ClearReports();
    end->AttachTo(p);
    EXPECT_EQ(p->GetRegisteredNode(), end);
    EXPECT_EQ(end->GetPoint(), (TPoint{2 * kMillimetre, 3 * kMillimetre}));
    // The callback is set only while a node is bound; the check after detaching expects it to be
    // empty again.
    EXPECT_TRUE(p->OnLinkPointMoved);
    EXPECT_GT(draft.ChangeCount(p), 0);
    TLLinkLine* line = nullptr;
    bool isStart = false;
    ASSERT_TRUE(p->GetLinkLine(line, isStart));
    EXPECT_EQ(line, end->GetOwner());
    EXPECT_TRUE(isStart);

    p->MoveBy(kMillimetre, 0);
    EXPECT_EQ(end->GetPoint(), (TPoint{3 * kMillimetre, 3 * kMillimetre}));

    // No node is named, yet the link is undone on both sides: the end no longer counts as attached
    // either.
    p->DetachFrom(nullptr);
    EXPECT_FALSE(end->IsAttached());
    EXPECT_FALSE(p->OnLinkPointMoved);
    EXPECT_FALSE(p->GetLinkLine(line, isStart));
    // A failed lookup also resets the out parameter, which still held the line from the successful
    // call above.
    EXPECT_EQ(line, nullptr);
    // The point goes on to 4 mm while the released end stays at 3 mm.
    p->MoveBy(kMillimetre, 0);
    EXPECT_EQ(end->GetPoint(), (TPoint{3 * kMillimetre, 3 * kMillimetre}));
}

TEST_F(LinkPointTest, OnlyARegisteredNodeIsAccepted) {
    TLLinkPoint* p = point(0, 0);
    // A plain TLNode is not a registered node, so AttachTo ignores it and leaves the point free.
    const TLOwned<TLNode> plain = CreateOwned<TLNode>(nullptr);
    p->AttachTo(plain.get());
    EXPECT_FALSE(p->IsAttached());
}

TEST_F(LinkPointTest, TheDirectionTurnsWithTheFigure) {
    struct Case {
        TLinkDirection before, mirroredX, mirroredY, left, right;
    };
    // Each row gives the starting direction and the result of every operation. With y growing
    // downwards, a left turn takes ldLeft to ldBottom, ldBottom to ldRight and so on, and a right
    // turn goes the other way round.
    const Case cases[] = {{ldLeft, ldRight, ldLeft, ldBottom, ldTop},
                          {ldTop, ldTop, ldBottom, ldLeft, ldRight},
                          {ldRight, ldLeft, ldRight, ldTop, ldBottom},
                          {ldBottom, ldBottom, ldTop, ldRight, ldLeft}};
    for (const Case& c : cases) {
        TLLinkPoint* p = point(2 * kMillimetre, 0, c.before);
        p->FlipHorizontal(0);
        EXPECT_EQ(p->GetLinkDirection(), c.mirroredX);
        EXPECT_EQ(p->GetPosition(), (TPoint{-2 * kMillimetre, 0}));
        // Each operation changes the direction in place, so it is put back before the next one.
        // The position is not reset, as it is checked only after the first flip.
        p->SetLinkDirection(c.before);
        p->FlipVertical(kMillimetre);
        EXPECT_EQ(p->GetLinkDirection(), c.mirroredY);
        p->SetLinkDirection(c.before);
        p->RotateLeft(0, 0);
        EXPECT_EQ(p->GetLinkDirection(), c.left);
        p->SetLinkDirection(c.before);
        p->RotateRight(0, 0);
        EXPECT_EQ(p->GetLinkDirection(), c.right);
        p->Free();
    }
}

TEST_F(LinkPointTest, KeepsItsLookAndWritesItsDirection) {
    TLLinkPoint* p = point(kMillimetre, 2 * kMillimetre, ldBottom);
    // The Apply calls are expected to have no effect on a link point, so each one passes a value
    // that differs from the default checked below.
    p->ApplyPenColor(TColor(0x0000FFu));
    p->ApplyPenWidth(5 * kMillimetre);
    p->ApplyBrushColor(TColor(0x00FF00u));
    p->ApplyPenStyle(psDash);
    EXPECT_EQ(p->GetPenColor(), clBlack);
    EXPECT_EQ(p->GetPenWidth(), TLDrawingShape::DefaultPenWidth);
    EXPECT_EQ(p->GetBrushColor(), clWhite);
    EXPECT_EQ(p->GetPenStyle(), psSolid);

    draft.ClearReports();
    // Setting the direction it already has must not report a change; only the real change two
    // lines further on counts, and exactly once.
    p->SetLinkDirection(ldBottom);
    EXPECT_EQ(draft.ChangeCount(p), 0);
    p->SetLinkDirection(ldLeft);
    EXPECT_EQ(draft.ChangeCount(p), 1);

    TLCadWriter writer;
    p->WriteProperties(writer);
    const QString text = writer.GetText();
    EXPECT_TRUE(text.contains("PenWidth = 300000")) << text.toStdString();
    // The direction has to be the last property written; trimming removes the line break after it.
    EXPECT_TRUE(text.trimmed().endsWith("LinkDirection = ldLeft")) << text.toStdString();
}

TEST_F(LinkPointTest, ItsHandleMovesThePoint) {
    TLLinkPoint* p = point(kMillimetre, kMillimetre);
    p->Select();
    auto* handle = p->FindGrabHandle(0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetKind(), 0);
    EXPECT_EQ(handle->GetPosition(), (TPoint{kMillimetre, kMillimetre}));
    TLRegisteredNode* end = lineEnd(0, 0);
    end->AttachTo(p);
    // The drag target is an absolute position, not an offset: from (1, 1) mm the point lands on
    // (4, 5) mm and takes the handle and the bound end with it.
    handle->DragTo({4 * kMillimetre, 5 * kMillimetre});
    EXPECT_EQ(p->GetPosition(), (TPoint{4 * kMillimetre, 5 * kMillimetre}));
    EXPECT_EQ(handle->GetPosition(), (TPoint{4 * kMillimetre, 5 * kMillimetre}));
    EXPECT_EQ(end->GetPoint(), (TPoint{4 * kMillimetre, 5 * kMillimetre})); // the line followed
}

namespace {

// The pixel colour at (x, y) after drawing the layer into a white image.
class Probe {
public:
    // The shape is drawn once, here, in both passes. A later change to the shape or draft needs a
    // new Probe to be seen.
    explicit Probe(TLShape* shape) : m_image(200, 200, QImage::Format_ARGB32) {
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        shape->Draw(painter, false);
        shape->Draw(painter, true);
    }
    // Only pure blue counts; a pixel blended with the white background would not match.
    bool blue(int x, int y) const { return m_image.pixelColor(x, y) == QColor(Qt::blue); }
    int bluePixels() const {
        int count = 0;
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                count += blue(x, y);
        return count;
    }

private:
    QImage m_image;
};

} // namespace

TEST_F(LinkPointTest, AFreePointShowsACrossAndAStubTowardsItsDirection) {
    point(10 * kMillimetre, 10 * kMillimetre, ldRight); // pixel (100, 100), 10 pixels per mm
    const Probe probe(layer);
    EXPECT_TRUE(probe.blue(95, 95)); // on the diagonals
    EXPECT_TRUE(probe.blue(105, 95));
    EXPECT_TRUE(probe.blue(95, 105));
    EXPECT_TRUE(probe.blue(106, 100)); // the stub points right
    // The same distance to the left and above stays white, so the stub shows on the side of its
    // direction only.
    EXPECT_FALSE(probe.blue(94, 100));
    EXPECT_FALSE(probe.blue(100, 94));
    EXPECT_FALSE(probe.blue(115, 100));
}

TEST_F(LinkPointTest, ABoundPointShowsACircleAndNothingWhileRunning) {
    TLLinkPoint* p = point(10 * kMillimetre, 10 * kMillimetre, ldTop);
    lineEnd(0, 0)->AttachTo(p);
    // Attaching pulled the line's start onto the point, so a visible line would run through the
    // area being probed.
    layer->GetLinkLines().constFirst()->SetPenColor(clNone); // only the point paints
    {
        const Probe probe(layer);
        EXPECT_TRUE(probe.blue(106, 100)); // radius 0.6 mm = 6 pixels
        EXPECT_TRUE(probe.blue(100, 94));
        EXPECT_FALSE(probe.blue(100, 100)); // unfilled
        EXPECT_FALSE(probe.blue(110, 110)); // no cross
    }
    draft.runMode = ILDraft::Simulating;
    // A new Probe paints again under the changed run mode. The count covers the whole image, so no
    // part of the symbol may remain.
    EXPECT_EQ(Probe(layer).bluePixels(), 0);
}

namespace {

// A point at (10 mm, 10 mm) bound to the start of a link line that paints nothing itself.
void addBoundPoint(TLLayer* layer, ILDraft* draft) {
    // Layer and draft are parameters because the test below needs the same scene at two zooms.
    TLLinkPoint* point = TLLinkPoint::CreateAt(layer, draft, 10 * kMillimetre, 10 * kMillimetre, ldTop);
    auto* line = TLBase::Create<TLLinkLine>(layer, draft, QString());
    line->AddNode(TLBase::Create<TLRegisteredNode>(line, 0, 0));
    line->AddNode(TLBase::Create<TLRegisteredNode>(line, 5 * kMillimetre, 0));
    line->SetPenColor(clNone);
    static_cast<TLRegisteredNode*>(line->GetNode(0))->AttachTo(point);
}

QImage paintBothPasses(TLShape* shape) {
    QImage image = WhiteCanvas(640, 640);
    PaintBothPasses(*shape, image);
    return image;
}

// The circle of a bound point as a plain painter draws it: a round-capped blue pen, no brush.
QImage plainCircle(QPoint centre, int radius, int penWidth) {
    QImage image = WhiteCanvas(640, 640);
    QPainter painter(&image);
    // The images are compared pixel for pixel, so cap, join, colour and width must all match the
    // pen of the point.
    painter.setPen(QPen(QColor(0, 0, 255), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawEllipse(centre, radius, radius);
    return image;
}

} // namespace

TEST_F(LinkPointTest, ACirclePaintedAtAnotherZoomGetsItsOwnPenWidth) {
    // Points share their pen while its width stays; each paint must still use the width of its own zoom.
    ScaledDraft closeUp(20000); // 50 pixels per mm: the symbol pen of 0.1 mm is 5 pixels wide
    const TLOwned<TLLayer> closeUpLayer = CreateOwned<TLLayer>(nullptr, &closeUp, QStringLiteral("Drawing"));
    addBoundPoint(layer, &draft);
    addBoundPoint(closeUpLayer.get(), &closeUp);
    // At 20000 units per pixel, 10 mm is pixel 500 and the 0.6 mm radius is 30 pixels. At 100000
    // the same circle has its centre at 100, radius 6 and a pen 1 pixel wide.
    const QImage near = plainCircle({500, 500}, 30, 5);
    const QImage far = plainCircle({100, 100}, 6, 1);
    EXPECT_EQ(paintBothPasses(closeUpLayer.get()), near);
    EXPECT_EQ(paintBothPasses(layer), far);
    // Painting close up again after the far view catches a pen still holding the width of 1 from
    // the paint in between.
    EXPECT_EQ(paintBothPasses(closeUpLayer.get()), near);
}
