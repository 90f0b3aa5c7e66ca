// Every input that once made a text reader of the content tool crash, hang or trip a sanitizer lives in
// tests/data/fuzz/contenttool (and, when set, in the folder named by ZEL_EXTRA_CONTENTTOOL_FUZZ) and is
// read again here as the fuzzer read it: as manifest, menu and dictionary.

#include "tests/support/TestData.h"
#include "tests/tools/contenttool/ContentToolFuzzInput.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class ContentToolFuzzReplay : public testing::TestWithParam<std::string> {};

void replay(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_NO_THROW(ReadContentToolFuzzInput(file.readAll()));
}

} // namespace

TEST_P(ContentToolFuzzReplay, ReadsOrRefusesWithoutFault) {
    replay(QString::fromStdString(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Inputs, ContentToolFuzzReplay, testing::ValuesIn(testDataFiles("fuzz/contenttool")),
                         testDataFileCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ContentToolFuzzReplay);

TEST(ContentToolFuzzReplayExtraFolder, ReadsOrRefusesEveryFileWithoutFault) {
    replayExtraFolder("ZEL_EXTRA_CONTENTTOOL_FUZZ", QString(), {}, replay);
}
