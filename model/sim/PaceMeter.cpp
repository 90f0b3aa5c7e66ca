#include "model/sim/PaceMeter.h"

#include <algorithm>

void TPaceMeter::Restart(qint64 now, int stepTimeMs) {
    m_startedAt = now;
    m_stepTime = stepTimeMs > 0 ? stepTimeMs : 1;
    m_steps.clear();
    m_behind = false;
}

// The window is the last second, or the time since the start while the run is younger than that; steps
// begun at its left edge belong to the second before.
bool TPaceMeter::StepDone(qint64 now) {
    const qint64 windowStart = std::max(now - WindowMs, m_startedAt);
    m_steps.push_back(now);
    while (!m_steps.empty() && m_steps.front() <= windowStart)
        m_steps.pop_front();
    const qint64 due = (now - windowStart) / m_stepTime;
    const auto done = static_cast<qint64>(m_steps.size());
    // A young run is behind as soon as more steps are missing than a whole second may miss.
    if (due - done > ToleratedMissingPerWindow)
        m_behind = true;
    else if (now - windowStart >= WindowMs && done >= due)
        m_behind = false;
    return m_behind;
}
