#pragma once

// The program's message, confirmation and input boxes go through one replaceable service, so that a test
// can answer them without a modal window: the default shows Qt's boxes (their standard buttons follow Qt's
// translation); a test installs a recording fake in UiServices().MessageBoxes and gets the default back with
// an empty pointer.

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // A question with the given buttons; answers the button chosen (Cancel or No when the box is closed).
    virtual QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                            QMessageBox::StandardButtons buttons) = 0;
    // An information with OK.
    virtual void Inform(QWidget* parent, const QString& text) = 0;
    // An error message with OK.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // A text from outside the program (a server's update note), shown as plain text with OK.
    virtual void ShowPlainText(QWidget* parent, const QString& text) = 0;
    // A one-line input box with caption and prompt, starting with `text`; on OK answers true with the
    // entered text in `text`, on Cancel answers false and leaves `text` as it was.
    virtual bool InputText(QWidget* parent, const QString& caption, const QString& prompt, QString& text) = 0;
};

// The installed service; the Qt message boxes unless a test replaced them.
MessageBoxService& MessageBoxes();

// While it lives, every box of the installed service first runs a step of the caller's: the start hides its
// start picture with it, so that no box ever opens beneath that always-on-top window. A service installed
// meanwhile by someone else is left in place when it ends.
class MessageBoxPrelude {
public:
    explicit MessageBoxPrelude(std::function<void()> prelude);
    ~MessageBoxPrelude();
    MessageBoxPrelude(const MessageBoxPrelude&) = delete;
    MessageBoxPrelude& operator=(const MessageBoxPrelude&) = delete;

private:
    MessageBoxService* m_installed;
    std::shared_ptr<MessageBoxService> m_previous;
};

// Routes the framework's central exception handler to MessageBoxes().ShowError over the active window.
void InstallExceptionMessages();
