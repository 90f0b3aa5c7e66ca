// The simulation engine on generated circuits of spy elements: the preparation of a run and one step, for
// a pneumatic chain, an electric ladder (a supply feeding rungs of switches and loads) and a GRAFCET loop of
// N elements; on real pneumatic elements: N cylinders, each driven by its source through a shifted valve
// and a throttle; a relay ladder of N rungs of the real electrical elements (a closed switch feeding a
// relay coil whose contact lights a lamp); N pairs of relays that pull in together in every other step and
// cut each other (each coil fed through a break contact of the other and one of its own, so that the relay
// that pulls in drops again in the next step); and a real GRAFCET chart of N steps and N transitions in a
// loop, each step with a continuous action. Each step is set beside the plain loop that only calls every
// element's step (the least any step must do) and against the 10 ms a step may take; "budget_pct" is the
// step's share of those 10 ms.

#include "bench/AllocationCount.h"
#include "bench/BenchSettings.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "model/electric/Contacts.h"
#include "model/electric/Loads.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/electric/VoltageElements.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/Joints.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/Valves.h"
#include "model/grafcet/GrafcetActions.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetTransitions.h"
#include "model/sim/SimulationLists.h"
#include "model/sim/SimulationManager.h"
#include "tests/support/model/CircuitBuilder.h"
#include "tests/support/model/FakeTimerBackend.h"
#include "tests/support/model/SimulationSpies.h"
#include "tests/support/model/TestValveActuators.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace Cad;

class BenchManager : public TLSimulationManager {
public:
    explicit BenchManager(TLZelCAD* document)
        : TLSimulationManager(document,
                              std::make_unique<FakeTimerBackend>(std::make_shared<FakeTimerRecord>())) {}
    using TLSimulationManager::Prepare;

protected:
    void Repaint() override {}
};

enum class Kind {
    PneumaticChain,
    ElectricLadder,
    GrafcetLoop,
    PneumaticCylinders,
    RelayLadder,
    RelayInterlocks,
    GrafcetChart
};

// A document holding one generated circuit of about count elements.
class Circuit {
public:
    Circuit(Kind kind, int count) : m_document(TLCad::Create<TLZelCAD>()) {
        TLZelDraft* draft = m_document->GetZelDraft();
        TLShape* layer = draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
        SpyCircuit circuit(layer, draft);
        if (kind == Kind::PneumaticCylinders)
            buildCylinders(CircuitBuilder(m_document.get(), layer), count);
        else if (kind == Kind::ElectricLadder)
            buildLadder(circuit, count);
        else if (kind == Kind::RelayLadder)
            buildRelayLadder(circuit, count);
        else if (kind == Kind::RelayInterlocks)
            buildRelayInterlocks(circuit, count);
        else if (kind == Kind::GrafcetChart)
            buildChart(layer, draft, count);
        else
            buildRing(circuit, count, kind == Kind::PneumaticChain ? etPneumatic : etGrafcet);
        m_manager = std::make_unique<BenchManager>(m_document.get());
    }
    ~Circuit() {
        m_manager.reset();
        m_document.reset();
    }

    BenchManager& Manager() const { return *m_manager; }
    const std::vector<TLSimulatableElement*>& Elements() const { return m_elements; }

private:
    // Elements in a ring, each one's out port piped to the next one's in port.
    void buildRing(SpyCircuit& circuit, int count, TElementType medium) {
        std::vector<TLConnector*> ins, outs;
        for (int i = 0; i < count; ++i) {
            TLSimulatableElement* element =
                medium == etGrafcet
                    ? static_cast<TLSimulatableElement*>(circuit.Element<TSpyGrafcetElement>("G", medium))
                    : circuit.Element<TSpyPneumaticElement>("P", medium);
            ins.push_back(circuit.Port<TLConnector>(element, "in"));
            outs.push_back(circuit.Port<TLConnector>(element, "out"));
            m_elements.push_back(element);
        }
        for (int i = 0; i < count; ++i)
            circuit.Line(outs[i], ins[(i + 1) % count]);
    }
    // count steps (the first an initial one), each followed by a transition whose condition always holds,
    // the last transition leading back to the first step; every step holds a variable with an action. The
    // chart is laid out in columns so that every coordinate stays within the model's range.
    void buildChart(TLShape* layer, ILDraft* draft, int count) {
        constexpr int mm = GrafcetMillimetre;
        const auto port = [draft](TLShape* owner, Elements::TLConnectIdent kind, int x, int y) {
            auto* connector = TLBase::Create<TLGrafcetConnector>(owner, draft, QString());
            connector->SetConnectIdent(kind);
            TLLinkPoint::CreateAt(connector, draft, x, y, ldBottom);
            return connector;
        };
        std::vector<TLGrafcetConnector*> ins, outs;
        for (int i = 0; i < count; ++i) {
            const int x = (i / 25) * 60 * mm;
            const int y = (i % 25) * 70 * mm;
            TLGrafcetBaseStep* step = i == 0
                                          ? static_cast<TLGrafcetBaseStep*>(
                                                TLBase::Create<TLGrafcetInitialStep>(layer, draft, QString()))
                                          : TLBase::Create<TLGrafcetStep>(layer, draft, QString());
            step->SetBoundsRect({x, y, x + 10 * mm, y + 10 * mm});
            TLText::CreateAt<TLGrafcetSerialNumberText>(step, draft, x, y)->SetText(QString::number(i + 1));
            ins.push_back(port(step, Elements::ciSI, x + 5 * mm, y));
            TLGrafcetConnector* stepOut = port(step, Elements::ciSO, x + 5 * mm, y + 10 * mm);
            TLGrafcetConnector* actionSide = port(step, Elements::ciSA, x + 10 * mm, y + 5 * mm);
            auto* action = TLBase::Create<TLGrafcetContinuousAction>(layer, draft, QString());
            action->SetBoundsRect({x + 20 * mm, y, x + 40 * mm, y + 10 * mm});
            TLText::CreateAt<TLGrafcetActionText>(action, draft, x + 22 * mm, y)
                ->SetText(QStringLiteral("Y%1").arg(i));
            TLZELLinkLine::CreateBetween(
                layer, draft, actionSide->GetLinkPoint(),
                port(action, Elements::ciAC, x + 20 * mm, y + 5 * mm)->GetLinkPoint());
            auto* transition = TLBase::Create<TLGrafcetTransition>(layer, draft, QString());
            transition->SetBoundsRect({x, y + 30 * mm, x + 10 * mm, y + 32 * mm});
            TLText::CreateAt<TLGrafcetConditionText>(transition, draft, x + 12 * mm, y + 30 * mm)
                ->SetText("1");
            TLZELLinkLine::CreateBetween(
                layer, draft, stepOut->GetLinkPoint(),
                port(transition, Elements::ciTI, x + 5 * mm, y + 30 * mm)->GetLinkPoint());
            outs.push_back(port(transition, Elements::ciTO, x + 5 * mm, y + 32 * mm));
            m_elements.push_back(step);
            m_elements.push_back(transition);
            m_elements.push_back(action);
        }
        for (int i = 0; i < count; ++i)
            TLZELLinkLine::CreateBetween(layer, draft, outs[i]->GetLinkPoint(),
                                         ins[(i + 1) % count]->GetLinkPoint());
    }
    // A supply feeding a rail of closed switches; each switch also feeds a load of its own.
    void buildLadder(SpyCircuit& circuit, int count) {
        auto* supply = circuit.Element<TSpyVoltage>("V", etElectric);
        supply->SetVoltage(24);
        m_elements.push_back(supply);
        TLElectricalConnector* rail = circuit.Port<TLElectricalConnector>(supply, "+");
        for (int i = 1; i + 1 < count; i += 2) {
            auto* rung = circuit.Element<TSpySwitch>("S", etElectric);
            auto* in = circuit.Port<TLElectricalConnector>(rung, "a");
            auto* through = circuit.Port<TLElectricalConnector>(rung, "b");
            auto* branch = circuit.Port<TLElectricalConnector>(rung, "c");
            rung->paths = {{in, through, branch}};
            auto* load = circuit.Element<TSpySwitch>("L", etElectric);
            circuit.Line(rail, in);
            circuit.Line(branch, circuit.Port<TLElectricalConnector>(load, "a"));
            rail = through;
            m_elements.push_back(rung);
            m_elements.push_back(load);
        }
    }

    // count units, each a source feeding a cylinder through a valve held in its working position and a
    // throttle in the extending line; the valve vents the other side.
    void buildCylinders(CircuitBuilder circuit, int count) {
        constexpr int mm = 1000000;
        for (int i = 0; i < count; ++i) {
            const int y = i * 40 * mm;
            auto* valve = circuit.addElement<TLValve>();
            valve->SetBoundsRect({0, y, 20 * mm, y + 10 * mm});
            const char* paths[] = {"1-4,2-3", "1-2,4-3"};
            for (int part = 0; part < 2; ++part) {
                auto* position = TLBase::Create<TLValvePart>(valve, valve->GetDraft(), QString());
                position->SetBoundsRect({part * 10 * mm, y, (part + 1) * 10 * mm, y + 10 * mm});
                position->SetPartNumberValue(1 - part);
                position->AddInternalConnections(QString::fromLatin1(paths[part]));
            }
            auto* push = TLBase::Create<TLTestActuator>(valve, valve->GetDraft(), QString());
            push->SetBoundsRect({-5 * mm, y, 0, y + 10 * mm});
            push->SetMoveDirection(mdRight);
            push->force = 1;
            auto valvePort = [&](int number, int x) {
                auto* port = circuit.addPort<TLValveConnector>(valve, {x, y + 10 * mm}, ldBottom);
                port->SetReferenceConnection(number);
                return port;
            };
            TLValveConnector* supply = valvePort(1, 15 * mm);
            TLValveConnector* retract = valvePort(2, 12 * mm);
            TLValveConnector* extend = valvePort(4, 17 * mm);
            circuit.addPort<TLSinkConnector>(valve, {19 * mm, y + 10 * mm}, ldBottom)
                ->SetReferenceConnection(3);
            auto* source = circuit.addElement<TLSource>();
            circuit.join(circuit.addPort<TLPneumaticConnector>(source, {15 * mm, y + 30 * mm}, ldTop),
                         supply);
            auto* throttle = circuit.addElement<TLThrottleValve>();
            throttle->SetThrottleOpening(50);
            auto* throttleIn = circuit.addPort<TLPneumaticConnector>(throttle, {40 * mm, y}, ldLeft);
            auto* throttleOut = circuit.addPort<TLPneumaticConnector>(throttle, {50 * mm, y}, ldRight);
            circuit.join(extend, throttleIn);
            auto* cylinder = circuit.addElement<TLCylinder>();
            TLBase::Create<TLPiston>(cylinder, cylinder->GetDraft(), QString());
            auto cylinderPort = [&](TMoveDirection direction, int x) {
                auto* port = circuit.addPort<TLDirectedConnector>(cylinder, {x, y + 20 * mm}, ldBottom);
                port->SetActionDirection(direction);
                return port;
            };
            circuit.join(throttleOut, cylinderPort(mdRight, 60 * mm));
            circuit.join(retract, cylinderPort(mdLeft, 80 * mm));
            m_elements.insert(m_elements.end(), {valve, source, throttle, cylinder});
        }
    }

    // A closed state of owner, shown at rest or not.
    void closedState(TLShape* owner, bool visible) {
        auto* state = TLBase::Create<TLSwitchState>(owner, owner->GetDraft(), QString());
        state->SetVisible(visible);
        state->SetClosed(true);
    }
    // rungs rungs, each two lines from a supply to a ground: a closed switch and a relay coil, and the
    // relay's normally open contact and a lamp. A voltage element feeds the one wire at its terminal, so
    // every line has a supply and a ground of its own.
    void buildRelayLadder(SpyCircuit& circuit, int rungs) {
        const auto terminal = [&](TLSimulatableElement* element, const char* name) {
            return circuit.Port<TLElectricalConnector>(element, name);
        };
        const auto line = [&](TLSimulatableElement* switching, TLSimulatableElement* load) {
            auto* supply = circuit.Element<TLSupplyVoltage>("V", etElectric);
            auto* ground = circuit.Element<TLGround>("G", etElectric);
            circuit.Line(terminal(supply, "+"), terminal(switching, "a"));
            circuit.Line(terminal(switching, "b"), terminal(load, "a"));
            circuit.Line(terminal(load, "b"), terminal(ground, "-"));
            m_elements.insert(m_elements.end(),
                              {static_cast<TLSimulatableElement*>(supply),
                               static_cast<TLSimulatableElement*>(ground), switching, load});
        };
        for (int i = 0; i < rungs; ++i) {
            auto* closed = circuit.Element<TLSwitch>("S", etElectric);
            closedState(closed, true);
            auto* relay = circuit.Element<TLRelay>("K", etElectric);
            line(closed, relay);
            auto* contact = circuit.Element<TLContact>("K", etElectric);
            closedState(contact, false);
            contact->AttachTo(relay);
            line(contact, circuit.Element<TLSignalLamp>("H", etElectric));
        }
    }

    // pairs pairs of relays, each coil in a line from a supply through the other relay's break contact and
    // its own to a ground.
    void buildRelayInterlocks(SpyCircuit& circuit, int pairs) {
        const auto chain = [&](const std::vector<TLSimulatableElement*>& elements) {
            auto* supply = circuit.Element<TLSupplyVoltage>("V", etElectric);
            TLElectricalConnector* from = circuit.Port<TLElectricalConnector>(supply, "+");
            for (TLSimulatableElement* element : elements) {
                circuit.Line(from, circuit.Port<TLElectricalConnector>(element, "a"));
                from = circuit.Port<TLElectricalConnector>(element, "b");
            }
            auto* ground = circuit.Element<TLGround>("G", etElectric);
            circuit.Line(from, circuit.Port<TLElectricalConnector>(ground, "-"));
            m_elements.insert(m_elements.end(), {supply, ground});
            m_elements.insert(m_elements.end(), elements.begin(), elements.end());
        };
        const auto breakContact = [&](TLRelay* relay) {
            auto* contact = circuit.Element<TLContact>("K", etElectric);
            closedState(contact, true);
            contact->AttachTo(relay);
            return contact;
        };
        for (int i = 0; i < pairs; ++i) {
            auto* first = circuit.Element<TLRelay>("K", etElectric);
            auto* second = circuit.Element<TLRelay>("K", etElectric);
            chain({breakContact(second), breakContact(first), first});
            chain({breakContact(first), breakContact(second), second});
        }
    }

    std::unique_ptr<TLZelCAD> m_document;
    std::unique_ptr<BenchManager> m_manager;
    std::vector<TLSimulatableElement*> m_elements;
};

void BM_Prepare(benchmark::State& state, Kind kind) {
    BenchSettingsHome home;
    Circuit circuit(kind, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        circuit.Manager().Prepare();
        state.PauseTiming();
        circuit.Manager().Stop();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

void BM_Step(benchmark::State& state, Kind kind) {
    BenchSettingsHome home;
    Circuit circuit(kind, static_cast<int>(state.range(0)));
    circuit.Manager().Prepare();
    const auto started = std::chrono::steady_clock::now();
    const long long allocationsBefore = BenchAllocationCount();
    for (auto _ : state)
        circuit.Manager().ExecuteStep();
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] =
        static_cast<double>(BenchAllocationCount() - allocationsBefore) / steps;
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    state.counters["budget_pct"] = spent.count() / steps / 0.010 * 100;
    state.SetComplexityN(state.range(0));
    circuit.Manager().Stop();
}

// The baseline of a step: every element's step called from a plain loop.
void BM_ElementCallsOnly(benchmark::State& state, Kind kind) {
    BenchSettingsHome home;
    Circuit circuit(kind, static_cast<int>(state.range(0)));
    circuit.Manager().Prepare();
    int time = 0;
    for (auto _ : state) {
        for (TLSimulatableElement* element : circuit.Elements())
            element->SimulateAt(time);
        time += 10;
    }
    state.SetComplexityN(state.range(0));
    circuit.Manager().Stop();
}

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(200)->Arg(2000)->Arg(20000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}

// Units of real elements: cylinders of four elements (valve, source, throttle, cylinder), relay rungs of
// eight (two lines of switch, load, supply and ground) or chart steps with their transition and action.
void unitCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK_CAPTURE(BM_Prepare, PneumaticChain, Kind::PneumaticChain)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Step, PneumaticChain, Kind::PneumaticChain)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ElementCallsOnly, PneumaticChain, Kind::PneumaticChain)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Prepare, ElectricLadder, Kind::ElectricLadder)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Step, ElectricLadder, Kind::ElectricLadder)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ElementCallsOnly, ElectricLadder, Kind::ElectricLadder)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Step, RelayLadder, Kind::RelayLadder)->Apply(unitCounts);
BENCHMARK_CAPTURE(BM_ElementCallsOnly, RelayLadder, Kind::RelayLadder)->Apply(unitCounts);
BENCHMARK_CAPTURE(BM_Step, RelayInterlocks, Kind::RelayInterlocks)->Apply(unitCounts);
BENCHMARK_CAPTURE(BM_ElementCallsOnly, RelayInterlocks, Kind::RelayInterlocks)->Apply(unitCounts);
BENCHMARK_CAPTURE(BM_Prepare, GrafcetLoop, Kind::GrafcetLoop)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Step, GrafcetLoop, Kind::GrafcetLoop)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ElementCallsOnly, GrafcetLoop, Kind::GrafcetLoop)->Apply(sizes);
BENCHMARK_CAPTURE(BM_Prepare, PneumaticCylinders, Kind::PneumaticCylinders)->Apply(unitCounts);
BENCHMARK_CAPTURE(BM_Step, PneumaticCylinders, Kind::PneumaticCylinders)->Apply(unitCounts);
BENCHMARK_CAPTURE(BM_ElementCallsOnly, PneumaticCylinders, Kind::PneumaticCylinders)->Apply(unitCounts);
BENCHMARK_CAPTURE(BM_Step, GrafcetChart, Kind::GrafcetChart)->Apply(sizes);
BENCHMARK_CAPTURE(BM_ElementCallsOnly, GrafcetChart, Kind::GrafcetChart)->Apply(sizes);
