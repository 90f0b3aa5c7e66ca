// A libFuzzer entry into the content tool's text readers: the input is read as the content manifest, the
// teaching menu and the dictionary. A refused text is the expected answer to bad bytes; a crash, hang or
// sanitizer report is a fault.

#include "tests/tools/contenttool/ContentToolFuzzInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadContentToolFuzzInput(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
