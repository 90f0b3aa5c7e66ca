/*
 * Checks the manager without a document: which calls lead into a prepared, paused or idle run, and
 * what is reported on the way. The last test checks that CreateSimulationManager asks the factory
 * in the shared services and falls back to another manager when none is installed.
 */
#include "model/elements/ModelServices.h"
#include "model/sim/SimulationManager.h"

#include <QList>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// Adds nothing; its type alone shows the cast below which factory was at work.
class ProbeManager : public TLSimulationManager {
public:
    using TLSimulationManager::TLSimulationManager;
};

// Empties the hook even when the test is left early, so no later test gets this factory.
struct FactoryReset {
    ~FactoryReset() { ModelServices().SimulationManagerFactory = {}; }
};

} // namespace

TEST(SimulationManagerRunState, StartPreparesOnceAndPauseKeepsTheRunPrepared) {
    TLSimulationManager manager(nullptr);
    int prepared = 0;
    manager.OnPrepared = [&](TLSimulationManager*) { ++prepared; };
    EXPECT_FALSE(manager.IsActive());
    manager.Start();
    manager.Pause();
    EXPECT_TRUE(manager.IsActive());
    EXPECT_TRUE(manager.IsPaused());
    manager.Start();
    EXPECT_FALSE(manager.IsPaused());
    EXPECT_EQ(prepared, 1);
}

TEST(SimulationManagerRunState, StopEndsOnlyAnActiveRunAndReportsTheClockOff) {
    TLSimulationManager manager(nullptr);
    QList<std::pair<bool, bool>> reports;
    manager.OnTimerState = [&](TLSimulationManager*, bool running, bool delayed) {
        reports.append({running, delayed});
    };
    manager.Stop();
    EXPECT_TRUE(reports.isEmpty());
    manager.SingleStep();
    EXPECT_TRUE(manager.IsActive());
    EXPECT_TRUE(manager.IsPaused());
    // Fatal on purpose, because last() must not be called on an empty list.
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), std::make_pair(false, false)) << "a single step ends with the clock off";
    const qsizetype afterSingleStep = reports.size();
    manager.Stop();
    EXPECT_FALSE(manager.IsActive());
    // One more entry than before, so Stop reports exactly once.
    EXPECT_EQ(reports.size(), afterSingleStep + 1);
    EXPECT_EQ(reports.last(), std::make_pair(false, false));
}

TEST(SimulationManagerFactory, AnInstalledFactoryMakesTheManagersUntilItIsRemoved) {
    FactoryReset reset;
    ModelServices().SimulationManagerFactory = [](TLZelCAD* document) {
        return std::make_unique<ProbeManager>(document);
    };
    EXPECT_NE(dynamic_cast<ProbeManager*>(CreateSimulationManager(nullptr).get()), nullptr);
    ModelServices().SimulationManagerFactory = {};
    EXPECT_EQ(dynamic_cast<ProbeManager*>(CreateSimulationManager(nullptr).get()), nullptr);
}
