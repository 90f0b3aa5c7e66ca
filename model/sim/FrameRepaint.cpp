#include "model/sim/FrameRepaint.h"

#include "cad/core/Types.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// The period of the screen's frames in milliseconds; 60 frames a second when the screen does not say.
int framePeriodMs() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    return std::clamp(static_cast<int>(roundHalfEven(1000.0L / rate)), 4, 40);
}

} // namespace

TFrameRepaint::TFrameRepaint(std::function<void()> repaint, std::function<double()> paintCost)
    : m_repaint(std::move(repaint)), m_paintCost(std::move(paintCost)) {
    m_frame.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_frame, &QTimer::timeout, [this] { repaintMarked(); });
}

void TFrameRepaint::SetRunning(bool running) {
    if (running == m_frame.isActive())
        return;
    if (running) {
        m_screenFrameMs = framePeriodMs();
        m_frame.start(FrameIntervalFor(m_paintCost ? m_paintCost() : 0, m_screenFrameMs));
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

int TFrameRepaint::FrameIntervalFor(double paintMilliseconds, int screenFrameMs) {
    if (!(paintMilliseconds > 0))
        return screenFrameMs;
    const double withinShare = std::ceil(paintMilliseconds / PaintShare);
    return static_cast<int>(
        std::clamp(withinShare, double(screenFrameMs), double(std::max(screenFrameMs, SlowestFrameMs))));
}

void TFrameRepaint::repaintMarked() {
    if (!m_marked)
        return;
    m_marked = false;
    m_repaint();
    // The cost known now is that of the paints before this one: the repaint asked for is painted later.
    if (m_frame.isActive() && m_paintCost) {
        const int interval = FrameIntervalFor(m_paintCost(), m_screenFrameMs);
        if (interval != m_frame.interval())
            m_frame.setInterval(interval);
    }
}
