#pragma once

// The check behind the rule that the shape model and the hardware manager are used from the GUI thread
// only: neither guards its state with locks, so a call from another thread is a fault of the caller.
// ZEL_ASSERT_GUI_THREAD() stops a debug build at such a call; a release build (NDEBUG) checks nothing.

#include <QCoreApplication>
#include <QThread>

// True on the application's thread, and always while there is no application object yet (or any more).
inline bool IsGuiThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

#define ZEL_ASSERT_GUI_THREAD()                                                                              \
    Q_ASSERT_X(IsGuiThread(), Q_FUNC_INFO, "called from a thread other than the GUI thread")
