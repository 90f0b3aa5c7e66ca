// A libFuzzer entry into the reader of the hand-over that a later start sends to the first instance: the
// input is the bytes received so far. Every prefix is read as the server reads the bytes as they arrive; a
// whole message read from the input reads the same with more bytes behind it, and the same when written
// again. A crash, hang, sanitizer report or a message that reads differently is a fault.

#include "ui/SingleInstance.h"

#include <QDataStream>
#include <QIODevice>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (qsizetype length = 0; length <= bytes.size(); length += 1 + length / 8) {
        bool hasFile = false;
        QString name;
        ReadHandOver(bytes.left(length), hasFile, name);
    }
    bool hasFile = false;
    QString name;
    if (ReadHandOver(bytes, hasFile, name) != THandOverRead::Complete)
        return 0;
    bool againHasFile = true;
    QString againName;
    if (ReadHandOver(bytes + "tail", againHasFile, againName) != THandOverRead::Complete ||
        againHasFile != hasFile || againName != name)
        std::abort();
    QByteArray written;
    QDataStream(&written, QIODevice::WriteOnly) << hasFile << name;
    if (ReadHandOver(written, againHasFile, againName) != THandOverRead::Complete ||
        againHasFile != hasFile || againName != name)
        std::abort();
    return 0;
}
