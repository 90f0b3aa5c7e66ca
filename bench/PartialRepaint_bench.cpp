// Painting a running drawing of 200 elements (each a box with two link points and a label, the boxes
// joined in a chain by link lines, a line with an arrow beside each) on an A3 sheet in a shown drawing
// surface of 1,600 x 1,130 pixels. In each iteration two elements change their colour as a simulation step
// would change them, and the surface paints what changed; then it paints everything, as it did for every
// step before. Both paints run through the window's own paint path (the update request, the paint into the
// off-screen image, the copy to the screen) and are timed side by side.
//
// Counters: "partial_ms" and "full_ms" per paint, "ratio" partial over full (goal: at most 0.2).

#include "cad/editing/Layer.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/Draft.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int Columns = 20;
constexpr int Rows = 10;

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

QList<TLRectangle*> fillLayer(TLLayer* layer, TLDraft* draft) {
    QList<TLRectangle*> boxes;
    QList<TLLinkPoint*> lefts;
    QList<TLLinkPoint*> rights;
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const int x = (10 + column * 20) * kMillimetre;
            const int y = (10 + row * 28) * kMillimetre;
            TLRectangle* box =
                TLRectangle::CreateAt(layer, draft, x, y, x + 10 * kMillimetre, y + 8 * kMillimetre);
            box->SetBrushColor(TColor(0xE0E0E0u));
            lefts.append(TLLinkPoint::CreateAt(box, draft, x, y + 4 * kMillimetre, Cad::ldLeft));
            rights.append(
                TLLinkPoint::CreateAt(box, draft, x + 10 * kMillimetre, y + 4 * kMillimetre, Cad::ldRight));
            TLText::CreateAt(box, draft, x, y + 9 * kMillimetre)
                ->SetText(QStringLiteral("%1V1").arg(boxes.size()));
            TLLine::CreateAt(layer, draft, x + 12 * kMillimetre, y, x + 15 * kMillimetre,
                             y + 12 * kMillimetre)
                ->SetArrowStyle(Cad::asRight);
            boxes.append(box);
        }
    }
    for (qsizetype i = 0; i + 1 < rights.size(); ++i)
        layer->CreateLinkLine(rights.at(i), lefts.at(i + 1));
    return boxes;
}

// Lets the pending paint of the surface happen and answers its seconds.
double timePaint(const PaintCounter& counter) {
    const auto start = std::chrono::steady_clock::now();
    const int before = counter.paints;
    QElapsedTimer bound;
    bound.start();
    while (counter.paints == before && bound.elapsed() < 2000)
        QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PartialRepaint(benchmark::State& state) {
    TLDraft draft(nullptr, 96, 96);
    draft.resize(1600, 1130);
    TLLayer* layer = draft.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
    const QList<TLRectangle*> boxes = fillLayer(layer, &draft);
    PaintCounter counter;
    draft.installEventFilter(&counter);
    draft.show();
    draft.SetRunning(ILDraft::Simulating);
    timePaint(counter);

    double partialSeconds = 0;
    double fullSeconds = 0;
    int step = 0;
    for (auto _ : state) {
        // Two elements far apart change, as a step of a small circuit changes a few.
        const TColor colour = step % 2 ? TColor(0x00FF00u) : TColor(0x0000FFu);
        boxes.at(step % boxes.size())->SetBrushColor(colour);
        boxes.at((step + boxes.size() / 2 + 7) % boxes.size())->SetBrushColor(colour);
        ++step;
        draft.UpdateChangedShapes();
        const double partial = timePaint(counter);
        draft.update();
        const double full = timePaint(counter);
        partialSeconds += partial;
        fullSeconds += full;
        state.SetIterationTime(partial);
    }
    state.counters["elements"] = static_cast<double>(boxes.size());
    state.counters["partial_ms"] = partialSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["full_ms"] = fullSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = partialSeconds / fullSeconds;
    draft.SetRunning(ILDraft::Editing);
}
BENCHMARK(BM_PartialRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
