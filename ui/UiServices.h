#pragma once

// The program shell's process-wide services, kept together in one object: the main window's hooks that
// the dialogs' modules fill at start-up, the viewers' opener, and what a test replaces so that it never
// waits on the platform (the screen, the printers, the keyboard, drags, the desktop's browser, message
// boxes). Each member is empty by default, which means the program's own behaviour. A test replaces one
// for its own run only (TScopedValue from cad/utils/ScopedValue.h puts the earlier value back).

#include "ui/MainWindowHooks.h"

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class MessageBoxService;
class QByteArray;
class QDrag;
class QMetaProperty;
class QObject;
class QWidget;
class TViewerContent;

// The filter asked before a property is translated: answers exclude, or true when the property must keep
// its value.
using TTranslatorFilterFunction = bool (*)(const QObject* host, const QObject* object,
                                           const QMetaProperty& property, bool exclude);

// How ShowContent opens a loaded item (content types 1 PDF, 2-4 pictures, 5 film).
using TContentViewerOpener =
    std::function<void(QObject* owner, int contentType, const QString& name, const QByteArray& data)>;

struct TUiServices {
    // The dialogs and windows that the main window's commands open.
    TMainWindowHooks MainWindow;
    // The viewers install theirs at start-up; empty: nothing is shown.
    TContentViewerOpener ContentViewerOpener;
    // Asked before a property of a form is translated; null: every translatable property is translated.
    TTranslatorFilterFunction TranslatorFilter = nullptr;
    // Redraws the window that owns a property dialog after a change; empty: nothing is redrawn.
    std::function<void(QWidget* owner)> PropertyDialogOwnerRedraw;
    // The message, confirmation and input boxes; empty: Qt's boxes.
    std::shared_ptr<MessageBoxService> MessageBoxes;
    // What the content viewers show; empty: MainDataModule's content.
    std::shared_ptr<TViewerContent> ViewerContent;
    // The rectangle in which windows are placed; empty: the primary screen's available area.
    std::function<QRect()> ScreenRect;
    // The keyboard modifiers the main window's commands read; empty: the platform's.
    std::function<Qt::KeyboardModifiers()> KeyboardModifiers;
    // Whether a printer is installed; empty: the platform's printer list is asked.
    std::function<bool()> PrinterInstalled;
    // Runs the library grid's drags; empty: through the platform.
    std::function<Qt::DropAction(QDrag* drag)> CatalogueDragRunner;
    // Opens an internet address; empty: the desktop's opener, without waiting.
    std::function<void(const QString& address)> AddressOpener;
    // The folder the plug-ins are loaded from; empty: the program's own.
    QString PlugInFolder;
};

TUiServices& UiServices();
