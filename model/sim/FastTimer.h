#pragma once

// The periodic clock of a simulation. A timer backend ticks on a thread of its own; every tick is carried
// to the GUI thread, where the clock calls its OnTimer event (the simulation manager answers it with one
// step). At most MaxPendingTicks ticks wait at any time, so a GUI thread that falls behind is not flooded.
// A tick whose handler raised keeps its place occupied until ClearFailedTicks, so a handler that fails on
// every tick silences the clock instead of filling the screen with messages.

#include "cad/core/Errors.h"
#include "model/sim/PaceMeter.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// No periodic timer could be set; the clock that asked for it is disabled.
class ENotEnoughTimer : public EZelError {
public:
    ENotEnoughTimer();
    explicit ENotEnoughTimer(const QString& message) : EZelError(message) {}
};

// A periodic timer whose tick runs on some thread other than the GUI thread.
class TTimerBackend {
public:
    using TTick = std::function<void()>;

    TTimerBackend() = default;
    virtual ~TTimerBackend() = default;
    TTimerBackend(const TTimerBackend&) = delete;
    TTimerBackend& operator=(const TTimerBackend&) = delete;

    // Starts calling tick every intervalMs milliseconds; answers false when no timer is available.
    virtual bool Start(std::uint16_t intervalMs, TTick tick) = 0;
    // Stops the timer; once it returns, no tick runs any more. Harmless when no timer runs.
    virtual void Stop() = 0;
};

// The default backend: one thread that sleeps on the steady clock until the next period.
class TThreadTimerBackend : public TTimerBackend {
public:
    ~TThreadTimerBackend() override;

    bool Start(std::uint16_t intervalMs, TTick tick) override;
    void Stop() override;

private:
    void run(std::chrono::milliseconds period, const TTick& tick);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_stopping = false;
};

class TFastTimer {
public:
    using TNotifyEvent = std::function<void(TFastTimer* sender)>;

    static constexpr int MaxPendingTicks = 10;

    // Without a backend the clock uses a TThreadTimerBackend. Construct and use it on the GUI thread.
    explicit TFastTimer(std::unique_ptr<TTimerBackend> backend = nullptr);
    ~TFastTimer();
    TFastTimer(const TFastTimer&) = delete;
    TFastTimer& operator=(const TFastTimer&) = delete;

    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    std::uint16_t GetInterval() const { return m_interval; }
    // 0 stops the clock.
    void SetInterval(std::uint16_t intervalMs);
    const TNotifyEvent& GetOnTimer() const { return m_onTimer; }
    // Always restarts the timer, even for the handler already assigned.
    void SetOnTimer(TNotifyEvent handler);

    // Frees the places held by ticks whose handler raised, so a silenced clock ticks again.
    void ClearFailedTicks();
    // The ticks posted and not yet handled plus the failed ones still counted.
    int PendingTicks() const;
    // Whether the steps the clock drives keep up with the wall clock; its owner notes each step.
    TPaceMeter& Pace() { return m_pace; }

private:
    void updateTimer();
    bool shouldRun() const;
    void postTick();
    void handleTick();

    std::unique_ptr<TTimerBackend> m_backend;
    // Lives on the GUI thread; ticks are queued calls on it, so they die with it.
    std::unique_ptr<QObject> m_receiver;
    bool m_enabled = true;
    std::uint16_t m_interval = 1000;
    TNotifyEvent m_onTimer;
    bool m_timerSet = false;
    std::atomic<int> m_ticksInFlight{0};
    std::atomic<int> m_failedTicks{0};
    // Held while a tick is posted and taken once by its handler: Qt's event queue hands the tick over with
    // locks that thread checkers cannot see, this one makes the hand-over visible to them.
    std::mutex m_postMutex;
    TPaceMeter m_pace;
};
