#pragma once

// The running system's program-wide parts, owned in one place: the settings objects, the hardware
// manager, the content data module, the system and user libraries and the main window. Each part is made
// by its own step, in the order the program starts them, and bound to the program-wide pointer through
// which the rest of the program reaches it; that pointer is only a view and is cleared again before its
// part is freed.
//
// The parts are freed in the order the program ends them: the hardware manager (which unloads the
// plug-ins) right after the message loop, then the main window, the user library, the system library and
// the content data module, and last the settings (which writes them). The steps that free do nothing for
// a part that was not made; whatever is still there when the context ends is freed in that same order.

#include "cad/utils/ScopedValue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TLHardwareManager;
class TMainDataModule;
class TMemIniFile;
class TSettingsObjects;
class TSplashForm;
class TZelMainForm;
class TZelSystemLibraryDataModule;
class TZelUserLibraryDataModule;

class TProgramContext {
public:
    // How the hardware manager reports a plug-in it refuses.
    using TRefusalReport = std::function<void(const QString& message)>;

    // programFolder: where the plug-ins and the system library lie; contentFolder: where the content
    // database lies (the program folder when empty).
    explicit TProgramContext(const QString& programFolder, const QString& contentFolder = QString());
    ~TProgramContext();
    TProgramContext(const TProgramContext&) = delete;
    TProgramContext& operator=(const TProgramContext&) = delete;

    // The settings objects; every window made from now on keeps its placement in the per-user ones.
    void CreateSettings();
    // Loads every plug-in of the program folder at once.
    void CreateHardwareManager(TRefusalReport onRefusal);
    // The content data module, then the system library, then the user library.
    void CreateDataModules();
    // The main window, made last; splash (may be null) passes on the files that later starts hand over.
    TZelMainForm* CreateMainForm(TSplashForm* splash, const QStringList& arguments);

    void FreeHardwareManager();
    // The main window, then the user library, the system library and the content data module.
    void FreeWindowsAndDataModules();
    void FreeSettings();

    TZelMainForm* MainForm() const { return m_mainForm.get(); }

private:
    // A part and the binding of its program-wide pointer, which ends before the part.
    template <class T> struct TBoundPart {
        std::unique_ptr<T> part;
        std::optional<TScopedValue<T*>> binding;
    };
    template <class T> static void bind(TBoundPart<T>& bound, T*& global, std::unique_ptr<T> part);
    template <class T> static void unbind(TBoundPart<T>& bound);

    QString m_programFolder;
    QString m_contentFolder;
    std::unique_ptr<TSettingsObjects> m_settings;
    std::optional<TScopedValue<TMemIniFile*>> m_formSettings;
    TBoundPart<TLHardwareManager> m_hardware;
    TBoundPart<TMainDataModule> m_content;
    TBoundPart<TZelSystemLibraryDataModule> m_systemLibrary;
    TBoundPart<TZelUserLibraryDataModule> m_userLibrary;
    std::unique_ptr<TZelMainForm> m_mainForm;
    std::optional<TScopedValue<TZelMainForm*>> m_mainFormBinding;
};
