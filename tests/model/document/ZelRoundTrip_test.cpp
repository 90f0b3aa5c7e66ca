// Every circuit drawing text in tests/data/roundtrip/model (and in the folder named by ZEL_EXTRA_ROUNDTRIP
// under "model") must read and write back byte for byte: whole drawing files (*.Zel2) are loaded into a
// document and saved again, shape texts (*.txt) are read into the program's help shape and written again.

#include "DocumentTestEnvironment.h"

#include "model/document/ZelHelpShape.h"
#include "tests/support/RoundTrip.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace {

const QStringList roundTripMasks = {"*.txt", "*.Zel2"};

class ModelRoundTripFile : public DocumentTest {
protected:
    void expectWritesBack(const std::string& path) {
        ExpectWritesBack(
            path, [this](const QString& file) { return DrawingFileRoundTrip(*newDocument(), file); },
            ShapeTextRoundTrip<TLZelHelpShape>);
    }
};

class ModelRoundTrip : public ModelRoundTripFile, public testing::WithParamInterface<std::string> {};

TEST_P(ModelRoundTrip, WritesBackWhatItRead) {
    expectWritesBack(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Files, ModelRoundTrip,
                         testing::ValuesIn(testDataFiles("roundtrip/model", roundTripMasks)),
                         testDataFileCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ModelRoundTrip);

// The subfolder "model" of the extra round-trip folder (the framework's round trip reads its own files).
using ModelRoundTripExtraFolder = ModelRoundTripFile;

TEST_F(ModelRoundTripExtraFolder, WritesBackEveryFile) {
    replayExtraFolder("ZEL_EXTRA_ROUNDTRIP", QStringLiteral("model"), roundTripMasks,
                      [this](const QString& path) { expectWritesBack(path.toStdString()); });
}

} // namespace
