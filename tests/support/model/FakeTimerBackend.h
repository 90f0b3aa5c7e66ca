#pragma once

// A timer backend whose ticks the test fires by hand, on the thread it chooses. What the backend saw lives
// in a shared record, so a test can still read it after the clock that owned the backend is gone.

#include "model/sim/FastTimer.h"

#include <cstdint>
#include <memory>

struct FakeTimerRecord {
    bool refuse = false;
    int starts = 0;
    int stops = 0;
    std::uint16_t interval = 0;
    TTimerBackend::TTick tick;

    bool running() const { return static_cast<bool>(tick); }
};

class FakeTimerBackend : public TTimerBackend {
public:
    explicit FakeTimerBackend(std::shared_ptr<FakeTimerRecord> record) : m_record(std::move(record)) {}

    bool Start(std::uint16_t intervalMs, TTick tick) override;
    void Stop() override;

private:
    std::shared_ptr<FakeTimerRecord> m_record;
};
