#include "ui/StartMemory.h"

#include "ui/FirstPaint.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The C library's own start values: blocks from 128 KiB on are mapped apart, and a free top of the heap
// beyond 128 KiB goes back to the system.
constexpr int UsualMapThreshold = 128 * 1024;
constexpr int UsualTrimThreshold = 128 * 1024;
// For the start: blocks as large as a backing store of a large screen come from the heap, and nothing goes
// back before the first paint.
constexpr int StartMapThreshold = 32 << 20;
constexpr int StartTrimThreshold = 256 << 20;

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

// Maps the pages with one call where the kernel can (from Linux 5.14): it costs the machine a tenth of a
// fault each. The writes that follow make them the process's own either way.
void populate(char* begin, char* end) {
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(pageSize - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
    for (std::uintptr_t page = first; page < last; page += pageSize)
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
