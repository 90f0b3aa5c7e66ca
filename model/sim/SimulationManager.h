#pragma once

// The simulation manager of one document: prepares a run, steps it on its own clock, pauses, single-steps
// and stops it, and reports through three events. The document makes its manager through the manager
// factory, so a test can put a stand-in in its place.
//
// So far the manager keeps only the run state (active, clock on or off) and fires its events; building
// the run-time view of the circuit and stepping it come with the simulation engine.

#include <functional>
#include <memory>

class TLZelCAD;

class TLSimulationManager {
public:
    using TNotifyEvent = std::function<void(TLSimulationManager* sender)>;
    using TBeforeStepEvent = std::function<void(TLSimulationManager* sender, int time)>;
    using TTimerStateEvent = std::function<void(TLSimulationManager* sender, bool running, bool delayed)>;

    explicit TLSimulationManager(TLZelCAD* document) : m_document(document) {}
    virtual ~TLSimulationManager() = default;
    TLSimulationManager(const TLSimulationManager&) = delete;
    TLSimulationManager& operator=(const TLSimulationManager&) = delete;

    // Prepares when no run is active, then lets the clock step the run.
    virtual void Start();
    // Stops the clock; the run stays prepared.
    virtual void Pause();
    // Prepares when no run is active, then executes ten steps at once.
    virtual void SingleStep();
    // Ends an active run; nothing otherwise.
    virtual void Stop();
    // A run is prepared (running or paused).
    virtual bool IsActive() const { return m_active; }
    // The clock is not stepping.
    virtual bool IsPaused() const { return !m_clockEnabled; }

    TLZelCAD* GetDocument() const { return m_document; }

    // Fired after a successful preparation.
    TNotifyEvent OnPrepared;
    // Fired at the start of every step with the simulated time of that step in milliseconds.
    TBeforeStepEvent OnBeforeStep;
    // Fired after every step and at the end of a single step and of a stop.
    TTimerStateEvent OnTimerState;

protected:
    // Readies a run and fires OnPrepared.
    virtual void Prepare();
    void SetClockEnabled(bool value) { m_clockEnabled = value; }
    void FireTimerState(bool running, bool delayed);

private:
    TLZelCAD* m_document;
    bool m_active = false;
    bool m_clockEnabled = false;
};

using TLSimulationManagerFactory = std::function<std::unique_ptr<TLSimulationManager>(TLZelCAD* document)>;

// Installs the factory through which every new document makes its manager; an empty factory restores the
// default.
void SetSimulationManagerFactory(TLSimulationManagerFactory factory);
// A new manager for document, made by the installed factory.
std::unique_ptr<TLSimulationManager> CreateSimulationManager(TLZelCAD* document);
