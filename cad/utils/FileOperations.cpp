/*
 * Builds the table of file steps directly on the system calls, with each result reduced to a
 * success flag or a byte count, and keeps one changeable table for the whole process.
 */
#include "cad/utils/FileOperations.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

TFileOperations SystemFileOperations() {
    TFileOperations operations;
    operations.Unlink = [](const QString& path) {
        return ::unlink(QFile::encodeName(path).constData()) == 0;
    };
    operations.Link = [](const QString& existingPath, const QString& newPath) {
        return ::linkat(AT_FDCWD, QFile::encodeName(existingPath).constData(), AT_FDCWD,
                        QFile::encodeName(newPath).constData(), AT_SYMLINK_FOLLOW) == 0;
    };
    // QFile::rename refuses an existing target; the system's rename replaces it in one step.
    operations.Rename = [](const QString& from, const QString& to) {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    operations.Write = [](QFileDevice& file, QByteArrayView bytes) {
        return file.write(bytes.data(), bytes.size());
    };
    return operations;
}

TFileOperations& FileOperations() {
    // Built on the first call and handed out by reference, so an entry replaced by one caller
    // applies to later callers too.
    static TFileOperations operations = SystemFileOperations();
    return operations;
}
