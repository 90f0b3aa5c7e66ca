// Every shipped sample run for a fixed script of steps and mouse presses, its elements' states written as
// a text trace and compared with the trace committed in tests/data/golden: any change of behaviour shows
// as the first element and step whose state differs. After an intended change of behaviour, write the
// traces again with
//     ZEL_UPDATE_GOLDEN=1 ctest --test-dir build -R GoldenTrace
// and review the difference of tests/data/golden with git before committing it.

#include "model/elements/ModelServices.h"
#include "tests/golden/CircuitTrace.h"
#include "tests/support/TestData.h"
#include "tests/tools/libtool/SampleRun.h"

#include "model/elements/MillisecondClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// The sample files named by expectations.tsv, as test parameters.
std::vector<std::string> sampleFiles() {
    std::vector<std::string> files;
    for (const QStringList& row : expectationRows())
        files.push_back(row.value(0).toStdString());
    return files;
}

std::string sampleCaseName(const testing::TestParamInfo<std::string>& info) {
    std::string name = "Sample" + info.param.substr(0, info.param.find('.'));
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

QString goldenPath(const QString& sampleFile) {
    return testDataDir() + QStringLiteral("/golden/") + QFileInfo(sampleFile).completeBaseName() +
           QStringLiteral(".trace");
}

bool updating() {
    return qEnvironmentVariable("ZEL_UPDATE_GOLDEN") == QLatin1String("1");
}

class GoldenTrace : public SampleRun, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        SampleRun::SetUp();
        // The delay counters read the simulated time, so a run does not depend on the machine's speed.
        ModelServices().MillisecondClock = [this] {
            return static_cast<qint64>(document->GetManager()->GetTime());
        };
    }
    void TearDown() override {
        ModelServices().MillisecondClock = {};
        SampleRun::TearDown();
    }

    // The script a row of expectations.tsv stands for: the drawing settles for a while; then each valve the
    // row names, in its order, is pressed with the mouse as the user presses it, held for half the row's
    // step count and let go, and the drawing runs on for the row's step count.
    QStringList run(const QStringList& row) {
        const int count = row.value(1).toInt();
        CircuitTrace trace(*draft);
        document->StartSimulation();
        int step = 0;
        const auto runFor = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                document->GetManager()->ExecuteStep();
                trace.record(++step);
            }
        };
        trace.record(step);
        runFor(SettlingSteps);
        for (const QString& partNumber : row.value(2).split(QLatin1Char(','))) {
            TLShape* target = pressTarget(partNumber);
            if (!target) {
                ADD_FAILURE() << "no element " << partNumber.toStdString() << " to press";
                continue;
            }
            trace.note(step, QStringLiteral("press ") + partNumber);
            mouse(target, true);
            runFor(count / 2);
            trace.note(step, QStringLiteral("release ") + partNumber);
            mouse(target, false);
            runFor(count);
        }
        document->StopSimulation();
        return trace.lines();
    }

private:
    static constexpr int SettlingSteps = 100;

    // Where the user clicks to operate the element: the push button of a valve, else the element itself
    // (an electric push button).
    TLShape* pressTarget(const QString& partNumber) const {
        TLShape* found = element<TLSimulatableElement>(partNumber);
        if (TLShape* manual = button(found))
            return manual;
        return found;
    }
};

// The first line where the two traces part, as a message naming its step and element: the earlier of the
// two lines is where the behaviour first differs; at the same step both elements are named.
std::string firstDifference(const QStringList& expected, const QStringList& actual) {
    const qsizetype common = std::min(expected.size(), actual.size());
    qsizetype line = 0;
    while (line < common && expected[line] == actual[line])
        ++line;
    const QString end = QStringLiteral("(end of trace)");
    const QString want = line < expected.size() ? expected[line] : end;
    const QString got = line < actual.size() ? actual[line] : end;
    const int wantStep = want == end ? INT_MAX : CircuitTrace::stepOf(want);
    const int gotStep = got == end ? INT_MAX : CircuitTrace::stepOf(got);
    QString element = wantStep <= gotStep ? CircuitTrace::elementOf(want) : CircuitTrace::elementOf(got);
    if (wantStep == gotStep && CircuitTrace::elementOf(want) != CircuitTrace::elementOf(got))
        element = CircuitTrace::elementOf(want) + QStringLiteral(" / ") + CircuitTrace::elementOf(got);
    return QStringLiteral("first difference at step %1, element %2 (line %3)\n  golden: %4\n  now:    %5")
        .arg(std::min(wantStep, gotStep))
        .arg(element)
        .arg(line + 1)
        .arg(want, got)
        .toStdString();
}

TEST(GoldenTraceDifference, NamesTheFirstStepAndElementThatDiffer) {
    const QStringList golden = {QStringLiteral("# heading"), QStringLiteral("0 TLRelay K1: bool=0"),
                                QStringLiteral("5 TLRelay K1: bool=1"),
                                QStringLiteral("9 TLSignalLamp H1: bool=1")};
    const struct {
        const char* what;
        QStringList now;
        const char* named;
    } cases[] = {
        {"a later change",
         {golden[0], golden[1], QStringLiteral("7 TLRelay K1: bool=1"), golden[3]},
         "first difference at step 5, element TLRelay K1 (line 3)"},
        {"an earlier change",
         {golden[0], golden[1], QStringLiteral("3 TLSignalLamp H1: bool=1")},
         "first difference at step 3, element TLSignalLamp H1 (line 3)"},
        {"another element at the same step",
         {golden[0], golden[1], QStringLiteral("5 TLContact K1: active=1")},
         "first difference at step 5, element TLRelay K1 / TLContact K1 (line 3)"},
        {"a trace that ends early",
         {golden[0], golden[1], golden[2]},
         "first difference at step 9, element TLSignalLamp H1 (line 4)"},
        {"a press",
         {golden[0], golden[1], QStringLiteral("4 press S1")},
         "first difference at step 4, element press S1 (line 3)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstDifference(golden, c.now).substr(0, std::strlen(c.named)), c.named) << c.what;
}

TEST_P(GoldenTrace, RunsAsItsCommittedTrace) {
    const QString file = QString::fromStdString(GetParam());
    const QStringList row = expectations(file);
    ASSERT_EQ(row.size(), 4) << "no row for " << file.toStdString();
    document->LoadFromFile(samplePath(file));
    const QStringList header = {
        QStringLiteral("# %1: %2 steps per press, valves %3").arg(file, row.value(1), row.value(2))};
    const QStringList actual = header + run(row);
    const QString path = goldenPath(file);
    if (updating()) {
        QDir().mkpath(QFileInfo(path).path());
        QFile golden(path);
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        golden.write((actual.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }
    QFile golden(path);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly))
        << "no golden trace " << path.toStdString()
        << "; write it with: ZEL_UPDATE_GOLDEN=1 ctest --test-dir build -R GoldenTrace";
    const QStringList expected =
        QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (expected != actual) {
        ADD_FAILURE() << file.toStdString() << ": " << firstDifference(expected, actual)
                      << "\nif the change is intended, write the traces again with: "
                         "ZEL_UPDATE_GOLDEN=1 ctest --test-dir build -R GoldenTrace";
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, GoldenTrace, testing::ValuesIn(sampleFiles()), sampleCaseName);

} // namespace
