// The manager on a real document: the preparation's findings and its undoing, the order of one step, the
// pace, the run states, the clock's failures and two documents running at once.

#include "cad/utils/ScopedValue.h"
#include "cad/widgets/CadServices.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/MillisecondClock.h"
#include "model/elements/ModelServices.h"
#include "model/sim/ConnectionObjects.h"
#include "model/sim/FastTimer.h"
#include "model/sim/FrameRepaint.h"
#include "model/sim/SimulationLists.h"
#include "tests/model/sim/SimulationTestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace Cad;

namespace {

// Records the exceptions that reach the central handler and puts the old handler back afterwards.
class RecordedErrors {
public:
    // Declared before the handler, so the list exists before anything can be appended and outlives
    // the time the handler is installed.
    QStringList messages;

private:
    // The handler holds this object's address, so the recorder must stay where it was created for
    // as long as it is in place.
    TScopedValue<TExceptionHandler> m_handler{
        CadServices().ExceptionHandler,
        [this](const std::exception& error) { messages.append(ExceptionMessage(error)); }};
};

// Wall-clock milliseconds that only the test moves.
class FakeMilliseconds {
public:
    // The hook reads the field at each call, so a test that changes it moves the time at once. The
    // destructor empties the hook instead of putting an earlier one back, so two of these must not
    // overlap.
    FakeMilliseconds() {
        ModelServices().MillisecondClock = [this] { return now; };
    }
    ~FakeMilliseconds() { ModelServices().MillisecondClock = {}; }
    qint64 now = 1000;
};

// Adds the drawing helpers, the event notes and the two ways of handling events that the tests
// below share.
class ManagerRun : public SimulationDocumentTest {
protected:
    // A pneumatic spy with two ports joined by a line, so the drawing passes every check.
    TSpyPneumaticElement* pneumatic(const QString& name, SpyCircuit& where) {
        // For "P" the ports are "Pa" and "Pb". The line is created last, and some tests rely on
        // that: they take the layer's last child as the line.
        auto* element = where.Element<TSpyPneumaticElement>(name, etPneumatic);
        where.Line(where.Port<TLConnector>(element, name + "a"),
                   where.Port<TLConnector>(element, name + "b"));
        return element;
    }
    TSpyPneumaticElement* pneumatic(const QString& name) { return pneumatic(name, *circuit); }
    // Notes the manager's events in the spies' log.
    void noteEvents() {
        // Installed before Start, the notes include "Prepared"; installed after it, they cover
        // only the steps and the stop.
        manager().OnPrepared = [](TLSimulationManager*) { SpyRecording::Note("Prepared"); };
        manager().OnBeforeStep = [](TLSimulationManager*, int time) {
            SpyRecording::Note(QStringLiteral("BeforeStep(%1)").arg(time));
        };
        // The flags are written as digits: "TimerState(1,0)" is a running clock on time,
        // "TimerState(0,0)" a clock that is off.
        manager().OnTimerState = [](TLSimulationManager*, bool running, bool delayed) {
            SpyRecording::Note(QStringLiteral("TimerState(%1,%2)").arg(running).arg(delayed));
        };
    }
    // Delivers what is already posted and does not wait. A test calls it after firing the fake
    // timer, because the tick reaches the manager through the event queue.
    static void handleQueuedTicks() { QCoreApplication::sendPostedEvents(); }
    // Handles the events (the frame timer's too) until the condition holds, for at most five seconds.
    static bool waitUntil(const std::function<bool()>& condition) {
        QElapsedTimer elapsed;
        elapsed.start();
        // The condition is asked before any event is handled, so one that already holds returns at
        // once. Each pass handles events for about 5 ms at most before the time limit is looked at
        // again.
        while (!condition()) {
            if (elapsed.elapsed() > 5000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
};

} // namespace

// --- Preparation ---

TEST_F(ManagerRun, FindingsOfAllChecksComeInOneErrorInTheirOrder) {
    // One port has no line at all and gives the first finding; the other has a line whose far end
    // is open and gives the second.
    auto* valve = circuit->Element<TSpyPneumaticElement>("V", etPneumatic);
    circuit->Port<TLConnector>(valve, "open");
    circuit->OpenLine(circuit->Port<TLConnector>(valve, "piped"));
    try {
        manager().Start();
        FAIL() << "the drawing was accepted";
    } catch (const ESimulationError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Es gibt offene Anschlüsse\r\nEs gibt offene Leitungen"));
    }
    // The checks come before any element is touched, so a refused drawing leaves nothing to undo.
    EXPECT_FALSE(manager().IsActive());
    EXPECT_TRUE(recording.Calls("BeginSimulation").isEmpty()) << "no element was readied";
}

TEST_F(ManagerRun, EveryFindingHasItsLine) {
    // Four causes for four lines of the message: an element of no simulatable kind, the two
    // failing checks of the chart, and a line with an open end.
    TLBase::Create<TLSimulatableElement>(layer, draft, QString());
    auto* step = circuit->Element<TSpyGrafcetElement>("G", etGrafcet);
    step->connectionsOk = false;
    step->structureOk = false;
    circuit->OpenLine(
        circuit->Port<TLConnector>(circuit->Element<TSpyPneumaticElement>("P", etPneumatic), "a"));
    try {
        // A single step from idle has to prepare the run too, so it meets the same checks as
        // Start.
        manager().SingleStep();
        FAIL() << "the drawing was accepted";
    } catch (const ESimulationError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Es sind nicht simulierbare Elemente enthalten\r\n"
                                                  "Es gibt offene Anschlüsse\r\nEs gibt offene Leitungen\r\n"
                                                  "Der Grafcet-Plan kann nicht simuliert werden"));
    }
}

TEST_F(ManagerRun, PreparationBeginsEveryElementBeforeItResetsAnyAndThenFiresPrepared) {
    pneumatic("P");
    circuit->Element<TSpyHySink>("H", etHydraulic);
    circuit->Element<TSpySwitch>("E", etElectric);
    circuit->Element<TSpyGrafcetElement>("G", etGrafcet);
    noteEvents();
    manager().Start();
    // The passes follow each other over the whole drawing: checks, then every BeginSimulation,
    // then the resets. The chart has an extra Prepare directly before its own reset.
    EXPECT_EQ(recording.Log(),
              (QStringList{"G.CheckConnections", "G.CheckStructure", "P.BeginSimulation", "H.BeginSimulation",
                           "E.BeginSimulation", "G.BeginSimulation", "P.ResetSimulation", "H.ResetSimulation",
                           "E.ResetSimulation", "G.Prepare", "G.ResetSimulation", "Prepared"}));
    // Start switches the clock on but runs no step itself, so the time stays 0 until the first
    // tick.
    EXPECT_EQ(manager().GetTime(), 0);
    EXPECT_TRUE(timerOf(0).running());
}

// A preparation in which an element raises is undone object by object in the order of a stop, and only
// for what was called; the lines were not readied and keep their colour.
struct FailedPreparationCase {
    const char* name;
    // Name of the spy method in which the element "B" throws.
    const char* raiseOn;
    // The whole log, from the first preparing call to the last undoing one.
    QStringList expectedLog;
};

// GoogleTest finds this through the parameter's type when it prints a case; without it a failure
// would show the bytes of the struct.
void PrintTo(const FailedPreparationCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedPreparation : public ManagerRun, public testing::WithParamInterface<FailedPreparationCase> {};

TEST_P(FailedPreparation, IsUndoneInTheOrderOfAStop) {
    pneumatic("A");
    // Only the middle element throws, so the log tells apart one that was finished, one that
    // failed and one that was not reached.
    pneumatic("B")->raiseOn = GetParam().raiseOn;
    pneumatic("C");
    // The last child is the line of "C", the element created last.
    auto* line = qobject_cast<TLZELLinkLine*>(layer->GetChild(layer->ChildCount() - 1));
    ASSERT_NE(line, nullptr);
    line->SetPenColor(TColor(0x123456u));

    // Started through the document and not the manager, because the document's own return to edit
    // mode is checked as well.
    EXPECT_THROW(document->StartSimulation(), SpyFailure);

    EXPECT_EQ(recording.Log(), GetParam().expectedLog);
    EXPECT_EQ(line->GetPenColor(), TColor(0x123456u));
    EXPECT_FALSE(manager().IsActive());
    EXPECT_EQ(manager().GetConnections().Count(), 0);
    EXPECT_EQ(manager().GetLists().Pneumatic().Count(), 0);
    EXPECT_FALSE(document->IsRunInProgress()) << "the document is back in edit mode";
}

// EndSimulation answers BeginSimulation, and StopSimulation answers ResetSimulation; a call that
// threw counts as made. In the first case C was never begun and is left alone, and nobody was
// reset, so nobody is stopped. In the second all three were begun and are ended, but C was not
// reset and gets no StopSimulation.
INSTANTIATE_TEST_SUITE_P(
    Raising, FailedPreparation,
    testing::Values(FailedPreparationCase{"InBeginSimulation",
                                          "BeginSimulation",
                                          {"A.BeginSimulation", "B.BeginSimulation", "A.EndSimulation",
                                           "B.EndSimulation"}},
                    FailedPreparationCase{"InResetSimulation",
                                          "ResetSimulation",
                                          {"A.BeginSimulation", "B.BeginSimulation", "C.BeginSimulation",
                                           "A.ResetSimulation", "B.ResetSimulation", "A.EndSimulation",
                                           "A.StopSimulation", "B.EndSimulation", "B.StopSimulation",
                                           "C.EndSimulation"}}),
    [](const testing::TestParamInfo<FailedPreparationCase>& c) { return std::string(c.param.name); });

TEST_F(ManagerRun, AChartElementRaisingInItsPreparationIsStoppedToo) {
    pneumatic("A");
    circuit->Element<TSpyGrafcetElement>("G", etGrafcet)->raiseOn = "Prepare";
    EXPECT_THROW(manager().Start(), SpyFailure);
    // The six entries skipped are the chart's two checks, two BeginSimulation calls, the reset of
    // A and the Prepare of G that throws. G is stopped although its ResetSimulation was never
    // reached.
    EXPECT_EQ(recording.Log().mid(6),
              (QStringList{"A.EndSimulation", "A.StopSimulation", "G.EndSimulation", "G.StopSimulation"}));
}

// --- Steps ---

// The potentials are spread first: the supply's wire reaches the switch, which is asked what it joins,
// before any element steps. The wire taking its colour in the first step is a change of the drawing; while
// the clock runs, a step only marks it, and the next screen frame repaints what the marked steps changed.
TEST_F(ManagerRun, AStepRunsItsPartsInTheBindingOrderAndTheFrameRepaintsAfterAChange) {
    FakeMilliseconds clock; // steps on time, however slowly the machine runs the test
    pneumatic("P");
    circuit->Element<TSpyHySink>("H", etHydraulic);
    auto* supply = circuit->Element<TSpyVoltage>("V", etElectric);
    supply->SetVoltage(24);
    auto* contact = circuit->Element<TSpySwitch>("E", etElectric);
    circuit->Line(circuit->Port<TLElectricalConnector>(supply, "V+"),
                  circuit->Port<TLElectricalConnector>(contact, "Ea"));
    circuit->Element<TSpyGrafcetElement>("G1", etGrafcet);
    circuit->Element<TSpyGrafcetElement>("G2", etGrafcet);
    manager().Start();
    // Notes and a cleared log only after Start, so that the log holds the steps alone. The change
    // flag is cleared as well, so a change seen later comes from a step or from the test.
    noteEvents();
    document->SetCadChanged(false);
    recording.Clear();

    manager().ExecuteStep();
    manager().ExecuteStep();
    // Stands for a change made by an element. The second step changes nothing, so the first and
    // this third one are the two that get marked.
    document->SetCadChanged(true);
    manager().ExecuteStep();

    // Joined is in the list of each step, so the potentials are spread anew every time. Both
    // charts simulate before either commits.
    const QStringList step = {"E.Joined(Ea)", "P.Simulate",  "H.Simulate", "V.Simulate", "E.Simulate",
                              "G1.Simulate",  "G2.Simulate", "G1.Commit",  "G2.Commit"};
    QStringList expected = QStringList{"BeforeStep(0)"} + step + QStringList{"TimerState(1,0)"} +
                           QStringList{"BeforeStep(10)"} + step + QStringList{"TimerState(1,0)"} +
                           QStringList{"BeforeStep(20)"} + step + QStringList{"TimerState(1,0)"};
    // The exact comparison also shows that no "Repaint" came during the three steps: the frame
    // timer needs the event loop, which has not run yet.
    EXPECT_EQ(recording.Log(), expected);
    EXPECT_FALSE(document->GetCadChanged()) << "the mark clears the flag";
    EXPECT_EQ(manager().GetTime(), 30);
    ASSERT_TRUE(waitUntil([&] { return recording.Log().contains("Repaint"); }));
    EXPECT_EQ(recording.Log().filter("Repaint").size(), 1) << "two changed steps, one frame";
}

// Steps as fast as the events allow, each changing the drawing: the repaints follow the frames, not the
// steps.
TEST_F(ManagerRun, ARunningDrawingIsRepaintedAtMostOncePerFrame) {
    pneumatic("P");
    manager().Start();
    recording.Clear();
    QElapsedTimer elapsed;
    elapsed.start();
    constexpr int steps = 200;
    for (int i = 0; i < steps; ++i) {
        document->SetCadChanged(true);
        manager().ExecuteStep();
        // Gives the frame timer its chance after each step; without it no frame could come due
        // inside the loop.
        QCoreApplication::processEvents();
    }
    // One repaint per 15 ms and two to spare: 200 steps in 300 ms allow 300 / 15 + 2 = 22. On a
    // slow machine the number of steps becomes the limit, as 6000 ms would allow 402.
    const qint64 frames = elapsed.elapsed() / 15 + 2;
    EXPECT_LE(recording.Log().filter("Repaint").size(), std::min<qint64>(frames, steps))
        << steps << " steps in " << elapsed.elapsed() << " ms";
}

// A drawing whose repaints are cheap is repainted at the screen's rate; a costly one less often, so that its
// repaints take at most their share of a core, but at least ten times a second.
TEST(FrameRepaintRate, KeepsTheRepaintsWithinTheirShareOfACore) {
    // Frames of about 60 and 140 pictures a second.
    for (const int screenFrameMs : {16, 7}) {
        for (const double paintMs : {0.0, 0.5, 2.0, 2.4, 5.0, 7.2, 14.0, 40.0}) {
            const int interval = TFrameRepaint::FrameIntervalFor(paintMs, screenFrameMs);
            SCOPED_TRACE(testing::Message()
                         << paintMs << " ms a paint, screen frame " << screenFrameMs << " ms");
            EXPECT_GE(interval, screenFrameMs);
            EXPECT_LE(interval, TFrameRepaint::SlowestFrameMs);
            // At the slowest rate the share no longer binds: a very costly paint may exceed it,
            // because the drawing must still be refreshed. The tiny addition absorbs rounding.
            if (interval < TFrameRepaint::SlowestFrameMs) {
                EXPECT_LE(paintMs / interval, TFrameRepaint::PaintShare + 1e-9);
            }
            if (paintMs <= screenFrameMs * TFrameRepaint::PaintShare) {
                EXPECT_EQ(interval, screenFrameMs) << "a cheap paint keeps the screen's rate";
            }
        }
    }
    EXPECT_EQ(TFrameRepaint::FrameIntervalFor(40.0, 16), TFrameRepaint::SlowestFrameMs);
}

// Pausing shows the state after the last step at once; a paused drawing is repainted after every changed
// step, as are the steps of a single step.
TEST_F(ManagerRun, PauseRepaintsWhatTheLastStepChangedAndAPausedStepRepaintsAtOnce) {
    pneumatic("P");
    manager().Start();
    document->SetCadChanged(true);
    manager().ExecuteStep();
    // The running step has only left its mark, so whatever is logged from here on comes from
    // Pause.
    recording.Clear();
    manager().Pause();
    EXPECT_EQ(recording.Log(), QStringList{"Repaint"});
    recording.Clear();
    document->SetCadChanged(true);
    // No events are handled here, so the repaint must come from within the step and not from a
    // frame.
    manager().ExecuteStep();
    EXPECT_EQ(recording.Log().filter("Repaint").size(), 1);
    recording.Clear();
    manager().Pause();
    EXPECT_TRUE(recording.Log().isEmpty()) << "nothing marked, nothing painted";
}

TEST_F(ManagerRun, ATickDuringAStepDoesNotStartASecondStep) {
    pneumatic("P");
    manager().Start();
    int steps = 0;
    // The event fires inside the step, so calling ExecuteStep here is a true re-entry. It has to
    // return without firing the event again; otherwise the calls would nest without end.
    manager().OnBeforeStep = [&](TLSimulationManager* sender, int) {
        ++steps;
        EXPECT_TRUE(sender->IsInStep());
        sender->ExecuteStep();
    };
    manager().ExecuteStep();
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(manager().IsInStep());
}

TEST_F(ManagerRun, AStepThatRaisesEndsAndTheNextStepRuns) {
    auto* element = pneumatic("P");
    manager().Start();
    element->raiseOn = "Simulate";
    EXPECT_THROW(manager().ExecuteStep(), SpyFailure);
    // The mark must be taken back on the way out of an exception too. If it stayed set, the next
    // step would be turned away as a nested one.
    EXPECT_FALSE(manager().IsInStep());
    element->raiseOn.clear();
    recording.Clear();
    manager().ExecuteStep();
    EXPECT_EQ(recording.Calls("Simulate"), QStringList{"P.Simulate"});
}

// The clock's period after a step of the given wall time.
struct RunPaceCase {
    const char* name;
    // Wall time in milliseconds that the step appears to take.
    qint64 duration;
    // Expected period of the clock after that step, in milliseconds.
    int interval;
    bool delayed;
};

void PrintTo(const RunPaceCase& c, std::ostream* out) {
    *out << c.name;
}

class Pace : public ManagerRun, public testing::WithParamInterface<RunPaceCase> {};

TEST_P(Pace, StretchesTheClockForSlowStepsAndNeverWrapsIt) {
    FakeMilliseconds clock;
    pneumatic("P");
    manager().Start();
    QList<bool> delays;
    manager().OnTimerState = [&](TLSimulationManager*, bool running, bool delayed) {
        EXPECT_TRUE(running);
        delays.append(delayed);
    };
    // Moving the fake clock from within the step makes the step itself look slow; time added
    // between steps would not count towards its duration.
    manager().OnBeforeStep = [&](TLSimulationManager*, int) { clock.now += GetParam().duration; };
    manager().ExecuteStep();
    EXPECT_EQ(manager().GetClock().GetInterval(), GetParam().interval);
    // Exactly one report per step.
    EXPECT_EQ(delays, QList<bool>{GetParam().delayed});
    EXPECT_EQ(manager().GetTime(), 10) << "simulated time always advances by the step time";

    manager().OnBeforeStep = [&](TLSimulationManager*, int) { clock.now += 3; };
    manager().ExecuteStep();
    EXPECT_EQ(manager().GetClock().GetInterval(), 10) << "a quick step sets the period back";
    EXPECT_TRUE(timerOf(0).running()) << "the clock is never stopped by its period";
}

// Up to 9 ms the period stays at 10. From 10 ms on it is the duration plus one, so 25 gives 26,
// and it is held at 65535. Kept in 16 bits without that limit, 70000 would turn into 4464 and the
// clock would race.
INSTANTIATE_TEST_SUITE_P(Durations, Pace,
                         testing::Values(RunPaceCase{"Quick", 9, 10, false},
                                         RunPaceCase{"TenMilliseconds", 10, 11, true},
                                         RunPaceCase{"TwentyFiveMilliseconds", 25, 26, true},
                                         RunPaceCase{"JustUnderTheLimit", 65533, 65534, true},
                                         RunPaceCase{"AtTheLimit", 65535, 65535, true},
                                         RunPaceCase{"SeventySeconds", 70000, 65535, true}),
                         [](const testing::TestParamInfo<RunPaceCase>& c) {
                             return std::string(c.param.name);
                         });

// Quick steps whose ticks come late: the run falls behind the wall clock and is reported delayed within a
// second; once the ticks come on time again for a whole second it is on time again.
TEST_F(ManagerRun, TicksThatFallBehindTheWallClockReportTheRunDelayed) {
    FakeMilliseconds clock;
    pneumatic("P");
    manager().Start();
    bool delayed = false;
    // Keeps only the latest report, which is what the loop below compares.
    manager().OnTimerState = [&](TLSimulationManager*, bool, bool late) { delayed = late; };
    // Ticks every gapMs for at most durationMs and returns the milliseconds passed when the report
    // first equals the wanted one, or -1 if it never does. The clock moves between the steps, so
    // each step itself takes no time.
    const auto tickUntil = [&](int gapMs, int durationMs, bool late) {
        for (int elapsed = gapMs; elapsed <= durationMs; elapsed += gapMs) {
            clock.now += gapMs;
            timerOf(0).tick();
            handleQueuedTicks();
            if (delayed == late)
                return elapsed;
        }
        return -1;
    };
    EXPECT_EQ(tickUntil(10, 2000, true), -1) << "on time";
    // Each tick brings 10 ms of simulated time for 15 ms on the wall. After 66 ticks, 990 ms have
    // passed and the run is 330 ms behind.
    const int untilLate = tickUntil(15, 1000, true);
    EXPECT_GT(untilLate, 0);
    const int untilOnTime = tickUntil(10, 2000, false);
    // A few punctual ticks must not clear the report; the test asks for more than half a second of
    // them.
    EXPECT_GT(untilOnTime, 500);
    // Lateness of the ticks is only reported. The period grows with the duration of a step, and
    // these steps are quick.
    EXPECT_EQ(manager().GetClock().GetInterval(), TLSimulationManager::StepTime);
}

// --- Run states ---

TEST_F(ManagerRun, SingleStepFromIdleRunsTenStepsAndEndsWithTheClockOff) {
    pneumatic("P");
    noteEvents();
    manager().SingleStep();
    // Ten steps of 10 ms each.
    EXPECT_EQ(manager().GetTime(), 100);
    EXPECT_EQ(recording.Calls("Simulate").size(), 10);
    EXPECT_EQ(recording.Log().filter("BeforeStep").first(), "BeforeStep(0)");
    EXPECT_EQ(recording.Log().mid(recording.Log().size() - 2), (QStringList{"TimerState(0,0)", "Repaint"}));
    EXPECT_TRUE(manager().IsPaused());
    EXPECT_FALSE(timerOf(0).running());
}

TEST_F(ManagerRun, StartTwicePreparesOnceAndPauseThenStartRunsOnFromTheSameTime) {
    pneumatic("P");
    noteEvents();
    manager().Start();
    // The clock is already running, so this call must neither prepare again nor set the time back.
    manager().Start();
    manager().ExecuteStep();
    manager().Pause();
    EXPECT_TRUE(manager().IsPaused());
    EXPECT_TRUE(manager().IsActive());
    manager().Start();
    manager().ExecuteStep();
    EXPECT_EQ(recording.Log().filter("Prepared").size(), 1);
    // The second step starts at 10, so resuming kept the time reached before the pause.
    EXPECT_EQ(recording.Log().filter("BeforeStep"), (QStringList{"BeforeStep(0)", "BeforeStep(10)"}));
}

TEST_F(ManagerRun, StopEndsEveryElementRestoresTheLinesAndReportsTheClockOff) {
    pneumatic("P");
    auto* line = qobject_cast<TLZELLinkLine*>(layer->GetChild(layer->ChildCount() - 1));
    line->SetPenColor(TColor(0x123456u));
    manager().Start();
    // Gives the step a reason to recolour the line. The assertion after the step makes sure the
    // colour really changed, as otherwise its return would prove nothing.
    line->SetLevel(nullptr, 60);
    manager().ExecuteStep();
    ASSERT_NE(line->GetPenColor(), TColor(0x123456u));
    noteEvents();
    recording.Clear();
    manager().Stop();
    EXPECT_EQ(recording.Log(),
              (QStringList{"P.EndSimulation", "P.StopSimulation", "TimerState(0,0)", "Repaint"}));
    EXPECT_EQ(line->GetPenColor(), TColor(0x123456u));
    EXPECT_FALSE(manager().IsActive());
    EXPECT_FALSE(timerOf(0).running());
    recording.Clear();
    manager().Stop();
    EXPECT_TRUE(recording.Log().isEmpty()) << "stop when idle does nothing";
}

TEST_F(ManagerRun, ADestroyedManagerStopsItsRun) {
    pneumatic("P");
    manager().Start();
    recording.Clear();
    // Destroys the document and its manager with it. The document pointer dangles from here on, so
    // manager() must not be called again in this test.
    m_documents.clear();
    // Only the first two entries are compared; what else the destruction logs is left open.
    EXPECT_EQ(recording.Log().mid(0, 2), (QStringList{"P.EndSimulation", "P.StopSimulation"}));
}

// --- The clock ---

TEST_F(ManagerRun, ARefusedTimerGivesTheTwoLineMessageAndTheDocumentIsBackInEditMode) {
    pneumatic("P");
    // Set before the start, because the timer is asked for while the run starts.
    timerOf(0).refuse = true;
    try {
        document->StartSimulation();
        FAIL() << "the start went through";
    } catch (const ENotEnoughTimer& error) {
        EXPECT_EQ(error.message(), QString::fromUtf8("Nicht genügend Timer verfügbar.\r\n"
                                                     "Beenden Sie eine oder mehrere Simulationen"));
    }
    EXPECT_FALSE(document->IsRunInProgress());
    EXPECT_EQ(draft->GetMouseMode(), TLDraft::mmIdle);
    EXPECT_FALSE(manager().IsActive());
    // The timer is requested after the preparation, so the refusal meets a run that is already
    // prepared and has to be stopped like any other.
    EXPECT_EQ(recording.Calls("StopSimulation"), QStringList{"P.StopSimulation"})
        << "the prepared run was stopped";
}

TEST_F(ManagerRun, TicksStepTheRunAndTenFailedStepsSilenceItUntilTheNextRun) {
    // A tick has no caller that could catch the exception, so the failures are collected at the
    // central handler.
    RecordedErrors errors;
    auto* element = pneumatic("P");
    manager().Start();
    element->raiseOn = "Simulate";
    // Fifteen ticks for a limit of ten: the last five must neither step nor report.
    for (int tick = 0; tick < 15; ++tick) {
        timerOf(0).tick();
        handleQueuedTicks();
    }
    EXPECT_EQ(errors.messages.size(), 10);
    EXPECT_EQ(recording.Calls("Simulate").size(), 10) << "the clock fell silent";

    manager().Stop();
    element->raiseOn.clear();
    recording.Clear();
    // A new run counts its failures from zero, so one tick is enough to step it.
    manager().Start();
    timerOf(0).tick();
    handleQueuedTicks();
    EXPECT_EQ(recording.Calls("Simulate"), QStringList{"P.Simulate"}) << "a new run steps again";
}

TEST_F(ManagerRun, TwoDocumentsRunOnTheirOwnClocks) {
    pneumatic("P");
    // Creating the document runs the factory again, which appends a second timer record;
    // timerOf(1) therefore belongs to this document.
    TLZelCAD* other = newDocument();
    auto* otherLayer = other->GetDraft()->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
    SpyCircuit otherCircuit(otherLayer, other->GetDraft());
    pneumatic("Q", otherCircuit);
    manager().Start();
    other->GetManager()->Start();
    recording.Clear();

    // All three ticks are queued before any is handled. They are worked off in the order they were
    // fired, and the two of the same clock are not merged into one.
    timerOf(1).tick();
    timerOf(1).tick();
    timerOf(0).tick();
    handleQueuedTicks();

    EXPECT_EQ(recording.Calls("Simulate"), (QStringList{"Q.Simulate", "Q.Simulate", "P.Simulate"}));
    EXPECT_EQ(manager().GetTime(), 10);
    other->GetManager()->Stop();
    EXPECT_TRUE(manager().IsActive());
    EXPECT_TRUE(timerOf(0).running());
}
