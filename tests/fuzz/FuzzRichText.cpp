// A libFuzzer entry into the rich-text reader: the input is read as a rich-text file (bytes as Windows-1252)
// and as text (UTF-8), and what was read is written and read again, which must give the same characters.
// A crash, hang, sanitizer report or a written text that reads differently is a fault.

#include "tests/fuzz/UiFuzzSetup.h"
#include "ui/windows/RichText.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkRoundTrip(const QTextDocument& document) {
    QTextDocument again;
    ReadRichText(WriteRichText(document), again);
    if (again.toPlainText() != document.toPlainText())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    InitialiseUiFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.rtf"));
    if (WriteFuzzInput(path, data, size)) {
        QTextDocument document;
        if (LoadRichTextFile(path, document))
            checkRoundTrip(document);
    }
    QTextDocument document;
    ReadRichText(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                 document);
    checkRoundTrip(document);
    RichTextToPlainText(document.toPlainText());
    return 0;
}
