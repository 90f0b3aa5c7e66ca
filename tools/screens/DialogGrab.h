#pragma once

// Answers the next modal dialog that a command opens, from inside the dialog's own event loop, so a command
// that shows a dialog returns. Create the answer before the command; a command that opens no dialog within
// the bound leaves it unanswered. A dialog that the answer leaves open is closed with Rejected.
//
//     DialogGrab grab;                      // takes the dialog's picture and closes it
//     session.Trigger("ProgramPropertiesAction");
//     QImage picture = grab.Picture();      // null when no dialog came

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <functional>

class QDialog;

class ModalDialogAnswer {
public:
    static constexpr int TimeoutMs = 20000;

    explicit ModalDialogAnswer(std::function<void(QDialog*)> answer);
    ~ModalDialogAnswer();
    ModalDialogAnswer(const ModalDialogAnswer&) = delete;
    ModalDialogAnswer& operator=(const ModalDialogAnswer&) = delete;

    bool Answered() const { return m_answered; }

private:
    void poll();

    std::function<void(QDialog*)> m_answer;
    QTimer m_timer;
    int m_polls = 0;
    // The dialog seen and how many polls it has been shown; it is answered once it had time to fill itself.
    QPointer<QDialog> m_dialog;
    int m_shownPolls = 0;
    bool m_answered = false;
};

// The answer that takes the dialog's picture and cancels it.
class DialogGrab {
public:
    DialogGrab();

    QImage Picture() const { return m_picture; }

private:
    QImage m_picture;
    ModalDialogAnswer m_answer;
};
