// The program's start-up against two plain Qt programs, each started as a process of its own, in
// alternating order in every iteration (one iteration is one pair of each kind):
// - the start picture: from starting the process to the end of the start picture's first paint, when it is
//   on the screen, against a bare program that shows the same picture (zel_bare_picture); both write the
//   steady clock's time then on their standard output. Counter "picture_ratio" (median of the pairs); goal at
//   most 1.2;
// - the main window: from starting the process to the end of the first paint of the maximised main window
//   (the program ends right after it with ZEL_EXIT_AFTER_FIRST_PAINT), against a plain program that builds
//   the same first window (zel_start_yardstick). Counter "window_ratio" (median of the pairs); goal at most
//   1.15.
// The programs run on the platform the benchmark runs on: offscreen unless QT_QPA_PLATFORM says otherwise
// (under Xvfb with a window manager: QT_QPA_PLATFORM=xcb xvfb-run ... build/bin/StartUp_bench). Ten pairs:
//     build/bin/StartUp_bench
// The counters *_min and *_max give the spread of the pairs' ratios.

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <vector>

namespace {

constexpr int StartBoundMs = 30000;

struct Run {
    // Seconds from the start of the process to its end, and to the picture's first paint when it wrote one.
    double ended = 0;
    std::optional<double> picture;
};

long long steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Starts the program and waits for its end; empty when it failed or did not end in time (it is then
// killed).
std::optional<Run> timedRun(const QString& program, const QStringList& arguments,
                            const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long start = steadyNanoseconds();
    process.start(program, arguments);
    if (!process.waitForFinished(StartBoundMs)) {
        process.kill();
        process.waitForFinished(StartBoundMs);
        return std::nullopt;
    }
    Run run;
    run.ended = double(steadyNanoseconds() - start) * 1e-9;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 2 && words[0] == "picture")
            run.picture = double(words[1].toLongLong() - start) * 1e-9;
    }
    return run;
}

// A home of the benchmark's own: its settings, and a private runtime folder for the instance lock.
QProcessEnvironment startEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZEL_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QString::fromLatin1(folder), home.path());
    return environment;
}

// The yardstick's small library: 30 folders and 200 parts.
QString writeLibrary(const QTemporaryDir& home) {
    const QString file = home.filePath(QStringLiteral("library.sqlite"));
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("library"));
        database.setDatabaseName(file);
        database.open();
        QSqlQuery query(database);
        query.exec(QStringLiteral("create table Folders (ID integer primary key, Name text)"));
        query.exec(
            QStringLiteral("create table Parts (ID integer primary key, Name text, Description text)"));
        database.transaction();
        for (int i = 1; i <= 30; ++i)
            query.exec(QStringLiteral("insert into Folders (Name) values ('Ordner %1')").arg(i));
        for (int i = 1; i <= 200; ++i)
            query.exec(QStringLiteral("insert into Parts (Name, Description) values ('Teil %1', 'Ein Teil')")
                           .arg(i));
        database.commit();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("library"));
    return file;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void BM_StartUp(benchmark::State& state) {
    QTemporaryDir home;
    const QProcessEnvironment environment = startEnvironment(home);
    const QStringList yardstickArguments{writeLibrary(home)};
    const QString program = QStringLiteral(ZEL_PROGRAM);
    const QString barePicture = QStringLiteral(ZEL_BARE_PICTURE);
    const QString yardstick = QStringLiteral(ZEL_START_YARDSTICK);
    // An untimed first start of each makes what a first start makes (the user library, font caches).
    if (!timedRun(barePicture, {}, environment) || !timedRun(yardstick, yardstickArguments, environment) ||
        !timedRun(program, {}, environment)) {
        state.SkipWithError("a first start failed or did not reach its first paint in time");
        return;
    }
    std::vector<double> pictureRatios, windowRatios, pictureMs, barePictureMs, windowMs, yardstickMs;
    bool programFirst = false;
    for (auto _ : state) {
        programFirst = !programFirst;
        std::optional<Run> ours, bare, plain;
        if (programFirst)
            ours = timedRun(program, {}, environment);
        bare = timedRun(barePicture, {}, environment);
        plain = timedRun(yardstick, yardstickArguments, environment);
        if (!programFirst)
            ours = timedRun(program, {}, environment);
        if (!ours || !bare || !plain || !ours->picture || !bare->picture) {
            state.SkipWithError("a start failed or did not report its first paint");
            return;
        }
        pictureRatios.push_back(*ours->picture / *bare->picture);
        windowRatios.push_back(ours->ended / plain->ended);
        pictureMs.push_back(*ours->picture * 1000);
        barePictureMs.push_back(*bare->picture * 1000);
        windowMs.push_back(ours->ended * 1000);
        yardstickMs.push_back(plain->ended * 1000);
        state.SetIterationTime(ours->ended);
    }
    state.counters["picture_ms"] = median(pictureMs);
    state.counters["bare_picture_ms"] = median(barePictureMs);
    state.counters["picture_ratio"] = median(pictureRatios);
    state.counters["picture_ratio_min"] = *std::min_element(pictureRatios.begin(), pictureRatios.end());
    state.counters["picture_ratio_max"] = *std::max_element(pictureRatios.begin(), pictureRatios.end());
    state.counters["window_ms"] = median(windowMs);
    state.counters["yardstick_ms"] = median(yardstickMs);
    state.counters["window_ratio"] = median(windowRatios);
    state.counters["window_ratio_min"] = *std::min_element(windowRatios.begin(), windowRatios.end());
    state.counters["window_ratio_max"] = *std::max_element(windowRatios.begin(), windowRatios.end());
}

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
