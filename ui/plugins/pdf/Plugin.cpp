// The exports of the PDF engine's plug-in.

#include "ui/plugins/pdf/PopplerDocument.h"

extern "C" __attribute__((visibility("default"))) const char* ZelPlugInInterface() {
    return PdfPlugInInterface;
}

extern "C" __attribute__((visibility("default"))) TPdfDocument* ZelOpenPdfDocument(const QByteArray& bytes) {
    return TPopplerDocument::Open(bytes).release();
}
