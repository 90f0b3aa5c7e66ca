// Loading and saving a whole drawing file of 10,000 shapes (2,000 each of rectangles, ellipses, lines,
// poly lines and texts) in the layer "Drawing" after the two fixed leading layers that a document's draft
// has. Loading reads the file into a fresh editor (its first phase, reading and decoding the text, is
// measured on its own too); saving writes the loaded drawing through a temporary file and a rename.
// Goals: load under 150 ms, save under 50 ms. Both must scale linearly: the same drawing ten times as large
// (100,000 shapes), timed side by side with the small one in each iteration, costs at most 12 times as much
// in wall time and in thread time (counters "ratio" and "cpu_ratio").

#include "bench/BenchClocks.h"
#include "bench/BenchEditor.h"
#include "cad/core/ClassList.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/Cad.h"

#include <QApplication>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace {

constexpr int ShapeCount = 10000;

// A drawing of shapeCount shapes in the layer "Drawing" of a fresh editor.
std::unique_ptr<TLCad> makeDrawing(int shapeCount) {
    std::unique_ptr<TLCad> editor = makeBenchEditor();
    TLDraft* draft = editor->GetDraft();
    TLLayer* layer = draft->AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
    for (int i = 0; i < shapeCount; ++i) {
        const int x = (i % 100) * 4 * kMillimetre, y = (i / 100 % 100) * 3 * kMillimetre;
        switch (i % 5) {
        case 0:
            TLRectangle::CreateAt(layer, draft, x, y, x + 3 * kMillimetre, y + 2 * kMillimetre);
            break;
        case 1:
            TLEllipse::CreateAt(layer, draft, x, y, x + 3 * kMillimetre, y + 2 * kMillimetre);
            break;
        case 2:
            TLLine::CreateAt(layer, draft, x, y, x + 3 * kMillimetre, y + 2 * kMillimetre)
                ->SetArrowStyle(Cad::asRight);
            break;
        case 3:
            TLBase::Create<TLPolyLine>(layer, draft, QString())
                ->AddPoints({{x, y}, {x + 2 * kMillimetre, y}, {x + 2 * kMillimetre, y + 2 * kMillimetre}});
            break;
        default:
            TLText::CreateAt(layer, draft, x, y)->SetText(QStringLiteral("1V%1").arg(i));
            break;
        }
    }
    return editor;
}

// Writes the drawing file of shapeCount shapes once per process and answers its name.
QString drawingFile(int shapeCount = ShapeCount) {
    static QTemporaryDir dir;
    static QMap<int, QString> files;
    if (!files.contains(shapeCount)) {
        const QString file = dir.filePath(QStringLiteral("large%1.Zel2").arg(shapeCount));
        makeDrawing(shapeCount)->SaveToFile(file);
        files.insert(shapeCount, file);
    }
    return files.value(shapeCount);
}

std::unique_ptr<TLCad> loadedEditor(int shapeCount) {
    std::unique_ptr<TLCad> editor = makeBenchEditor();
    editor->LoadFromFile(drawingFile(shapeCount));
    return editor;
}

// Times the same work on the drawing and on the one ten times as large, one after the other in each
// iteration, so a busy machine slows both alike; the counters "ratio" (wall clock) and "cpu_ratio" (thread
// time) are large time over small time. prepare runs before each timed work, off the clock.
void timeTenTimesMore(benchmark::State& state, const std::function<void(int shapeCount)>& prepare,
                      const std::function<void(int shapeCount)>& work) {
    struct Times {
        double wall = 0;
        double cpu = 0;
    };
    Times small, large;
    auto timed = [&](int shapeCount, Times& sum) {
        prepare(shapeCount);
        const double wallStart = wallSeconds(), cpuStart = threadSeconds();
        work(shapeCount);
        const double wall = wallSeconds() - wallStart;
        sum.wall += wall;
        sum.cpu += threadSeconds() - cpuStart;
        return wall;
    };
    for (auto _ : state) {
        const double smallSeconds = timed(ShapeCount, small);
        const double largeSeconds = timed(10 * ShapeCount, large);
        state.SetIterationTime(smallSeconds + largeSeconds);
    }
    state.counters["small_ms"] = 1000 * small.wall / double(state.iterations());
    state.counters["large_ms"] = 1000 * large.wall / double(state.iterations());
    state.counters["ratio"] = large.wall / small.wall;
    state.counters["cpu_ratio"] = large.cpu / small.cpu;
}

void BM_LoadDrawingFile(benchmark::State& state) {
    const QString& file = drawingFile();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TLCad> editor = makeBenchEditor();
        state.ResumeTiming();
        editor->LoadFromFile(file);
        state.PauseTiming();
        if (editor->GetDraft()->FindLayer(QStringLiteral("Drawing"))->ChildCount() != ShapeCount)
            state.SkipWithError("not every shape was read");
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadDrawingFile)->Unit(benchmark::kMillisecond);

// The first phase of the load alone: reading the bytes and decoding them.
void BM_ReadDrawingFileText(benchmark::State& state) {
    const QString& file = drawingFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(TLCad::ReadDrawingFileText(file));
}
BENCHMARK(BM_ReadDrawingFileText)->Unit(benchmark::kMillisecond);

void BM_SaveDrawingFile(benchmark::State& state) {
    std::unique_ptr<TLCad> editor = loadedEditor(ShapeCount);
    const QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("saved.Zel2"));
    for (auto _ : state)
        editor->SaveToFile(target);
}
BENCHMARK(BM_SaveDrawingFile)->Unit(benchmark::kMillisecond);

void BM_SaveTenTimesMore(benchmark::State& state) {
    std::map<int, std::unique_ptr<TLCad>> editors;
    for (int count : {ShapeCount, 10 * ShapeCount})
        editors[count] = loadedEditor(count);
    const QTemporaryDir dir;
    timeTenTimesMore(
        state, [](int) {},
        [&](int shapeCount) {
            editors[shapeCount]->SaveToFile(dir.filePath(QStringLiteral("saved%1.Zel2").arg(shapeCount)));
        });
}
BENCHMARK(BM_SaveTenTimesMore)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_LoadTenTimesMore(benchmark::State& state) {
    for (int count : {ShapeCount, 10 * ShapeCount})
        drawingFile(count);
    // A fresh editor for each load, the one loaded before freed off the clock (its shape names would
    // otherwise still be in use).
    std::unique_ptr<TLCad> editor;
    timeTenTimesMore(
        state,
        [&](int) {
            editor.reset();
            editor = makeBenchEditor();
        },
        [&](int shapeCount) { editor->LoadFromFile(drawingFile(shapeCount)); });
}
BENCHMARK(BM_LoadTenTimesMore)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
