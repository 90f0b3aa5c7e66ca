// Painting a full layer: 2,000 mixed shapes (500 lines, 500 rectangles with two link points each, 500
// texts, 500 link lines between the rectangles) on an A3 sheet, drawn into an offscreen image at 100 %
// zoom and 96 dpi, both passes as the drawing surface paints a frame. Goal: under 16 ms a frame.

#include "cad/core/ILDraft.h"
#include "cad/editing/Layer.h"
#include "cad/shapes/Line.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int mm = 1000000;
constexpr long double nanometresPerInch = 25400000.0L;

// The drawing surface at 100 % zoom, 96 dpi, not scrolled, editing.
class BenchDraft : public ILDraft {
public:
    TPoint ScreenToModelSnapped(TPoint point) const override {
        return {ScreenToModelX(point.x), ScreenToModelY(point.y)};
    }
    int LengthToPixelsX(int length) const override { return toPixels(length); }
    int LengthToPixelsY(int length) const override { return toPixels(length); }
    int ModelToScreenX(int value) const override { return toPixels(value); }
    int ModelToScreenY(int value) const override { return toPixels(value); }
    TRect ModelToScreenRect(const TRect& r) const override {
        return {toPixels(r.left), toPixels(r.top), toPixels(r.right), toPixels(r.bottom)};
    }
    TPoint ModelToScreenPoint(TPoint p) const override { return {toPixels(p.x), toPixels(p.y)}; }
    int PixelsToLengthX(int pixels) const override { return toLength(pixels); }
    int PixelsToLengthY(int pixels) const override { return toLength(pixels); }
    int ScreenToModelX(int value) const override { return toLength(value); }
    int ScreenToModelY(int value) const override { return toLength(value); }
    TRect ScreenToModelRect(const TRect& r) const override {
        return {toLength(r.left), toLength(r.top), toLength(r.right), toLength(r.bottom)};
    }
    int GetPaperWidth() const override { return 420; }
    int GetPaperHeight() const override { return 297; }
    int GetDPIX() const override { return dpi; }
    int GetDPIY() const override { return dpi; }
    int IsRunning() const override { return ILDraft::Editing; }
    void ShowStatusText(const QString&) override {}
    void ShapeChanged(TLBase*) override {}
    void ShapeLoaded(TLShape*) override {}

private:
    static constexpr int dpi = 96;
    static int toPixels(int length) {
        return static_cast<int>(roundHalfEven(length / nanometresPerInch * dpi));
    }
    static int toLength(int pixels) {
        return static_cast<int>(roundHalfEven(pixels / 96.0L * nanometresPerInch));
    }
};

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "LayerPaint_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// 20 rows of 25 cells of 16 x 14 mm; each cell holds a rectangle with a link point on either side, a text
// under it and a line beside it; each rectangle's right point is joined to the next rectangle's left point.
void fillLayer(TLLayer* layer, ILDraft* draft) {
    constexpr int columns = 25;
    constexpr int rows = 20;
    QList<TLLinkPoint*> lefts;
    QList<TLLinkPoint*> rights;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int x = (10 + column * 16) * mm;
            const int y = (10 + row * 14) * mm;
            TLRectangle* box = TLRectangle::CreateAt(layer, draft, x, y, x + 8 * mm, y + 6 * mm);
            lefts.append(TLLinkPoint::CreateAt(box, draft, x, y + 3 * mm, Cad::ldLeft));
            rights.append(TLLinkPoint::CreateAt(box, draft, x + 8 * mm, y + 3 * mm, Cad::ldRight));
            TLText* text = TLText::CreateAt(layer, draft, x, y + 7 * mm);
            text->SetText(QStringLiteral("V%1").arg(row * columns + column));
            TLLine::CreateAt(layer, draft, x + 10 * mm, y, x + 14 * mm, y + 10 * mm);
        }
    }
    for (qsizetype i = 0; i < rights.size(); ++i)
        layer->CreateLinkLine(rights.at(i), lefts.at((i + 1) % lefts.size()));
}

void BM_PaintLayer(benchmark::State& state) {
    application();
    BenchDraft draft;
    TLLayer* layer = TLBase::Create<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    fillLayer(layer, &draft);
    QImage image(draft.ModelToScreenX(420 * mm), draft.ModelToScreenY(297 * mm), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        layer->Draw(painter, false);
        layer->Draw(painter, true);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["shapes"] = static_cast<double>(layer->ChildCount());
    layer->Free();
}
BENCHMARK(BM_PaintLayer)->Unit(benchmark::kMillisecond);

} // namespace
