#pragma once

// Judges whether a run keeps up with the wall clock. A run falls behind when, over the last second of wall
// time, more than one step in twenty of those due was not done (fewer than 95 of 100); it is back on time
// after a whole second in which every due step was done. A timer thread that is held up by a loaded
// machine thus shows as delayed even though each single step is quick.

#include <QtGlobal>
#include <array>

class TPaceMeter {
public:
    // The run (re)starts at now with a step due every stepTimeMs of wall time: time before it, a pause
    // included, counts for nothing.
    void Restart(qint64 now, int stepTimeMs);
    // Notes a step begun at now; answers whether the run is behind the clock after it.
    bool StepDone(qint64 now);
    bool IsBehind() const { return m_behind; }

    static constexpr int WindowMs = 1000;
    // Missing steps per second that still count as on time.
    static constexpr int ToleratedMissingPerWindow = 5;

private:
    // Forgets the steps that left the window by now.
    void advanceTo(qint64 now);

    int m_stepTime = 10;
    qint64 m_startedAt = 0;
    // The steps begun in each millisecond of the window, kept in a ring (the millisecond modulo the
    // window), so noting a step never allocates; m_lastMs is the newest millisecond the ring holds.
    std::array<int, WindowMs> m_stepsInMs{};
    qint64 m_lastMs = 0;
    qint64 m_stepsInWindow = 0;
    bool m_behind = false;
};
