// The program's start-up to the first paint of its maximised main window, against a bare Qt window
// program started the same way: both run headless as processes of their own, one after the other in every
// iteration, and end right after their first paint. The counter "ratio" is the program's time over the bare
// window's; the goal is at most 1.5. Repeat it with
//     build/bin/StartUp_bench --benchmark_repetitions=10
// which adds the minimum, median and maximum of every counter over the repetitions.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int StartBoundMs = 30000;

// Starts the program and answers the seconds until it ended, or a negative number when it failed or did
// not end in time (it is then killed).
double timedRun(const QString& program, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(program, {});
    if (!process.waitForFinished(StartBoundMs)) {
        process.kill();
        process.waitForFinished(StartBoundMs);
        return -1;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return elapsed.count();
}

// A home of the benchmark's own: its settings, and a private runtime folder for the instance lock.
QProcessEnvironment startEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZEL_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QString::fromLatin1(folder), home.path());
    return environment;
}

// One home for the whole run, so that every timed start is a usual start: an untimed first start of each
// program makes what a first start makes (the user library).
void BM_StartUpToFirstPaint(benchmark::State& state) {
    QTemporaryDir home;
    const QProcessEnvironment environment = startEnvironment(home);
    if (timedRun(QStringLiteral(ZEL_BARE_WINDOW), environment) < 0 ||
        timedRun(QStringLiteral(ZEL_PROGRAM), environment) < 0) {
        state.SkipWithError("a first start failed or did not reach its first paint in time");
        return;
    }
    double program = 0;
    double bare = 0;
    for (auto _ : state) {
        const double bareRun = timedRun(QStringLiteral(ZEL_BARE_WINDOW), environment);
        const double programRun = timedRun(QStringLiteral(ZEL_PROGRAM), environment);
        if (bareRun < 0 || programRun < 0) {
            state.SkipWithError("a start failed or did not reach its first paint in time");
            return;
        }
        bare += bareRun;
        program += programRun;
        state.SetIterationTime(programRun);
    }
    state.counters["program_ms"] = benchmark::Counter(program * 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = program / bare;
}

double minimum(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

double maximum(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

BENCHMARK(BM_StartUpToFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->ComputeStatistics("min", minimum)
    ->ComputeStatistics("max", maximum);

} // namespace
