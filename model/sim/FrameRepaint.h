#pragma once

// The repaints of a running drawing, at most one per screen frame. While the clock runs, a step only marks
// the drawing as changed; a timer of the screen's frame period repaints what the marked steps changed, so
// every repaint shows the state after the latest step, a slow repaint never holds a step up, and a step
// that outpaces the screen is not painted in vain. When the clock stops, what is marked is repainted at
// once; without a running clock (single steps) every mark repaints at once.

#include <QTimer>
#include <functional>

class TFrameRepaint {
public:
    // repaint paints what changed since it was last called.
    explicit TFrameRepaint(std::function<void()> repaint);

    // Starts or stops the frame timer with the clock; stopping repaints what is marked.
    void SetRunning(bool running);
    bool IsRunning() const { return m_frame.isActive(); }
    // A step changed the drawing.
    void MarkChanged();
    // Forgets the mark, for a caller that repaints everything itself.
    void ClearMark() { m_marked = false; }
    bool IsMarked() const { return m_marked; }
    int FrameInterval() const { return m_frame.interval(); }

private:
    void repaintMarked();

    std::function<void()> m_repaint;
    QTimer m_frame;
    bool m_marked = false;
};
