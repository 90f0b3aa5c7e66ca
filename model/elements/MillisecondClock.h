#pragma once

// The monotonic millisecond clock by which the delay counters measure wall-clock time during a run. Tests
// replace it so that they can drive time without waiting.

#include <QtGlobal>
#include <functional>

// Milliseconds of a monotonic clock; only differences between two readings mean anything.
qint64 MillisecondsNow();

// Makes MillisecondsNow read clock; an empty function puts the steady system clock back.
void SetMillisecondClock(std::function<qint64()> clock);
