// A running drawing of real elements of the three media (bench/MixedDrawing.h), saved and loaded into a
// fresh document as the program opens a file; the document's own manager runs it, on a clock that the
// benchmark ticks itself (one ExecuteStep per step).
//
// At 200, 2,000 and 20,000 elements, in alternating pairs: one step of the manager against a plain loop
// over the same elements' SimulateAt (the elements in the manager's order in one flat array), both timed
// by the thread's processor clock. Counters: "step_ns_per_element" and "loop_ns_per_element" (medians),
// "ratio" (the median of the pairs' ratios), "allocs_per_step" (heap allocations of the manager's steps
// after the first; the goal is 0) and "elements" (the shapes of the drawing layer).
// Repeat with: build/bin/MixedDrawingRun_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only

#include "bench/AllocationCount.h"
#include "bench/BenchClocks.h"
#include "bench/BenchSettings.h"
#include "bench/MixedDrawing.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "model/elements/ModelServices.h"
#include "model/elements/ZelElement.h"
#include "model/sim/FastTimer.h"
#include "model/sim/SimulationLists.h"
#include "model/sim/SimulationManager.h"
#include "model/sim/SimulationObjects.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// A clock that never ticks by itself: the benchmark calls the steps.
class TickedByHand : public TTimerBackend {
public:
    bool Start(std::uint16_t, TTick) override { return true; }
    void Stop() override {}
};

// A loaded drawing, running: its manager's clock is on, so a step only marks the drawing for the next
// screen frame, as in the program.
class RunningDrawing {
public:
    explicit RunningDrawing(int elementCount) {
        ModelServices().SimulationManagerFactory = [](TLZelCAD* document) {
            return std::make_unique<TLSimulationManager>(document, std::make_unique<TickedByHand>());
        };
        m_document.reset(TLCad::Create<TLZelCAD>());
        ModelServices().SimulationManagerFactory = {};
        m_document->resize(1000, 700);
        m_document->LoadFromFile(MixedDrawingFile(elementCount));
        m_document->StartSimulation();
        const TSimulationLists& lists = m_document->GetManager()->GetLists();
        for (const TSimulationObjectList* list : std::initializer_list<const TSimulationObjectList*>{
                 &lists.Pneumatic(), &lists.Hydraulic(), &lists.Electric(), &lists.Grafcet()})
            for (int i = 0; i < list->Count(); ++i)
                m_elements.push_back(list->At(i)->GetElement());
        Step();
    }
    ~RunningDrawing() { m_document->StopSimulation(); }
    RunningDrawing(const RunningDrawing&) = delete;
    RunningDrawing& operator=(const RunningDrawing&) = delete;

    void Step() { m_document->GetManager()->ExecuteStep(); }
    // The same elements' steps, without the manager.
    void PlainLoop() {
        m_loopTime += TLSimulationManager::StepTime;
        for (TLSimulatableElement* element : m_elements)
            element->SimulateAt(m_loopTime);
    }
    int Shapes() const {
        const TLLayer* layer =
            m_document->GetZelDraft()->FindLayer(QLatin1String(TLZelDraft::DrawingLayerName));
        return layer ? layer->ChildCount() : 0;
    }
    int Elements() const { return static_cast<int>(m_elements.size()); }

private:
    std::unique_ptr<TLZelCAD> m_document;
    std::vector<TLSimulatableElement*> m_elements;
    int m_loopTime = 1000000;
};

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void BM_StepMixedDrawing(benchmark::State& state) {
    BenchSettingsHome home;
    RunningDrawing drawing(static_cast<int>(state.range(0)));
    if (drawing.Elements() == 0) {
        state.SkipWithError("the drawing did not load or has no element");
        return;
    }
    // The first step readies what the run keeps (its lists, the working space of its rules); the goal is
    // about the steps after it.
    drawing.Step();
    drawing.PlainLoop();
    std::vector<double> steps, loops, ratios;
    long long allocations = 0;
    for (auto _ : state) {
        const long long allocationsBefore = BenchAllocationCount();
        double started = threadSeconds();
        drawing.Step();
        const double step = threadSeconds() - started;
        allocations += BenchAllocationCount() - allocationsBefore;
        started = threadSeconds();
        drawing.PlainLoop();
        const double loop = threadSeconds() - started;
        steps.push_back(step);
        loops.push_back(loop);
        ratios.push_back(step / loop);
    }
    const double elements = drawing.Elements();
    state.counters["elements"] = drawing.Shapes();
    state.counters["step_ns_per_element"] = median(steps) / elements * 1e9;
    state.counters["loop_ns_per_element"] = median(loops) / elements * 1e9;
    state.counters["ratio"] = median(ratios);
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / double(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_StepMixedDrawing)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
