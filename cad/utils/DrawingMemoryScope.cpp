#include "cad/utils/DrawingMemoryScope.h"

#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

int openScopes = 0;

// The size limit of the blocks kept in the quick lists: none while a scope is open, else the C library's
// own default (64 * sizeof(size_t) / 4).
void keepSmallBlocksInQuickLists(bool keep) {
#if defined(__GLIBC__)
    constexpr int usualLimit = 64 * static_cast<int>(sizeof(std::size_t)) / 4;
    mallopt(M_MXFAST, keep ? usualLimit : 0);
#else
    (void)keep;
#endif
}

} // namespace

TLDrawingMemoryScope::TLDrawingMemoryScope() {
    if (openScopes++ == 0)
        keepSmallBlocksInQuickLists(false);
}

TLDrawingMemoryScope::~TLDrawingMemoryScope() {
    if (--openScopes == 0)
        keepSmallBlocksInQuickLists(true);
}
