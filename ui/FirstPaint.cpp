/*
 * Hooks work onto a window's next paint: an event filter notices the paint event, and a zero timer
 * runs the action once the event loop has control again. The benchmark exit and the restoring of
 * the thread pool both rely on this hook.
 */
#include "ui/FirstPaint.h"

#include <QEvent>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Watches the window's paint events. A window paints itself and then its children in one pass, so the
// action runs from the event loop after the pass that began with the next paint event of the window.
class TNextPaintWatch : public QObject {
public:
    TNextPaintWatch(QWidget* window, std::function<void()> action)
        : QObject(window), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Removed at the first paint event, so a second one cannot queue the action again.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                // The local variable owns the action while it runs, so it stays valid even if the
                // action destroys the window and this watcher with it.
                const std::function<void()> action = std::move(m_action);
                deleteLater();
                action();
            });
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void ReportTimeWhenAsked(const char* label) {
    if (!qEnvironmentVariableIsSet("ZEL_EXIT_AFTER_FIRST_PAINT"))
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%s %lld\n", label,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

void CallAfterNextPaint(QWidget* window, std::function<void()> action) {
    window->installEventFilter(new TNextPaintWatch(window, std::move(action)));
}

void ExitAfterFirstPaintWhenAsked(QWidget* window) {
    if (!qEnvironmentVariableIsSet("ZEL_EXIT_AFTER_FIRST_PAINT"))
        return;
    CallAfterNextPaint(window, [] {
        // _Exit skips destructors and exit handlers, so buffered output has to be flushed here.
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

void FillWithOneThreadUntilFirstPaint(QWidget* window) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // Holds the count by value because it runs after this function has returned, and it may run
    // twice: after the paint and when the window is destroyed.
    const auto restore = [pool, threads] { pool->setMaxThreadCount(threads); };
    pool->setMaxThreadCount(1);
    CallAfterNextPaint(window, restore);
    QObject::connect(window, &QObject::destroyed, pool, restore);
}
