#pragma once

// A drawing of tens of thousands of shapes is made of hundreds of thousands of small heap blocks (each
// shape, node and name is a few of them). The C library normally parks small freed blocks in quick lists
// and merges them with their neighbours only later, in bulk. While a whole drawing is read, such parked
// blocks of the reader's passing values leave holes between the shapes, which then lie scattered over
// the heap; while it is freed, the parked blocks are merged long after they left the processor's cache.
// For a large drawing both together make closing it twice as slow as it need be. While a
// TLDrawingMemoryScope lives, small freed blocks are merged with their neighbours at once instead (the
// usual path for larger blocks; the per-thread caches of recently freed blocks stay as they are). Scopes
// nest; leaving the outermost restores the usual behaviour. Used from the GUI thread only.
class TLDrawingMemoryScope {
public:
    TLDrawingMemoryScope();
    ~TLDrawingMemoryScope();
    TLDrawingMemoryScope(const TLDrawingMemoryScope&) = delete;
    TLDrawingMemoryScope& operator=(const TLDrawingMemoryScope&) = delete;
};
