#include "model/sim/SimulationManager.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class ProbeManager : public TLSimulationManager {
public:
    using TLSimulationManager::TLSimulationManager;
};

struct FactoryReset {
    ~FactoryReset() { SetSimulationManagerFactory({}); }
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
    int reports = 0;
    manager.OnTimerState = [&](TLSimulationManager*, bool running, bool delayed) {
        EXPECT_FALSE(running);
        EXPECT_FALSE(delayed);
        ++reports;
    };
    manager.Stop();
    EXPECT_EQ(reports, 0);
    manager.SingleStep();
    EXPECT_TRUE(manager.IsActive());
    EXPECT_TRUE(manager.IsPaused());
    manager.Stop();
    EXPECT_FALSE(manager.IsActive());
    EXPECT_EQ(reports, 2);
}

TEST(SimulationManagerFactory, AnInstalledFactoryMakesTheManagersUntilItIsRemoved) {
    FactoryReset reset;
    SetSimulationManagerFactory([](TLZelCAD* document) { return std::make_unique<ProbeManager>(document); });
    EXPECT_NE(dynamic_cast<ProbeManager*>(CreateSimulationManager(nullptr).get()), nullptr);
    SetSimulationManagerFactory({});
    EXPECT_EQ(dynamic_cast<ProbeManager*>(CreateSimulationManager(nullptr).get()), nullptr);
}
