#include "ui/ProgramStart.h"

#include "cad/core/Errors.h"
#include "model/hardware/HardwareManager.h"
#include "model/settings/ZelSettings.h"
#include "ui/BaseForm.h"
#include "ui/Localisation.h"
#include "ui/MainForm.h"
#include "ui/MessageBoxService.h"
#include "ui/SingleInstance.h"
#include "ui/Splash.h"
#include "ui/TranslatorFilter.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"

#include <QApplication>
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

TProgramParts::TProgramParts(const QStringList& arguments)
    : m_arguments(arguments), m_lock(std::make_unique<TInstanceLock>()) {}

TProgramParts::~TProgramParts() = default;

bool TProgramParts::IsAlreadyRunning() {
    return m_lock->IsAlreadyRunning();
}

void TProgramParts::PassToRunningInstance() {
    ::PassToRunningInstance(m_arguments);
}

void TProgramParts::CreateSplash() {
    m_splash = new TSplashForm;
    m_splash->show();
    m_splash->repaint();
    m_server = std::make_unique<TInstanceServer>(m_splash);
    m_server->OnActivationRequest = [] {
        if (ZelMainForm)
            ZelMainForm->AnswerInstanceMessage();
    };
}

void TProgramParts::CreateSettings() {
    CreateSettingsObjects();
    m_settingsCreated = true;
    FormSettings = ZelSettings();
}

void TProgramParts::InitializeApplication() {
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kovaris ZEL®"));
}

void TProgramParts::CreateHardwareManager() {
    HardwareManager =
        new TLHardwareManager([](const QString& message) { MessageBoxes().ShowError(nullptr, message); });
}

void TProgramParts::CreateDataModulesAndMainWindow() {
    MainDataModule = new TMainDataModule;
    ZelSystemLibraryDataModule = new TZelSystemLibraryDataModule;
    ZelUserLibraryDataModule = new TZelUserLibraryDataModule;
    m_mainForm = TBaseForm::Create<TZelMainForm>(m_splash, m_arguments);
    QObject::connect(m_mainForm, &TZelMainForm::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    m_mainForm->showMaximized();
}

void TProgramParts::HideSplash() {
    m_splash->HideWhenDue();
}

int TProgramParts::RunMessageLoop() {
    return QApplication::exec();
}

void TProgramParts::FreeHardwareManager() {
    delete HardwareManager;
    HardwareManager = nullptr;
}

void TProgramParts::FreeSplash() {
    m_server.reset();
    delete m_splash;
    m_splash = nullptr;
}

void TProgramParts::FreeWindowsAndDataModules() {
    delete m_mainForm;
    m_mainForm = nullptr;
    delete ZelUserLibraryDataModule;
    ZelUserLibraryDataModule = nullptr;
    delete ZelSystemLibraryDataModule;
    ZelSystemLibraryDataModule = nullptr;
    delete MainDataModule;
    MainDataModule = nullptr;
}

void TProgramParts::FreeSettings() {
    FormSettings = nullptr;
    if (m_settingsCreated)
        FreeSettingsObjects();
    m_settingsCreated = false;
}

void TProgramParts::ReportStartFailure(const std::exception& error) {
    const QString message = ExceptionMessage(error);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        MessageBoxes().ShowError(nullptr, message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void InstallQtTranslation() {
    TLocalisation::Instance().SwitchTo(QStringLiteral("de"));
    SetTranslatorFilter(TranslatorFilter);
}
