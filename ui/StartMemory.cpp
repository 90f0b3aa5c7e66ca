#include "ui/StartMemory.h"

#include "cad/utils/HugePages.h"
#include "ui/FirstPaint.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>

namespace {

// The C library's own start values: blocks from 128 KiB on are mapped apart, and a free top of the heap
// beyond 128 KiB goes back to the system.
constexpr int UsualMapThreshold = 128 * 1024;
constexpr int UsualTrimThreshold = 128 * 1024;
// For the start: blocks as large as a backing store of a large screen come from the heap, and nothing goes
// back before the first paint.
constexpr int StartMapThreshold = 32 << 20;
constexpr int StartTrimThreshold = 256 << 20;

constexpr std::uintptr_t PageSize = 4096;

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

// The first page boundary at or after the address.
std::uintptr_t firstPage(const uchar* address) {
    return (reinterpret_cast<std::uintptr_t>(address) + PageSize - 1) / PageSize * PageSize;
}

// Maps the whole pages of [begin, end) with one call where the kernel can (from Linux 5.14), which costs a
// fraction of a fault each.
void mapPages(const uchar* begin, const uchar* end) {
    const std::uintptr_t first = firstPage(begin);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / PageSize * PageSize;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

// Where the system lets a program ask for them, the block's whole 2 MiB stretches lie on huge pages: one
// fault maps 2 MiB. The pages are then mapped and written, which makes them the process's own either way.
void populate(uchar* begin, uchar* end) {
    AdviseHugePages(begin, std::size_t(end - begin));
    mapPages(begin, end);
    for (std::uintptr_t page = firstPage(begin); page < reinterpret_cast<std::uintptr_t>(end);
         page += PageSize)
        *reinterpret_cast<volatile uchar*>(page) = 0;
}

// Notes the window's first paint.
class TFirstPaintNote : public QObject {
public:
    explicit TFirstPaintNote(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    bool Painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_painted = true;
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    bool m_painted = false;
};

} // namespace

void ReadyStartMemory(std::size_t bytes) {
    mallopt(M_MMAP_THRESHOLD, StartMapThreshold);
    mallopt(M_TRIM_THRESHOLD, StartTrimThreshold);
    auto* block = static_cast<uchar*>(std::malloc(bytes));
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

void ReadyBackingStore(QWidget* window) {
    QBackingStore* store = window->backingStore();
    QScreen* screen = window->screen();
    if (!store || !screen)
        return;
    const QSize largest = screen->availableGeometry().size().expandedTo(window->size());
    if (store->size().width() >= largest.width() && store->size().height() >= largest.height())
        return;
    store->resize(largest);
    // The image is only looked at: its pixels are the window system's, painted over by the first paint.
    const QPaintDevice* device = store->paintDevice();
    if (device && device->devType() == QInternal::Image) {
        const QImage* image = static_cast<const QImage*>(device);
        mapPages(image->constBits(), image->constBits() + image->sizeInBytes());
    }
}

void ReadyBackingStoreWhileMaximising(QWidget* window) {
    // Only X11's backing store keeps its memory when it shrinks to the window's size (it lies in memory
    // shared with the X server); others would make their image anew and map the pages twice.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* note = new TFirstPaintNote(window);
    QTimer::singleShot(0, note, [window, note] {
        const bool painted = note->Painted();
        note->deleteLater();
        if (!painted)
            ReadyBackingStore(window);
    });
}
