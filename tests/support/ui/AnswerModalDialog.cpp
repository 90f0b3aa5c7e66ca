#include "tests/support/ui/AnswerModalDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
constexpr int pollIntervalMs = 10;
} // namespace

ModalDialogAnswer::ModalDialogAnswer(const QMetaObject& dialogClass, std::function<void(QWidget*)> answer,
                                     int timeoutMs)
    : m_dialogClass(dialogClass), m_answer(std::move(answer)), m_timeoutMs(timeoutMs) {
    m_elapsed.start();
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start(pollIntervalMs);
}

ModalDialogAnswer::~ModalDialogAnswer() {
    m_timer.stop();
    if (!m_answered && !m_reported)
        ADD_FAILURE() << "No modal " << m_dialogClass.className() << " was shown";
}

namespace {

// The shown modal window of dialogClass: the active one, else any visible modal top-level window (the
// active one may be another window while several are up).
QWidget* findModal(const QMetaObject& dialogClass) {
    QWidget* active = QApplication::activeModalWidget();
    if (active && dialogClass.cast(active))
        return active;
    for (QWidget* each : QApplication::topLevelWidgets())
        if (each->isVisible() && each->isModal() && dialogClass.cast(each))
            return each;
    return nullptr;
}

} // namespace

void ModalDialogAnswer::poll() {
    if (!m_answered) {
        if (QWidget* modal = findModal(m_dialogClass)) {
            m_answered = true;
            m_dialog = modal;
            m_answer(modal);
        } else if (m_elapsed.elapsed() > m_timeoutMs) {
            m_timer.stop();
        }
        return;
    }
    // Answered: watch that the dialog closes. When it is still up past the bound (the answer did not end
    // it, or it showed a message of its own), every modal window is closed, so the code under test
    // returns and the test fails instead of blocking for ever.
    if (!m_dialog || !m_dialog->isVisible()) {
        m_timer.stop();
        return;
    }
    if (m_elapsed.elapsed() <= m_timeoutMs)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        modal = m_dialog;
    ADD_FAILURE() << "Closed a modal " << modal->metaObject()->className() << " (\""
                  << modal->windowTitle().toStdString() << "\") still shown after the answer";
    modal->close();
}

void ModalDialogAnswer::Wait() {
    WaitUntil([this] { return m_answered || !m_timer.isActive(); }, m_timeoutMs + 1000);
    if (!m_answered) {
        m_reported = true;
        ADD_FAILURE() << "No modal " << m_dialogClass.className() << " was shown";
    }
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, pollIntervalMs);
        QEventLoop loop;
        QTimer::singleShot(pollIntervalMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void ChooseFileAndAccept(QFileDialog* dialog, const QString& fileName) {
    const QPointer<QFileDialog> shown(dialog);
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        shown->selectFile(fileName);
        // selectFile leaves the name field alone while that field has the focus (the shown dialog gives it
        // the focus as soon as its window is active), so the name is typed into the field as a user would.
        if (auto* nameField = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nameField->setText(fileName);
        static_cast<QDialog*>(shown.data())->accept();
        if (!shown || !shown->isVisible())
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, pollIntervalMs);
    } while (shown && elapsed.elapsed() < ModalDialogAnswer::DefaultTimeoutMs);
}
