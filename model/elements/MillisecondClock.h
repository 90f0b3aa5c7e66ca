#pragma once

// The monotonic millisecond clock by which the delay counters measure wall-clock time during a run. Tests
// replace it (ModelServices().MillisecondClock) so that they can drive time without waiting.

#include <QtGlobal>

// Milliseconds of a monotonic clock; only differences between two readings mean anything.
qint64 MillisecondsNow();
