// Every input that once made a reader of the circuit model crash, hang or trip a sanitizer lives in
// tests/data/fuzz/model (and, when set, in the folder named by ZEL_EXTRA_MODEL_FUZZ) and is read again
// here the way the fuzzer read it: settings files (*.ini) as the program's settings, everything else as a
// circuit drawing. A refused input is fine; a crash, a hang (the CTest timeout) or a sanitizer report is
// not.

#include "tests/support/TestData.h"
#include "tests/support/model/ModelFuzzInput.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class ModelFuzzReplay : public testing::TestWithParam<std::string> {};

void replay(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_NO_THROW(ReadModelFuzzInput(ModelFuzzInputKindOfFile(path), file.readAll()));
}

} // namespace

TEST_P(ModelFuzzReplay, ReadsOrRefusesWithoutFault) {
    replay(QString::fromStdString(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Inputs, ModelFuzzReplay, testing::ValuesIn(testDataFiles("fuzz/model")),
                         testDataFileCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ModelFuzzReplay);

TEST(ModelFuzzReplayExtraFolder, ReadsOrRefusesEveryFileWithoutFault) {
    replayExtraFolder("ZEL_EXTRA_MODEL_FUZZ", QString(), {}, replay);
}
