// A real circuit drawing as the program meets it: a relay ladder of the real electrical elements (each rung
// two lines from a supply to a ground: a closed switch feeding a relay coil, and the relay's contact
// lighting a lamp; every element with its part-number label) built through the model, saved, and loaded
// into a fresh document as the program loads a file. Then:
// - one step of the document's own manager at 200, 2,000 and 20,000 elements: "late_pct" is the share of
//   steps the manager itself reported as late (10 ms or more), "ns_per_element" the thread CPU of a step
//   per element, "allocs_per_step" the heap allocations of a step;
// - the cost per element of a step at 20,000 elements against 200, timed side by side in each iteration
//   (100 steps of the small drawing, one of the large, the same element steps on both sides): "ratio";
// - closing (freeing) a loaded document of 20,000 elements against one of 2,000, side by side in each
//   iteration: "ratio".
// Goals: no late step at 20,000 elements; a step ratio of at most 2; a closing ratio of at most 12.
// Repeat with: build/bin/DrawingRun_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only
// (min / median / max: add --benchmark_enable_random_interleaving=false and read the per-repetition rows).

#include "bench/AllocationCount.h"
#include "bench/BenchClocks.h"
#include "bench/BenchSettings.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "model/document/ZelLinkLine.h"
#include "model/electric/Contacts.h"
#include "model/electric/Loads.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/electric/VoltageElements.h"

#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>

namespace {

using namespace Cad;

// Elements per rung: two lines of supply, switching element, load and ground.
constexpr int ElementsPerRung = 8;
constexpr int LinesPerColumn = 60;

// Lays the ladder out: each line a row of four 5 mm elements, sixty lines to a column.
class LadderBuilder {
public:
    LadderBuilder(TLShape* layer, ILDraft* draft) : m_layer(layer), m_draft(draft) {}

    void AddRung(int rung) {
        const QString number = QString::number(rung + 1);
        auto* closed = element<TLSwitch>(QStringLiteral("S") + number, 1);
        closedState(closed, true);
        auto* relay = element<TLRelay>(QStringLiteral("K") + number, 2);
        line(closed, relay);
        auto* contact = element<TLContact>(QStringLiteral("K") + number, 1);
        closedState(contact, false);
        contact->AttachTo(relay);
        line(contact, element<TLSignalLamp>(QStringLiteral("H") + number, 2));
    }

private:
    // An element at place 0 to 3 of the current line.
    template <class T> T* element(const QString& label, int place) {
        const int x = m_column * 40 * kMillimetre + place * 8 * kMillimetre;
        const int y = m_row * 8 * kMillimetre;
        T* shape = TLBase::Create<T>(m_layer, m_draft, QString());
        shape->SetBoundsRect({x, y, x + 5 * kMillimetre, y + 5 * kMillimetre});
        shape->SetElementType(etElectric);
        TLText::CreateAt(shape, m_draft, x, y - 2 * kMillimetre)->SetText(label);
        return shape;
    }
    TLElectricalConnector* port(TLTypedZelElement* owner, int dx) {
        const TRect bounds = owner->GetBoundsRect();
        auto* connector = TLBase::Create<TLElectricalConnector>(owner, m_draft, QString());
        connector->SetElementType(etElectric);
        TLLinkPoint::CreateAt(connector, m_draft, bounds.left + dx, bounds.top + 5 * kMillimetre / 2,
                              dx == 0 ? ldLeft : ldRight);
        return connector;
    }
    void wire(TLTypedZelElement* from, TLTypedZelElement* to) {
        TLZELLinkLine::CreateBetween(m_layer, m_draft, port(from, 5 * kMillimetre)->GetLinkPoint(),
                                     port(to, 0)->GetLinkPoint());
    }
    void closedState(TLShape* owner, bool visible) {
        auto* state = TLBase::Create<TLSwitchState>(owner, m_draft, QString());
        state->SetBoundsRect(owner->GetBoundsRect());
        state->SetVisible(visible);
        state->SetClosed(true);
    }
    // Completes the current line with its supply and ground, wires it and goes on to the next line.
    void line(TLTypedZelElement* switching, TLTypedZelElement* load) {
        auto* supply = element<TLSupplyVoltage>(QStringLiteral("+24V"), 0);
        auto* ground = element<TLGround>(QStringLiteral("0V"), 3);
        wire(supply, switching);
        wire(switching, load);
        wire(load, ground);
        if (++m_row == LinesPerColumn) {
            m_row = 0;
            ++m_column;
        }
    }

    TLShape* m_layer;
    ILDraft* m_draft;
    int m_column = 0;
    int m_row = 0;
};

// Saves a ladder of about elementCount elements once per process and answers the file's name.
QString ladderFile(int elementCount) {
    static QTemporaryDir dir;
    static QMap<int, QString> files;
    if (!files.contains(elementCount)) {
        std::unique_ptr<TLZelCAD> document(TLCad::Create<TLZelCAD>());
        TLZelDraft* draft = document->GetZelDraft();
        TLShape* layer = draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
        LadderBuilder builder(layer, draft);
        for (int rung = 0; rung < elementCount / ElementsPerRung; ++rung)
            builder.AddRung(rung);
        const QString file = dir.filePath(QStringLiteral("ladder%1.Zel2").arg(elementCount));
        document->SaveToFile(file);
        files.insert(elementCount, file);
    }
    return files.value(elementCount);
}

std::unique_ptr<TLZelCAD> loadedLadder(int elementCount) {
    std::unique_ptr<TLZelCAD> document(TLCad::Create<TLZelCAD>());
    document->resize(1000, 700);
    document->LoadFromFile(ladderFile(elementCount));
    return document;
}

// A loaded ladder, prepared and paused by a single step as the program does, whose manager's pace
// reports are counted.
class RunningLadder {
public:
    explicit RunningLadder(int elementCount) : m_document(loadedLadder(elementCount)) {
        m_document->SetOnTimerState([this](TLSimulationManager*, bool running, bool delayed) {
            if (!running)
                return;
            ++m_steps;
            m_late += delayed ? 1 : 0;
        });
        m_document->SingleStepSimulation();
        m_steps = 0;
        m_late = 0;
    }
    ~RunningLadder() { m_document->StopSimulation(); }
    RunningLadder(const RunningLadder&) = delete;
    RunningLadder& operator=(const RunningLadder&) = delete;

    void Step() { m_document->GetManager()->ExecuteStep(); }
    double LatePercent() const { return m_steps ? 100.0 * m_late / m_steps : 0; }

private:
    std::unique_ptr<TLZelCAD> m_document;
    long long m_steps = 0;
    long long m_late = 0;
};

void BM_StepLoadedLadder(benchmark::State& state) {
    BenchSettingsHome home;
    const int elements = static_cast<int>(state.range(0));
    RunningLadder ladder(elements);
    const long long allocationsBefore = BenchAllocationCount();
    const double cpuBefore = threadSeconds();
    const double wallBefore = wallSeconds();
    for (auto _ : state)
        ladder.Step();
    const double steps = static_cast<double>(state.iterations());
    state.counters["ns_per_element"] = (threadSeconds() - cpuBefore) / steps / elements * 1e9;
    state.counters["wall_ms"] = (wallSeconds() - wallBefore) / steps * 1000;
    state.counters["late_pct"] = ladder.LatePercent();
    state.counters["allocs_per_step"] =
        static_cast<double>(BenchAllocationCount() - allocationsBefore) / steps;
}
BENCHMARK(BM_StepLoadedLadder)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_StepCostPerElementRatio(benchmark::State& state) {
    BenchSettingsHome home;
    constexpr int small = 200, large = 20000;
    RunningLadder smallLadder(small);
    RunningLadder largeLadder(large);
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        double started = threadSeconds();
        for (int step = 0; step < large / small; ++step)
            smallLadder.Step();
        const double smallStep = threadSeconds() - started;
        started = threadSeconds();
        largeLadder.Step();
        const double largeStep = threadSeconds() - started;
        smallSeconds += smallStep;
        largeSeconds += largeStep;
        state.SetIterationTime(smallStep + largeStep);
    }
    state.counters["small_ns_per_element"] = smallSeconds / double(state.iterations()) / large * 1e9;
    state.counters["large_ns_per_element"] = largeSeconds / double(state.iterations()) / large * 1e9;
    state.counters["ratio"] = largeSeconds / smallSeconds;
}
BENCHMARK(BM_StepCostPerElementRatio)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

void BM_CloseTenTimesMore(benchmark::State& state) {
    BenchSettingsHome home;
    constexpr int small = 2000, large = 20000;
    double smallSeconds = 0, largeSeconds = 0;
    auto timedClose = [](int elements) {
        std::unique_ptr<TLZelCAD> document = loadedLadder(elements);
        const double started = wallSeconds();
        document.reset();
        return wallSeconds() - started;
    };
    for (auto _ : state) {
        const double smallClose = timedClose(small);
        const double largeClose = timedClose(large);
        smallSeconds += smallClose;
        largeSeconds += largeClose;
        state.SetIterationTime(smallClose + largeClose);
    }
    state.counters["small_ms"] = 1000 * smallSeconds / double(state.iterations());
    state.counters["large_ms"] = 1000 * largeSeconds / double(state.iterations());
    state.counters["ratio"] = largeSeconds / smallSeconds;
}
BENCHMARK(BM_CloseTenTimesMore)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
