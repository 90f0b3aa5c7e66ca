#pragma once

// The dialogs and windows that the main window's commands open but that are built elsewhere: each is a
// hook that the window's module fills at start-up (UiServices().MainWindow). An unset hook does nothing, so
// the commands stay safe (and testable) before every dialog exists.

#include <QString>
#include <functional>
#include <utility>

class QWidget;
class TLShape;
class TLTitleBlock;
class TLZelCAD;

struct TMainWindowHooks {
    // The property dialog of a shape; answers whether the shape was changed.
    std::function<bool(QWidget* owner, TLShape* shape)> EditShape;
    // The text dialog "Text eingeben"; answers false when cancelled.
    std::function<bool(QWidget* owner, QString& text)> InputText;
    // The sheet properties of a document.
    std::function<void(QWidget* owner, TLZelCAD* document)> EditSheet;
    // The title-block dialog.
    std::function<void(QWidget* owner, TLTitleBlock* titleBlock)> EditTitleBlock;
    // The alignment dialog for a document.
    std::function<void(QWidget* owner, TLZelCAD* document)> Alignment;
    // The program settings dialog.
    std::function<void(QWidget* owner)> ProgramSettings;
    // The small windows.
    std::function<void(QWidget* owner)> Notepad;
    std::function<void(QWidget* owner)> Dictionary;
    std::function<void(QWidget* owner)> LicenceAgreement;
    std::function<void(QWidget* owner)> Info;
    // The language dialog; may raise.
    std::function<void(QWidget* owner)> SelectLanguage;
    // The cylinder and valve wizards, shown modally; on OK they answer true with the drawing text of the
    // part they built in partText.
    std::function<bool(QWidget* owner, QString& partText)> CylinderWizard;
    std::function<bool(QWidget* owner, QString& partText)> ValveWizard;
};

// Runs the hook when it is set.
template <class Hook, class... Args> void RunHook(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}
