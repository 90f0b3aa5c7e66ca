#include "tools/screens/SampleFilm.h"

#include "model/document/ZelDraft.h"
#include "model/sim/SimulationManager.h"
#include "tools/screens/ProgramSession.h"
#include "tools/screens/ScreensError.h"
#include "tools/screens/UserInput.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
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
};

const std::vector<FilmScript>& filmScripts() {
    static const std::vector<FilmScript> scripts = {
        {"01-", "1S1", {{500, 2500}, {4500, 6500}, {8500, 10500}, {12500, 14500}}},
        {"09-", "S1", {{500, 700}, {6500, 6700}}},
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

// The part of the draft that a frame shows: the largest middle part of the frame's proportions. The circuit
// was zoomed to fill the middle of the view when the sample was opened.
QRect frameArea(const ProgramSession& session) {
    const QRect view = session.Draft()->rect();
    const QSize size = SampleFilm::FrameSize.scaled(view.size(), Qt::KeepAspectRatio);
    QRect area(QPoint(0, 0), size);
    area.moveCenter(view.center());
    return area;
}

class FilmRun {
public:
    FilmRun(ProgramSession& session, const FilmRequest& request)
        : m_session(session), m_request(request), m_script(scriptFor(request.sample)) {}

    void Record() {
        m_session.Open(m_request.sample);
        m_session.Trigger(QStringLiteral("StartAction"));
        m_area = frameArea(m_session);
        m_target = m_script ? m_session.Centre(m_session.ClickTarget(QLatin1String(m_script->partNumber)))
                            : QPoint();
        const int frames = m_request.seconds * 1000 / SampleFilm::FrameMilliseconds;
        for (int frame = 1; frame <= frames; ++frame) {
            writeFrame(frame);
            for (int step = 0; step < SampleFilm::FrameMilliseconds / TLSimulationManager::StepTime; ++step) {
                operate(m_session.Time());
                m_session.Step(1);
            }
        }
        m_session.Trigger(QStringLiteral("StopAction"));
    }

private:
    // Presses or lets go of the element when the script says so at this time.
    void operate(int time) {
        if (!m_script)
            return;
        for (const Press& press : m_script->presses) {
            if (press.from == time)
                PressMouse(m_session.Draft(), m_target);
            if (press.to == time)
                ReleaseMouse(m_session.Draft(), m_target);
        }
    }

    void writeFrame(int frame) {
        ProgramSession::Settle();
        const QImage draft = m_session.Draft()->grab(m_area).toImage();
        const QImage picture =
            draft.scaled(SampleFilm::FrameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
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
    QPoint m_target;
};

} // namespace

void SampleFilm::Make(const QString& programFolder, const FilmRequest& request) {
    ProgramSession session(programFolder);
    FilmRun(session, request).Record();
    session.CheckNoErrors();
}
