#include "tools/screens/SampleFilm.h"

#include "cad/editing/Layer.h"
#include "model/document/ZelDraft.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/sim/SimulationManager.h"
#include "tools/screens/ProgramSession.h"
#include "tools/screens/ScreensError.h"
#include "tools/screens/UserInput.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The mouse button held on an element from one simulated time to another (ms).
struct Press {
    int from;
    int to;
};

struct FilmScript {
    // The start of the sample's file name.
    const char* filePrefix;
    const char* partNumber;
    std::vector<Press> presses;
    // The chart is filmed at the size that makes its texts legible, and the view follows the active steps.
    bool followSteps = false;
};

const std::vector<FilmScript>& filmScripts() {
    static const std::vector<FilmScript> scripts = {
        {"01-", "1S1", {{500, 8500}}},
        {"09-", "S1", {{500, 1500}}, true},
    };
    return scripts;
}

const FilmScript* scriptFor(const QString& sample) {
    for (const FilmScript& script : filmScripts()) {
        if (QFileInfo(sample).fileName().startsWith(QLatin1String(script.filePrefix)))
            return &script;
    }
    return nullptr;
}

// The part of the draft that a frame shows: a middle part of the frame's proportions, as large as the view
// allows or, when the view follows a chart, of exactly the frame's size so that nothing is scaled.
QRect frameArea(const ProgramSession& session, bool unscaled) {
    const QRect view = session.Draft()->rect();
    const QSize size =
        unscaled ? SampleFilm::FrameSize : SampleFilm::FrameSize.scaled(view.size(), Qt::KeepAspectRatio);
    QRect area(QPoint(0, 0), size);
    area.moveCenter(view.center());
    return area;
}

// The bounds of the chart's active steps in the draft's pixels; empty when none is active.
QRect activeSteps(const ProgramSession& session) {
    QRect steps;
    for (const TLLayer* layer : session.Draft()->GetLayers()) {
        for (const TLShape* shape : layer->GetChildren()) {
            const auto* step = dynamic_cast<const TLGrafcetBaseStep*>(shape);
            if (step && step->GetActive())
                steps |= ScreenRect(session.Draft(), step);
        }
    }
    return steps;
}

// The bounds of the GRAFCET chart in the draft's pixels: its elements and the links between them.
QRect chartRect(const ProgramSession& session) {
    QRect chart;
    for (const TLLayer* layer : session.Draft()->GetLayers()) {
        for (const TLShape* shape : layer->GetChildren()) {
            if (dynamic_cast<const TLGrafcetSimulatableElement*>(shape) ||
                dynamic_cast<const TLGrafcetLinkLine*>(shape))
                chart |= ScreenRect(session.Draft(), shape);
        }
    }
    return chart;
}

// How far the view must scroll down so that the steps stand in the middle of the area, kept so that the
// area never shows more than a margin beyond the chart's top or bottom.
int scrollToShow(const QRect& steps, const QRect& area, const QRect& chart) {
    constexpr int margin = 12;
    const int lowest = chart.top() - margin - area.top();
    const int highest = chart.bottom() + margin - area.bottom();
    if (highest < lowest)
        return chart.center().y() - area.center().y();
    return std::clamp(steps.center().y() - area.center().y(), lowest, highest);
}

class FilmRun {
public:
    FilmRun(ProgramSession& session, const FilmRequest& request)
        : m_session(session), m_request(request), m_script(scriptFor(request.sample)) {}

    void Record() {
        m_session.Open(m_request.sample);
        const bool followSteps = m_script && m_script->followSteps;
        m_session.Trigger(QStringLiteral("StartAction"));
        m_area = frameArea(m_session, followSteps);
        if (followSteps)
            showChart();
        const int frames = m_request.seconds * 1000 / SampleFilm::FrameMilliseconds;
        for (int frame = 1; frame <= frames; ++frame) {
            if (followSteps)
                followActiveSteps();
            writeFrame(frame);
            for (int step = 0; step < SampleFilm::FrameMilliseconds / TLSimulationManager::StepTime; ++step) {
                operate(m_session.Time());
                m_session.Step(1);
            }
        }
        m_session.Trigger(QStringLiteral("StopAction"));
    }

private:
    // The room left beside a chart filmed at full width, so that its outermost texts stay in the frame.
    static constexpr int chartRoom = 24;

    // Zooms the chart to fill the frame's width and scrolls its top into the frame.
    void showChart() {
        const QRect chart = chartRect(m_session);
        if (chart.isEmpty())
            return;
        m_session.Zoom(static_cast<double>(SampleFilm::FrameSize.width() - chartRoom) / chart.width());
        const QRect zoomed = chartRect(m_session);
        constexpr int margin = 12;
        m_session.ScrollBy(
            QPoint(zoomed.center().x() - m_area.center().x(), zoomed.top() - margin - m_area.top()));
    }

    // Scrolls the view when an active step is near the edge of the frame or outside it.
    void followActiveSteps() {
        ProgramSession::Settle();
        const QRect steps = activeSteps(m_session);
        const QRect comfortable = m_area.adjusted(0, m_area.height() / 5, 0, -m_area.height() / 5);
        if (steps.isEmpty() ||
            (comfortable.contains(steps.topLeft()) && comfortable.contains(steps.bottomLeft())))
            return;
        const int down = scrollToShow(steps, m_area, chartRect(m_session));
        if (down != 0)
            m_session.ScrollBy(QPoint(0, down));
    }

    // Whether the script holds the element pressed at this time.
    bool pressed(int time) const {
        if (!m_script)
            return false;
        return std::any_of(m_script->presses.begin(), m_script->presses.end(),
                           [time](const Press& press) { return press.from <= time && time < press.to; });
    }

    // A red ring round the pressed element and a caption naming it, so the viewer sees what the hand does.
    void markPress(QImage& picture) const {
        if (!pressed(m_session.Time()))
            return;
        const double scale = static_cast<double>(picture.width()) / m_area.width();
        const QRect element = targetRect();
        const QPointF centre = QPointF(element.center() - m_area.topLeft()) * scale;
        const double radius = std::max(14.0, 0.5 * std::hypot(element.width(), element.height()) * scale + 6);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(220, 0, 0), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius, radius);
        const QString caption = QStringLiteral("%1 gedrückt").arg(QLatin1String(m_script->partNumber));
        QFont font = painter.font();
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        const QRect box(12, picture.height() - 48, QFontMetrics(font).horizontalAdvance(caption) + 24, 36);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 230));
        painter.drawRect(box);
        painter.setPen(QColor(220, 0, 0));
        painter.drawText(box, Qt::AlignCenter, caption);
    }

    // Where the element operated by hand stands now: the view follows a chart, and the element's bounds
    // are laid out anew once the run has painted it.
    QRect targetRect() const {
        return ScreenRect(m_session.Draft(), m_session.ClickTarget(QLatin1String(m_script->partNumber)));
    }
    QPoint target() const { return targetRect().center(); }

    // Presses or lets go of the element when the script says so at this time.
    void operate(int time) {
        if (!m_script)
            return;
        for (const Press& press : m_script->presses) {
            if (press.from == time)
                PressMouse(m_session.Draft(), target());
            if (press.to == time)
                ReleaseMouse(m_session.Draft(), target());
        }
    }

    void writeFrame(int frame) {
        ProgramSession::Settle();
        const QImage draft = m_session.Draft()->grab(m_area).toImage();
        QImage picture = draft.scaled(SampleFilm::FrameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
        markPress(picture);
        const QString file =
            QDir(m_request.outFolder)
                .filePath(QStringLiteral("frame-%1.png").arg(frame, 4, 10, QLatin1Char('0')));
        if (!picture.save(file, "PNG"))
            throw ScreensError(QStringLiteral("%1 kann nicht geschrieben werden").arg(file));
    }

    ProgramSession& m_session;
    const FilmRequest& m_request;
    const FilmScript* m_script;
    QRect m_area;
};

} // namespace

void SampleFilm::Make(const QString& programFolder, const FilmRequest& request) {
    ProgramSession session(programFolder);
    FilmRun(session, request).Record();
    session.CheckNoErrors();
}
