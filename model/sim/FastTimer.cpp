#include "model/sim/FastTimer.h"

#include "cad/widgets/ExceptionGuard.h"

#include <QCoreApplication>
#include <QObject>
#include <functional>
#include <system_error>
#include <utility>

namespace {

// The GUI-thread end of the clock. The timer thread posts a queued call of the slot by name, so the only
// memory it allocates for a tick belongs to Qt's event queue, not a functor of ours.
class TTickReceiver : public QObject {
    Q_OBJECT
public:
    explicit TTickReceiver(std::function<void()> onTick) : m_onTick(std::move(onTick)) {}

public slots:
    void Tick() { m_onTick(); }

private:
    std::function<void()> m_onTick;
};

// Counts off one tick unless the counter is already 0 (ClearFailedTicks may have emptied it).
void countOff(std::atomic<int>& counter) {
    int current = counter.load();
    while (current > 0 && !counter.compare_exchange_weak(current, current - 1)) {
    }
}

} // namespace

ENotEnoughTimer::ENotEnoughTimer()
    : EZelError(QCoreApplication::translate("TFastTimer", "Nicht genügend Timer verfügbar.")) {}

TThreadTimerBackend::~TThreadTimerBackend() {
    Stop();
}

bool TThreadTimerBackend::Start(std::uint16_t intervalMs, TTick tick) {
    Stop();
    m_stopping = false;
    try {
        m_thread = std::thread([this, period = std::chrono::milliseconds(intervalMs),
                                tick = std::move(tick)] { run(period, tick); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void TThreadTimerBackend::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wakeUp.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void TThreadTimerBackend::run(std::chrono::milliseconds period, const TTick& tick) {
    auto next = std::chrono::steady_clock::now() + period;
    std::unique_lock lock(m_mutex);
    while (!m_wakeUp.wait_until(lock, next, [this] { return m_stopping; })) {
        lock.unlock();
        tick();
        lock.lock();
        next += period;
        // A thread that was held up starts a fresh period instead of firing the missed ones in a burst.
        const auto now = std::chrono::steady_clock::now();
        if (next < now)
            next = now + period;
    }
}

TFastTimer::TFastTimer(std::unique_ptr<TTimerBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<TThreadTimerBackend>()),
      m_receiver(std::make_unique<TTickReceiver>([this] { handleTick(); })) {}

TFastTimer::~TFastTimer() {
    m_enabled = false;
    updateTimer();
    // The timer is stopped before the receiver goes, so no tick is posted to a destroyed receiver; the
    // ticks already queued on it are discarded with it.
    m_receiver.reset();
}

void TFastTimer::SetEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    updateTimer();
}

void TFastTimer::SetInterval(std::uint16_t intervalMs) {
    if (intervalMs == m_interval)
        return;
    m_interval = intervalMs;
    updateTimer();
}

void TFastTimer::SetOnTimer(TNotifyEvent handler) {
    m_onTimer = std::move(handler);
    updateTimer();
}

void TFastTimer::ClearFailedTicks() {
    m_failedTicks = 0;
}

int TFastTimer::PendingTicks() const {
    return m_ticksInFlight.load() + m_failedTicks.load();
}

bool TFastTimer::shouldRun() const {
    return m_interval != 0 && m_enabled && m_onTimer;
}

void TFastTimer::updateTimer() {
    if (m_timerSet) {
        m_backend->Stop();
        m_timerSet = false;
    }
    if (!shouldRun())
        return;
    m_timerSet = m_backend->Start(m_interval, [this] { postTick(); });
    if (!m_timerSet) {
        m_enabled = false;
        throw ENotEnoughTimer();
    }
}

// Runs on the backend's thread: only the timer thread raises the count, so testing and then raising it
// cannot overshoot the limit. The count is raised before posting, so the GUI thread never counts off a
// tick that was not counted.
void TFastTimer::postTick() {
    if (PendingTicks() >= MaxPendingTicks)
        return;
    ++m_ticksInFlight;
    std::lock_guard lock(m_postMutex);
    QMetaObject::invokeMethod(m_receiver.get(), "Tick", Qt::QueuedConnection);
}

void TFastTimer::handleTick() {
    { std::lock_guard lock(m_postMutex); }
    bool handled = false;
    GuardEvent([&] {
        if (m_enabled && m_onTimer)
            m_onTimer(this);
        handled = true;
    });
    if (!handled) {
        // Raised first, so the limit still holds while the tick moves from one count to the other.
        ++m_failedTicks;
    }
    countOff(m_ticksInFlight);
}

#include "FastTimer.moc"
