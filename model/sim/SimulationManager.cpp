#include "model/sim/SimulationManager.h"

#include "cad/widgets/Draft.h"
#include "cad/widgets/ExceptionGuard.h"
#include "model/document/ZelCad.h"
#include "model/elements/MillisecondClock.h"
#include "model/elements/ModelServices.h"
#include "model/sim/ConnectionObjects.h"
#include "model/sim/FastTimer.h"
#include "model/sim/FrameRepaint.h"
#include "model/sim/SimulationLists.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// Clears a flag when it goes out of scope, also when an exception passes.
class FlagReset {
public:
    explicit FlagReset(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagReset() { m_flag = false; }
    FlagReset(const FlagReset&) = delete;
    FlagReset& operator=(const FlagReset&) = delete;

private:
    bool& m_flag;
};

} // namespace

TLSimulationManager::TLSimulationManager(TLZelCAD* document) : TLSimulationManager(document, nullptr) {}

TLSimulationManager::TLSimulationManager(TLZelCAD* document, std::unique_ptr<TTimerBackend> backend)
    : m_document(document), m_clock(std::make_unique<TFastTimer>(std::move(backend))),
      m_connections(std::make_unique<TConnectionObjectList>(document)),
      m_lists(std::make_unique<TSimulationLists>(document, m_connections.get())),
      m_frameRepaint(
          std::make_unique<TFrameRepaint>([this] { Repaint(); }, [this] { return recentPaintCost(); })) {
    m_clock->SetEnabled(false);
    m_clock->SetInterval(StepTime);
    m_clock->SetOnTimer([this](TFastTimer*) { ExecuteStep(); });
}

TLSimulationManager::~TLSimulationManager() {
    try {
        Stop();
    } catch (const std::exception& error) {
        HandleException(error);
    }
    m_clock->SetEnabled(false);
    m_frameRepaint.reset();
    m_clock.reset();
    m_lists.reset();
    m_connections.reset();
}

bool TLSimulationManager::IsPaused() const {
    return !m_clock->GetEnabled();
}

namespace {

// The findings are shown to the user in the language of the user interface.
QString translated(const char* text) {
    return QCoreApplication::translate("TLSimulationManager", text);
}

} // namespace

// --- Preparation ---

void TLSimulationManager::Prepare() {
    checkDrawing();
    readyDrawing();
    m_time = 0;
    m_active = true;
    if (OnPrepared)
        OnPrepared(this);
}

// Every check runs, so the user sees every finding at once.
void TLSimulationManager::checkDrawing() {
    QStringList findings;
    m_connections->Build();
    if (!m_lists->Build())
        findings.append(translated(
            QT_TRANSLATE_NOOP("TLSimulationManager", "Es sind nicht simulierbare Elemente enthalten")));
    if (!m_lists->CheckAll())
        findings.append(translated(QT_TRANSLATE_NOOP("TLSimulationManager", "Es gibt offene Anschlüsse")));
    if (!m_connections->CheckLines())
        findings.append(translated(QT_TRANSLATE_NOOP("TLSimulationManager", "Es gibt offene Leitungen")));
    if (!m_lists->CheckGrafcet())
        findings.append(translated(
            QT_TRANSLATE_NOOP("TLSimulationManager", "Der Grafcet-Plan kann nicht simuliert werden")));
    if (!findings.isEmpty())
        throw ESimulationError(findings.join(QStringLiteral("\r\n")));
}

void TLSimulationManager::readyDrawing() {
    try {
        m_lists->PrepareAll();
        m_connections->PrepareAll();
    } catch (...) {
        undoPreparation();
        throw;
    }
}

// Once an element was readied, a failed preparation must not leave it running: what was begun is ended
// and what was reset is stopped, in the order of Stop; only the lines that were readied get their colour
// back (the others never saved one).
void TLSimulationManager::undoPreparation() noexcept {
    try {
        m_lists->StopPrepared();
        m_connections->FinishPrepared();
    } catch (...) {
        // The failure of the preparation is the one the caller hears of.
        m_lists->Clear();
        m_connections->Clear();
    }
}

// --- Run control ---

void TLSimulationManager::Start() {
    if (!m_active)
        Prepare();
    SetClockEnabled(true);
    m_clock->Pace().Restart(MillisecondsNow(), StepTime);
}

void TLSimulationManager::Pause() {
    SetClockEnabled(false);
}

void TLSimulationManager::SingleStep() {
    if (!m_active)
        Prepare();
    SetClockEnabled(false);
    // Ten steps at once are not late.
    m_clock->Pace().Restart(MillisecondsNow(), StepTime);
    for (int step = 0; step < StepsPerSingleStep; ++step)
        ExecuteStep();
    FireTimerState(false, false);
    Repaint();
}

void TLSimulationManager::Stop() {
    if (!m_active)
        return;
    m_active = false;
    m_frameRepaint->ClearMark();
    SetClockEnabled(false);
    m_lists->StopAll();
    m_connections->FinishAll();
    // A clock silenced by failed steps ticks again in the next run.
    m_clock->ClearFailedTicks();
    FireTimerState(false, false);
    Repaint();
}

void TLSimulationManager::SetClockEnabled(bool value) {
    try {
        m_clock->SetEnabled(value);
        m_frameRepaint->SetRunning(value);
    } catch (const ENotEnoughTimer& error) {
        throw ENotEnoughTimer(error.message() + QStringLiteral("\r\n") +
                              translated(QT_TRANSLATE_NOOP("TLSimulationManager",
                                                           "Beenden Sie eine oder mehrere Simulationen")));
    }
}

void TLSimulationManager::FireTimerState(bool running, bool delayed) {
    if (OnTimerState)
        OnTimerState(this, running, delayed);
}

// Only what the shapes changed is painted again: a small circuit changes a few elements a step.
double TLSimulationManager::recentPaintCost() const {
    const TLDraft* draft = m_document ? m_document->GetDraft() : nullptr;
    return draft ? draft->RecentPaintMilliseconds() : 0;
}

void TLSimulationManager::Repaint() {
    if (m_document)
        m_document->GetDraft()->UpdateChangedShapes();
}

// --- Stepping ---

// A tick that arrives while a step runs (a message box of the step runs its own event loop) is skipped.
void TLSimulationManager::ExecuteStep() {
    if (m_inStep)
        return;
    FlagReset inStep(m_inStep);
    const qint64 startedAt = MillisecondsNow();
    if (OnBeforeStep)
        OnBeforeStep(this, m_time);
    runStep();
    m_time += StepTime;
    pace(startedAt);
}

void TLSimulationManager::runStep() {
    m_connections->BeginStepAll();
    m_lists->ClearStepMarks();
    PropagatePotentials();
    m_lists->Step(m_time);
    m_connections->UpdateColors();
    if (m_document && m_document->GetCadChanged()) {
        m_frameRepaint->MarkChanged();
        m_document->SetCadChanged(false);
    }
}

// A step of StepTime or more stretches the period to its duration plus 1 ms, so ticks do not pile up; the
// period never wraps past the clock's largest one. Quick steps are still late when the clock falls behind.
void TLSimulationManager::pace(qint64 startedAt) {
    const bool behind = m_clock->Pace().StepDone(startedAt);
    const auto elapsed = static_cast<quint64>(MillisecondsNow() - startedAt);
    if (elapsed < static_cast<quint64>(StepTime)) {
        m_clock->SetInterval(StepTime);
        FireTimerState(true, behind);
        return;
    }
    m_clock->SetInterval(static_cast<std::uint16_t>(std::min<quint64>(elapsed + 1, MaxInterval)));
    FireTimerState(true, true);
}

void TLSimulationManager::PropagatePotentials() {
    m_lists->PropagatePotentials();
}

// --- Factory ---

std::unique_ptr<TLSimulationManager> CreateSimulationManager(TLZelCAD* document) {
    if (const auto& factory = ModelServices().SimulationManagerFactory)
        return factory(document);
    return std::make_unique<TLSimulationManager>(document);
}
