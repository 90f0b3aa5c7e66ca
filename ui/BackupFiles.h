#pragma once

// Backup copies of drawings: "<file>.bak1" (newest) to "<file>.bak5" in the drawing's folder. Names are
// judged by their file name only (a folder may hold ".bak" in its name), and listed by their literal
// prefix, never by a wildcard pattern (Linux names may hold "*", "?" and "[").

#include "cad/core/Errors.h"

#include <QString>
#include <QStringList>

// A backup copy that cannot be made; the message names the file.
class EBackupError : public EZelError {
public:
    explicit EBackupError(const QString& fileName);
};

// The file name contains ".bak" (any case), and its first one is followed by at most two characters.
bool IsBackupFileName(const QString& name);
// The file name cut before its first ".bak" when it is a backup name, followed by ".bak*".
QString BackupFileMask(const QString& name);
// The decimal number at the very end of name; -1 when name does not end with a digit.
int BackupNumber(const QString& name);
// The non-empty files of folder whose name is the literal prefix of BackupFileMask(fileNameOnly) followed
// by ".bak" in any case, in ascending backup number.
QStringList ListBackupFiles(const QString& folder, const QString& fileNameOnly);

// Keeps the backups of a file that a save replaces: CopyAside gives the old file a second name,
// "<file>.~sav", before the save; Commit, after the new file is in place, moves the backups up one number
// as far as the first missing one (the fifth goes when none is missing) and renames the copy to
// "<file>.bak1". Without a Commit the copy is removed, so a failed save changes neither the file nor its
// backups. A save that was cut short leaves "<file>.~sav": when it is still the file itself, the new file
// never took its place and the name goes; otherwise it is the only copy of the last version, and CopyAside
// moves it into the backups first. The save must put a new file in the old one's place (as TAtomicFile
// does), never write into the old file, which the copy shares. Every operation goes through
// FileOperations().
class TBackupRotation {
public:
    static constexpr int MaxBackups = 5;

    explicit TBackupRotation(const QString& fileName);
    ~TBackupRotation();
    TBackupRotation(const TBackupRotation&) = delete;
    TBackupRotation& operator=(const TBackupRotation&) = delete;

    // Takes in a left-over copy, then makes the copy when the file exists; raises EBackupError when either
    // fails.
    void CopyAside();
    void Commit();

    static QString BackupName(const QString& fileName, int number);
    static QString CopyName(const QString& fileName);

private:
    // Moves the backups up to the first missing number and renames copy to "<file>.bak1".
    bool rotateIn(const QString& copy) const;
    void takeInLeftOverCopy() const;
    bool makeCopy(const QString& copy) const;

    QString m_fileName;
    QString m_copy;
};
