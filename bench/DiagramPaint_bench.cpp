// Painting the recorded diagram while a run goes on: ten bands (five digital ones that switch every second,
// five analogue ones whose value changes every step) after one and after two simulated hours of 10 ms
// steps, with AutoFeed on, so the window shows the newest 30 seconds.
//
// The yardstick is a raw QPainter loop that draws the same visible curves into the same kind of image:
// for each band it finds the first visible point by binary search and draws the points of the window as
// one polyline. Both are timed side by side in every iteration; "ratio" is the diagram's time over the raw
// loop's (the diagram also draws the axis, grid and labels), "paint_ms" the diagram's time of one paint
// (goal: well under the 10 ms step), and the 2-hour run should paint as fast as the 1-hour run.

#include "cad/core/HelpShape.h"
#include "cad/routines/Colors.h"
#include "model/document/ZelDiagram.h"
#include "model/elements/ElementInterfaces.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int stepMs = 10;
constexpr int bandsPerKind = 5;

// An element that reports the values it is given, as a valve or a gauge does during a step.
class BenchRecordable : public TLShape, public IStateDiagram {
    Q_OBJECT
public:
    BenchRecordable(TLShape* owner, ILDraft* draft, const QString& name, bool digital)
        : TLShape(owner, draft, name), m_digital(digital) {}

    void Report(double value) {
        if (m_onStateChange)
            m_onStateChange(this, value);
    }

    int GetStateCount() const override { return m_digital ? 2 : 101; }
    QString GetIdentification() const override { return GetName(); }
    int GetMaxValue() const override { return m_digital ? 1 : 100; }
    int GetMinValue() const override { return 0; }
    QString GetPartNumber() const override { return QStringLiteral("1.0"); }
    TStateChangeEvent GetOnStateChange() const override { return m_onStateChange; }
    bool IsDigital() const override { return m_digital; }
    void SetOnStateChange(const TStateChangeEvent& handler) override { m_onStateChange = handler; }

private:
    bool m_digital;
    TStateChangeEvent m_onStateChange;
};

struct Run {
    TLOwned<TLHelpShape> root = CreateOwned<TLHelpShape>();
    TLOwned<TLZelDiagram> diagram = CreateOwned<TLZelDiagram>(nullptr);
    std::vector<BenchRecordable*> elements;
};

void recordRun(Run& run, int hours) {
    for (int index = 0; index < 2 * bandsPerKind; ++index) {
        const bool digital = index < bandsPerKind;
        auto* element = TLBase::Create<BenchRecordable>(run.root.get(), run.root.get(),
                                                        QStringLiteral("B%1").arg(index), digital);
        run.elements.push_back(element);
        run.diagram->AddBand(element, TColor(0x0000FFu << (index % 3 * 8)));
    }
    run.diagram->SimulationPrepared(nullptr);
    const int end = hours * 3600 * 1000;
    for (int time = 0; time <= end; time += stepMs) {
        run.diagram->BeforeSimulationStep(nullptr, time);
        for (int index = 0; index < 2 * bandsPerKind; ++index) {
            const bool digital = index < bandsPerKind;
            run.elements[index]->Report(digital ? (time / 1000 + index) % 2
                                                : 50 + 40 * std::sin((time + 700 * index) / 3000.0));
        }
    }
}

// The visible curve of a band as plain pixels, found the quickest way.
void paintRawCurve(QPainter& painter, const TLZelDiagramBand& band, const TLZelDiagram& diagram) {
    const std::vector<TLDiagramPoint>& points = band.GetPoints();
    const int start = diagram.GetVisibleStart();
    const int end = diagram.GetDrawEnd();
    auto first = std::lower_bound(points.begin(), points.end(), start,
                                  [](const TLDiagramPoint& point, int time) { return point.time < time; });
    const double pixelsPerMs = diagram.GetPixelsPerSecond() / 1000;
    const TRect box = band.GetBounds();
    const double valueScale = double(box.bottom - box.top) / (band.GetMaxValue() - band.GetMinValue());
    const auto y = [&](double value) { return box.bottom - int(std::lround(value * valueScale)); };
    const auto x = [&](int time) { return box.left + int(std::lround((time - start) * pixelsPerMs)); };
    double value = first == points.begin() ? first->value : std::prev(first)->value;
    QPolygon curve;
    curve << QPoint(x(start), y(value));
    for (; first != points.end() && first->time <= end; ++first) {
        if (band.IsDigital())
            curve << QPoint(x(first->time), y(value));
        curve << QPoint(x(first->time), y(first->value));
        value = first->value;
    }
    curve << QPoint(x(end), y(value));
    QPen pen(ColorToQColor(band.GetColor()));
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawPolyline(curve);
}

template <class Paint> double timePaint(QImage& image, Paint&& paint) {
    const auto start = std::chrono::steady_clock::now();
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PaintDiagramWhileRunning(benchmark::State& state) {
    Run run;
    recordRun(run, static_cast<int>(state.range(0)));
    QImage image(1200, 700, QImage::Format_RGB32);
    QImage rawImage(image.size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        run.diagram->SetBounds(&painter, 0, 0, image.width(), image.height());
    }
    TLZelDiagram& diagram = *run.diagram;
    timePaint(image, [&](QPainter& painter) { diagram.Paint(painter); });

    double diagramSeconds = 0;
    double rawSeconds = 0;
    size_t points = 0;
    for (int index = 0; index < diagram.GetBandCount(); ++index)
        points += diagram.GetBand(index)->GetPoints().size();
    for (auto _ : state) {
        const double diagramTime = timePaint(image, [&](QPainter& painter) { diagram.Paint(painter); });
        const double rawTime = timePaint(rawImage, [&](QPainter& painter) {
            for (int index = 0; index < diagram.GetBandCount(); ++index)
                paintRawCurve(painter, *diagram.GetBand(index), diagram);
        });
        diagramSeconds += diagramTime;
        rawSeconds += rawTime;
        state.SetIterationTime(diagramTime);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["paint_ms"] = diagramSeconds * 1000 / iterations;
    state.counters["raw_ms"] = rawSeconds * 1000 / iterations;
    state.counters["ratio"] = diagramSeconds / rawSeconds;
    state.counters["points"] = static_cast<double>(points);
    state.counters["visible_s"] = (diagram.GetDrawEnd() - diagram.GetVisibleStart()) / 1000.0;
}
BENCHMARK(BM_PaintDiagramWhileRunning)
    ->ArgName("hours")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

#include "DiagramPaint_bench.moc"
