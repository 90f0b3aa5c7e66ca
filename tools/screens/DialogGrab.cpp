#include "tools/screens/DialogGrab.h"

#include <QApplication>
#include <QDialog>

namespace {

constexpr int pollMs = 20;
// Polls a dialog stays on the screen before it is answered: queued fills and the first paint run meanwhile.
constexpr int settlePolls = 5;

} // namespace

ModalDialogAnswer::ModalDialogAnswer(std::function<void(QDialog*)> answer) : m_answer(std::move(answer)) {
    m_timer.setInterval(pollMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

ModalDialogAnswer::~ModalDialogAnswer() = default;

void ModalDialogAnswer::poll() {
    ++m_polls;
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (m_answered || m_polls * pollMs > TimeoutMs) {
        // Answered or given up: a dialog still open is closed, so the command returns.
        if (dialog && (dialog == m_dialog || !m_answered))
            dialog->done(QDialog::Rejected);
        else
            m_timer.stop();
        return;
    }
    if (!dialog || !dialog->isVisible())
        return;
    if (dialog != m_dialog) {
        m_dialog = dialog;
        m_shownPolls = 0;
    }
    if (++m_shownPolls < settlePolls)
        return;
    m_answered = true;
    m_answer(dialog);
}

DialogGrab::DialogGrab()
    : m_answer([this](QDialog* dialog) {
          m_picture = dialog->grab().toImage();
          dialog->done(QDialog::Rejected);
      }) {}
