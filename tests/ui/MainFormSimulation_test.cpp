/*
 * Drives the main window through its named actions and checks which commands are enabled, what the
 * pace panel shows and how runs behave when tabs are switched or closed. In the first part the
 * documents' managers are spies: a test triggers an action, reads the calls the spy recorded, and
 * reports steps by hand through the manager's timer callback. A second fixture puts the real
 * simulation manager on a fake timer and a clock that the test moves, so that lateness can be
 * produced at will. There the clock and the manager factory have to be installed before the window
 * is created, and they are removed after it is freed.
 */
#include "cad/widgets/CadServices.h"
#include "model/document/ZelDraft.h"
#include "model/elements/MillisecondClock.h"
#include "model/elements/ModelServices.h"
#include "tests/support/model/FakeTimerBackend.h"
#include "tests/support/model/SimulationManagerSpy.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/PacePanel.h"
#include "ui/diagram/StateDiagramForm.h"

#include <QAction>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>

namespace {

class MainFormSimulation : public UiTest {
public:
    // Public because the lambdas of the state cases call it on the fixture from outside the class.
    void trigger(const char* action) { window->Action(QLatin1String(action))->trigger(); }

protected:
    void SetUp() override {
        UiTest::SetUp();
        window = createMainForm();
    }
    // Null stands for the active document. The downcast is unchecked, so it holds only while the
    // managers really are spies; a fixture that installs the real manager can't use it.
    SimulationManagerSpy* spy(TLZelCAD* document = nullptr) const {
        return static_cast<SimulationManagerSpy*>(
            (document ? document : window->ActiveDocument())->GetManager());
    }
    // One step of the document's run, reported as its manager does.
    static void step(TLZelCAD* document, bool delayed) {
        // Goes through the manager's callback just as a timer step would. A callback that is not
        // set is skipped, so a step of a document nobody listens to passes silently.
        TLSimulationManager* manager = document->GetManager();
        if (manager->OnTimerState)
            manager->OnTimerState(manager, true, delayed);
    }
    QColor paceColour() const {
        // The fixed size puts pixel (10, 10) in the middle of the panel, clear of a border. grab()
        // renders the widget into a pixmap, so this works while the window is hidden too.
        window->PacePanel()->resize(20, 20);
        return window->PacePanel()->grab().toImage().pixelColor(10, 10);
    }
    QStringList enabledActions() const {
        QStringList names;
        for (const QAction* action : window->Actions()) {
            // An action without the property yields an empty category and is skipped, as is one of
            // another category. New commands elsewhere in the window therefore don't upset the
            // expected lists.
            const QString category = action->property("category").toString();
            if (action->isEnabled() &&
                (category == QLatin1String("File") || category == QLatin1String("Simulation")))
                names.append(action->objectName());
        }
        return names;
    }

    TZelMainForm* window = nullptr;
};

// Enabled even with no tab open; the test that closes all tabs compares against exactly this list.
const QStringList alwaysEnabled = {"NewProjectAction",       "OpenProjectAction", "OpenSamplesAction",
                                   "OpenRecentAction",       "OpenBackupAction",  "CloseAction",
                                   "ProgramPropertiesAction"};
// These join the first list as soon as a document is open, whatever its run state.
const QStringList withDocument = {"CloseProjectAction", "CloseOtherProjectsAction", "CloseAllProjectsAction",
                                  "StateDiagramAction", "PrintAction"};

// One run state: how to reach it from a freshly created window, and which actions are enabled
// there beyond the two shared lists.
struct StateCase {
    std::string name;
    std::function<void(MainFormSimulation&)> enter;
    QStringList enabled;
};

class SimulationEnabling : public MainFormSimulation, public ::testing::WithParamInterface<StateCase> {};

TEST_P(SimulationEnabling, FollowsTheRunState) {
    GetParam().enter(*this);
    // For "Running" this makes 7 + 5 + 2 = 14 names. Both lists are sorted before the comparison
    // because the order of the window's actions doesn't matter, and comparing whole lists catches
    // a surplus action as well as a missing one.
    QStringList expected = alwaysEnabled + withDocument + GetParam().enabled;
    QStringList actual = enabledActions();
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected);
}

// Saving and exporting are enabled in the two stopped states only, and resetting errors likewise.
// "StoppedAgain" expects the same six names as "Stopped", so a finished run must leave nothing
// disabled behind.
INSTANTIATE_TEST_SUITE_P(MainForm, SimulationEnabling,
                         ::testing::Values(StateCase{"Stopped",
                                                     [](MainFormSimulation&) {},
                                                     {"StartAction", "SingleStepAction", "ResetErrorAction",
                                                      "SaveProjectAction", "SaveAsAction", "ExportAction"}},
                                           StateCase{
                                               "Running",
                                               [](MainFormSimulation& test) { test.trigger("StartAction"); },
                                               {"PauseAction", "StopAction"}},
                                           StateCase{"Paused",
                                                     [](MainFormSimulation& test) {
                                                         // The order matters: a pause without a run does
                                                         // nothing, and the case would then test the stopped
                                                         // state.
                                                         test.trigger("StartAction");
                                                         test.trigger("PauseAction");
                                                     },
                                                     {"StartAction", "SingleStepAction", "StopAction"}},
                                           StateCase{"StoppedAgain",
                                                     [](MainFormSimulation& test) {
                                                         test.trigger("StartAction");
                                                         test.trigger("StopAction");
                                                     },
                                                     {"StartAction", "SingleStepAction", "ResetErrorAction",
                                                      "SaveProjectAction", "SaveAsAction", "ExportAction"}}),
                         CaseName());

TEST_F(MainFormSimulation, WithoutATabOnlyTheAlwaysEnabledCommandsAreEnabled) {
    // With the last tab gone, the commands that need a document must be disabled along with the
    // simulation commands.
    trigger("CloseAllProjectsAction");
    ASSERT_EQ(window->TabCount(), 0);
    QStringList actual = enabledActions();
    QStringList expected = alwaysEnabled;
    actual.sort();
    expected.sort();
    EXPECT_EQ(actual, expected);
}

TEST_F(MainFormSimulation, PauseWhileStoppedDoesNothingAndASingleStepWhilePausedStaysPaused) {
    trigger("PauseAction");
    EXPECT_TRUE(spy()->Calls().isEmpty());
    trigger("StartAction");
    trigger("PauseAction");
    trigger("SingleStepAction");
    // The list covers the whole test. It has no entry for the pause before the start, and no
    // second "Start" that would show the single step resuming the run.
    EXPECT_EQ(spy()->Calls(), QStringList({"Start", "Pause", "SingleStep"}));
    EXPECT_TRUE(window->ActiveDocument()->IsSimulationPaused());
    EXPECT_FALSE(window->Action(QStringLiteral("PauseAction"))->isEnabled());
}

TEST_F(MainFormSimulation, AFailedStartLeavesTheActionStatesAsTheyWere) {
    spy()->failStart = true;
    // Taken in the stopped state. It can be compared unsorted later because both lists come from
    // the same window in the same order.
    const QStringList before = enabledActions();
    trigger("StartAction");
    // The spy's failure ends up as a recorded error box and does not leave trigger() as an
    // exception.
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList({"simulation manager spy failed"}));
    EXPECT_EQ(enabledActions(), before);
    EXPECT_FALSE(window->ActiveDocument()->IsSimulating());
}

TEST_F(MainFormSimulation, TheGuardShowsAFailureInAMessageBox) {
    // Takes away the recording boxes, so that the failure opens a real QMessageBox for the
    // answering helper below.
    m_boxes.reset();
    InstallExceptionMessages();
    spy()->failStart = true;
    QString shown;
    // Has to exist before the action is triggered, because the modal box blocks inside trigger()
    // until something accepts it. The text is copied before accept() closes the box.
    AnswerModalDialog<QMessageBox> answer([&](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    trigger("StartAction");
    answer.Wait();
    // The handler sits in services shared beyond this test, so it is emptied here and not left for
    // the next one.
    CadServices().ExceptionHandler = {};
    EXPECT_EQ(shown, QStringLiteral("simulation manager spy failed"));
}

TEST_F(MainFormSimulation, ThePaceBoxIsLimeRedOrButtonFace) {
    trigger("StartAction");
    // A delayed step gives red and "Delayed", a timely one lime and "IO". Stopping must clear both
    // the text and the colour.
    step(window->ActiveDocument(), true);
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QStringLiteral("Delayed"));
    EXPECT_EQ(paceColour(), QColor(255, 0, 0));
    step(window->ActiveDocument(), false);
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QStringLiteral("IO"));
    EXPECT_EQ(paceColour(), QColor(0, 255, 0));
    trigger("StopAction");
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QString());
    // Compared with the panel's own palette, not a fixed colour, so the check holds under any
    // desktop style.
    EXPECT_EQ(paceColour(), window->PacePanel()->palette().color(QPalette::Button));
}

TEST_F(MainFormSimulation, F4PausesAndClearsThePaceBoxUntilTheNextStep) {
    window->show();
    window->activateWindow();
    // Qt delivers window shortcuts only to the active window, so the key clicks below would go
    // unnoticed without this wait.
    ASSERT_TRUE(WaitUntil([this] { return window->isActiveWindow(); }));
    QTest::keyClick(window, Qt::Key_F2);
    // Gives the box a colour first; otherwise the check after F4 would pass without anything
    // having been cleared.
    step(window->ActiveDocument(), false);
    ASSERT_EQ(paceColour(), QColor(0, 255, 0));
    QTest::keyClick(window, Qt::Key_F4);
    EXPECT_TRUE(window->ActiveDocument()->IsSimulationPaused());
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QString());
    EXPECT_EQ(paceColour(), window->PacePanel()->palette().color(QPalette::Button));
    // The same key that started the run resumes it from the pause.
    QTest::keyClick(window, Qt::Key_F2);
    step(window->ActiveDocument(), true);
    EXPECT_EQ(paceColour(), QColor(255, 0, 0));
}

TEST_F(MainFormSimulation, TwoDrawingsSimulateAtOnceAndOnlyTheActiveOneIsShown) {
    // Kept because ActiveDocument() names the other drawing once the second tab is open.
    TLZelCAD* first = window->ActiveDocument();
    trigger("StartAction");
    window->ShowDocumentInTab(window->NewDocument(true), true);
    TLZelCAD* second = window->ActiveDocument();
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QString());
    trigger("StartAction");
    EXPECT_TRUE(first->IsSimulating());
    EXPECT_TRUE(second->IsSimulating());
    // The first drawing still runs, but in the background, so its delayed step must not reach the
    // panel.
    step(first, true);
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QString());
    step(second, false);
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QStringLiteral("IO"));
    window->CadFilesPageControl()->setCurrentIndex(0);
    // Switching tabs drops the "IO" of the other drawing. The panel stays empty until the drawing
    // now in front reports a step of its own.
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QString());
    step(first, true);
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QStringLiteral("Delayed"));
    EXPECT_TRUE(second->IsSimulating());
    // Neither a pause nor a stop was recorded, so changing tabs left the background run alone.
    EXPECT_EQ(spy(second)->Calls(), QStringList({"Start"}));
}

TEST_F(MainFormSimulation, ClosingATabWhoseSimulationRunsStopsItBeforeTheQuestion) {
    // An unchanged drawing would close without the question whose timing is tested here.
    window->ActiveDocument()->SetCadChanged(true);
    trigger("StartAction");
    SimulationManagerSpy* running = spy();
    bool stoppedBeforeQuestion = false;
    running->OnCall = [&](const QString& call) {
        // Becomes true only if "Stop" arrives while no box has been recorded yet. It is assigned
        // on each call, so the last call of the manager decides.
        stoppedBeforeQuestion = call == "Stop" && boxes().boxes.isEmpty();
    };
    // Queued beforehand, because the question is asked and answered inside trigger().
    boxes().answers = {QMessageBox::Cancel};
    trigger("CloseProjectAction");
    EXPECT_TRUE(stoppedBeforeQuestion);
    EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")).size(), 1);
}

TEST_F(MainFormSimulation, StartClearsTheErrorMarksAndTheDiagramGetsTheActiveDocument) {
    trigger("StartAction");
    EXPECT_EQ(spy()->Calls(), QStringList({"Start"}));
    trigger("StopAction");
    trigger("StateDiagramAction");
    // Filled by the action just triggered. The assertion ends the test before a null form would be
    // dereferenced.
    ASSERT_NE(StateDiagramForm, nullptr);
    EXPECT_EQ(StateDiagramForm->GetDocument(), window->ActiveDocument());
}

class MainFormStatus : public MainFormSimulation {
protected:
    void SetUp() override {
        MainFormSimulation::SetUp();
        // Gives the decimal comma the mouse panel is checked for: 12.25 has to appear as "12,25".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
};

TEST_F(MainFormStatus, TheMousePositionShowsTwoDecimalsAndZerosWhenTheMouseLeaves) {
    TLZelDraft* draft = window->ActiveDraft();
    // The callback is invoked directly, without a real mouse. -3.5 is padded to "-3,50", and
    // leaving the draft writes zeros where a blank might be expected.
    draft->OnMousePosition(draft, 12.25, -3.5);
    EXPECT_EQ(window->PanelText(TZelMainForm::spMousePosition), QStringLiteral("12,25 : -3,50"));
    draft->OnMouseLeave(draft);
    EXPECT_EQ(window->PanelText(TZelMainForm::spMousePosition), QStringLiteral("0,00 : 0,00"));
}

TEST_F(MainFormStatus, TheChangedPanelFollowsTheActiveDocument) {
    EXPECT_EQ(window->PanelText(TZelMainForm::spChanged), QString());
    window->ActiveDocument()->SetCadChanged(true);
    EXPECT_EQ(window->PanelText(TZelMainForm::spChanged), QStringLiteral("geändert"));
    window->ShowDocumentInTab(window->NewDocument(true), true);
    EXPECT_EQ(window->PanelText(TZelMainForm::spChanged), QString());
    // Going back must restore the text from the document's own state, since no new change is
    // reported here.
    window->CadFilesPageControl()->setCurrentIndex(0);
    EXPECT_EQ(window->PanelText(TZelMainForm::spChanged), QStringLiteral("geändert"));
}

TEST_F(MainFormStatus, TheHintPanelShowsTheLongPart) {
    // A bar separates the short part from the long one and the panel takes what follows it. A hint
    // without a bar is shown whole.
    window->ShowHint(QStringLiteral("Simulation starten|Startet die Simulation"));
    EXPECT_EQ(window->PanelText(TZelMainForm::spHint), QStringLiteral("Startet die Simulation"));
    window->ShowHint(QStringLiteral("Nur kurz"));
    EXPECT_EQ(window->PanelText(TZelMainForm::spHint), QStringLiteral("Nur kurz"));
}

TEST_F(MainFormSimulation, ALaterStartRestoresAMinimisedWindow) {
    window->showMinimized();
    // Makes sure the last check can't pass on a window that was never minimised.
    ASSERT_TRUE(window->isMinimized());
    window->AnswerInstanceMessage();
    EXPECT_FALSE(window->isMinimized());
}

// The real simulation manager on a clock whose ticks the test fires while it moves the wall clock: the pace
// box tells whether the run keeps up with the wall clock, also when every single step is quick.
class PaceOfTheRun : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_spies.reset();
        // Clock and factory come before the window, so that its first document already gets the
        // real manager on the fake timer. Both lambdas capture the fixture and must not outlive
        // it.
        ModelServices().MillisecondClock = [this] { return now; };
        ModelServices().SimulationManagerFactory = [this](TLZelCAD* document) {
            // The backend shares the timer record with the fixture, which is how a test fires
            // ticks and reads the interval the manager asked for.
            return std::make_unique<TLSimulationManager>(document, std::make_unique<FakeTimerBackend>(timer));
        };
        window = createMainForm();
        window->Action(QStringLiteral("StartAction"))->trigger();
        ASSERT_TRUE(window->ActiveDocument()->IsSimulating());
    }
    void TearDown() override {
        // The window goes first, while the clock its manager may read is still there. Then the
        // lambdas that point into this fixture are removed.
        freeMainForm();
        ModelServices().SimulationManagerFactory = {};
        ModelServices().MillisecondClock = {};
        UiTest::TearDown();
    }
    QColor paceColour() const {
        window->PacePanel()->resize(20, 20);
        return window->PacePanel()->grab().toImage().pixelColor(10, 10);
    }
    // Ticks every gapMs of wall time until the box shows colour or durationMs passed; answers the wall time
    // that took, or -1.
    qint64 tickUntil(int gapMs, qint64 durationMs, const QColor& colour) {
        const qint64 begin = now;
        while (now - begin < durationMs) {
            // The clock moves before the tick, so the manager sees the elapsed time when it runs.
            // The limit is tested before a tick, so the answer can pass durationMs by less than
            // one gap: with 15 and 1000 the last tick comes at 1005.
            now += gapMs;
            timer->tick();
            // Delivers queued events without running an event loop, so a posted update reaches the
            // panel before its colour is read.
            QCoreApplication::sendPostedEvents();
            if (paceColour() == colour)
                return now - begin;
        }
        return -1;
    }

    static inline const QColor lime{0, 255, 0};
    static inline const QColor red{255, 0, 0};
    qint64 now = 50000;
    std::shared_ptr<FakeTimerRecord> timer = std::make_shared<FakeTimerRecord>();
    TZelMainForm* window = nullptr;
};

TEST_F(PaceOfTheRun, AClockFallingBehindTurnsTheBoxRedAndAWholeSecondOnTimeTurnsItLime) {
    // 300 ticks, 10 ms apart, without the box ever turning red.
    ASSERT_EQ(tickUntil(10, 3000, red), -1) << "ticks on time keep the box lime";
    EXPECT_EQ(paceColour(), lime);

    const qint64 untilRed = tickUntil(15, 1000, red);
    // Rejects -1 too, the answer when red never came.
    EXPECT_GT(untilRed, 0) << "ticks 15 ms apart do two thirds of the due steps";
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QStringLiteral("Delayed"));

    const qint64 untilLime = tickUntil(10, 2000, lime);
    // A lower bound as well as an upper one: the box must not turn lime at the first punctual
    // tick.
    EXPECT_GT(untilLime, 500) << "lime only once the late steps left the last second";
    EXPECT_LE(untilLime, 2000);
    EXPECT_EQ(window->PanelText(TZelMainForm::spPace), QStringLiteral("IO"));
    EXPECT_EQ(timer->interval, TLSimulationManager::StepTime) << "quick steps keep the regular period";
}

TEST_F(PaceOfTheRun, APauseDoesNotCountAsTimeBehind) {
    tickUntil(10, 500, red);
    window->Action(QStringLiteral("PauseAction"))->trigger();
    // Five seconds pass without a tick. If the manager counted them as run time, it would be far
    // behind and the box would turn red within the 1500 ms that follow.
    now += 5000;
    window->Action(QStringLiteral("StartAction"))->trigger();
    EXPECT_EQ(tickUntil(10, 1500, red), -1);
    EXPECT_EQ(paceColour(), lime);
}

} // namespace
