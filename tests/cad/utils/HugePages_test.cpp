#include "cad/utils/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>

namespace {

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Whether page faults show where huge pages lie: the kernel hands them out only to memory that asks for
// them (its setting "madvise"; with "always" every memory gets them, with "never" none), and no sanitizer's
// shadow memory takes faults of its own on every write.
bool faultsShowHugePages() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#endif
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.find("[madvise]") != std::string::npos;
}

// A mapping of four huge pages and a bit, which begins off a huge page's boundary by `offset` bytes.
struct Mapping {
    explicit Mapping(std::size_t offset) {
        base = static_cast<char*>(
            mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        const auto start = reinterpret_cast<std::uintptr_t>(base);
        begin = base + ((HugePageSize - start % HugePageSize) % HugePageSize) + offset;
    }
    ~Mapping() { munmap(base, length); }
    static constexpr std::size_t length = 6 * HugePageSize;
    char* base = nullptr;
    char* begin = nullptr;
};

TEST(HugePages, OnlyTheWholeHugePagesInsideTheRangeAreAdvised) {
    if (!faultsShowHugePages())
        GTEST_SKIP() << "the faults do not show where huge pages lie";
    // From 4 KiB past a boundary, four huge pages long: three whole huge pages lie inside.
    Mapping mapping(4096);
    AdviseHugePages(mapping.begin, 4 * HugePageSize);
    const long before = pageFaults();
    std::memset(mapping.begin, 1, 4 * HugePageSize);
    const long faults = pageFaults() - before;
    const long smallPagesOutside = long(HugePageSize / 4096);
    EXPECT_LT(faults, smallPagesOutside + 64) << "the three inner huge pages: a fault each";
    EXPECT_GE(faults, smallPagesOutside - 1) << "the part before the first boundary is not advised";
}

TEST(HugePages, ARangeWithoutAWholeHugePageIsLeftAlone) {
    if (!faultsShowHugePages())
        GTEST_SKIP() << "the faults do not show where huge pages lie";
    Mapping mapping(4096);
    AdviseHugePages(mapping.begin, HugePageSize);
    const long before = pageFaults();
    std::memset(mapping.begin, 1, HugePageSize);
    EXPECT_GE(pageFaults() - before, long(HugePageSize / 4096) - 1);
}

} // namespace
