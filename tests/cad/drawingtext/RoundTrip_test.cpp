// Every drawing text in tests/data/roundtrip (and in the folder named by ZEL_EXTRA_ROUNDTRIP) must read
// and write back byte for byte: the files hold the canonical form that this program writes. Shape texts
// (*.txt) are read into a help shape; whole drawing files (*.Zel2) are loaded into the test editor and
// saved again.

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "tests/support/TestData.h"
#include "tests/support/cad/TestEditor.h"
#include "tests/support/cad/TestShapes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A shape text read into a fresh help shape (which keeps the names) and written back.
QString shapeTextRoundTrip(const QString& text) {
    RegisterTestShapes();
    const TLOwned<TLHelpShape> root = CreateOwned<TLHelpShape>();
    root->GetReaderClass()(false)->ReadFromText(root.get(), text);
    TLCadWriter writer;
    for (TLShape* shape : root->GetChildren())
        writer.WriteObject(shape);
    return writer.GetText();
}

// A drawing file loaded into a fresh test editor and saved again.
QByteArray drawingFileRoundTrip(const QString& path) {
    RegisterTestShapes();
    const std::unique_ptr<TLTestEditor> editor(TLCad::Create<TLTestEditor>());
    editor->LoadFromFile(path);
    const QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("written.Zel2"));
    editor->SaveToFile(written);
    QFile file(written);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class RoundTrip : public testing::TestWithParam<std::string> {};

} // namespace

TEST_P(RoundTrip, WritesBackWhatItRead) {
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

INSTANTIATE_TEST_SUITE_P(Files, RoundTrip,
                         testing::ValuesIn(testDataFiles("roundtrip", "ZEL_EXTRA_ROUNDTRIP",
                                                         {"*.txt", "*.Zel2"})),
                         testDataFileCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RoundTrip);
