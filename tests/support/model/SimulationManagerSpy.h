#pragma once

// A stand-in for a document's simulation manager: it records every call of the run control in order
// (without stepping anything) and can be told to fail a start or a single step. Install it for the
// documents a test creates with SimulationManagerSpy::Install(); the guard restores the default factory.

#include "model/sim/SimulationManager.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class SimulationManagerSpy : public TLSimulationManager {
public:
    // What the spy raises from a failing call.
    class Failure : public std::runtime_error {
    public:
        Failure() : std::runtime_error("simulation manager spy failed") {}
    };

    // Installs the factory for as long as it lives; Last() is the spy of the newest document.
    class Installation {
    public:
        Installation();
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
    };

    explicit SimulationManagerSpy(TLZelCAD* document);
    ~SimulationManagerSpy() override;

    // The spy of the document created last under an installation; empty when it is freed.
    static SimulationManagerSpy* Last();

    void Start() override;
    void Pause() override;
    void SingleStep() override;
    void Stop() override;
    // Steps nothing: the spy's documents hear only of the run control.
    void ExecuteStep() override {}

    // The calls in order: "Start", "Pause", "SingleStep", "Stop".
    const QStringList& Calls() const { return m_calls; }
    // Runs while the call is being made (before a failure): lets a test act in the middle of a run.
    std::function<void(const QString& call)> OnCall;
    bool failStart = false;
    bool failSingleStep = false;

private:
    void record(const QString& call, bool fail);

    QStringList m_calls;
};
