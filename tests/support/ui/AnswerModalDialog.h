#pragma once

// Answers the next modal window of a class while the code under test shows it: the answer runs on the
// dialog (select a file and accept, press a button ...). Create the answer before the call that shows the
// dialog; when no such dialog came within the bound, Wait() and the destructor fail the test, so a test
// never blocks on a modal window.
//
//     AnswerModalDialog<QFileDialog> answer([&](QFileDialog* dialog) { dialog->reject(); });
//     window->SaveAsActionExecute();
//     answer.Wait();

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QFileDialog;

class ModalDialogAnswer {
public:
    static constexpr int DefaultTimeoutMs = 10000;

    ModalDialogAnswer(const QMetaObject& dialogClass, std::function<void(QWidget*)> answer, int timeoutMs);
    ~ModalDialogAnswer();
    ModalDialogAnswer(const ModalDialogAnswer&) = delete;
    ModalDialogAnswer& operator=(const ModalDialogAnswer&) = delete;

    // Processes events until the dialog was answered or the bound passed; fails the test in the latter case.
    void Wait();
    bool Answered() const { return m_answered; }

private:
    void poll();

    const QMetaObject& m_dialogClass;
    std::function<void(QWidget*)> m_answer;
    int m_timeoutMs;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    bool m_answered = false;
    QPointer<QWidget> m_dialog;
    bool m_reported = false;
};

template <class Dialog> class AnswerModalDialog : public ModalDialogAnswer {
public:
    explicit AnswerModalDialog(std::function<void(Dialog*)> answer, int timeoutMs = DefaultTimeoutMs)
        : ModalDialogAnswer(
              Dialog::staticMetaObject,
              [answer = std::move(answer)](QWidget* dialog) { answer(static_cast<Dialog*>(dialog)); },
              timeoutMs) {}
};

// Processes events until condition holds or timeoutMs passed; answers whether it holds.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = ModalDialogAnswer::DefaultTimeoutMs);

// Chooses fileName in a file dialog and accepts it. The dialog fills its file list on a thread of its own;
// an accept that races the filling can find no file chosen and leave the dialog open, so the choice is
// made again until the dialog closes or the bound passed.
void ChooseFileAndAccept(QFileDialog* dialog, const QString& fileName);
