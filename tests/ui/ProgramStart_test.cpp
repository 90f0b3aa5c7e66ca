#include "ui/ApplicationTitle.h"
#include "ui/ProgramShell.h"
#include "ui/ProgramStart.h"

#include "model/hardware/HardwareManager.h"
#include "ui/content/MainDataModule.h"

#include "tests/ui/UiTestEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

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

// --- the real start ---

// Runs the program's own start in the test's home, with the data files in a program folder of the test's,
// until the main window shows; then closes that window, which ends the message loop.
class RealStart : public UiTest {
protected:
    static constexpr int StartBoundMs = 30000;

    struct Outcome {
        int exitCode = -1;
        bool mainWindowShown = false;
        int tabs = 0;
        QString caption;
    };

    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        // The start must not ask a server for updates. The program makes settings objects of its own, which
        // read what the test's ones wrote when they were freed.
        settings().SetCheckUpdate(false);
        FormSettings = nullptr;
        FreeSettingsObjects();
    }

    QString programFolder() const { return home(QStringLiteral("program")); }
    QString programFile(const QString& name) const { return programFolder() + QLatin1Char('/') + name; }

    // An SQLite database that holds a table of no use to the program.
    static void writeForeignDatabase(const QString& path) {
        const QString connection = QStringLiteral("foreign");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(path);
            ASSERT_TRUE(database.open());
            EXPECT_TRUE(QSqlQuery(database).exec(QStringLiteral("create table Other (ID integer)")));
            database.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    static TSplashForm* splashWindow() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* splash = qobject_cast<TSplashForm*>(window))
                return splash;
        }
        return nullptr;
    }

    Outcome start(const QStringList& arguments = {},
                  TProgramParts::TShellFactory shellFactory = CreateLinkedProgramShell,
                  const std::vector<TProgramParts::TWorkAside>& shellWork = {},
                  const std::vector<TProgramParts::TWorkAside>& mainWindowWork = {}) {
        Outcome outcome;
        // Every box must be seen: the splash window stays on top of everything else while it shows.
        boxes().OnBox = [](const RecordingMessageBoxService::Box& box) {
            const TSplashForm* splash = splashWindow();
            EXPECT_TRUE(!splash || !splash->isVisible() || box.parent == splash)
                << "a box beneath the start picture: " << box.text.toStdString();
        };
        QElapsedTimer elapsed;
        elapsed.start();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (ZelMainForm && ZelMainForm->isVisible()) {
                outcome.mainWindowShown = true;
                outcome.tabs = ZelMainForm->TabCount();
                outcome.caption = ZelMainForm->windowTitle();
                ZelMainForm->close();
            } else if (elapsed.elapsed() > StartBoundMs) {
                ADD_FAILURE() << "the main window never showed";
                QCoreApplication::exit(-1);
            }
        });
        watch.start(10);
        TProgramParts parts(std::move(shellFactory), arguments, programFolder());
        for (const TProgramParts::TWorkAside& start : shellWork)
            parts.StartAside(TProgramParts::TNeededBy::Shell, start);
        for (const TProgramParts::TWorkAside& start : mainWindowWork)
            parts.StartAside(TProgramParts::TNeededBy::MainWindow, start);
        outcome.exitCode = ProgramStart(parts);
        boxes().OnBox = {};
        return outcome;
    }
};

TEST_F(RealStart, WithoutDataFilesStartsWithoutABox) {
    const Outcome outcome = start();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.mainWindowShown);
    EXPECT_TRUE(boxes().boxes.isEmpty())
        << boxes().Texts(QStringLiteral("ShowError")).join('\n').toStdString();
}

// A desktop's title bar shows a window's title followed by the application's display name when one is set
// and the title does not end with it: the program names itself once, in its own caption.
TEST_F(RealStart, TheMainWindowsCaptionNamesTheProgramOnce) {
    const QString previousVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0.0"));
    const Outcome outcome = start();
    QCoreApplication::setApplicationVersion(previousVersion);
    SetApplicationTitle({});
    EXPECT_EQ(outcome.caption, QStringLiteral("Kovaris ZEL®  2.0.0.0"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName())
        << "no display name for the platform to add";
}

struct UnreadableDataFile {
    const char* name;
    const char* file;
    bool foreignDatabase; // else an empty file
};

class UnreadableDataFileStart : public RealStart, public testing::WithParamInterface<UnreadableDataFile> {};

TEST_P(UnreadableDataFileStart, SaysOnceInGermanWhichFileAndGoesOn) {
    const QString path = programFile(QString::fromLatin1(GetParam().file));
    if (GetParam().foreignDatabase)
        writeForeignDatabase(path);
    else
        writeFile(path, QByteArray());
    const Outcome outcome = start();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.mainWindowShown);
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")),
              QStringList(QStringLiteral("Die Datenbank '%1' kann nicht gelesen werden.").arg(path)));
    EXPECT_EQ(boxes().boxes.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableDataFileStart,
                         testing::Values(UnreadableDataFile{"EmptySystemLibrary", "Zel_Parts.ABS", false},
                                         UnreadableDataFile{"ForeignSystemLibrary", "Zel_Parts.ABS", true},
                                         UnreadableDataFile{"EmptyContentDatabase", "zel_booksd.ABS", false},
                                         UnreadableDataFile{"ForeignContentDatabase", "zel_booksd.ABS",
                                                            true}),
                         CaseName());

TEST_F(RealStart, ADrawingOnTheCommandLineThatCannotBeReadGivesItsBoxAndTheMainWindow) {
    const QString bad = writeBrokenDrawing(QStringLiteral("bad.Zel2"));
    const Outcome outcome = start({bad});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.mainWindowShown);
    EXPECT_EQ(outcome.tabs, 1) << "the empty drawing only";
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
    EXPECT_EQ(boxes().boxes.size(), 1);
}

// Every box of a start that has several things to say (an unreadable library, an unreadable content
// database and a drawing that cannot be read) opens where the user sees it: start() checks each box as it
// opens.
TEST_F(RealStart, NoBoxOpensBeneathTheStartPicture) {
    writeFile(programFile(QStringLiteral("Zel_Parts.ABS")), QByteArray());
    writeForeignDatabase(programFile(QStringLiteral("zel_booksd.ABS")));
    const Outcome outcome = start({writeBrokenDrawing(QStringLiteral("bad.Zel2"))});
    EXPECT_TRUE(outcome.mainWindowShown);
    EXPECT_EQ(boxes().boxes.size(), 3);
}

// Everything behind the start picture lives in the program's plug-in: a program file without it says in
// German what is missing and builds nothing else.
TEST_F(RealStart, WithoutItsPlugInTheProgramSaysWhichFileIsMissing) {
    const QString program = programFile(QStringLiteral("ZEL"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEL_PROGRAM), program));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, {});
    const QString message =
        QStringLiteral("Der Start des Programms ist nicht möglich: Die Programmbibliothek "
                       "\"ZEL_Program.so\" fehlt oder passt nicht zu diesem Programm.");
    QString errors;
    const bool said = WaitUntil(
        [&] {
            errors += QString::fromLocal8Bit(process.readAllStandardError());
            return errors.contains(message) || process.state() == QProcess::NotRunning;
        },
        StartBoundMs);
    // The box with the message waits for the user; nobody answers it here.
    process.kill();
    process.waitForFinished(StartBoundMs);
    EXPECT_TRUE(said);
    EXPECT_TRUE(errors.contains(message)) << errors.toStdString();
}

// Notes whether given work had ended when the main window was first shown.
class MainWindowShowWatch : public QObject {
public:
    explicit MainWindowShowWatch(const std::atomic<int>& ended) : m_ended(ended) {}
    int endedAtTheShow = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (endedAtTheShow < 0 && event->type() == QEvent::Show && watched == ZelMainForm)
            endedAtTheShow = m_ended;
        return false;
    }

private:
    const std::atomic<int>& m_ended;
};

// What the shell needs (its libraries) and what the main window needs (the font configuration) is made
// ready aside once the picture is on the screen; each waits only for its own.
TEST_F(RealStart, TheShellAndTheMainWindowWaitForTheirWorkAside) {
    std::atomic<int> ended{0};
    std::atomic<bool> startedBeforeThePicture{false};
    int endedBeforeTheShell = 0;
    const auto slowWork = [&](int milliseconds) -> TProgramParts::TWorkAside {
        return [&, milliseconds] {
            const TSplashForm* splash = splashWindow();
            if (!splash || !splash->IsPainted())
                startedBeforeThePicture = true;
            return std::async(std::launch::async, [&ended, milliseconds] {
                std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
                ++ended;
            });
        };
    };
    const auto factory = [&] {
        endedBeforeTheShell = ended;
        return CreateLinkedProgramShell();
    };
    MainWindowShowWatch watch(ended);
    qApp->installEventFilter(&watch);
    const Outcome outcome = start({}, factory, {slowWork(50)}, {slowWork(1500)});
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(outcome.mainWindowShown);
    EXPECT_FALSE(startedBeforeThePicture);
    EXPECT_EQ(endedBeforeTheShell, 1) << "the shell waits for its own work only";
    EXPECT_EQ(watch.endedAtTheShow, 2);
}

// Notes what had been built when the start picture was first painted.
class FirstSplashPaint : public QObject {
public:
    bool painted = false;
    bool hardwareBuilt = false;
    bool contentBuilt = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted && event->type() == QEvent::Paint && qobject_cast<TSplashForm*>(watched)) {
            painted = true;
            hardwareBuilt = HardwareManager != nullptr;
            contentBuilt = MainDataModule != nullptr;
        }
        return false;
    }
};

// The picture is on the screen while the program builds itself, not only once the main window is built.
TEST_F(RealStart, TheStartPictureIsPaintedBeforeTheRestStarts) {
    FirstSplashPaint watch;
    qApp->installEventFilter(&watch);
    const Outcome outcome = start();
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(outcome.mainWindowShown);
    EXPECT_TRUE(watch.painted);
    EXPECT_FALSE(watch.hardwareBuilt);
    EXPECT_FALSE(watch.contentBuilt);
}

} // namespace
