// Every circuit drawing text in tests/data/roundtrip/model (and in the folder named by ZEL_EXTRA_ROUNDTRIP
// under "model") must read and write back byte for byte: whole drawing files (*.Zel2) are loaded into a
// document and saved again, shape texts (*.txt) are read into the program's help shape and written again.

#include "DocumentTestEnvironment.h"

#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "model/document/ZelHelpShape.h"
#include "tests/support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

class ModelRoundTrip : public DocumentTest, public testing::WithParamInterface<std::string> {
protected:
    // A drawing file loaded into a fresh document and saved again.
    QByteArray drawingFileRoundTrip(const QString& path) {
        TLZelCAD* document = newDocument();
        document->LoadFromFile(path);
        const QTemporaryDir dir;
        const QString written = dir.filePath(QStringLiteral("written.Zel2"));
        document->SaveToFile(written);
        QFile file(written);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A shape text read into the program's help shape and written back.
    static QString shapeTextRoundTrip(const QString& text) {
        const TLOwned<TLZelHelpShape> root = CreateOwned<TLZelHelpShape>();
        root->GetReaderClass()(false)->ReadFromText(root.get(), text);
        TLCadWriter writer;
        for (TLShape* shape : root->GetChildren())
            writer.WriteObject(shape);
        return writer.GetText();
    }
};

TEST_P(ModelRoundTrip, WritesBackWhatItRead) {
    const QString path = QString::fromStdString(GetParam());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam();
    const QByteArray bytes = file.readAll();
    try {
        const QByteArray written = path.endsWith(".Zel2")
                                       ? drawingFileRoundTrip(path)
                                       : shapeTextRoundTrip(QString::fromUtf8(bytes)).toUtf8();
        EXPECT_EQ(written.toStdString(), bytes.toStdString());
    } catch (const EReadError& e) {
        FAIL() << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ModelRoundTrip, testing::ValuesIn(modelRoundTripFiles()),
                         testDataFileCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ModelRoundTrip);

} // namespace
