#include "tests/support/ui/AnswerModalDialog.h"

#include <QApplication>
#include <QEventLoop>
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

void ModalDialogAnswer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && m_dialogClass.cast(modal)) {
        m_timer.stop();
        m_answered = true;
        m_answer(modal);
        return;
    }
    if (m_elapsed.elapsed() > m_timeoutMs)
        m_timer.stop();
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
