/*
 * Checks that a program context binds the program-wide pointers as it creates its parts and
 * unbinds them as it frees them. The parts are made in the order settings, hardware manager, data
 * modules, main window. The hardware manager is freed first, then the windows and data modules,
 * and the settings last. The fixture remembers the settings bound before the context exists,
 * because those must be back in place once it ends.
 */
#include "ui/ProgramContext.h"

#include "model/hardware/HardwareManager.h"
#include "model/settings/ZelSettings.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/BaseForm.h"
#include "ui/MainForm.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The parts in a program folder of the test's own: no plug-ins, no databases.
class ProgramContextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        // Taken before a test makes its context, which binds settings of its own in place of
        // these.
        m_testSettings = ZelSettings();
    }

    QString programFolder() const { return home(QStringLiteral("program")); }

    // Whether every program-wide pointer of the parts is null (the settings: the test's own again).
    void expectNoPartBound() const {
        EXPECT_EQ(HardwareManager, nullptr);
        EXPECT_EQ(MainDataModule, nullptr);
        EXPECT_EQ(ZelSystemLibraryDataModule, nullptr);
        EXPECT_EQ(ZelUserLibraryDataModule, nullptr);
        EXPECT_EQ(ZelMainForm, nullptr);
        EXPECT_EQ(ZelSettings(), m_testSettings);
        EXPECT_EQ(FormSettings, m_testSettings);
    }

    TZelSettingsFile* m_testSettings = nullptr;
};

TEST_F(ProgramContextTest, BindsEachPartWhileItLivesAndEndsThemInTheProgramsOrder) {
    // Held in an optional so that the test can end the context at a chosen point with reset and
    // still check the pointers afterwards.
    std::optional<TProgramContext> context(std::in_place, programFolder());
    context->CreateSettings();
    ASSERT_NE(ZelSettings(), nullptr);
    EXPECT_NE(ZelSettings(), m_testSettings) << "the program's own settings objects";
    EXPECT_NE(ZelCommonSettings(), nullptr);
    EXPECT_EQ(FormSettings, ZelSettings()) << "windows keep their placement in the per-user settings";
    context->CreateHardwareManager({});
    EXPECT_NE(HardwareManager, nullptr);
    context->CreateDataModules();
    EXPECT_NE(MainDataModule, nullptr);
    EXPECT_NE(ZelSystemLibraryDataModule, nullptr);
    EXPECT_NE(ZelUserLibraryDataModule, nullptr);
    TZelMainForm* window = context->CreateMainForm(nullptr, {});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ZelMainForm, window);
    EXPECT_EQ(context->MainForm(), window);

    context->FreeHardwareManager();
    EXPECT_EQ(HardwareManager, nullptr) << "the plug-ins are unloaded right after the message loop";
    EXPECT_EQ(ZelMainForm, window) << "the windows and data modules outlive the plug-ins";
    EXPECT_NE(MainDataModule, nullptr);

    context->FreeWindowsAndDataModules();
    EXPECT_EQ(ZelMainForm, nullptr);
    EXPECT_EQ(ZelUserLibraryDataModule, nullptr);
    EXPECT_EQ(ZelSystemLibraryDataModule, nullptr);
    EXPECT_EQ(MainDataModule, nullptr);
    EXPECT_NE(ZelSettings(), m_testSettings)
        << "the settings outlive the windows, which store their placement";

    // The settings have not been freed explicitly, so it is the context's destructor that must
    // give the test's own settings back.
    context.reset();
    expectNoPartBound();
}

// What a failed start leaves is freed with the context, the settings last: the main window's placement is
// in the settings file once the context is gone.
TEST_F(ProgramContextTest, EndingTheContextFreesEveryPartAndWritesTheSettingsLast) {
    {
        // No part is freed by hand: the end of the block alone has to do it, and the file is read
        // only after that.
        TProgramContext context(programFolder());
        context.CreateSettings();
        context.CreateHardwareManager({});
        context.CreateDataModules();
        context.CreateMainForm(nullptr, {});
    }
    expectNoPartBound();
    QFile written(settingsFile());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("[ZelMainForm]"));
}

TEST_F(ProgramContextTest, FreeingAPartThatWasNeverMadeDoesNothing) {
    TProgramContext context(programFolder());
    // No Create call came before, so each of these finds nothing to free. The settings bound by
    // the fixture must also survive FreeSettings, as the final check shows.
    context.FreeHardwareManager();
    context.FreeWindowsAndDataModules();
    context.FreeSettings();
    expectNoPartBound();
}

} // namespace
