// A probe of a running drawing as the user sees it: the program's main window, maximised, opens a mixed
// drawing of real elements (bench/MixedDrawing.h; 2,000 shapes unless the first argument says otherwise)
// and runs its simulation on the real clock for some seconds (20 unless the second argument says
// otherwise) after a warm-up of two. It prints:
// - pace_pct: simulated time over wall time (100 keeps pace with real time);
// - late_pct: the share of steps the manager reported as late;
// - steps_core_pct: the processor time spent inside the steps, in per cent of one core;
// - beyond_core_pct: the process's other processor time (repaints, event handling, the clock's thread), in
//   per cent of one core; the goal is at most 25;
// - paints_per_s: the paint events of the drawing.
// Run it on the display it is meant for, e.g. under Xvfb with a window manager:
//     QT_QPA_PLATFORM=xcb xvfb-run -s '-screen 0 1600x1000x24' sh -c 'openbox &
//     build/bin/zel_running_drawing_probe'

#include "bench/BenchClocks.h"
#include "bench/BenchSettings.h"
#include "bench/MixedDrawing.h"
#include "cad/widgets/Draft.h"
#include "model/document/ZelCad.h"
#include "model/sim/SimulationManager.h"
#include "ui/BaseForm.h"
#include "ui/IconTheme.h"
#include "ui/MainForm.h"
#include "ui/ProgramModules.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// What the run did so far.
struct Tally {
    double stepSeconds = 0;
    long long steps = 0;
    long long late = 0;
    long long paints = 0;
};

class PaintCount : public QObject {
public:
    explicit PaintCount(Tally& tally) : m_tally(tally) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_tally.paints;
        return false;
    }

private:
    Tally& m_tally;
};

struct Mark {
    double wall = 0;
    double process = 0;
    int simulated = 0;
    Tally tally;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int shapes = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 20;
    RegisterProgramModules();
    InstallIconTheme();
    BenchSettingsHome home;
    FormSettings = ZelSettings();
    const QString file = MixedDrawingFile(shapes);
    if (file.isEmpty()) {
        std::fprintf(stderr, "the drawing could not be written\n");
        return 1;
    }
    TZelMainForm* window = TBaseForm::Create<TZelMainForm>(nullptr, QStringList{file});
    window->showMaximized();

    Tally tally;
    PaintCount paints(tally);
    Mark start;
    TLSimulationManager* manager = nullptr;
    double stepStarted = 0;
    const auto mark = [&] { return Mark{wallSeconds(), processSeconds(), manager->GetTime(), tally}; };
    QTimer::singleShot(1000, [&] {
        TLZelCAD* document = window->ActiveDocument();
        document->GetDraft()->installEventFilter(&paints);
        window->Action(QStringLiteral("StartAction"))->trigger();
        manager = document->GetManager();
        manager->OnBeforeStep = [&, previous = manager->OnBeforeStep](TLSimulationManager* sender, int time) {
            stepStarted = threadSeconds();
            if (previous)
                previous(sender, time);
        };
        manager->OnTimerState = [&, previous = manager->OnTimerState](TLSimulationManager* sender,
                                                                      bool running, bool delayed) {
            if (previous)
                previous(sender, running, delayed);
            if (!running)
                return;
            tally.stepSeconds += threadSeconds() - stepStarted;
            ++tally.steps;
            tally.late += delayed ? 1 : 0;
        };
        QTimer::singleShot(2000, [&] { start = mark(); });
        QTimer::singleShot(2000 + seconds * 1000, [&] {
            const Mark end = mark();
            const double wall = end.wall - start.wall;
            const double steps = end.tally.stepSeconds - start.tally.stepSeconds;
            const long long count = end.tally.steps - start.tally.steps;
            std::printf("shapes %d, %lld steps in %.1f s\n", shapes, count, wall);
            std::printf("pace_pct %.1f\n", 100.0 * (end.simulated - start.simulated) / 1000.0 / wall);
            std::printf("late_pct %.1f\n",
                        count ? 100.0 * double(end.tally.late - start.tally.late) / count : 0);
            std::printf("steps_core_pct %.1f\n", 100.0 * steps / wall);
            std::printf("beyond_core_pct %.1f\n", 100.0 * (end.process - start.process - steps) / wall);
            std::printf("paints_per_s %.1f\n", double(end.tally.paints - start.tally.paints) / wall);
            std::fflush(stdout);
            std::_Exit(0);
        });
    });
    return QApplication::exec();
}
