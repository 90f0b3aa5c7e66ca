// Loading and saving a whole drawing file of 10,000 shapes (2,000 each of rectangles, ellipses, lines,
// poly lines and texts) in the layer "Drawing" after the two fixed leading layers that a document's draft
// has. Loading reads the file into a fresh editor (its first phase, reading and decoding the text, is
// measured on its own too); saving writes the loaded drawing through a temporary file and a rename.
// Goals: load under 150 ms, save under 50 ms.

#include "cad/core/ClassList.h"
#include "cad/editing/Layer.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/Cad.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int mm = 1000000;
constexpr int ShapeCount = 10000;

QApplication& application() {
    static int argc = 1;
    static char name[] = "DocumentFile_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// An editor whose draft holds the two fixed layers of a document's draft, which files never contain.
std::unique_ptr<TLCad> makeEditor() {
    std::unique_ptr<TLCad> editor(TLCad::Create<TLCad>());
    editor->resize(1000, 700);
    for (const char* name : {"Frame", "Textbox"})
        editor->GetDraft()->AddLayer(TLClass::Of<TLLayer>(), QString::fromLatin1(name));
    return editor;
}

// Writes the drawing file once per process and answers its name.
const QString& drawingFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("large.Zel2"));
        std::unique_ptr<TLCad> editor = makeEditor();
        TLDraft* draft = editor->GetDraft();
        TLLayer* layer = draft->AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
        for (int i = 0; i < ShapeCount; ++i) {
            const int x = (i % 100) * 4 * mm, y = (i / 100) * 3 * mm;
            switch (i % 5) {
            case 0:
                TLRectangle::CreateAt(layer, draft, x, y, x + 3 * mm, y + 2 * mm);
                break;
            case 1:
                TLEllipse::CreateAt(layer, draft, x, y, x + 3 * mm, y + 2 * mm);
                break;
            case 2:
                TLLine::CreateAt(layer, draft, x, y, x + 3 * mm, y + 2 * mm)->SetArrowStyle(Cad::asRight);
                break;
            case 3:
                TLBase::Create<TLPolyLine>(layer, draft, QString())
                    ->AddPoints({{x, y}, {x + 2 * mm, y}, {x + 2 * mm, y + 2 * mm}});
                break;
            default:
                TLText::CreateAt(layer, draft, x, y)->SetText(QStringLiteral("1V%1").arg(i));
                break;
            }
        }
        editor->SaveToFile(file);
        return file;
    }();
    return path;
}

void BM_LoadDrawingFile(benchmark::State& state) {
    application();
    const QString& file = drawingFile();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TLCad> editor = makeEditor();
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
    application();
    const QString& file = drawingFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(TLCad::ReadDrawingFileText(file));
}
BENCHMARK(BM_ReadDrawingFileText)->Unit(benchmark::kMillisecond);

void BM_SaveDrawingFile(benchmark::State& state) {
    application();
    std::unique_ptr<TLCad> editor = makeEditor();
    editor->LoadFromFile(drawingFile());
    const QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("saved.Zel2"));
    for (auto _ : state)
        editor->SaveToFile(target);
}
BENCHMARK(BM_SaveDrawingFile)->Unit(benchmark::kMillisecond);

} // namespace
