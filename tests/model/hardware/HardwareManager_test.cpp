/*
 * Runs TLHardwareManager on temporary folders of plug-in files and checks what it loads, how it
 * finds drivers and units, and in which order it closes and unloads them. A test first registers a
 * setup under a file name, then installs the plug-in under that name, then creates the manager,
 * which loads the folder. The fake plug-ins write to one common call log, and most tests compare
 * it entry by entry. Setups and log outlast a test, so they are reset before each one and again in
 * loops that build several managers.
 */
#include "DeviceStandIn.h"
#include "FakePluginState.h"
#include "PluginFiles.h"
#include "model/hardware/HardwareManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <climits>

namespace {

using namespace std::chrono_literals;

// A program folder of its own for each test, filled with copies of the fake plug-in.
class HardwareManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no plug-in is installed into a
        // folder that does not exist.
        ASSERT_TRUE(folder.isValid());
        ResetFakePlugins();
        Libad4StandIn().Reset();
    }

    void AddFake(const char* fileName, const FakePluginSetup& setup) {
        // Registered before any manager can load the copy, since the fake finds its setup by its
        // file name. One built library thus plays any number of plug-ins.
        SetUpFakePlugin(fileName, setup);
        installPlugin(fakePluginFile(), folder.path(), QString::fromUtf8(fileName));
    }

    static FakePluginSetup Driver(const char* name, std::vector<std::string> units = {}) {
        FakePluginSetup setup;
        setup.driverName = name;
        setup.units = std::move(units);
        return setup;
    }

    bool IsLoaded(const char* fileName) const { return IsLoadedIn(folder, fileName); }

    static bool IsLoadedIn(const QTemporaryDir& folder, const char* fileName) {
        const QByteArray path = QFile::encodeName(QDir(folder.path()).filePath(QString::fromUtf8(fileName)));
        // RTLD_NOLOAD loads nothing: it yields a handle only if the library is already in the
        // process. That handle counts as a use, so it must be closed again, or the check itself
        // would keep the plug-in loaded.
        void* module = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
        if (module)
            dlclose(module);
        return module != nullptr;
    }

    // The recorded calls whose text contains part.
    static std::vector<std::string> CallsWith(const std::string& part) {
        std::vector<std::string> found;
        for (const std::string& call : FakePluginCalls()) {
            if (call.find(part) != std::string::npos)
                found.push_back(call);
        }
        return found;
    }

    // Removes its files when the fixture goes. Managers are local to the test bodies and have
    // unloaded their plug-ins by then.
    QTemporaryDir folder;
};

TEST_F(HardwareManagerTest, OnlyLibrariesThatAnswerTheContractAreKept) {
    FakePluginSetup nothing;
    // This entry gives no object at all, so the library is unloaded at once. The refusing one
    // differs: it stays and takes up a driver index.
    nothing.entry = FakePluginSetup::Entry::Nothing;
    FakePluginSetup refusal = Driver("REFUSING", {"U0"});
    refusal.entry = FakePluginSetup::Entry::Refusal;
    AddFake("ZEL_IO_GOOD.so", Driver("GOOD", {"U0"}));
    AddFake("ZEL_IO_NOTHING.so", nothing);
    AddFake("ZEL_IO_REFUSING.so", refusal);
    // Near misses of the file name pattern: lower-case prefix, something after ".so", no
    // underscore after "IO", something before the prefix. None of them may even be loaded, so none
    // appears in the log.
    for (const char* other : {"zel_io_lower.so", "ZEL_IO_GOOD.so.bak", "ZEL_IOX.so", "XZEL_IO_A.so"})
        AddFake(other, Driver("OTHER"));
    installPlugin(noExportPluginFile(), folder.path(), QStringLiteral("ZEL_IO_NOEXPORT.so"));
    // An empty file has a fitting name but is no library, so loading fails; the manager must pass
    // over it and go on.
    QFile empty(QDir(folder.path()).filePath(QStringLiteral("ZEL_IO_EMPTY.so")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    TLHardwareManager manager(folder.path());
    // The refusing plug-in yields an object and so stays, but every operation treats it like a bad index.
    ASSERT_EQ(manager.GetDriverCount(), 2);
    EXPECT_EQ(manager.GetDriverName(0), QStringLiteral("GOOD"));
    EXPECT_EQ(manager.GetDriverName(1), QString());
    EXPECT_EQ(manager.GetUnitCount(1), 0);
    // Both start at 0, a valid index, so the -1 below proves that a failed search writes them.
    int unit = 0, driver = 0;
    // The refusing driver answers with an empty name. Searching for that name must not find it,
    // although it has a place in the list.
    EXPECT_FALSE(manager.OpenUnit(QString(), QStringLiteral("U0"), unit, driver));
    EXPECT_EQ(driver, -1);
    EXPECT_EQ(unit, -1);

    EXPECT_FALSE(IsLoaded("ZEL_IO_NOEXPORT.so"));
    EXPECT_FALSE(IsLoaded("ZEL_IO_NOTHING.so"));
    // The log is compared as a whole: the libraries come in file name order, and the refusing one
    // shows no call after its loading. GOOD has no unload entry because the manager is still
    // alive.
    EXPECT_EQ(FakePluginCalls(), (std::vector<std::string>{
                                     "ZEL_IO_GOOD.so: loaded",
                                     "ZEL_IO_NOTHING.so: loaded",
                                     "ZEL_IO_NOTHING.so: unloaded",
                                     "ZEL_IO_REFUSING.so: loaded",
                                 }));
}

TEST_F(HardwareManagerTest, DriversComeInTheByteOrderOfTheirFileNames) {
    // Added in a mixed order, so the result cannot come from the order of creation. By bytes '1'
    // comes before '2', hence A10 before A2, and '_' lies between the capitals and the small
    // letters.
    for (const char* name : {"b", "_", "B", "A2", "A10"})
        AddFake(("ZEL_IO_" + std::string(name) + ".so").c_str(), Driver(name));
    TLHardwareManager manager(folder.path());
    QStringList drivers;
    for (int i = 0; i < manager.GetDriverCount(); ++i)
        drivers.append(manager.GetDriverName(i));
    EXPECT_EQ(drivers, QStringList({QStringLiteral("A10"), QStringLiteral("A2"), QStringLiteral("B"),
                                    QStringLiteral("_"), QStringLiteral("b")}));
}

TEST_F(HardwareManagerTest, BadDriverIndexesReachNoPlugin) {
    AddFake("ZEL_IO_A.so", Driver("A", {"U0"}));
    TLHardwareManager manager(folder.path());
    // With one driver loaded, the count itself is the first index too high. The extremes catch a
    // check that computes with the index or looks at one end only.
    for (const int index : {-1, manager.GetDriverCount(), INT_MAX, INT_MIN}) {
        EXPECT_EQ(manager.GetDriverName(index), QString()) << index;
        EXPECT_EQ(manager.GetUnitCount(index), 0);
        EXPECT_EQ(manager.GetUnitName(index, 0), QString());
        TIOBits inputs;
        // Filled with true first, so that leaving the array untouched would be noticed: a bad
        // index has to clear it.
        inputs.fill(true);
        manager.ReadInputs(index, 0, inputs);
        EXPECT_EQ(inputs, TIOBits{});
        manager.WriteOutputs(index, 0, {true, true, true, true, true, true, true, true});
        manager.CloseUnit(index, 0);
    }
    EXPECT_EQ(FakePluginCalls(), std::vector<std::string>{"ZEL_IO_A.so: loaded"});
}

TEST_F(HardwareManagerTest, OpenUnitFindsTheDriverAndTheUnitByName) {
    // The plug-in side uses one byte per character, FC for ü and E4 for ä, while the manager hands
    // out and accepts QString. The name has to be converted in both directions.
    FakePluginSetup setup = Driver("M\xFC", {"U0", "Ger\xE4t"});
    // 0x81 has bits 0 and 7 set, which come back as the first and the last element of the inputs.
    setup.inputs = 0x81;
    AddFake("ZEL_IO_A.so", Driver("A", {"Ger\xE4t"}));
    AddFake("ZEL_IO_B.so", setup);
    TLHardwareManager manager(folder.path());
    EXPECT_EQ(manager.GetDriverName(1), QStringLiteral("Mü"));
    EXPECT_EQ(manager.GetUnitName(1, 1), QStringLiteral("Gerät"));

    int unit = 0, driver = 0;
    // Both drivers lack the name, so driver and unit are -1, even though each of them has a unit
    // of the name asked for.
    EXPECT_FALSE(manager.OpenUnit(QStringLiteral("NONE"), QStringLiteral("Gerät"), unit, driver));
    EXPECT_EQ(driver, -1);
    EXPECT_EQ(unit, -1);
    // The driver is found and reported as 1, and the unit alone is -1: unit names are compared
    // with regard to case. Driver A, which has "Gerät", must not step in.
    EXPECT_FALSE(manager.OpenUnit(QStringLiteral("Mü"), QStringLiteral("gerät"), unit, driver));
    EXPECT_EQ(driver, 1);
    EXPECT_EQ(unit, -1);
    // A unit that was not found must not be opened, not even with index -1.
    EXPECT_TRUE(CallsWith("OpenUnit").empty());

    ASSERT_TRUE(manager.OpenUnit(QStringLiteral("Mü"), QStringLiteral("Gerät"), unit, driver));
    EXPECT_EQ(driver, 1);
    EXPECT_EQ(unit, 1);
    TIOBits inputs;
    manager.ReadInputs(driver, unit, inputs);
    EXPECT_EQ(inputs, (TIOBits{true, false, false, false, false, false, false, true}));
    // In the log the first output stands leftmost, so this array appears as 01000001.
    manager.WriteOutputs(driver, unit, {false, true, false, false, false, false, false, true});
    manager.CloseUnit(driver, unit);
    EXPECT_EQ(CallsWith("ZEL_IO_B.so: "), (std::vector<std::string>{
                                              "ZEL_IO_B.so: loaded",
                                              "ZEL_IO_B.so: IndexOfUnit(ger\xE4t)=-1",
                                              "ZEL_IO_B.so: IndexOfUnit(Ger\xE4t)=1",
                                              "ZEL_IO_B.so: OpenUnit(1)=1",
                                              "ZEL_IO_B.so: ReadInputs(1)",
                                              "ZEL_IO_B.so: WriteOutputs(1,01000001)",
                                              "ZEL_IO_B.so: CloseUnit(1)",
                                          }));
}

TEST_F(HardwareManagerTest, OfTwoPluginsWithOneDriverNameTheLastLoadedIsTriedFirst) {
    struct Case {
        const char* title;
        std::vector<std::string> firstUnits;
        std::set<std::string> firstFails;
        std::vector<std::string> lastUnits;
        std::set<std::string> lastFails;
        bool opened;
        int driver;
        int unit;
        std::vector<std::string> opens;
    };
    // On success driver and unit name the pair that was opened. On failure they name the result of
    // the driver tried first, the last loaded: when both fail they are 1 and 1, although the first
    // driver was tried after it with unit 0. If the last driver lacks the unit and the first
    // fails, they stay 1 and -1.
    const Case cases[] = {
        {"both open", {"U"}, {}, {"X", "U"}, {}, true, 1, 1, {"ZEL_IO_2.so: OpenUnit(1)=1"}},
        {"only the first has it", {"U"}, {}, {"X"}, {}, true, 0, 0, {"ZEL_IO_1.so: OpenUnit(0)=1"}},
        {"the last fails",
         {"U"},
         {},
         {"U"},
         {"U"},
         true,
         0,
         0,
         {"ZEL_IO_2.so: OpenUnit(0)=0", "ZEL_IO_1.so: OpenUnit(0)=1"}},
        {"both fail",
         {"U"},
         {"U"},
         {"X", "U"},
         {"U"},
         false,
         1,
         1,
         {"ZEL_IO_2.so: OpenUnit(1)=0", "ZEL_IO_1.so: OpenUnit(0)=0"}},
        {"the last fails, the first lacks it",
         {},
         {},
         {"U"},
         {"U"},
         false,
         1,
         0,
         {"ZEL_IO_2.so: OpenUnit(0)=0"}},
        {"the last lacks it, the first fails",
         {"U"},
         {"U"},
         {},
         {},
         false,
         1,
         -1,
         {"ZEL_IO_1.so: OpenUnit(0)=0"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir caseFolder;
        // Setups and log of the previous case would otherwise carry over, as all cases use the
        // same two file names.
        ResetFakePlugins();
        FakePluginSetup first = Driver("SAME", c.firstUnits);
        first.failingOpens = c.firstFails;
        FakePluginSetup last = Driver("SAME", c.lastUnits);
        last.failingOpens = c.lastFails;
        SetUpFakePlugin("ZEL_IO_1.so", first);
        SetUpFakePlugin("ZEL_IO_2.so", last);
        installPlugin(fakePluginFile(), caseFolder.path(), QStringLiteral("ZEL_IO_1.so"));
        installPlugin(fakePluginFile(), caseFolder.path(), QStringLiteral("ZEL_IO_2.so"));
        // Declared after the folder and so destroyed first: the plug-ins are unloaded before their
        // files are removed and before the next case resets the log.
        TLHardwareManager manager(caseFolder.path());
        // -2 is neither an index nor the mark for "not found", so a value left unwritten fails the
        // checks.
        int unit = -2, driver = -2;
        EXPECT_EQ(manager.OpenUnit(QStringLiteral("SAME"), QStringLiteral("U"), unit, driver), c.opened)
            << c.title;
        EXPECT_EQ(driver, c.driver) << c.title;
        EXPECT_EQ(unit, c.unit) << c.title;
        EXPECT_EQ(CallsWith("OpenUnit"), c.opens) << c.title;
    }
}

TEST_F(HardwareManagerTest, FreeingTheManagerClosesEachPluginsUnitsThenUnloadsItTheLastLoadedFirst) {
    AddFake("ZEL_IO_A.so", Driver("A", {"A0", "A1"}));
    AddFake("ZEL_IO_B.so", Driver("B"));
    AddFake("ZEL_IO_C.so", Driver("C", {"C0"}));
    // Held by a pointer so that the test can choose the moment of destruction and read the log
    // afterwards.
    auto manager = std::make_unique<TLHardwareManager>(folder.path());
    ASSERT_EQ(manager->GetDriverCount(), 3);
    // Drops the three load entries, so the log holds just what the destruction does.
    ResetFakePlugins();
    manager.reset();
    // Plug-ins go in reverse order of loading, the units within one in rising order. No unit was
    // opened here, so closing is sent to each unit a plug-in has, open or not; B has none and is
    // just unloaded.
    EXPECT_EQ(FakePluginCalls(), (std::vector<std::string>{
                                     "ZEL_IO_C.so: CloseUnit(0)",
                                     "ZEL_IO_C.so: unloaded",
                                     "ZEL_IO_B.so: unloaded",
                                     "ZEL_IO_A.so: CloseUnit(0)",
                                     "ZEL_IO_A.so: CloseUnit(1)",
                                     "ZEL_IO_A.so: unloaded",
                                 }));
    for (const char* name : {"ZEL_IO_A.so", "ZEL_IO_B.so", "ZEL_IO_C.so"})
        EXPECT_FALSE(IsLoaded(name)) << name;
}

TEST_F(HardwareManagerTest, FreeingTheManagerUnloadsThePluginsAndClosesOpenUnits) {
    Libad4StandIn().SetPresent(1, true);
    // The lines are active when low: 0xFE has bit 0 clear, and that is the one input read as true
    // below. Outputs work alike, so the first one switched on gives 255 - 1 = 254.
    Libad4StandIn().SetInput(1, 0xFE);
    installPlugin(kvPluginFile(), folder.path(), QStringLiteral("ZEL_IO_KV.so"));
    auto manager = std::make_unique<TLHardwareManager>(folder.path());
    int unit = -1, driver = -1;
    ASSERT_TRUE(manager->OpenUnit(QStringLiteral("KARVO"), QStringLiteral("mempiousb:1"), unit, driver));
    EXPECT_EQ(driver, 0);
    EXPECT_EQ(unit, 0);
    manager->WriteOutputs(driver, unit, {true, false, false, false, false, false, false, false});
    // The output does not reach the device within the call, so the test waits for it, up to ten
    // seconds, instead of checking at once.
    ASSERT_TRUE(Libad4StandIn().WaitForOutput(1, 254, 10s));
    // Two more reads than now make sure that a complete read has taken place before the inputs are
    // checked.
    ASSERT_TRUE(Libad4StandIn().WaitForReads(1, Libad4StandIn().Reads(1) + 2, 10s));
    TIOBits inputs;
    manager->ReadInputs(driver, unit, inputs);
    EXPECT_EQ(inputs, (TIOBits{true, false, false, false, false, false, false, false}));

    Libad4StandIn().ClearCalls();
    manager.reset();
    // 255 switches every output off, and it has to come before the close, or the device would keep
    // the last pattern. Repeated calls are folded together, since their number depends on timing.
    EXPECT_EQ(WithoutRepeats(Libad4StandIn().Calls()),
              (std::vector<std::string>{"ad_digital_out(101,2,255)=0", "ad_close(101)=0"}));
    EXPECT_FALSE(IsLoaded("ZEL_IO_KV.so"));
    EXPECT_EQ(Libad4StandIn().CallsOnClosedHandles(), 0);
}

// A plug-in whose entry or one operation throws is refused: the program goes on, says once which file it
// refused, never calls into it again, and the other plug-ins keep their drivers.
TEST_F(HardwareManagerTest, APluginThatThrowsIsRefusedWithAMessageAndNeverCalledAgain) {
    const struct {
        const char* title;
        const char* call;
        // The number of calls that go well before the throwing one. With 1 the entry works during
        // loading and throws when it is called again later.
        int callsBefore;
        // Throws something not derived from std::exception, which a handler for that class alone
        // would let through.
        bool nonStandard;
        // Decides most of the expectations: a plug-in refused while loading gets no driver index
        // and is unloaded, one refused later keeps both its index and its library.
        bool refusedWhileLoading;
    } cases[] = {
        {"the entry while loading", "GetIOInterface", 0, false, true},
        {"the entry while loading, no standard exception", "GetIOInterface", 0, true, true},
        {"the entry later", "GetIOInterface", 1, false, false},
        {"asked for its interface", "QueryInterface", 0, false, false},
        {"its driver name", "GetDriverName", 0, true, false},
        {"its unit count", "GetUnitCount", 0, false, false},
        {"a unit name", "GetUnitName", 0, false, false},
        {"finding a unit", "IndexOfUnit", 0, false, false},
        {"opening a unit", "OpenUnit", 0, false, false},
        {"reading inputs", "ReadInputs", 0, false, false},
        {"writing outputs", "WriteOutputs", 0, false, false},
        {"closing a unit", "CloseUnit", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QTemporaryDir caseFolder;
        ResetFakePlugins();
        SetUpFakePlugin("ZEL_IO_A.so", Driver("GOOD", {"U0"}));
        FakePluginSetup bad = Driver("BAD", {"U0"});
        bad.throwingCall = c.call;
        bad.callsBeforeThrow = c.callsBefore;
        bad.throwsNonStandard = c.nonStandard;
        SetUpFakePlugin("ZEL_IO_B.so", bad);
        installPlugin(fakePluginFile(), caseFolder.path(), QStringLiteral("ZEL_IO_A.so"));
        installPlugin(throwingPluginFile(), caseFolder.path(), QStringLiteral("ZEL_IO_B.so"));
        const QString badFile = QDir(caseFolder.path()).filePath(QStringLiteral("ZEL_IO_B.so"));
        // Declared before the manager, whose message function refers to it, so it outlives the
        // manager even if a fatal check leaves the test early.
        QStringList messages;
        auto manager = std::make_unique<TLHardwareManager>(
            caseFolder.path(), [&](const QString& message) { messages.append(message); });

        ASSERT_EQ(manager->GetDriverCount(), c.refusedWhileLoading ? 1 : 2);
        // Every operation on the driver of the throwing plug-in, in the order a run uses them.
        const int badDriver = 1;
        // The results of this round are ignored: depending on the row the throw happens in one of
        // these calls or in a later one. If the plug-in was refused while loading, index 1 is out
        // of range and the calls must cope with that too.
        manager->GetDriverName(badDriver);
        manager->GetUnitCount(badDriver);
        manager->GetUnitName(badDriver, 0);
        int unit = -1, driver = -1;
        manager->OpenUnit(QStringLiteral("BAD"), QStringLiteral("U0"), unit, driver);
        TIOBits inputs;
        manager->ReadInputs(badDriver, 0, inputs);
        // A plug-in that throws while reading leaves nothing of what it wrote before; one refused earlier is
        // not asked, and one that throws later reads as usual (all set).
        const bool readsAsUsual = std::string(c.call) == "WriteOutputs" || std::string(c.call) == "CloseUnit";
        TIOBits expectedInputs{};
        expectedInputs.fill(readsAsUsual);
        EXPECT_EQ(inputs, expectedInputs);
        manager->WriteOutputs(badDriver, 0, {true, true, true, true, true, true, true, true});
        manager->CloseUnit(badDriver, 0);
        // Asked again after the refusal: the neutral results, without a call.
        EXPECT_EQ(manager->GetDriverName(badDriver), QString());
        EXPECT_EQ(manager->GetUnitCount(badDriver), 0);
        EXPECT_FALSE(manager->OpenUnit(QStringLiteral("BAD"), QStringLiteral("U0"), unit, driver));

        // Exactly one message, however many calls followed the refusal, with the full path of the
        // file.
        EXPECT_EQ(messages,
                  QStringList{QStringLiteral("Das E/A-Plug-in \"%1\" hat einen Fehler ausgelöst und "
                                             "wird nicht verwendet.")
                                  .arg(badFile)});
        EXPECT_EQ(manager->GetDriverName(0), QStringLiteral("GOOD")) << "the other plug-in keeps its driver";
        // The manager must still be usable after the refusal, not merely intact: the other driver
        // opens its unit under its old index 0.
        EXPECT_TRUE(manager->OpenUnit(QStringLiteral("GOOD"), QStringLiteral("U0"), unit, driver));
        EXPECT_EQ(driver, 0);
        // Destroyed before the log is read, so that calls made while closing down count as well.
        manager.reset();

        const std::vector<std::string> badCalls = CallsWith("ZEL_IO_B.so: ");
        ASSERT_FALSE(badCalls.empty());
        // The plug-in logs the throw itself. Finding that entry proves that the row really reached
        // the call it names; a row that never threw would otherwise pass for the wrong reason.
        const auto thrown =
            std::find(badCalls.begin(), badCalls.end(), std::string("ZEL_IO_B.so: throws in ") + c.call);
        ASSERT_NE(thrown, badCalls.end());
        // Everything logged after the throw. For a later refusal it must be empty, so the
        // destructor may not send CloseUnit to the plug-in either.
        const std::vector<std::string> after(thrown + 1, badCalls.end());
        EXPECT_EQ(after, c.refusedWhileLoading ? std::vector<std::string>{"ZEL_IO_B.so: unloaded"}
                                               : std::vector<std::string>{})
            << "refused while loading it is unloaded; refused later it stays loaded, its units may run";
        // Asked after the manager is gone: a plug-in refused during the run is left in the process
        // for good. The next case has a folder of its own, so it does not meet this copy again.
        EXPECT_EQ(IsLoadedIn(caseFolder, "ZEL_IO_B.so"), !c.refusedWhileLoading);
        EXPECT_FALSE(IsLoadedIn(caseFolder, "ZEL_IO_A.so"));
    }
}

} // namespace
