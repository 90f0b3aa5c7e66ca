#include "model/elements/MillisecondClock.h"

#include <chrono>

namespace {

qint64 steadyMilliseconds() {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

std::function<qint64()>& currentClock() {
    static std::function<qint64()> clock = steadyMilliseconds;
    return clock;
}

} // namespace

qint64 MillisecondsNow() {
    return currentClock()();
}

void SetMillisecondClock(std::function<qint64()> clock) {
    currentClock() = clock ? std::move(clock) : std::function<qint64()>(steadyMilliseconds);
}
