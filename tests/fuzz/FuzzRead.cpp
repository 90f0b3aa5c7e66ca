// A libFuzzer entry into the drawing-text reader. The kind of input (shape text or whole drawing file) is
// fixed per target by ZEL_FUZZ_KIND, so each target keeps a corpus of one kind.

#include "tests/support/cad/FuzzInput.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts, pixmaps and the editor widget need an application object for the whole run.
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadFuzzInput(FuzzInputKind::ZEL_FUZZ_KIND,
                  QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
