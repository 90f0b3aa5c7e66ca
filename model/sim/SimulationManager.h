#pragma once

// The simulation manager of one document: prepares a run, steps it on its own clock, pauses, single-steps
// and stops it, and reports through three events. The document makes its manager through the manager
// factory, so a test can put a stand-in in its place.
//
// Preparing builds the run-time view of the drawing (connection objects for the lines, simulation objects
// for the elements), checks it and readies every element and line. Each clock tick runs one step of
// StepTime simulated milliseconds in a fixed order; a step that takes StepTime or more of wall time
// stretches the clock's period instead of letting ticks queue up. Everything runs on the GUI thread.

#include "cad/core/Errors.h"

#include <functional>
#include <memory>

class TConnectionObjectList;
class TFastTimer;
class TFrameRepaint;
class TLZelCAD;
class TSimulationLists;
class TTimerBackend;

// The findings of the check before a run, one per line.
class ESimulationError : public EZelError {
public:
    using EZelError::EZelError;
};

class TLSimulationManager {
public:
    using TNotifyEvent = std::function<void(TLSimulationManager* sender)>;
    using TBeforeStepEvent = std::function<void(TLSimulationManager* sender, int time)>;
    using TTimerStateEvent = std::function<void(TLSimulationManager* sender, bool running, bool delayed)>;

    // Simulated milliseconds per step, and the clock's regular period.
    static constexpr int StepTime = 10;
    // The longest period the clock can take.
    static constexpr int MaxInterval = 65535;
    // Steps run by one SingleStep.
    static constexpr int StepsPerSingleStep = 10;

    // document may be empty (a manager of nothing). The clock runs on its own timer thread.
    explicit TLSimulationManager(TLZelCAD* document);
    // The clock runs on backend (tests and benchmarks drive it by hand).
    TLSimulationManager(TLZelCAD* document, std::unique_ptr<TTimerBackend> backend);
    // Stops the run, then frees the clock and the run-time view.
    virtual ~TLSimulationManager();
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
    virtual bool IsPaused() const;

    TLZelCAD* GetDocument() const { return m_document; }
    // The simulated time in milliseconds: 0 after the preparation, StepTime more after every step.
    int GetTime() const { return m_time; }
    bool IsInStep() const { return m_inStep; }
    TFastTimer& GetClock() const { return *m_clock; }
    TConnectionObjectList& GetConnections() const { return *m_connections; }
    TSimulationLists& GetLists() const { return *m_lists; }

    // One step of the run (the clock's tick handler); nothing while a step is running.
    virtual void ExecuteStep();
    // The electric potentials spread from the voltage elements.
    void PropagatePotentials();

    // Fired after a successful preparation.
    TNotifyEvent OnPrepared;
    // Fired at the start of every step with the simulated time of that step in milliseconds.
    TBeforeStepEvent OnBeforeStep;
    // Fired after every step and at the end of a single step and of a stop.
    TTimerStateEvent OnTimerState;

protected:
    // Builds, checks and readies a run; raises ESimulationError with the findings, one per line.
    virtual void Prepare();
    // Sets the clock's Enabled; a clock without a timer raises ENotEnoughTimer with a hint to end other
    // runs.
    void SetClockEnabled(bool value);
    void FireTimerState(bool running, bool delayed);
    // Repaints the part of the document's drawing that changed.
    virtual void Repaint();

private:
    // What a paint of the document's drawing recently cost, in milliseconds.
    double recentPaintCost() const;
    void checkDrawing();
    void readyDrawing();
    void undoPreparation() noexcept;
    void runStep();
    void pace(qint64 startedAt);

    TLZelCAD* m_document;
    std::unique_ptr<TFastTimer> m_clock;
    std::unique_ptr<TConnectionObjectList> m_connections;
    std::unique_ptr<TSimulationLists> m_lists;
    // While the clock runs, a step's changes are painted with the next screen frame.
    std::unique_ptr<TFrameRepaint> m_frameRepaint;
    int m_time = 0;
    bool m_active = false;
    bool m_inStep = false;
};

// A new manager for document, made by ModelServices().SimulationManagerFactory when one is installed.
std::unique_ptr<TLSimulationManager> CreateSimulationManager(TLZelCAD* document);
