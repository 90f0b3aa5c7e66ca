/*
 * Answers questions about files from what stat reports, which follows links to their target.
 */
#include "ui/FileIdentity.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool statFile(const QString& name, struct stat& status) {
    return !name.isEmpty() && ::stat(QFile::encodeName(name).constData(), &status) == 0;
}

} // namespace

bool IsSameFile(const QString& name1, const QString& name2) {
    struct stat status1 {};
    struct stat status2 {};
    return statFile(name1, status1) && statFile(name2, status2) && status1.st_dev == status2.st_dev &&
           status1.st_ino == status2.st_ino;
}

bool IsWriteProtected(const QString& name) {
    struct stat status {};
    if (!statFile(name, status))
        return false;
    // Tested apart from access, which can grant an administrator everything: mode 0444 has none of
    // the bits 0222, so the file counts as protected.
    const bool grantedToSomeone = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return !grantedToSomeone || ::access(QFile::encodeName(name).constData(), W_OK) != 0;
}
