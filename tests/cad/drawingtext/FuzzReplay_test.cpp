// Every input that once made the reader crash, hang or trip a sanitizer lives in tests/data/fuzz (and,
// when set, in the folder named by ZEL_EXTRA_FUZZ) and is read again here the way the fuzzer read it:
// drawing files (*.Zel2) into the test editor, everything else as a shape text under a help shape. A
// refused input is fine; a crash, a hang (the CTest timeout) or a sanitizer report is not.

#include "tests/support/TestData.h"
#include "tests/support/cad/FuzzInput.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class FuzzReplay : public testing::TestWithParam<std::string> {};

void replay(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_NO_THROW(ReadFuzzInput(FuzzInputKindOfFile(path), file.readAll()));
}

} // namespace

TEST_P(FuzzReplay, ReadsOrRefusesWithoutFault) {
    replay(QString::fromStdString(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzReplay, testing::ValuesIn(testDataFiles("fuzz")), testDataFileCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzReplay);

TEST(FuzzReplayExtraFolder, ReadsOrRefusesEveryFileWithoutFault) {
    replayExtraFolder("ZEL_EXTRA_FUZZ", QString(), {}, replay);
}
