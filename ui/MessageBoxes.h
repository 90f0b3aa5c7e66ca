#pragma once

// The program's message boxes go through one replaceable service, so that a test can answer them without a
// modal window: the default shows Qt message boxes (their standard buttons follow Qt's translation); a
// test installs a recording fake with SetMessageBoxes and gets the default back with an empty pointer.

#include <QMessageBox>
#include <QString>
#include <memory>

class QWidget;

class TMessageBoxes {
public:
    virtual ~TMessageBoxes() = default;
    // A question with the given buttons; answers the button chosen (Cancel or No when the box is closed).
    virtual QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                            QMessageBox::StandardButtons buttons) = 0;
    // An information with OK.
    virtual void Inform(QWidget* parent, const QString& text) = 0;
    // An error message with OK.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // A text from outside the program (a server's update note), shown as plain text with OK.
    virtual void ShowPlainText(QWidget* parent, const QString& text) = 0;
};

// The installed service; the Qt message boxes unless a test replaced them.
TMessageBoxes& MessageBoxes();
// Replaces the service and answers the one it replaces; an empty pointer restores the default.
std::unique_ptr<TMessageBoxes> SetMessageBoxes(std::unique_ptr<TMessageBoxes> service);

// Routes the framework's central exception handler to MessageBoxes().ShowError over the active window.
void InstallExceptionMessages();
