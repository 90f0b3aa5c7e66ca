/*
 * Trims a memory range to the whole huge pages inside it before advising the kernel.
 */
#include "cad/utils/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

void AdviseHugePages(void* begin, std::size_t length) {
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    // A range of 3 MiB starting at 1 MiB gives first = 2 MiB and last = 4 MiB.
    const std::uintptr_t first = (start + HugePageSize - 1) / HugePageSize * HugePageSize;
    const std::uintptr_t last = (start + length) / HugePageSize * HugePageSize;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
