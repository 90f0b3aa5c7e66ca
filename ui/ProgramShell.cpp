/*
 * Carries out the start's later steps by passing the building and freeing on to one
 * TProgramContext, and ties that context to the splash window, the instance server and the event
 * loop. Attach has to come first, because it makes the context that the creating steps use without
 * a check. The freeing steps do check for it. Detach must run while the splash window and the
 * server still exist, since the shell borrows both.
 */
#include "ui/ProgramShell.h"
#include "ui/ApplicationTitle.h"

#include "cad/core/Errors.h"
#include "cad/utils/Utils.h"
#include "ui/FirstPaint.h"
#include "ui/IconTheme.h"
#include "ui/MainForm.h"
#include "ui/MessageBoxService.h"
#include "ui/ProgramContext.h"
#include "ui/SingleInstance.h"
#include "ui/Splash.h"
#include "ui/StartMemory.h"

#include <QApplication>
#include <cstdio>

namespace {

class TProgramShellParts : public TProgramShell {
public:
    void Attach(TSplashForm* splash, TInstanceServer* server, const QStringList& arguments,
                const QString& programFolder) override;
    void CreateSettings() override;
    void InitializeApplication() override;
    void CreateHardwareManager() override;
    void CreateDataModulesAndMainWindow() override;
    void FreeHardwareManager() override;
    void Detach() override;
    void FreeWindowsAndDataModules() override;
    void FreeSettings() override;
    void ReportStartFailure(const std::exception& error) override;

private:
    QStringList m_arguments;
    TSplashForm* m_splash = nullptr;
    TInstanceServer* m_server = nullptr;
    // Hides the splash window before any box while the splash window exists.
    std::unique_ptr<MessageBoxPrelude> m_boxPrelude;
    // The settings, the hardware manager, the data modules and the main window.
    std::unique_ptr<TProgramContext> m_context;
};

void TProgramShellParts::Attach(TSplashForm* splash, TInstanceServer* server, const QStringList& arguments,
                                const QString& programFolder) {
    m_splash = splash;
    m_server = server;
    m_arguments = arguments;
    // An empty folder is replaced by the program's own before the context sees it; the content
    // folder is left to its default, so both share one place.
    m_context = std::make_unique<TProgramContext>(programFolder.isEmpty() ? GetExePath() : programFolder);
    // The splash window stays on top of every window: a box opened while it shows would lie beneath it.
    m_boxPrelude = std::make_unique<MessageBoxPrelude>([splash] { splash->hide(); });
    // Looks the window up at the time of the request instead of capturing it: a request that
    // arrives while the pointer is null brings nothing forward.
    m_server->OnActivationRequest = [] {
        if (ZelMainForm)
            ZelMainForm->AnswerInstanceMessage();
    };
}

void TProgramShellParts::CreateSettings() {
    m_context->CreateSettings();
}

void TProgramShellParts::InitializeApplication() {
    // The icon theme's index takes a while to read; the start picture needs none of it, so it comes after.
    InstallIconTheme();
    SetApplicationTitle(QStringLiteral("Kovaris ZEL®"));
}

void TProgramShellParts::CreateHardwareManager() {
    // The box has no parent window, as the main window is made in a later step.
    m_context->CreateHardwareManager(
        [](const QString& message) { MessageBoxes().ShowError(nullptr, message); });
}

void TProgramShellParts::CreateDataModulesAndMainWindow() {
    m_context->CreateDataModules();
    TZelMainForm* mainForm = m_context->CreateMainForm(m_splash, m_arguments);
    // Queued, so the quit runs from the event loop and not inside the window's own Closed signal.
    QObject::connect(mainForm, &TZelMainForm::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // These three calls come before the window is shown, so its first paint cannot happen ahead of
    // them.
    ExitAfterFirstPaintWhenAsked(mainForm);
    FillWithOneThreadUntilFirstPaint(mainForm);
    UseUsualMemorySettingsAfterFirstPaint(mainForm);
    mainForm->showMaximized();
    ReadyBackingStoreWhileMaximising(mainForm);
}

void TProgramShellParts::FreeHardwareManager() {
    if (m_context)
        m_context->FreeHardwareManager();
}

void TProgramShellParts::Detach() {
    // The prelude's function holds the splash pointer, so it goes before the caller deletes that
    // window.
    m_boxPrelude.reset();
    if (m_server)
        m_server->OnActivationRequest = nullptr;
    // With both pointers null a second Detach does nothing.
    m_server = nullptr;
    m_splash = nullptr;
}

void TProgramShellParts::FreeWindowsAndDataModules() {
    if (m_context)
        m_context->FreeWindowsAndDataModules();
}

void TProgramShellParts::FreeSettings() {
    if (m_context)
        m_context->FreeSettings();
}

void TProgramShellParts::ReportStartFailure(const std::exception& error) {
    const QString message = ExceptionMessage(error);
    // A message box needs a QApplication. With no application object, or a plain QCoreApplication,
    // the cast gives null and the text goes to stderr.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        MessageBoxes().ShowError(nullptr, message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

std::unique_ptr<TProgramShell> CreateLinkedProgramShell() {
    return std::make_unique<TProgramShellParts>();
}
