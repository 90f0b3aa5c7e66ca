#include "ui/ProgramShell.h"
#include "ui/ApplicationTitle.h"

#include "cad/core/Errors.h"
#include "cad/utils/Utils.h"
#include "model/hardware/HardwareManager.h"
#include "model/settings/ZelSettings.h"
#include "ui/BaseForm.h"
#include "ui/FirstPaint.h"
#include "ui/IconTheme.h"
#include "ui/MainForm.h"
#include "ui/MessageBoxService.h"
#include "ui/SingleInstance.h"
#include "ui/Splash.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"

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
    QString m_programFolder;
    TSplashForm* m_splash = nullptr;
    TInstanceServer* m_server = nullptr;
    // Hides the splash window before any box while the splash window exists.
    std::unique_ptr<MessageBoxPrelude> m_boxPrelude;
    TZelMainForm* m_mainForm = nullptr;
    bool m_settingsCreated = false;
};

void TProgramShellParts::Attach(TSplashForm* splash, TInstanceServer* server, const QStringList& arguments,
                                const QString& programFolder) {
    m_splash = splash;
    m_server = server;
    m_arguments = arguments;
    m_programFolder = programFolder.isEmpty() ? GetExePath() : programFolder;
    // The splash window stays on top of every window: a box opened while it shows would lie beneath it.
    m_boxPrelude = std::make_unique<MessageBoxPrelude>([splash] { splash->hide(); });
    m_server->OnActivationRequest = [] {
        if (ZelMainForm)
            ZelMainForm->AnswerInstanceMessage();
    };
}

void TProgramShellParts::CreateSettings() {
    CreateSettingsObjects();
    m_settingsCreated = true;
    FormSettings = ZelSettings();
}

void TProgramShellParts::InitializeApplication() {
    // The icon theme's index takes a while to read; the start picture needs none of it, so it comes after.
    InstallIconTheme();
    SetApplicationTitle(QStringLiteral("Kovaris ZEL®"));
}

void TProgramShellParts::CreateHardwareManager() {
    HardwareManager = new TLHardwareManager(
        m_programFolder, [](const QString& message) { MessageBoxes().ShowError(nullptr, message); });
}

void TProgramShellParts::CreateDataModulesAndMainWindow() {
    MainDataModule = new TMainDataModule;
    MainDataModule->SetDatabaseFolder(m_programFolder);
    ZelSystemLibraryDataModule = new TZelSystemLibraryDataModule(nullptr, m_programFolder);
    ZelUserLibraryDataModule = new TZelUserLibraryDataModule;
    m_mainForm = TBaseForm::Create<TZelMainForm>(m_splash, m_arguments);
    QObject::connect(m_mainForm, &TZelMainForm::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    ExitAfterFirstPaintWhenAsked(m_mainForm);
    FillWithOneThreadUntilFirstPaint(m_mainForm);
    m_mainForm->showMaximized();
}

void TProgramShellParts::FreeHardwareManager() {
    delete HardwareManager;
    HardwareManager = nullptr;
}

void TProgramShellParts::Detach() {
    m_boxPrelude.reset();
    if (m_server)
        m_server->OnActivationRequest = nullptr;
    m_server = nullptr;
    m_splash = nullptr;
}

void TProgramShellParts::FreeWindowsAndDataModules() {
    FreeMainWindowAndDataModules(m_mainForm);
}

void TProgramShellParts::FreeSettings() {
    FormSettings = nullptr;
    if (m_settingsCreated)
        FreeSettingsObjects();
    m_settingsCreated = false;
}

void TProgramShellParts::ReportStartFailure(const std::exception& error) {
    const QString message = ExceptionMessage(error);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        MessageBoxes().ShowError(nullptr, message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

std::unique_ptr<TProgramShell> CreateLinkedProgramShell() {
    return std::make_unique<TProgramShellParts>();
}

void FreeMainWindowAndDataModules(TZelMainForm*& mainForm) {
    delete mainForm;
    mainForm = nullptr;
    delete ZelUserLibraryDataModule;
    ZelUserLibraryDataModule = nullptr;
    delete ZelSystemLibraryDataModule;
    ZelSystemLibraryDataModule = nullptr;
    delete MainDataModule;
    MainDataModule = nullptr;
}
