#include "ui/StartMemory.h"

#include "tests/ui/UiTestEnvironment.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr std::size_t Block = std::size_t(4) << 20;
constexpr long PagesInBlock = long(Block / 4096);

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Keeps the compiler from leaving out an allocation whose memory nothing reads.
void keep(void* memory) {
    asm volatile("" : : "r"(memory) : "memory");
}

void* allocate(std::size_t bytes) {
    void* memory = std::malloc(bytes);
    keep(memory);
    return memory;
}

// The page faults that allocating and writing a block of `Block` bytes costs.
long faultsOfWritingABlock() {
    const long before = pageFaults();
    char* block = static_cast<char*>(allocate(Block));
    std::memset(block, 1, Block);
    keep(block);
    const long faults = pageFaults() - before;
    std::free(block);
    return faults;
}

// Under the usual settings the heap hands its free top back with the next release of a larger block, and
// a large block is then mapped apart.
bool largeBlocksAreMappedApartAfterARelease() {
    std::free(allocate(std::size_t(256) << 10));
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* large = allocate(Block);
    const bool mapped = mallinfo2().hblkhd >= mappedBefore + Block;
    std::free(large);
    return mapped;
}

// The allocator's own counters say nothing under a sanitizer, which brings an allocator of its own.
bool cLibraryAllocates() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#else
    return true;
#endif
}

TEST(StartMemory, ABlockOfReadiedMemoryCostsNoFaultsAndTheUsualSettingsHandItBack) {
    if (!cLibraryAllocates())
        GTEST_SKIP() << "a sanitizer's allocator";
    UseUsualMemorySettings();
    EXPECT_GT(faultsOfWritingABlock(), PagesInBlock / 2) << "fresh memory: a fault a page";

    ReadyStartMemory(StartMemoryBytes);
    EXPECT_LT(faultsOfWritingABlock(), PagesInBlock / 16);
    EXPECT_LT(faultsOfWritingABlock(), PagesInBlock / 16) << "freed memory stays for the next block";

    UseUsualMemorySettings();
    EXPECT_TRUE(largeBlocksAreMappedApartAfterARelease());
}

TEST(StartMemory, TheUsualSettingsHoldAgainAfterTheWindowsFirstPaint) {
    if (!cLibraryAllocates())
        GTEST_SKIP() << "a sanitizer's allocator";
    ReadyStartMemory(StartMemoryBytes);
    QWidget window;
    window.resize(200, 100);
    UseUsualMemorySettingsAfterFirstPaint(&window);
    EXPECT_FALSE(largeBlocksAreMappedApartAfterARelease()) << "from the heap during the start";
    window.show();
    ASSERT_TRUE(WaitUntil(largeBlocksAreMappedApartAfterARelease, 5000));
}

// A window that paints itself in one colour and counts its paints.
class RedWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::red);
    }
};

TEST(StartMemory, AReadiedBackingStoreTakesTheWindowsSizeAndShowsItsFirstPaint) {
    RedWindow window;
    window.resize(300, 200);
    window.show();
    ReadyBackingStore(&window);
    QBackingStore* store = window.backingStore();
    ASSERT_NE(store, nullptr);
    const QSize screenArea = window.screen()->availableGeometry().size();
    EXPECT_GE(store->size().width(), screenArea.width());
    EXPECT_GE(store->size().height(), screenArea.height());

    ASSERT_TRUE(WaitUntil([&] { return window.paints > 0; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(store->size(), window.size());
    const auto* image = static_cast<const QImage*>(store->paintDevice());
    EXPECT_EQ(image->pixelColor(window.width() - 1, window.height() - 1), QColor(Qt::red));
}

} // namespace
