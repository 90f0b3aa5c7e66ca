// A mixed layer painted through a draft at several zooms and scroll offsets, both passes, must give the very
// pixels of the stored reference images in tests/data/paint (painted by the plain painting path that kept
// the painter's state around every shape). Set ZEL_WRITE_PAINT_REFERENCES to a folder to write the images
// there instead of comparing them. Near the clip's edges, a layer drawn at once paints what its shapes
// paint one by one.

#include "cad/editing/Layer.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Arc.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/Draft.h"
#include "tests/support/TestData.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct PaintCase {
    const char* name;
    double zoom;
    int scrollX;
    int scrollY;
    QRect clip; // empty: no clipping
};

void PrintTo(const PaintCase& c, std::ostream* os) {
    *os << c.name;
}

// Rectangles with brushes and pen modes, an ellipse, an arc, dashed and dotted lines with arrow heads,
// texts (framed, upright, with arrows and marks), link points joined by a link line, selected and locked
// shapes with their grab handles.
TLLayer* buildMixedLayer(TLDraft& draft) {
    TLLayer* layer = TLBase::Create<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    TLRectangle* filled = TLRectangle::CreateAt(layer, &draft, 5 * kMillimetre, 5 * kMillimetre,
                                                35 * kMillimetre, 25 * kMillimetre);
    filled->SetBrushColor(TColor(0x00CCFFu));
    filled->SetPenColor(TColor(0x0000FFu));
    filled->SetPenWidth(700000);
    TLLinkPoint* right =
        TLLinkPoint::CreateAt(filled, &draft, 35 * kMillimetre, 15 * kMillimetre, Cad::ldRight);
    TLLinkPoint::CreateAt(filled, &draft, 5 * kMillimetre, 15 * kMillimetre, Cad::ldLeft);

    TLEllipse* ellipse = TLEllipse::CreateAt(layer, &draft, 45 * kMillimetre, 5 * kMillimetre,
                                             80 * kMillimetre, 30 * kMillimetre);
    ellipse->SetPenStyle(Cad::psDash);
    ellipse->SetBrushColor(TColor(0x80FF80u));
    ellipse->SetBrushStyle(Cad::bsDiagCross);
    TLLinkPoint* left =
        TLLinkPoint::CreateAt(ellipse, &draft, 45 * kMillimetre, 18 * kMillimetre, Cad::ldLeft);
    layer->CreateLinkLine(right, left);

    TLArc::CreateAt(layer, &draft, 90 * kMillimetre, 5 * kMillimetre, 120 * kMillimetre, 30 * kMillimetre);
    TLLine* arrows = TLLine::CreateAt(layer, &draft, 5 * kMillimetre, 40 * kMillimetre, 60 * kMillimetre,
                                      55 * kMillimetre);
    arrows->SetArrowStyle(Cad::asBoth);
    arrows->SetPenStyle(Cad::psDot);
    TLLine* dashDot = TLLine::CreateAt(layer, &draft, 70 * kMillimetre, 40 * kMillimetre, 70 * kMillimetre,
                                       75 * kMillimetre);
    dashDot->SetPenStyle(Cad::psDashDot);
    dashDot->SetPenWidth(500000);

    TLRectangle* xorBox = TLRectangle::CreateAt(layer, &draft, 20 * kMillimetre, 15 * kMillimetre,
                                                55 * kMillimetre, 45 * kMillimetre);
    xorBox->SetPenMode(Cad::pmXor);
    xorBox->SetBrushColor(TColor(0xFF0000u));

    TLText* framed = TLText::CreateAt(layer, &draft, 80 * kMillimetre, 40 * kMillimetre);
    framed->SetText(QStringLiteral("Hallo\r\nWelt"));
    framed->SetFramed(true);
    TLText* marked = TLText::CreateAt(layer, &draft, 10 * kMillimetre, 60 * kMillimetre);
    marked->SetText(QStringLiteral("U\u2191 A\u0332B\u0332 C\u0305\r\nx\u2193"));
    marked->SetTextColor(TColor(0x008000u));
    TLText* upright = TLText::CreateAt(layer, &draft, 110 * kMillimetre, 45 * kMillimetre);
    upright->SetText(QStringLiteral("Hoch\u2191"));
    upright->SetTextDirection(Cad::tdBottomTop);

    TLRectangle* selected = TLRectangle::CreateAt(layer, &draft, 90 * kMillimetre, 60 * kMillimetre,
                                                  120 * kMillimetre, 75 * kMillimetre);
    selected->Select();
    TLLine* locked = TLLine::CreateAt(layer, &draft, 40 * kMillimetre, 70 * kMillimetre, 60 * kMillimetre,
                                      80 * kMillimetre);
    locked->SetLocked(true);
    locked->Select();
    return layer;
}

QImage paintMixedLayer(const PaintCase& c) {
    TLDraft draft(nullptr, 96, 96);
    draft.SetZoom(c.zoom);
    draft.SetScrollX(c.scrollX);
    draft.SetScrollY(c.scrollY);
    TLLayer* layer = buildMixedLayer(draft);
    QImage image(480, 320, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter canvas(&image);
        if (!c.clip.isEmpty())
            canvas.setClipRect(c.clip);
        for (bool selectionPass : {false, true}) {
            canvas.save();
            layer->Draw(canvas, selectionPass);
            canvas.restore();
        }
    }
    layer->Free();
    return image;
}

class MixedLayerPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(MixedLayerPaint, PaintsTheReferencePixels) {
    const PaintCase& c = GetParam();
    const QImage image = paintMixedLayer(c);
    const QString fileName = QStringLiteral("mixed_layer_%1.png").arg(QLatin1String(c.name));
    const QString writeTo = qEnvironmentVariable("ZEL_WRITE_PAINT_REFERENCES");
    if (!writeTo.isEmpty()) {
        ASSERT_TRUE(image.save(QDir(writeTo).filePath(fileName)));
        GTEST_SKIP() << "reference written";
    }
    QImage reference;
    ASSERT_TRUE(reference.loadFromData(readTestData(QStringLiteral("paint/") + fileName)));
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), image.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differing += (image.pixel(x, y) | 0xFF000000u) != (reference.pixel(x, y) | 0xFF000000u) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// Whether a shape near the clip's edges paints must not depend on how it is asked: a whole layer drawn at
// once (where the clip is worked out once per Draw) paints what its shapes paint one by one. Thick lines,
// apart by more than their width, whose pens reach beyond their bounds show every shape that is wrongly
// drawn or left out; scroll offsets a pixel apart put each line at each distance from the edges. One
// painter draws all views in turn, so nothing of one Draw may stay for the next.
TEST(DraftClipPaint, ALayerDrawnAtOncePaintsWhatItsShapesPaintOneByOne) {
    struct View {
        double zoom;
        int scroll;
    };
    std::vector<View> views;
    for (int scroll = 0; scroll < 8; ++scroll)
        views.push_back({1.0, scroll});
    views.insert(views.end(), {{0.5, 0}, {1.37, 40}, {2.33, 150}, {2.33, 149}});
    const QRect clip(50, 40, 200, 120);
    TLDraft draft(nullptr, 96, 96);
    TLLayer* layer = TLBase::Create<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    for (int at = 0; at < 100 * kMillimetre; at += 1700000) {
        TLLine::CreateAt(layer, &draft, 2 * kMillimetre, at, 99 * kMillimetre, at)->SetPenWidth(1100000);
        TLLine::CreateAt(layer, &draft, at, 2 * kMillimetre, at, 99 * kMillimetre)->SetPenWidth(1100000);
    }
    QImage atOnce(480, 320, QImage::Format_RGB32);
    atOnce.fill(Qt::white);
    QPainter canvas(&atOnce);
    canvas.setClipRect(clip);
    for (const View& view : views) {
        SCOPED_TRACE(testing::Message() << view.zoom << " " << view.scroll);
        draft.SetZoom(view.zoom);
        draft.SetScrollX(view.scroll);
        draft.SetScrollY(view.scroll);
        canvas.fillRect(atOnce.rect(), Qt::white);
        layer->Draw(canvas, false);
        QImage oneByOne(atOnce.size(), QImage::Format_RGB32);
        oneByOne.fill(Qt::white);
        {
            QPainter single(&oneByOne);
            single.setClipRect(clip);
            for (TLShape* shape : layer->GetChildren())
                shape->Paint(single, false);
        }
        EXPECT_EQ(atOnce, oneByOne);
    }
    canvas.end();
    layer->Free();
}

INSTANTIATE_TEST_SUITE_P(
    ZoomsAndScrolls, MixedLayerPaint,
    ::testing::Values(PaintCase{"zoom100", 1.0, 0, 0, {}}, PaintCase{"zoom137_scrolled", 1.37, 40, 25, {}},
                      PaintCase{"zoom50_clipped", 0.5, 0, 0, QRect(30, 20, 150, 90)},
                      PaintCase{"zoom233_scrolled_clipped", 2.33, 150, 90, QRect(10, 10, 400, 250)}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
