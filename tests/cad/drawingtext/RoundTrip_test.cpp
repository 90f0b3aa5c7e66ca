// Every drawing text in tests/data/roundtrip (and in the folder named by ZEL_EXTRA_ROUNDTRIP) must read
// and write back byte for byte: the files hold the canonical form that this program writes. Shape texts
// (*.txt) are read into a help shape; whole drawing files (*.Zel2) are loaded into the test editor and
// saved again.

#include "cad/core/HelpShape.h"
#include "tests/support/RoundTrip.h"
#include "tests/support/TestData.h"
#include "tests/support/cad/TestEditor.h"
#include "tests/support/cad/TestShapes.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QStringList roundTripMasks = {"*.txt", "*.Zel2"};

class RoundTrip : public testing::TestWithParam<std::string> {};

void expectWritesBack(const std::string& path) {
    RegisterTestShapes();
    ExpectWritesBack(
        path,
        [](const QString& file) {
            const std::unique_ptr<TLTestEditor> editor(TLCad::Create<TLTestEditor>());
            return DrawingFileRoundTrip(*editor, file);
        },
        ShapeTextRoundTrip<TLHelpShape>);
}

} // namespace

TEST_P(RoundTrip, WritesBackWhatItRead) {
    expectWritesBack(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Files, RoundTrip, testing::ValuesIn(testDataFiles("roundtrip", roundTripMasks)),
                         testDataFileCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RoundTrip);

TEST(RoundTripExtraFolder, WritesBackEveryFile) {
    replayExtraFolder("ZEL_EXTRA_ROUNDTRIP", QString(), roundTripMasks,
                      [](const QString& path) { expectWritesBack(path.toStdString()); });
}
