#pragma once

// The file operations that a save over an existing file is made of. Every save of a drawing and of its
// backups goes through this one table, so a test can put its own table in place and cut a save after any
// operation, the way a crash or a pulled plug would, without killing a process.

#include <QByteArrayView>
#include <QString>
#include <functional>

class QFileDevice;

struct TFileOperations {
    // Removes the name; the file itself stays while another name links it.
    std::function<bool(const QString& path)> Unlink;
    // Gives an existing file (the one a symbolic link points to) a second name; fails when newPath exists.
    std::function<bool(const QString& existingPath, const QString& newPath)> Link;
    // Moves from to to in one step, replacing to when it exists.
    std::function<bool(const QString& from, const QString& to)> Rename;
    // Writes bytes into the open file; the number of bytes written, -1 on failure.
    std::function<qint64(QFileDevice& file, QByteArrayView bytes)> Write;
};

// The system's own operations.
TFileOperations SystemFileOperations();
// The table that every save uses; starts as SystemFileOperations().
TFileOperations& FileOperations();
