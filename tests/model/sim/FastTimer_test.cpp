/*
 * These tests drive a clock through a fake timer backend whose ticks they fire by hand. A tick
 * first waits in the Qt event queue, and the clock's handler runs when the test drains that queue.
 * The fake writes to a record shared with the fixture, so starts, stops and the stored tick can be
 * read from outside, even after the clock is gone. A handler has to be assigned before ticks are
 * fired, because starting the backend is what stores the tick. The last test runs a
 * default-constructed clock in real time instead.
 */
#include "model/sim/FastTimer.h"

#include "cad/utils/ScopedValue.h"
#include "cad/widgets/CadServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// What the fake backend saw; shared so a test can still look at it after the clock is gone.
struct BackendRecord {
    bool refuse = false;
    int starts = 0;
    int stops = 0;
    std::uint16_t interval = 0;
    // Set by a successful Start and emptied by Stop, so it doubles as the running flag.
    TTimerBackend::TTick tick;

    bool running() const { return static_cast<bool>(tick); }
};

// A backend whose ticks the test fires by hand.
class FakeBackend : public TTimerBackend {
public:
    explicit FakeBackend(std::shared_ptr<BackendRecord> record) : m_record(std::move(record)) {}

    bool Start(std::uint16_t intervalMs, TTick tick) override {
        ++m_record->starts;
        // A refused start is still counted, but leaves the stored interval and tick as they were.
        if (m_record->refuse)
            return false;
        m_record->interval = intervalMs;
        m_record->tick = std::move(tick);
        return true;
    }
    void Stop() override {
        ++m_record->stops;
        m_record->tick = {};
    }

private:
    std::shared_ptr<BackendRecord> m_record;
};

// Records every exception that reaches the central handler and puts the old handler back afterwards.
class TimerErrors {
public:
    int count() const { return static_cast<int>(m_messages.size()); }

private:
    std::vector<QString> m_messages;
    // Declared after m_messages and therefore destroyed first: the old handler is back before the
    // vector that the lambda writes to goes away.
    TScopedValue<TExceptionHandler> m_handler{
        CadServices().ExceptionHandler,
        [this](const std::exception& error) { m_messages.push_back(ExceptionMessage(error)); }};
};

class FastTimerTest : public ::testing::Test {
protected:
    FastTimerTest() : m_clock(std::make_unique<TFastTimer>(std::make_unique<FakeBackend>(m_record))) {}

    // Runs the ticks on the calling thread. The backend must be running, since otherwise there is
    // no tick to call.
    void fireTicks(int count) {
        for (int i = 0; i < count; ++i)
            m_record->tick();
    }
    // Delivers the posted events at once and without an event loop, so a test decides exactly when
    // waiting ticks are handled.
    static void handleQueuedTicks() { QCoreApplication::sendPostedEvents(); }
    void countCalls() {
        m_clock->SetOnTimer([this](TFastTimer* sender) {
            EXPECT_EQ(sender, m_clock.get());
            ++m_calls;
        });
    }

    // Must stay ahead of m_clock: members are initialised in this order, and the constructor hands
    // the record to the backend.
    std::shared_ptr<BackendRecord> m_record = std::make_shared<BackendRecord>();
    std::unique_ptr<TFastTimer> m_clock;
    int m_calls = 0;
};

TEST_F(FastTimerTest, NoMoreThanTenTicksWaitWhileNoneIsHandled) {
    countCalls();
    // The ticks come from another thread, while the handler runs later on the test's own thread.
    // Joining first makes the pending count final before it is read.
    std::thread timerThread([this] { fireTicks(25); });
    timerThread.join();
    EXPECT_EQ(m_clock->PendingTicks(), TFastTimer::MaxPendingTicks);
    handleQueuedTicks();
    EXPECT_EQ(m_calls, TFastTimer::MaxPendingTicks);
    EXPECT_EQ(m_clock->PendingTicks(), 0);
    // Handling the ticks has made room again, so these three are added in full. The surplus of the
    // earlier 25 was dropped and does not turn up late.
    fireTicks(3);
    handleQueuedTicks();
    EXPECT_EQ(m_calls, TFastTimer::MaxPendingTicks + 3);
}

// A tick whose handler throws keeps its place in the limit. The first round uses up the
// MaxPendingTicks places, so the other rounds add no calls, although the clock stays enabled and
// its backend keeps running.
TEST_F(FastTimerTest, AHandlerRaisingOnEveryTickSilencesTheClockUntilFailedTicksAreCleared) {
    TimerErrors errors;
    m_clock->SetOnTimer([this](TFastTimer*) {
        ++m_calls;
        throw std::runtime_error("step failed");
    });
    for (int round = 0; round < 3; ++round) {
        fireTicks(25);
        handleQueuedTicks();
    }
    EXPECT_EQ(m_calls, TFastTimer::MaxPendingTicks);
    EXPECT_EQ(errors.count(), TFastTimer::MaxPendingTicks);
    EXPECT_TRUE(m_clock->GetEnabled());
    EXPECT_TRUE(m_record->running());

    m_clock->ClearFailedTicks();
    fireTicks(1);
    handleQueuedTicks();
    EXPECT_EQ(m_calls, TFastTimer::MaxPendingTicks + 1);
}

// How a test makes the clock find no handler to call.
struct SilencingWay {
    const char* name;
    void (*silence)(TFastTimer& clock);
    // Gets the handler saved beforehand, because removing it from the clock loses it. The way that
    // merely disables the clock ignores it.
    void (*revive)(TFastTimer& clock, TFastTimer::TNotifyEvent handler);
};

void PrintTo(const SilencingWay& way, std::ostream* out) {
    *out << way.name;
}

class FastTimerSilencedTest : public FastTimerTest, public ::testing::WithParamInterface<SilencingWay> {};

// The queue is filled to its limit before the clock is silenced. If those ticks kept their places,
// the second batch would find no room and m_calls would stay 0.
TEST_P(FastTimerSilencedTest, TicksThatFindNothingToCallAreCountedOff) {
    countCalls();
    fireTicks(TFastTimer::MaxPendingTicks);
    const auto handler = m_clock->GetOnTimer();
    GetParam().silence(*m_clock);
    handleQueuedTicks();
    EXPECT_EQ(m_calls, 0);
    EXPECT_EQ(m_clock->PendingTicks(), 0);

    GetParam().revive(*m_clock, handler);
    fireTicks(TFastTimer::MaxPendingTicks);
    handleQueuedTicks();
    EXPECT_EQ(m_calls, TFastTimer::MaxPendingTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FastTimerSilencedTest,
    ::testing::Values(
        SilencingWay{"Disabled", [](TFastTimer& clock) { clock.SetEnabled(false); },
                     [](TFastTimer& clock, TFastTimer::TNotifyEvent) { clock.SetEnabled(true); }},
        SilencingWay{"HandlerRemoved", [](TFastTimer& clock) { clock.SetOnTimer({}); },
                     [](TFastTimer& clock, TFastTimer::TNotifyEvent handler) { clock.SetOnTimer(handler); }}),
    [](const auto& way) { return std::string(way.param.name); });

TEST_F(FastTimerTest, OnlyRealChangesRestartTheTimer) {
    struct Step {
        const char* action;
        void (*apply)(TFastTimer& clock);
        int starts;
        bool running;
    };
    // The steps act on one clock in turn, so each builds on the state left by those before it, and
    // starts is a running total. Assigning the same handler again does restart the timer (2 to 3),
    // while interval 0 stops it and holds the total at 3 until a new interval makes it 4.
    const std::vector<Step> steps = {
        {"handler assigned", [](TFastTimer& clock) { clock.SetOnTimer([](TFastTimer*) {}); }, 1, true},
        {"interval unchanged", [](TFastTimer& clock) { clock.SetInterval(1000); }, 1, true},
        {"enabled unchanged", [](TFastTimer& clock) { clock.SetEnabled(true); }, 1, true},
        {"interval changed", [](TFastTimer& clock) { clock.SetInterval(5); }, 2, true},
        {"handler assigned again", [](TFastTimer& clock) { clock.SetOnTimer(clock.GetOnTimer()); }, 3, true},
        {"interval zero", [](TFastTimer& clock) { clock.SetInterval(0); }, 3, false},
        {"handler at interval zero", [](TFastTimer& clock) { clock.SetOnTimer(clock.GetOnTimer()); }, 3,
         false},
        {"interval back", [](TFastTimer& clock) { clock.SetInterval(7); }, 4, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        step.apply(*m_clock);
        EXPECT_EQ(m_record->starts, step.starts);
        EXPECT_EQ(m_record->running(), step.running);
    }
    EXPECT_EQ(m_record->interval, 7);
}

TEST_F(FastTimerTest, ARefusedTimerRaisesAndDisablesTheClock) {
    m_record->refuse = true;
    try {
        m_clock->SetOnTimer([](TFastTimer*) {});
        FAIL() << "no exception";
    } catch (const ENotEnoughTimer& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8("Nicht genügend Timer verfügbar."));
    }
    EXPECT_FALSE(m_clock->GetEnabled());
}

TEST_F(FastTimerTest, TicksQueuedForADestroyedClockDoNothing) {
    // Shared with the handler, so the count can still be read once the clock and its handler are
    // destroyed.
    auto calls = std::make_shared<int>(0);
    m_clock->SetOnTimer([calls](TFastTimer*) { ++*calls; });
    fireTicks(5);
    m_clock.reset();
    EXPECT_FALSE(m_record->running());
    handleQueuedTicks();
    EXPECT_EQ(*calls, 0);
}

TEST(FastTimerThreadBackend, TicksArriveOnTheGuiThread) {
    TFastTimer clock;
    int calls = 0;
    const auto guiThread = std::this_thread::get_id();
    clock.SetInterval(1);
    clock.SetOnTimer([&](TFastTimer*) {
        EXPECT_EQ(std::this_thread::get_id(), guiThread);
        ++calls;
    });
    QElapsedTimer waited;
    waited.start();
    // The time limit turns a clock that never ticks into a failed test instead of an endless loop.
    while (calls < 3 && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_GE(calls, 3);
}

} // namespace
