#include "model/sim/PaceMeter.h"

#include <algorithm>

void TPaceMeter::Restart(qint64 now, int stepTimeMs) {
    m_startedAt = now;
    m_stepTime = stepTimeMs > 0 ? stepTimeMs : 1;
    m_stepsInMs.fill(0);
    m_lastMs = now;
    m_stepsInWindow = 0;
    m_behind = false;
}

namespace {

size_t ringSlot(qint64 ms) {
    return static_cast<size_t>(((ms % TPaceMeter::WindowMs) + TPaceMeter::WindowMs) % TPaceMeter::WindowMs);
}

} // namespace

void TPaceMeter::advanceTo(qint64 now) {
    if (now <= m_lastMs)
        return;
    const qint64 end = std::min(now, m_lastMs + WindowMs);
    for (qint64 ms = m_lastMs + 1; ms <= end; ++ms) {
        int& count = m_stepsInMs[ringSlot(ms)];
        m_stepsInWindow -= count;
        count = 0;
    }
    m_lastMs = now;
}

// The window is the last second, or the time since the start while the run is younger than that; steps
// begun at its left edge belong to the second before.
bool TPaceMeter::StepDone(qint64 now) {
    const qint64 windowStart = std::max(now - WindowMs, m_startedAt);
    advanceTo(now);
    // A step at the start itself lies on the window's left edge.
    if (now > m_startedAt && now >= m_lastMs) {
        ++m_stepsInMs[ringSlot(now)];
        ++m_stepsInWindow;
    }
    const qint64 due = (now - windowStart) / m_stepTime;
    const qint64 done = m_stepsInWindow;
    // A young run is behind as soon as more steps are missing than a whole second may miss.
    if (due - done > ToleratedMissingPerWindow)
        m_behind = true;
    else if (now - windowStart >= WindowMs && done >= due)
        m_behind = false;
    return m_behind;
}
