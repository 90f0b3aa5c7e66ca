/*
 * Creates and frees the program's long-lived objects and ties each to the global pointer through
 * which other code reaches it. Every object is held together with a binding, and the binding is
 * dropped before the object is freed. The destructor takes everything down in a fixed order.
 */
#include "ui/ProgramContext.h"

#include "model/hardware/HardwareManager.h"
#include "model/settings/ZelSettings.h"
#include "ui/BaseForm.h"
#include "ui/MainForm.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"

TProgramContext::TProgramContext(const QString& programFolder, const QString& contentFolder)
    : m_programFolder(programFolder),
      m_contentFolder(contentFolder.isEmpty() ? programFolder : contentFolder) {}

// The settings go last, so windows and data modules can still use them while they are destroyed.
// Parts freed earlier are skipped, as resetting an empty holder does nothing.
TProgramContext::~TProgramContext() {
    FreeHardwareManager();
    FreeWindowsAndDataModules();
    FreeSettings();
}

// The new part is already built when the old one is released here, so both exist for a moment.
template <class T> void TProgramContext::bind(TBoundPart<T>& bound, T*& global, std::unique_ptr<T> part) {
    unbind(bound);
    bound.part = std::move(part);
    bound.binding.emplace(global, bound.part.get());
}

template <class T> void TProgramContext::unbind(TBoundPart<T>& bound) {
    bound.binding.reset();
    bound.part.reset();
}

void TProgramContext::CreateSettings() {
    // Unlike bind, this frees the old settings before the new ones are made.
    m_formSettings.reset();
    m_settings.reset();
    m_settings = std::make_unique<TSettingsObjects>();
    m_formSettings.emplace(FormSettings, ZelSettings());
}

void TProgramContext::CreateHardwareManager(TRefusalReport onRefusal) {
    bind(m_hardware, HardwareManager,
         std::make_unique<TLHardwareManager>(m_programFolder, std::move(onRefusal)));
}

void TProgramContext::CreateDataModules() {
    auto content = std::make_unique<TMainDataModule>();
    // Set before bind, so the module already has its folder when the global is bound to it.
    content->SetDatabaseFolder(m_contentFolder);
    bind(m_content, MainDataModule, std::move(content));
    bind(m_systemLibrary, ZelSystemLibraryDataModule,
         std::make_unique<TZelSystemLibraryDataModule>(nullptr, m_programFolder));
    bind(m_userLibrary, ZelUserLibraryDataModule, std::make_unique<TZelUserLibraryDataModule>());
}

TZelMainForm* TProgramContext::CreateMainForm(TSplashForm* splash, const QStringList& arguments) {
    m_mainFormBinding.reset();
    m_mainForm.reset(TBaseForm::Create<TZelMainForm>(splash, arguments));
    m_mainFormBinding.emplace(ZelMainForm, m_mainForm.get());
    return m_mainForm.get();
}

void TProgramContext::FreeHardwareManager() {
    unbind(m_hardware);
}

// The main window goes before the data modules, which are freed in the reverse order of their
// creation.
void TProgramContext::FreeWindowsAndDataModules() {
    m_mainFormBinding.reset();
    m_mainForm.reset();
    unbind(m_userLibrary);
    unbind(m_systemLibrary);
    unbind(m_content);
}

void TProgramContext::FreeSettings() {
    m_formSettings.reset();
    m_settings.reset();
}
