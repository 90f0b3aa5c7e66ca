/*
 * Reads the replaceable clock of the model services, or the steady system clock when none is set.
 * The service is looked up on each call, so a replacement takes effect at once.
 */
#include "model/elements/MillisecondClock.h"
#include "model/elements/ModelServices.h"

#include <chrono>

namespace {

qint64 steadyMilliseconds() {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

} // namespace

qint64 MillisecondsNow() {
    const std::function<qint64()>& clock = ModelServices().MillisecondClock;
    return clock ? clock() : steadyMilliseconds();
}
