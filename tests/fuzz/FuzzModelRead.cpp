// A libFuzzer entry into the circuit model's readers. The kind of input (circuit drawing or settings file)
// is fixed per target by ZEL_FUZZ_KIND, so each target keeps a corpus of one kind.

#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"
#include "tests/support/model/ModelFuzzInput.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts, pixmaps and the document widget need an application object for the whole run.
    static QApplication app(*argc, *argv);
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadModelFuzzInput(ModelFuzzInputKind::ZEL_FUZZ_KIND,
                       QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
