/*
 * Runs one input through the reader and writer and reports whether it was accepted. ReadFuzzInput
 * registers the test shapes first, then picks the shape text or drawing file path by kind. The
 * written result is not compared with the input.
 */
#include "tests/support/cad/FuzzInput.h"

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "tests/support/cad/TestEditor.h"
#include "tests/support/cad/TestShapes.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

bool readShapeText(const QByteArray& bytes) {
    auto* root = TLBase::Create<TLHelpShape>();
    bool read = true;
    try {
        root->GetReaderClass()(false)->ReadFromText(root, QString::fromUtf8(bytes));
        TLCadWriter writer;
        for (TLShape* shape : root->GetChildren())
            writer.WriteObject(shape);
    } catch (const EReadError&) {
        read = false;
    } catch (...) {
        // The root is held by a plain pointer, so each way out has to free it: here before
        // rethrowing, and below for success and refusal alike.
        root->Free();
        throw;
    }
    root->Free();
    return read;
}

bool readDrawingFile(const QByteArray& bytes) {
    const QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("input.Zel2"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // Closing flushes the buffered bytes; without it the editor could load an incomplete file.
    file.close();
    const std::unique_ptr<TLTestEditor> editor(TLCad::Create<TLTestEditor>());
    try {
        editor->LoadFromFile(input);
    } catch (const EReadError&) {
        return false;
    } catch (const ECadFileError&) {
        return false;
    }
    // Saving stands outside the try block, so an exception thrown here leaves the function, even
    // one of the two types that count as a refusal while loading.
    editor->SaveToFile(dir.filePath(QStringLiteral("written.Zel2")));
    return true;
}

} // namespace

FuzzInputKind FuzzInputKindOfFile(const QString& fileName) {
    // Case is ignored, so "plan.ZEL2" is a drawing file, while "plan.Zel2.txt" is a shape text.
    return fileName.endsWith(QLatin1String(".Zel2"), Qt::CaseInsensitive) ? FuzzInputKind::DrawingFile
                                                                          : FuzzInputKind::ShapeText;
}

bool ReadFuzzInput(FuzzInputKind kind, const QByteArray& bytes) {
    RegisterTestShapes();
    return kind == FuzzInputKind::DrawingFile ? readDrawingFile(bytes) : readShapeText(bytes);
}
