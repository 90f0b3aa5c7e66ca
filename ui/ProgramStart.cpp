/*
 * Runs the program from the instance check to the exit code: ProgramStart fixes the order of the
 * steps and the path taken on failure, and TProgramParts carries them out. The steps up to the
 * picture use its own lock, splash window and server; CreateSettings then obtains the shell, and
 * the later building steps rely on it. The freeing steps and the failure report check for the
 * shell, because the factory itself may have thrown.
 */
#include "ui/ProgramStart.h"

#include "ui/FirstPaint.h"
#include "ui/PlugInLibrary.h"
#include "ui/ProgramShell.h"
#include "ui/SingleInstance.h"
#include "ui/Splash.h"
#include "ui/StartMemory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>

int ProgramStart(TProgramSteps& steps) {
    if (steps.IsAlreadyRunning()) {
        steps.PassToRunningInstance();
        return 0;
    }
    steps.CreateSplash();
    int result = 0;
    try {
        steps.CreateSettings();
        steps.InitializeApplication();
        steps.CreateHardwareManager();
        steps.CreateDataModulesAndMainWindow();
        steps.HideSplash();
        result = steps.RunMessageLoop();
    } catch (const std::exception& error) {
        steps.FreeHardwareManager();
        steps.FreeSplash();
        // Reported between the freeing steps: the splash window, which would cover the box, is
        // gone, and the settings and windows are still there while the box shows.
        steps.ReportStartFailure(error);
        steps.FreeWindowsAndDataModules();
        steps.FreeSettings();
        return StartFailureExitCode;
    }
    steps.FreeHardwareManager();
    steps.FreeSplash();
    steps.FreeWindowsAndDataModules();
    steps.FreeSettings();
    return result;
}

// The lock object made here holds nothing yet; IsAlreadyRunning takes the lock.
TProgramParts::TProgramParts(TShellFactory shellFactory, const QStringList& arguments,
                             const QString& programFolder)
    : m_shellFactory(std::move(shellFactory)), m_arguments(arguments), m_programFolder(programFolder),
      m_lock(std::make_unique<TInstanceLock>()) {}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those.
TProgramParts::~TProgramParts() = default;

// Must be called before CreateSplash, which goes through the list once. Work added later is not
// started, and awaitAside passes over it because its future is not valid.
void TProgramParts::StartAside(TNeededBy neededBy, TWorkAside start) {
    m_aside.push_back({neededBy, std::move(start), {}});
}

void TProgramParts::awaitAside(TNeededBy neededBy) {
    // wait() does not rethrow as get() would: an exception from the work stays in its future, and
    // the start goes on.
    for (TAside& aside : m_aside)
        if (aside.neededBy == neededBy && aside.running.valid())
            aside.running.wait();
}

bool TProgramParts::IsAlreadyRunning() {
    return m_lock->IsAlreadyRunning();
}

void TProgramParts::PassToRunningInstance() {
    ::PassToRunningInstance(m_arguments);
}

void TProgramParts::CreateSplash() {
    m_splash = new TSplashForm;
    m_splash->ShowPainted();
    ReportTimeWhenAsked("picture");
    for (TAside& aside : m_aside)
        aside.running = aside.start();
    // Needs the splash window, which receives the file names of later starts.
    m_server = std::make_unique<TInstanceServer>(m_splash);
}

// The shell comes once the picture is on the screen.
void TProgramParts::CreateSettings() {
    // The main thread would only wait for the plug-in here.
    ReadyStartMemory(StartMemoryBytes);
    // The factory runs after this wait, so work such as PreloadProgramShell has ended by the time
    // the plug-in is asked for its entry.
    awaitAside(TNeededBy::Shell);
    m_shell = m_shellFactory();
    m_shell->Attach(m_splash, m_server.get(), m_arguments, m_programFolder);
    m_shell->CreateSettings();
}

void TProgramParts::InitializeApplication() {
    m_shell->InitializeApplication();
}

void TProgramParts::CreateHardwareManager() {
    m_shell->CreateHardwareManager();
}

void TProgramParts::CreateDataModulesAndMainWindow() {
    awaitAside(TNeededBy::MainWindow);
    m_shell->CreateDataModulesAndMainWindow();
}

void TProgramParts::HideSplash() {
    m_splash->HideWhenDue();
}

int TProgramParts::RunMessageLoop() {
    return QApplication::exec();
}

void TProgramParts::FreeHardwareManager() {
    if (m_shell)
        m_shell->FreeHardwareManager();
}

void TProgramParts::FreeSplash() {
    // Detach clears the server's callback and therefore comes before the server is freed. The
    // server in turn goes before the splash window it delivers names to.
    if (m_shell)
        m_shell->Detach();
    m_server.reset();
    delete m_splash;
    m_splash = nullptr;
}

void TProgramParts::FreeWindowsAndDataModules() {
    if (m_shell)
        m_shell->FreeWindowsAndDataModules();
}

void TProgramParts::FreeSettings() {
    if (m_shell)
        m_shell->FreeSettings();
}

void TProgramParts::ReportStartFailure(const std::exception& error) {
    if (m_shell) {
        m_shell->ReportStartFailure(error);
        return;
    }
    // Without a shell the text comes straight from what(), read as UTF-8. It is written to stderr
    // first, since the box below waits for the user.
    const QString message = QString::fromUtf8(error.what());
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, QCoreApplication::applicationName(), message);
}

std::unique_ptr<TProgramShell> LoadProgramShell() {
    const auto create = TypedPlugInEntry<TCreateProgramShell>(
        QString::fromLatin1(ProgramPlugInFile), ProgramPlugInInterface, ProgramPlugInCreateExport,
        QCoreApplication::translate("ProgramStart", "Der Start des Programms"));
    return std::unique_ptr<TProgramShell>(create());
}

// Just the loading happens aside; LoadProgramShell calls the entry later, on its caller's thread.
std::future<void> PreloadProgramShell() {
    return LoadPlugInAside(QString::fromLatin1(ProgramPlugInFile));
}
