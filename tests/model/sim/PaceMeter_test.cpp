// Whether a run keeps up with the wall clock, judged from the times its steps begin.

#include "model/sim/PaceMeter.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Steps gapMs apart, count times.
struct Stretch {
    std::vector<int> gapsMs;
    int count;
};

struct PaceCase {
    const char* name;
    std::vector<Stretch> stretches;
    bool behindAtTheEnd;
    // The wall time since the start by which the run was first judged behind, or -1 for never.
    qint64 firstBehindBy;
};

void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << c.name;
}

class PaceMeter : public testing::TestWithParam<PaceCase> {};

TEST_P(PaceMeter, JudgesTheLastSecondOfWallTime) {
    TPaceMeter meter;
    const qint64 start = 7000;
    qint64 now = start;
    qint64 firstBehind = -1;
    meter.Restart(now, 10);
    bool behind = false;
    for (const Stretch& stretch : GetParam().stretches) {
        for (int step = 0; step < stretch.count; ++step) {
            now += stretch.gapsMs[step % stretch.gapsMs.size()];
            behind = meter.StepDone(now);
            if (behind && firstBehind < 0)
                firstBehind = now - start;
        }
    }
    EXPECT_EQ(behind, GetParam().behindAtTheEnd);
    EXPECT_EQ(meter.IsBehind(), behind);
    if (GetParam().firstBehindBy < 0)
        EXPECT_EQ(firstBehind, -1);
    else
        EXPECT_TRUE(firstBehind > 0 && firstBehind <= GetParam().firstBehindBy) << firstBehind;
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, PaceMeter,
    testing::Values(
        PaceCase{"EveryStepOnTime", {{{10}, 500}}, false, -1},
        // 95 steps a second (gaps of 10 and 11 ms average 10.5 ms) are still on time.
        PaceCase{"NinetyFivePerSecondIsOnTime", {{{10, 11}, 400}}, false, -1},
        PaceCase{"NinetyOnePerSecondIsBehind", {{{11}, 200}}, true, 1000},
        PaceCase{"FifteenMillisecondsApartIsBehindWithinASecond", {{{15}, 67}}, true, 1000},
        PaceCase{"StillBehindJustShortOfASecondOnTime", {{{15}, 67}, {{10}, 97}}, true, 1000},
        PaceCase{"OnTimeAfterASecondOnTime", {{{15}, 67}, {{10}, 99}}, false, 1000},
        PaceCase{"NinetyFivePerSecondKeepsALateRunLate", {{{15}, 67}, {{10, 11}, 400}}, true, 1000},
        PaceCase{"OneLongGapIsBehindForASecond", {{{10}, 100}, {{80}, 1}, {{10}, 98}}, true, 1100},
        PaceCase{
            "OneLongGapIsForgottenAfterASecondOnTime", {{{10}, 100}, {{80}, 1}, {{10}, 99}}, false, 1100},
        // Steps made up in a burst, several in one millisecond, all count.
        PaceCase{"StepsMadeUpInABurstCount", {{{10}, 100}, {{100}, 1}, {{0}, 9}, {{10}, 100}}, false, 1100},
        PaceCase{"AGapLongerThanTheWindowIsBehind", {{{10}, 100}, {{1500}, 1}, {{10}, 98}}, true, 2500},
        PaceCase{"AGapLongerThanTheWindowIsForgottenAfterASecondOnTime",
                 {{{10}, 100}, {{1500}, 1}, {{10}, 99}},
                 false,
                 2500}),
    [](const testing::TestParamInfo<PaceCase>& c) { return std::string(c.param.name); });

TEST(PaceMeterRestart, ForgetsTheTimeBeforeIt) {
    TPaceMeter meter;
    meter.Restart(0, 10);
    EXPECT_TRUE(meter.StepDone(500)) << "49 steps missing";
    meter.Restart(10000, 10);
    EXPECT_FALSE(meter.IsBehind());
    for (qint64 now = 10010; now <= 11000; now += 10)
        EXPECT_FALSE(meter.StepDone(now)) << now;
}

} // namespace
