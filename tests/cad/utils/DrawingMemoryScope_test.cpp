#include "cad/utils/DrawingMemoryScope.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace {

// A sanitizer brings an allocator of its own, which has no quick lists: the C library's count of the bytes
// parked there stays 0 whatever the scope does.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool allocatorReplaced = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool allocatorReplaced = true;
#else
constexpr bool allocatorReplaced = false;
#endif
#else
constexpr bool allocatorReplaced = false;
#endif

// Frees a hundred small blocks (more than the per-thread cache of recently freed blocks takes) and answers
// how many bytes of them the C library parked in its quick lists instead of merging them.
std::size_t parkedBytesAfterFreeingSmallBlocks() {
    std::vector<void*> blocks(100);
    for (void*& block : blocks)
        block = std::malloc(40);
    const std::size_t before = mallinfo2().fsmblks;
    for (void* block : blocks)
        std::free(block);
    const std::size_t after = mallinfo2().fsmblks;
    return after > before ? after - before : 0;
}

TEST(DrawingMemoryScopeTest, SmallBlocksAreMergedAtOnceOnlyWhileAScopeIsOpen) {
    if (allocatorReplaced)
        GTEST_SKIP() << "built with a sanitizer, whose allocator keeps no quick lists";
    EXPECT_GT(parkedBytesAfterFreeingSmallBlocks(), 0u);
    {
        const TLDrawingMemoryScope outer;
        EXPECT_EQ(parkedBytesAfterFreeingSmallBlocks(), 0u);
        {
            const TLDrawingMemoryScope inner;
            EXPECT_EQ(parkedBytesAfterFreeingSmallBlocks(), 0u);
        }
        // Leaving a nested scope keeps the outer one in force.
        EXPECT_EQ(parkedBytesAfterFreeingSmallBlocks(), 0u);
    }
    EXPECT_GT(parkedBytesAfterFreeingSmallBlocks(), 0u);
}

} // namespace
#endif
