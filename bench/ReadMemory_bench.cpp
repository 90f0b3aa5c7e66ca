// The memory of reading a drawing file of 100,000 rectangles, each with its two nodes and two user-data
// lines, into an editor. This program replaces the C allocator's entry points with counting ones (every
// allocation of Qt, the standard library and the framework passes them), so the counters are exact:
//   kept_bytes_per_rectangle  heap kept by the loaded drawing, per rectangle;
//   peak_MiB                  the highest heap use during the load above the use before it;
//   peak_over_kept            goal: below 2 (nothing but the drawing itself may dominate the peak);
//   allocations_per_rectangle goal: below 25.

#include "bench/BenchEditor.h"
#include "cad/core/ClassList.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "cad/widgets/Cad.h"

#include <QApplication>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstddef>
#include <malloc.h>
#include <memory>

// --- Counting allocator ---------------------------------------------------------------------------------

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};
std::atomic<long long> allocationCount{0};

void counted(void* pointer) {
    if (!pointer)
        return;
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    const long long live =
        liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(pointer)), std::memory_order_relaxed) +
        static_cast<long long>(malloc_usable_size(pointer));
    long long peak = peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void uncounted(void* pointer) {
    if (pointer)
        liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(pointer)), std::memory_order_relaxed);
}

} // namespace

extern "C" {

void* malloc(size_t size) {
    void* pointer = __libc_malloc(size);
    counted(pointer);
    return pointer;
}

void* calloc(size_t count, size_t size) {
    void* pointer = __libc_calloc(count, size);
    counted(pointer);
    return pointer;
}

void* realloc(void* pointer, size_t size) {
    uncounted(pointer);
    void* moved = __libc_realloc(pointer, size);
    // A failed growth keeps the old block; a shrink to nothing frees it.
    counted(moved ? moved : (size != 0 ? pointer : nullptr));
    return moved;
}

void free(void* pointer) {
    uncounted(pointer);
    __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size) {
    void* pointer = __libc_memalign(alignment, size);
    counted(pointer);
    return pointer;
}

void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) {
    void* pointer = memalign(alignment, size);
    if (!pointer)
        return ENOMEM;
    *result = pointer;
    return 0;
}

} // extern "C"

// --- Benchmark ------------------------------------------------------------------------------------------

namespace {

constexpr int rectangleCount = 100000;

// Writes the drawing file of the rectangles once per process and answers its name.
const QString& rectanglesFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("rectangles.Zel2"));
        std::unique_ptr<TLCad> editor = makeBenchEditor();
        TLDraft* draft = editor->GetDraft();
        TLLayer* layer = draft->AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
        for (int i = 0; i < rectangleCount; ++i) {
            const int x = (i % 100) * 4 * kMillimetre;
            const int y = (i / 100 % 100) * 3 * kMillimetre;
            TLRectangle* box =
                TLRectangle::CreateAt(layer, draft, x, y, x + 3 * kMillimetre, y + 2 * kMillimetre);
            box->GetUserData()->Add(QStringLiteral("Part=%1V1").arg(i + 1));
            box->GetUserData()->Add(QStringLiteral("Note=Ventil %1").arg(i));
        }
        editor->SaveToFile(file);
        return file;
    }();
    return path;
}

void BM_LoadRectanglesMemory(benchmark::State& state) {
    const QString& file = rectanglesFile();
    long long kept = 0;
    long long peak = 0;
    long long allocations = 0;
    for (auto _ : state) {
        std::unique_ptr<TLCad> editor = makeBenchEditor();
        const long long before = liveBytes.load();
        const long long allocationsBefore = allocationCount.load();
        peakBytes.store(before);
        editor->LoadFromFile(file);
        kept = liveBytes.load() - before;
        peak = peakBytes.load() - before;
        allocations = allocationCount.load() - allocationsBefore;
        state.PauseTiming();
        if (editor->GetDraft()->FindLayer(QStringLiteral("Drawing"))->ChildCount() != rectangleCount)
            state.SkipWithError("not every rectangle was read");
        editor.reset();
        state.ResumeTiming();
    }
    state.counters["kept_bytes_per_rectangle"] = double(kept) / rectangleCount;
    state.counters["peak_MiB"] = double(peak) / (1024.0 * 1024.0);
    state.counters["peak_over_kept"] = double(peak) / double(kept);
    state.counters["allocations_per_rectangle"] = double(allocations) / rectangleCount;
}
BENCHMARK(BM_LoadRectanglesMemory)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
