#include "ui/ProgramStart.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Records every step; the step named in failAt raises.
class RecordingSteps : public TProgramSteps {
public:
    bool alreadyRunning = false;
    QString failAt;
    QStringList steps;

    bool IsAlreadyRunning() override {
        record("IsAlreadyRunning");
        return alreadyRunning;
    }
    void PassToRunningInstance() override { record("PassToRunningInstance"); }
    void CreateSplash() override { record("CreateSplash"); }
    void CreateSettings() override { record("CreateSettings"); }
    void InitializeApplication() override { record("InitializeApplication"); }
    void CreateHardwareManager() override { record("CreateHardwareManager"); }
    void CreateDataModulesAndMainWindow() override { record("CreateDataModulesAndMainWindow"); }
    void HideSplash() override { record("HideSplash"); }
    int RunMessageLoop() override {
        record("RunMessageLoop");
        return 7;
    }
    void FreeHardwareManager() override { record("FreeHardwareManager"); }
    void FreeSplash() override { record("FreeSplash"); }
    void FreeWindowsAndDataModules() override { record("FreeWindowsAndDataModules"); }
    void FreeSettings() override { record("FreeSettings"); }
    void ReportStartFailure(const std::exception& error) override {
        record(QStringLiteral("ReportStartFailure: ") + QString::fromUtf8(error.what()));
    }

private:
    void record(const QString& step) {
        steps.append(step);
        if (step == failAt)
            throw std::runtime_error("failed");
    }
};

const QStringList buildAndRun = {"IsAlreadyRunning",
                                 "CreateSplash",
                                 "CreateSettings",
                                 "InitializeApplication",
                                 "CreateHardwareManager",
                                 "CreateDataModulesAndMainWindow",
                                 "HideSplash",
                                 "RunMessageLoop"};
const QStringList teardown = {"FreeHardwareManager", "FreeSplash", "FreeWindowsAndDataModules",
                              "FreeSettings"};

TEST(ProgramStart, AFirstInstanceBuildsRunsAndTearsDownInOrder) {
    RecordingSteps steps;
    EXPECT_EQ(ProgramStart(steps), 7);
    EXPECT_EQ(steps.steps, buildAndRun + teardown);
}

TEST(ProgramStart, ALaterStartOnlyHandsOver) {
    RecordingSteps steps;
    steps.alreadyRunning = true;
    EXPECT_EQ(ProgramStart(steps), 0);
    EXPECT_EQ(steps.steps, QStringList({"IsAlreadyRunning", "PassToRunningInstance"}));
}

class StartFailure : public ::testing::TestWithParam<int> {};

TEST_P(StartFailure, FreesHardwareAndSplashFirstThenReportsAndFreesTheRest) {
    RecordingSteps steps;
    const int failing = GetParam();
    steps.failAt = buildAndRun.at(failing);
    EXPECT_EQ(ProgramStart(steps), StartFailureExitCode);
    EXPECT_EQ(steps.steps, buildAndRun.mid(0, failing + 1) +
                               QStringList({"FreeHardwareManager", "FreeSplash", "ReportStartFailure: failed",
                                            "FreeWindowsAndDataModules", "FreeSettings"}));
}

// Every step from the settings to the message loop.
INSTANTIATE_TEST_SUITE_P(ProgramStart, StartFailure, ::testing::Range(2, 8));

} // namespace
