#pragma once

// The program's entry routine: one instance per user, and in the first instance the running system built
// in a fixed order and torn down again. The steps are virtual so that a test can follow the order with
// fakes; TProgramParts are the real ones.
//
// Order: a later start hands over its file, asks for activation and ends. The first instance creates the
// splash window (with the instance server), the settings (and points FormSettings at them), sets up the
// application, creates the hardware manager, the data modules and the main window, hides the splash
// window when due and runs the message loop; then it frees the hardware manager, the splash window, the
// windows and data modules, and last the settings (which writes them). An exception while building or
// running frees the hardware manager and the splash window in that order, reports its message, frees the
// rest and ends with a failure code.

#include <QStringList>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

class TInstanceLock;
class TInstanceServer;
class TProgramShell;
class TSplashForm;

class TProgramSteps {
public:
    virtual ~TProgramSteps() = default;
    virtual bool IsAlreadyRunning() = 0;
    virtual void PassToRunningInstance() = 0;
    virtual void CreateSplash() = 0;
    virtual void CreateSettings() = 0;
    virtual void InitializeApplication() = 0;
    virtual void CreateHardwareManager() = 0;
    virtual void CreateDataModulesAndMainWindow() = 0;
    virtual void HideSplash() = 0;
    virtual int RunMessageLoop() = 0;
    // The freeing steps do nothing for a part that was not created.
    virtual void FreeHardwareManager() = 0;
    virtual void FreeSplash() = 0;
    virtual void FreeWindowsAndDataModules() = 0;
    virtual void FreeSettings() = 0;
    virtual void ReportStartFailure(const std::exception& error) = 0;
};

constexpr int StartFailureExitCode = 1;

// Runs the program; answers the process's exit code.
int ProgramStart(TProgramSteps& steps);

// The real steps. The lock, the splash window and the instance server are the program file's own; the
// steps after the picture are the shell's, which the factory makes when the first of them runs.
class TProgramParts : public TProgramSteps {
public:
    using TShellFactory = std::function<std::unique_ptr<TProgramShell>()>;
    // Starts work on a thread of its own; the answer is ready when it has ended.
    using TWorkAside = std::function<std::future<void>()>;

    // arguments: the command line without the program; programFolder: where the plug-ins, the content
    // database and the system library lie (the program's own folder when empty).
    TProgramParts(TShellFactory shellFactory, const QStringList& arguments,
                  const QString& programFolder = QString());
    ~TProgramParts() override;

    // The step that waits for work done aside.
    enum class TNeededBy { Shell, MainWindow };
    // Work that a later step needs done: the shell its libraries, the main window the font configuration.
    // It starts once the start picture is on the screen, so that nothing competes with the picture, and
    // runs while the start goes on; the step waits for it to end.
    void StartAside(TNeededBy neededBy, TWorkAside start);

    bool IsAlreadyRunning() override;
    void PassToRunningInstance() override;
    void CreateSplash() override;
    void CreateSettings() override;
    void InitializeApplication() override;
    void CreateHardwareManager() override;
    void CreateDataModulesAndMainWindow() override;
    void HideSplash() override;
    int RunMessageLoop() override;
    void FreeHardwareManager() override;
    void FreeSplash() override;
    void FreeWindowsAndDataModules() override;
    void FreeSettings() override;
    void ReportStartFailure(const std::exception& error) override;

private:
    TShellFactory m_shellFactory;
    struct TAside {
        TNeededBy neededBy;
        TWorkAside start;
        std::future<void> running;
    };
    void awaitAside(TNeededBy neededBy);

    std::vector<TAside> m_aside;
    QStringList m_arguments;
    QString m_programFolder;
    std::unique_ptr<TInstanceLock> m_lock;
    TSplashForm* m_splash = nullptr;
    std::unique_ptr<TInstanceServer> m_server;
    std::unique_ptr<TProgramShell> m_shell;
};

// The shell of the plug-in "ZEL_Program.so" beside the program; raises EPlugInError (its German message
// also in what()) when the plug-in is missing or unfit.
std::unique_ptr<TProgramShell> LoadProgramShell();
// Loads the plug-in "ZEL_Program.so" on a thread of its own (see LoadPlugInAside).
std::future<void> PreloadProgramShell();
