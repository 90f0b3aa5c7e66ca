#pragma once

// The round trip of a stored drawing text: whole drawing files (*.Zel2) are loaded into a document and
// saved again, shape texts (everything else) are read into a help shape and written again; either way the
// bytes must come back unchanged.

#include "cad/core/Errors.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/widgets/Cad.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// A shape text read into a fresh help shape of class HelpShape (which keeps the names) and written back.
template <class HelpShape> QString ShapeTextRoundTrip(const QString& text) {
    const TLOwned<HelpShape> root = CreateOwned<HelpShape>();
    root->GetReaderClass()(false)->ReadFromText(root.get(), text);
    TLCadWriter writer;
    for (TLShape* shape : root->GetChildren())
        writer.WriteObject(shape);
    return writer.GetText();
}

// The drawing file loaded into document and saved again: the bytes written.
inline QByteArray DrawingFileRoundTrip(TLCad& document, const QString& path) {
    document.LoadFromFile(path);
    const QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("written.Zel2"));
    document.SaveToFile(written);
    QFile file(written);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Expects the stored file at path to come back byte for byte through the round trip of its kind.
inline void ExpectWritesBack(const std::string& path,
                             const std::function<QByteArray(const QString& path)>& drawingFileRoundTrip,
                             const std::function<QString(const QString& text)>& shapeTextRoundTrip) {
    const QString fileName = QString::fromStdString(path);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    const QByteArray bytes = file.readAll();
    try {
        const QByteArray written = fileName.endsWith(QLatin1String(".Zel2"))
                                       ? drawingFileRoundTrip(fileName)
                                       : shapeTextRoundTrip(QString::fromUtf8(bytes)).toUtf8();
        EXPECT_EQ(written.toStdString(), bytes.toStdString());
    } catch (const EReadError& e) {
        FAIL() << e.message().toStdString();
    }
}
