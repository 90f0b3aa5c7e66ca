#include "cad/widgets/PaintBuffer.h"

#include "cad/utils/HugePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <limits>

namespace {

// Below half a huge page the ordinary allocation wastes less than it would save.
constexpr std::size_t HugeWorthwhile = HugePageSize / 2;

struct Mapping {
    void* base;
    std::size_t length;
    // The first byte on a huge page's boundary: where the image begins.
    uchar* aligned;
};

void unmap(void* info) {
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->base, mapping->length);
    delete mapping;
}

// Memory of at least bytes, aligned to a huge page and advised to be backed by huge pages; null when the
// system has no memory to map.
Mapping* mapHugeAligned(std::size_t bytes) {
    const std::size_t rounded = (bytes + HugePageSize - 1) / HugePageSize * HugePageSize;
    const std::size_t length = rounded + HugePageSize;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(base);
    const std::uintptr_t aligned = (start + HugePageSize - 1) / HugePageSize * HugePageSize;
    AdviseHugePages(reinterpret_cast<void*>(aligned), rounded);
    return new Mapping{base, length, reinterpret_cast<uchar*>(aligned)};
}

} // namespace

QImage CreatePaintBuffer(const QSize& size, QImage::Format format) {
    if (size.isEmpty())
        return QImage(size, format);
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // QImage's own rows: 32-bit aligned.
    const qint64 bytesPerLine = (qint64(size.width()) * depth + 31) / 32 * 4;
    const qint64 bytes = bytesPerLine * size.height();
    if (depth < 8 || bytes < qint64(HugeWorthwhile) || bytes > std::numeric_limits<qsizetype>::max() / 2)
        return QImage(size, format);
    Mapping* mapping = mapHugeAligned(std::size_t(bytes));
    if (!mapping)
        return QImage(size, format);
    return QImage(mapping->aligned, size.width(), size.height(), bytesPerLine, format, unmap, mapping);
}
