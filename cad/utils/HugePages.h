#pragma once

// Memory that the kernel may back with huge pages (2 MiB on x86-64): one page fault then maps a whole huge
// page instead of 4 KiB, which counts where much fresh memory is written at once and faults are dear (on a
// virtual machine a fault costs microseconds).

#include <cstddef>

inline constexpr std::size_t HugePageSize = std::size_t(2) << 20;

// Asks the kernel to back the whole huge pages that lie inside [begin, begin + length) with huge pages. It
// is a wish: a kernel without them, or set against them, leaves the memory as it is.
void AdviseHugePages(void* begin, std::size_t length);
