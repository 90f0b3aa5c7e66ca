// The delay counter of a time relay: it counts down in whole tenths of a second of a clock that the tests
// drive, shows its value with one decimal and '.' whatever the locale, and clamps what it is given.

#include "model/elements/Counter.h"
#include "model/elements/MillisecondClock.h"

#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/elements/ModelServices.h"
#include "tests/support/WithLocale.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

namespace {

class CounterTest : public testing::Test {
protected:
    void SetUp() override {
        // The counter reads its time from this function, so a test moves the clock by changing now
        // and never has to wait.
        ModelServices().MillisecondClock = [this] { return now; };
        counter->SetBoundsRect({0, 0, 10000000, 5000000});
        display = TLText::CreateAt(counter.get(), &draft, 1000000, 1000000);
    }
    // The service outlives the fixture while the function refers to it, so the function must be
    // removed before the fixture is destroyed.
    void TearDown() override { ModelServices().MillisecondClock = {}; }

    // A run as the simulation prepares it.
    void startRun() {
        counter->BeginSimulation();
        counter->ResetSimulation();
    }

    // In milliseconds. The start is not zero, so a counter that took the clock itself for the
    // elapsed time would show up.
    qint64 now = 1000000;
    FakeDraft draft;
    const TLOwned<TLCount> counter = CreateOwned<TLCount>(nullptr, &draft, QString());
    TLText* display = nullptr;
};

} // namespace

TEST_F(CounterTest, ShowsTheInitialValueAfterResetAndOnlyDuringARun) {
    // Hidden before the run, so the reset has to make the counter visible and the end has to hide
    // it again.
    counter->SetVisible(false);
    startRun();
    EXPECT_EQ(display->GetText(), "10.0");
    EXPECT_TRUE(counter->GetVisible());
    counter->EndSimulation();
    EXPECT_FALSE(counter->GetVisible());
}

TEST_F(CounterTest, CountsDownInWholeTenthsOfTheClockAndEndsAtZero) {
    startRun();
    // Elapsed time counts in full tenths only: 99 ms is none and leaves 10.0, while 2549 ms is 25
    // tenths and gives 7.5. At 10000 ms the value reaches 0 and Tick reports the end; later ticks
    // keep both.
    const struct {
        qint64 elapsed;
        double value;
        const char* text;
        bool runOut;
    } steps[] = {{99, 10.0, "10.0", false}, {100, 9.9, "9.9", false},  {2549, 7.5, "7.5", false},
                 {9999, 0.1, "0.1", false}, {10000, 0.0, "0.0", true}, {15000, 0.0, "0.0", true}};
    const qint64 start = now;
    for (const auto& step : steps) {
        // Each time is set from the common start, so rounding down in one step must not add up
        // over the following ones.
        now = start + step.elapsed;
        EXPECT_EQ(counter->Tick(true), step.runOut) << step.elapsed;
        EXPECT_NEAR(counter->GetValue(), step.value, 1e-9) << step.elapsed;
        EXPECT_EQ(display->GetText(), step.text) << step.elapsed;
    }
}

TEST_F(CounterTest, TickWithoutCountingRestartsFromTheInitialValue) {
    startRun();
    now += 4000;
    counter->Tick(true);
    EXPECT_DOUBLE_EQ(counter->GetValue(), 6.0);
    // Tick(false) puts the initial value back and makes the present moment the new start. One
    // second later the value is 9.0; counted from the reset it would be 5.0.
    EXPECT_FALSE(counter->Tick(false));
    EXPECT_EQ(display->GetText(), "10.0");
    now += 1000;
    counter->Tick(true);
    EXPECT_DOUBLE_EQ(counter->GetValue(), 9.0) << "counted from the restart, not from the reset";
}

TEST_F(CounterTest, SetValueClampsToTheRangeOfTheDelay) {
    startRun();
    const struct {
        double given;
        double stored;
        const char* text;
    } cases[] = {{25.0, 10.0, "10.0"}, {-3.0, 0.0, "0.0"}, {2.5, 2.5, "2.5"}};
    for (const auto& c : cases) {
        counter->SetValue(7.0); // a different value first, so the next one is a change
        counter->SetValue(c.given);
        EXPECT_DOUBLE_EQ(counter->GetValue(), c.stored) << c.given;
        EXPECT_EQ(display->GetText(), c.text) << c.given;
    }
}

TEST_F(CounterTest, GivesTheInitialValueOutsideARun) {
    counter->SetInitialValue(3.5);
    EXPECT_DOUBLE_EQ(counter->GetValue(), 3.5);
    startRun();
    // The value set during the run is lost at its end, and the counter gives its initial value
    // again.
    counter->SetValue(1.0);
    EXPECT_DOUBLE_EQ(counter->GetValue(), 1.0);
    counter->EndSimulation();
    EXPECT_DOUBLE_EQ(counter->GetValue(), 3.5);
}

TEST_F(CounterTest, ZeroDelayShowsZeroAlsoAfterARunThatLeftAnotherText) {
    // Stands for a text left from earlier. With a delay of 0 the display must still be rewritten
    // at the reset, and the first Tick reports the end although no time has passed.
    display->SetText(QStringLiteral("3.7"));
    counter->SetInitialValue(0);
    startRun();
    EXPECT_EQ(display->GetText(), "0.0");
    EXPECT_TRUE(counter->Tick(true));
}

TEST_F(CounterTest, NegativeDelayBecomesZero) {
    counter->SetInitialValue(-2.5);
    EXPECT_DOUBLE_EQ(counter->GetInitialValue(), 0.0);
}

TEST_F(CounterTest, DisplayUsesAPointUnderAGermanLocale) {
    // A number formatted by this locale would read "12,5". The 1500 ms below are 15 tenths, which
    // takes 12.5 to 11.0.
    const WithLocale german(QLocale(QLocale::German, QLocale::Germany));
    counter->SetInitialValue(12.5);
    startRun();
    EXPECT_EQ(display->GetText(), "12.5");
    now += 1500;
    counter->Tick(true);
    EXPECT_EQ(display->GetText(), "11.0");
}

TEST_F(CounterTest, FindsTheDisplayTextAtAnyDepth) {
    // Removes the fixture's direct text, so the nested one is the only text to find. The member
    // display must not be used after this.
    display->Free();
    auto* frame = TLBase::Create<TLRectangle>(counter.get(), &draft, QString());
    auto* nested = TLText::CreateAt(frame, &draft, 0, 0);
    startRun();
    EXPECT_EQ(nested->GetText(), "10.0");
    counter->SetText(QStringLiteral("Zeit"));
    EXPECT_EQ(nested->GetText(), "Zeit");
}
