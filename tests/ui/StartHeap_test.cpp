#include "ui/StartHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr std::size_t paintBufferBytes = 4 << 20;

std::uintptr_t heapEnd() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Whether a block of the paint buffer's size lies in the heap (below its end) rather than in a mapping of
// its own.
bool largeBlockFromHeap() {
    void* block = std::malloc(paintBufferBytes);
    const bool inHeap = reinterpret_cast<std::uintptr_t>(block) < heapEnd();
    std::free(block);
    return inHeap;
}

TEST(StartHeap, TheStartHeapHoldsTheFirstPaintsBuffersAndKeepsItsSizeWhileTheStartRuns) {
    PrepareStartHeap();
    const std::uintptr_t grownEnd = heapEnd();
    EXPECT_TRUE(largeBlockFromHeap());
    EXPECT_EQ(heapEnd(), grownEnd) << "the grown heap is kept while the start runs";
    EndStartHeap();
}

} // namespace
