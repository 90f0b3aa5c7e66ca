#include "ui/StartMemory.h"

#include "cad/utils/HugePages.h"
#include "ui/FirstPaint.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>

namespace {

// The C library's own start values: blocks from 128 KiB on are mapped apart, and a free top of the heap
// beyond 128 KiB goes back to the system.
constexpr int UsualMapThreshold = 128 * 1024;
constexpr int UsualTrimThreshold = 128 * 1024;
// For the start: blocks as large as a backing store of a large screen come from the heap, and nothing goes
// back before the first paint.
constexpr int StartMapThreshold = 32 << 20;
constexpr int StartTrimThreshold = 256 << 20;

constexpr std::uintptr_t PageSize = 4096;

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

// Where the system lets a program ask for them, the block's whole 2 MiB stretches lie on huge pages: one
// fault maps 2 MiB. The pages are then mapped with one call where the kernel can (from Linux 5.14), which
// costs a fraction of a fault each, and written, which makes them the process's own either way.
void populate(char* begin, char* end) {
    const std::uintptr_t first =
        (reinterpret_cast<std::uintptr_t>(begin) + PageSize - 1) / PageSize * PageSize;
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / PageSize * PageSize;
    if (last <= first)
        return;
    AdviseHugePages(begin, std::size_t(end - begin));
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
    for (std::uintptr_t page = first; page < last; page += PageSize)
        *reinterpret_cast<volatile char*>(page) = 0;
}

} // namespace

void ReadyStartMemory(std::size_t bytes) {
    mallopt(M_MMAP_THRESHOLD, StartMapThreshold);
    mallopt(M_TRIM_THRESHOLD, StartTrimThreshold);
    char* block = static_cast<char*>(std::malloc(bytes));
    if (!block)
        return;
    populate(block, block + bytes);
    std::free(block);
}

void UseUsualMemorySettings() {
    mallopt(M_MMAP_THRESHOLD, UsualMapThreshold);
    mallopt(M_TRIM_THRESHOLD, UsualTrimThreshold);
}

void UseUsualMemorySettingsAfterFirstPaint(QWidget* window) {
    CallAfterNextPaint(window, UseUsualMemorySettings);
}
