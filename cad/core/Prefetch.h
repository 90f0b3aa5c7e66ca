#pragma once

// Painting a drawing walks thousands of shapes, each a separate heap object with further objects (nodes,
// child lists, texts) behind pointers. Read one after the other, each of them waits for memory; a hint
// given while the shape before paints lets the processor fetch them in the meantime. A hint never faults
// and changes nothing but timing.

#include <cstddef>
#include <cstdint>

// Asks the processor to fetch the cache lines of size bytes at address (no effect on the values read).
inline void PrefetchMemory(const void* address, std::size_t size) {
    constexpr std::uintptr_t kLine = 64;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(address) & ~(kLine - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(address) + size;
    for (std::uintptr_t line = begin; line < end; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}
