#pragma once

// The repaints of a running drawing, at most one per screen frame. While the clock runs, a step only marks
// the drawing as changed; a timer of the screen's frame period repaints what the marked steps changed, so
// every repaint shows the state after the latest step, a slow repaint never holds a step up, and a step
// that outpaces the screen is not painted in vain. When the clock stops, what is marked is repainted at
// once; without a running clock (single steps) every mark repaints at once.
// A drawing so large that repainting it at the screen's rate would take more than a small share of the
// processor is repainted less often: the frame period stretches to keep the painting within that share, but
// never beyond a tenth of a second, so a moving piston still moves rather than jumps. The steps keep their
// pace either way, and every repaint still shows the latest state.

#include <QTimer>
#include <functional>

class TFrameRepaint {
public:
    // repaint paints what changed since it was last called; paintCost tells what a repaint recently cost in
    // milliseconds (0 when unknown).
    explicit TFrameRepaint(std::function<void()> repaint, std::function<double()> paintCost = {});

    // The share of one core a running drawing's repaints may take, and the longest frame period.
    static constexpr double PaintShare = 0.15;
    static constexpr int SlowestFrameMs = 100;
    // The frame period for a repaint of the given cost on a screen of the given frame period.
    static int FrameIntervalFor(double paintMilliseconds, int screenFrameMs);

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
    std::function<double()> m_paintCost;
    QTimer m_frame;
    int m_screenFrameMs = 16;
    bool m_marked = false;
};
