// A running drawing repaints only where its shapes changed. After every kind of change a step makes (a
// colour, a grown text, a silent move that drags link lines along, a shape that disappears, a wider pen, a
// framed label), the window painted through the partial repaint must hold the very pixels of a full
// repaint, and the partial repaint must leave a far, untouched shape out.

#include "cad/editing/Layer.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/Draft.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int Columns = 6;
constexpr int Rows = 4;

// Records the region of every paint the draft gets.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.append(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
    QList<QRegion> regions;
};

struct StepCase {
    const char* name;
    // Changes the drawing as a simulation step would; cell(i) is the i-th element's box.
    std::function<void(const QList<TLRectangle*>& boxes)> step;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

TLText* labelOf(TLRectangle* box) {
    for (TLShape* child : box->GetChildren())
        if (auto* text = qobject_cast<TLText*>(child))
            return text;
    return nullptr;
}

class ChangedRegionPaint : public testing::TestWithParam<StepCase> {
protected:
    ChangedRegionPaint() : draft(nullptr, 96, 96) {
        draft.SetScale(Cad::scMM);
        draft.resize(640, 420);
        layer = draft.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
        QList<TLLinkPoint*> lefts;
        QList<TLLinkPoint*> rights;
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                const int x = (8 + column * 26) * kMillimetre;
                const int y = (8 + row * 26) * kMillimetre;
                TLRectangle* box =
                    TLRectangle::CreateAt(layer, &draft, x, y, x + 12 * kMillimetre, y + 10 * kMillimetre);
                box->SetBrushColor(TColor(0xE0E0E0u));
                lefts.append(TLLinkPoint::CreateAt(box, &draft, x, y + 5 * kMillimetre, Cad::ldLeft));
                rights.append(TLLinkPoint::CreateAt(box, &draft, x + 12 * kMillimetre, y + 5 * kMillimetre,
                                                    Cad::ldRight));
                TLText::CreateAt(box, &draft, x, y + 11 * kMillimetre)
                    ->SetText(QStringLiteral("V%1").arg(boxes.size()));
                TLLine::CreateAt(layer, &draft, x + 14 * kMillimetre, y, x + 18 * kMillimetre,
                                 y + 12 * kMillimetre)
                    ->SetArrowStyle(Cad::asRight);
                boxes.append(box);
            }
        }
        for (qsizetype i = 0; i + 1 < rights.size(); ++i)
            layer->CreateLinkLine(rights.at(i), lefts.at(i + 1));
        draft.installEventFilter(&recorder);
        draft.show();
        draft.SetRunning(ILDraft::Simulating);
        paintPending();
    }

    // Lets the pending paint happen; answers whether one came within two seconds.
    bool paintPending() {
        const qsizetype before = recorder.regions.size();
        QElapsedTimer timer;
        timer.start();
        while (recorder.regions.size() == before && timer.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return recorder.regions.size() > before;
    }

    QImage shown() const { return draft.screen()->grabWindow(draft.winId()).toImage(); }

    bool coversTheWindow(const QRegion& region) const {
        return QRegion(draft.rect()).subtracted(region).isEmpty();
    }

    QPoint centreOf(const TLShape* shape) const {
        const TRect r = draft.ModelToScreenRect(shape->GetBoundsRect());
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    TLDraft draft;
    TLLayer* layer = nullptr;
    QList<TLRectangle*> boxes;
    PaintRecorder recorder;
};

TEST_P(ChangedRegionPaint, PaintsThePixelsOfAFullRepaintAndLeavesTheRestAlone) {
    GetParam().step(boxes);
    draft.UpdateChangedShapes();
    ASSERT_TRUE(paintPending());
    const QRegion partialRegion = recorder.regions.last();
    const QImage partial = shown();
    draft.update();
    ASSERT_TRUE(paintPending());
    const QImage full = shown();

    EXPECT_FALSE(partialRegion.contains(centreOf(boxes.last()))) << "the untouched far box was painted again";
    ASSERT_EQ(partial.size(), full.size());
    EXPECT_TRUE(partial == full) << "the partial repaint differs from a full one";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ChangedRegionPaint,
    testing::Values(
        StepCase{"BrushColours",
                 [](const QList<TLRectangle*>& b) {
                     b.at(0)->SetBrushColor(TColor(0x00FF00u));
                     b.at(7)->SetBrushColor(TColor(0x0000FFu));
                 }},
        StepCase{"GrownText",
                 [](const QList<TLRectangle*>& b) { labelOf(b.at(8))->SetText("Ventil 8 offen"); }},
        StepCase{"ShrunkText", [](const QList<TLRectangle*>& b) { labelOf(b.at(9))->SetText("x"); }},
        StepCase{"SilentMoveWithLinkLines",
                 [](const QList<TLRectangle*>& b) { b.at(3)->MoveBy(0, 4 * kMillimetre); }},
        StepCase{"Disappears", [](const QList<TLRectangle*>& b) { b.at(2)->SetVisible(false); }},
        StepCase{"WiderPen", [](const QList<TLRectangle*>& b) { b.at(1)->SetPenWidth(1500000); }},
        StepCase{"FramedLabel", [](const QList<TLRectangle*>& b) { labelOf(b.at(4))->SetFramed(true); }},
        StepCase{"TextColour",
                 [](const QList<TLRectangle*>& b) { labelOf(b.at(5))->SetTextColor(TColor(0x0000FFu)); }}),
    [](const testing::TestParamInfo<StepCase>& param) { return std::string(param.param.name); });

// Zoomed in, the grid is drawn with a wide dashed pen whose dashes must fall in a partial paint where they
// fall in a full one.
TEST_F(ChangedRegionPaint, ZoomedInTheWideGridDashesMatchAFullRepaint) {
    draft.SetZoom(6.0);
    ASSERT_TRUE(paintPending());
    boxes.at(0)->SetBrushColor(TColor(0x00FF00u));
    draft.UpdateChangedShapes();
    ASSERT_TRUE(paintPending());
    ASSERT_FALSE(coversTheWindow(recorder.regions.last()));
    const QImage partial = shown();
    draft.update();
    ASSERT_TRUE(paintPending());
    const QImage full = shown();
    EXPECT_TRUE(partial == full);
}

// A change of something that is not a shape of a layer paints the whole drawing.
TEST_F(ChangedRegionPaint, AChangeOutsideTheShapesRepaintsEverything) {
    layer->SetVisible(false);
    draft.UpdateChangedShapes();
    ASSERT_TRUE(paintPending());
    EXPECT_TRUE(coversTheWindow(recorder.regions.last()));
}

} // namespace
