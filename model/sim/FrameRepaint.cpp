#include "model/sim/FrameRepaint.h"

#include "cad/core/Types.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

// The period of the screen's frames in milliseconds; 60 frames a second when the screen does not say.
int framePeriodMs() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    return std::clamp(static_cast<int>(roundHalfEven(1000.0L / rate)), 4, 40);
}

} // namespace

TFrameRepaint::TFrameRepaint(std::function<void()> repaint) : m_repaint(std::move(repaint)) {
    m_frame.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_frame, &QTimer::timeout, [this] { repaintMarked(); });
}

void TFrameRepaint::SetRunning(bool running) {
    if (running == m_frame.isActive())
        return;
    if (running) {
        m_frame.start(framePeriodMs());
        return;
    }
    m_frame.stop();
    repaintMarked();
}

void TFrameRepaint::MarkChanged() {
    m_marked = true;
    if (!m_frame.isActive())
        repaintMarked();
}

void TFrameRepaint::repaintMarked() {
    if (!m_marked)
        return;
    m_marked = false;
    m_repaint();
}
