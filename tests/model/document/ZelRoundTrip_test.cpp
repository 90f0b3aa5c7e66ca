// Every circuit drawing text in tests/data/roundtrip/model (and in the folder named by ZEL_EXTRA_ROUNDTRIP
// under "model") must read and write back byte for byte: whole drawing files (*.Zel2) are loaded into a
// document and saved again, shape texts (*.txt) are read into the program's help shape and written again.

#include "DocumentTestEnvironment.h"

#include "model/document/ZelHelpShape.h"
#include "tests/support/RoundTrip.h"
#include "tests/support/TestData.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The files of tests/data/roundtrip/model, then those of the subfolder "model" of the extra round-trip
// folder (the framework's round trip reads that folder's own files).
std::vector<std::string> modelRoundTripFiles() {
    std::vector<std::string> files = testDataFiles("roundtrip/model", "", {"*.txt", "*.Zel2"});
    if (const QString extra = qEnvironmentVariable("ZEL_EXTRA_ROUNDTRIP"); !extra.isEmpty()) {
        const QDir dir(extra + QStringLiteral("/model"));
        for (const QString& name : dir.entryList({"*.txt", "*.Zel2"}, QDir::Files, QDir::Name))
            files.push_back(dir.filePath(name).toStdString());
    }
    return files;
}

class ModelRoundTrip : public DocumentTest, public testing::WithParamInterface<std::string> {};

TEST_P(ModelRoundTrip, WritesBackWhatItRead) {
    ExpectWritesBack(
        GetParam(), [this](const QString& path) { return DrawingFileRoundTrip(*newDocument(), path); },
        ShapeTextRoundTrip<TLZelHelpShape>);
}

INSTANTIATE_TEST_SUITE_P(Files, ModelRoundTrip, testing::ValuesIn(modelRoundTripFiles()),
                         testDataFileCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ModelRoundTrip);

} // namespace
