// A running drawing in the main window, on real simulation managers whose clock the test ticks as the
// timer thread does: the drawing is repainted at most once per screen frame however fast the steps come,
// and pausing shows the state after the last step.

#include "cad/shapes/Rectangle.h"
#include "model/document/ZelDraft.h"
#include "model/sim/SimulationManager.h"
#include "tests/support/model/CircuitBuilder.h"
#include "tests/ui/UiTestEnvironment.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <optional>

namespace {

// Notes the simulated time that each paint of the watched drawing shows.
class PaintTimes : public QObject {
public:
    explicit PaintTimes(TLSimulationManager* manager) : m_manager(manager) {}
    QList<int> times;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            times.append(m_manager->GetTime());
        return false;
    }

private:
    TLSimulationManager* m_manager;
};

class RunningDrawingRepaint : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_spies.reset();
        managers.emplace();
        window = createShownMainForm();
        document = window->ActiveDocument();
        TLZelDraft* draft = document->GetZelDraft();
        shape = TLBase::Create<TLRectangle>(draft->FindLayer(QLatin1String(TLZelDraft::DrawingLayerName)),
                                            draft, QString());
        shape->SetBoundsRect({10000000, 10000000, 40000000, 30000000});
        paints.emplace(document->GetManager());
        draft->installEventFilter(&*paints);
        window->Action(QStringLiteral("StartAction"))->trigger();
        TLSimulationManager* manager = document->GetManager();
        ASSERT_TRUE(manager->IsActive());
        manager->OnBeforeStep = [this, previous = manager->OnBeforeStep](TLSimulationManager* sender,
                                                                         int time) {
            if (previous)
                previous(sender, time);
            document->GetZelDraft()->ShapeChanged(shape);
            document->SetCadChanged(true);
        };
    }
    void TearDown() override {
        document->GetZelDraft()->removeEventFilter(&*paints);
        UiTest::TearDown();
        managers.reset();
    }

    // One tick of the clock, handled as the program handles it; in its step the shape reports a change.
    bool step() {
        TLSimulationManager* manager = document->GetManager();
        const int before = manager->GetTime();
        const auto running = std::find_if(managers->Timers().begin(), managers->Timers().end(),
                                          [](const auto& timer) { return timer->running(); });
        if (running == managers->Timers().end())
            return false;
        (*running)->tick();
        return WaitUntil([&] { return manager->GetTime() > before; }, 5000);
    }

    std::optional<CircuitBuilder::Managers> managers;
    TZelMainForm* window = nullptr;
    TLZelCAD* document = nullptr;
    TLShape* shape = nullptr;
    std::optional<PaintTimes> paints;
};

TEST_F(RunningDrawingRepaint, IsPaintedAtMostOncePerFrameAndPauseShowsTheLastStep) {
    QElapsedTimer elapsed;
    elapsed.start();
    constexpr int steps = 60;
    for (int i = 0; i < steps; ++i)
        ASSERT_TRUE(step());
    const qint64 frames = elapsed.elapsed() / 15 + 2;
    EXPECT_LE(paints->times.size(), frames) << steps << " steps in " << elapsed.elapsed() << " ms";

    window->Action(QStringLiteral("PauseAction"))->trigger();
    const int last = document->GetManager()->GetTime();
    EXPECT_TRUE(WaitUntil([&] { return !paints->times.isEmpty() && paints->times.last() == last; }, 5000))
        << "the paused drawing shows the state after its last step";
}

} // namespace
