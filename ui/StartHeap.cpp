#include "ui/StartHeap.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// About what the main window's build and first paint take.
constexpr std::size_t startHeapBytes = 16 << 20;
// Larger than any buffer of the first paint, so that they all come from the heap; the most the C library
// allows.
constexpr int startMappingThreshold = 32 << 20;
constexpr int startTrimThreshold = 128 << 20;
// The C library's documented defaults.
constexpr int usualMappingThreshold = 128 * 1024;
constexpr int usualTrimThreshold = 128 * 1024;
constexpr int usualTopPad = 128 * 1024;
constexpr std::uintptr_t hugePageBytes = 2 << 20;
constexpr std::size_t growingBlockBytes = 1 << 20;

bool prepared = false;

std::uintptr_t roundUp(std::uintptr_t address, std::uintptr_t unit) {
    return (address + unit - 1) / unit * unit;
}

} // namespace

void PrepareStartHeap() {
    mallopt(M_MMAP_THRESHOLD, startMappingThreshold);
    mallopt(M_TRIM_THRESHOLD, startTrimThreshold);
    // One block that does not fit the heap grows it by the block and the pad; freed, it leaves the whole
    // grown part free at the heap's end.
    mallopt(M_TOP_PAD, static_cast<int>(startHeapBytes));
    void* block = std::malloc(growingBlockBytes);
    const auto freeFrom = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    mallopt(M_TOP_PAD, usualTopPad);
    prepared = true;
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = roundUp(freeFrom, hugePageBytes);
    if (freeFrom != 0 && heapEnd > from)
        madvise(reinterpret_cast<void*>(from), (heapEnd - from) / hugePageBytes * hugePageBytes,
                MADV_HUGEPAGE);
}

void EndStartHeap() {
    if (!prepared)
        return;
    prepared = false;
    mallopt(M_MMAP_THRESHOLD, usualMappingThreshold);
    mallopt(M_TRIM_THRESHOLD, usualTrimThreshold);
}
