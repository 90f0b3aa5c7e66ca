/*
 * Counts starts, refused ones included, and stops, and holds the tick for the test until Stop
 * clears it.
 */
#include "tests/support/model/FakeTimerBackend.h"

bool FakeTimerBackend::Start(std::uint16_t intervalMs, TTick tick) {
    ++m_record->starts;
    if (m_record->refuse)
        return false;
    m_record->interval = intervalMs;
    m_record->tick = std::move(tick);
    return true;
}

void FakeTimerBackend::Stop() {
    ++m_record->stops;
    m_record->tick = {};
}
