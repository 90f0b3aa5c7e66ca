#include "ui/ProgramStart.h"
#include "ui/ApplicationTitle.h"

#include "cad/core/Errors.h"
#include "cad/utils/Utils.h"
#include "ui/FirstPaint.h"
#include "ui/IconTheme.h"
#include "ui/Localisation.h"
#include "ui/MainForm.h"
#include "ui/MessageBoxService.h"
#include "ui/ProgramContext.h"
#include "ui/SingleInstance.h"
#include "ui/Splash.h"
#include "ui/TranslatorFilter.h"
#include "ui/UiServices.h"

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

TProgramParts::TProgramParts(const QStringList& arguments, const QString& programFolder)
    : m_arguments(arguments), m_lock(std::make_unique<TInstanceLock>()),
      m_context(std::make_unique<TProgramContext>(programFolder.isEmpty() ? GetExePath() : programFolder)) {}

TProgramParts::~TProgramParts() = default;

bool TProgramParts::IsAlreadyRunning() {
    return m_lock->IsAlreadyRunning();
}

void TProgramParts::PassToRunningInstance() {
    ::PassToRunningInstance(m_arguments);
}

void TProgramParts::CreateSplash() {
    m_splash = std::make_unique<TSplashForm>();
    ReportFirstPaintWhenAsked(m_splash.get(), "picture");
    m_splash->ShowPainted();
    // The splash window stays on top of every window: a box opened while it shows would lie beneath it.
    m_boxPrelude = std::make_unique<MessageBoxPrelude>([splash = m_splash.get()] { splash->hide(); });
    m_server = std::make_unique<TInstanceServer>(m_splash.get());
    m_server->OnActivationRequest = [] {
        if (ZelMainForm)
            ZelMainForm->AnswerInstanceMessage();
    };
}

void TProgramParts::CreateSettings() {
    m_context->CreateSettings();
}

void TProgramParts::InitializeApplication() {
    // The icon theme's index takes a while to read; the start picture needs none of it, so it comes after.
    InstallIconTheme();
    SetApplicationTitle(QStringLiteral("Kovaris ZEL®"));
}

void TProgramParts::CreateHardwareManager() {
    m_context->CreateHardwareManager(
        [](const QString& message) { MessageBoxes().ShowError(nullptr, message); });
}

void TProgramParts::CreateDataModulesAndMainWindow() {
    m_context->CreateDataModules();
    TZelMainForm* mainForm = m_context->CreateMainForm(m_splash.get(), m_arguments);
    QObject::connect(mainForm, &TZelMainForm::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    ExitAfterFirstPaintWhenAsked(mainForm);
    FillWithOneThreadUntilFirstPaint(mainForm);
    mainForm->showMaximized();
}

void TProgramParts::HideSplash() {
    m_splash->HideWhenDue();
}

int TProgramParts::RunMessageLoop() {
    return QApplication::exec();
}

void TProgramParts::FreeHardwareManager() {
    m_context->FreeHardwareManager();
}

void TProgramParts::FreeSplash() {
    m_boxPrelude.reset();
    m_server.reset();
    m_splash.reset();
}

void TProgramParts::FreeWindowsAndDataModules() {
    m_context->FreeWindowsAndDataModules();
}

void TProgramParts::FreeSettings() {
    m_context->FreeSettings();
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
    UiServices().TranslatorFilter = TranslatorFilter;
}
