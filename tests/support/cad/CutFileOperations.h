#pragma once

// A save cut short, without a process to kill: while an object of this class lives, the file operations
// let the first `allowed` operations through to the system and refuse every later one, as if the program
// had ended after them. It also counts the operations, so a test can cut a save after each in turn.

#include "cad/utils/FileOperations.h"

#include <climits>

class TCutFileOperations {
public:
    explicit TCutFileOperations(int allowed = INT_MAX) : m_allowed(allowed), m_saved(FileOperations()) {
        const TFileOperations system = SystemFileOperations();
        FileOperations().Unlink = [this, system](const QString& path) {
            return pass() && system.Unlink(path);
        };
        FileOperations().Link = [this, system](const QString& from, const QString& to) {
            return pass() && system.Link(from, to);
        };
        FileOperations().Rename = [this, system](const QString& from, const QString& to) {
            return pass() && system.Rename(from, to);
        };
        FileOperations().Write = [this, system](QFileDevice& file, QByteArrayView bytes) {
            return pass() ? system.Write(file, bytes) : qint64(-1);
        };
    }
    ~TCutFileOperations() { FileOperations() = m_saved; }
    TCutFileOperations(const TCutFileOperations&) = delete;
    TCutFileOperations& operator=(const TCutFileOperations&) = delete;

    // The operations asked for so far, the refused ones included.
    int Count() const { return m_count; }
    // True once an operation was refused.
    bool WasCut() const { return m_count > m_allowed; }

private:
    bool pass() { return m_count++ < m_allowed; }

    int m_allowed;
    int m_count = 0;
    TFileOperations m_saved;
};
