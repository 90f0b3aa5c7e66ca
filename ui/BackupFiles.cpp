/*
 * Recognises, numbers and lists backup files by name, and rotates them around a save. CopyAside
 * first deals with what an interrupted save left, then links or copies the current file to a side
 * name; Commit shifts the numbered backups and gives that copy number 1. m_copy is set only
 * between the two steps, and the destructor deletes the file it still names.
 */
#include "ui/BackupFiles.h"

#include "cad/utils/AtomicFile.h"
#include "cad/utils/FileOperations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

namespace {

const QString bakSuffix = QStringLiteral(".bak");
// At most this many characters follow the first ".bak" of a backup name.
constexpr int maxBackupSuffixChars = 2;

// Both names lead to the same file (a second name made by the copy), or to files of the same bytes: either
// way the one adds no version to the other.
bool isSameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    // Hard links to one file share device and inode. When either stat fails, the contents decide.
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
        first.st_ino == second.st_ino)
        return true;
    QFile fileA(a);
    QFile fileB(b);
    // Files of different size are not read at all. One that cannot be opened counts as different,
    // so a copy whose original is missing is kept as a version.
    return fileA.size() == fileB.size() && fileA.open(QIODevice::ReadOnly) &&
           fileB.open(QIODevice::ReadOnly) && fileA.readAll() == fileB.readAll();
}

} // namespace

EBackupError::EBackupError(const QString& fileName)
    : EZelError(
          QCoreApplication::translate("BackupFiles", "Die Sicherungskopie von %1 kann nicht angelegt werden")
              .arg(QDir::toNativeSeparators(fileName))) {}

bool IsBackupFileName(const QString& name) {
    const QString fileName = QFileInfo(name).fileName();
    const qsizetype position = fileName.indexOf(bakSuffix, 0, Qt::CaseInsensitive);
    // "plan.bak12" has two characters after the suffix and passes; "plan.bak.Zel2" has five and
    // does not.
    return position >= 0 && fileName.size() - (position + bakSuffix.size()) <= maxBackupSuffixChars;
}

QString BackupFileMask(const QString& name) {
    QString fileName = QFileInfo(name).fileName();
    if (IsBackupFileName(fileName))
        fileName.truncate(fileName.indexOf(bakSuffix, 0, Qt::CaseInsensitive));
    return fileName + bakSuffix + QLatin1Char('*');
}

int BackupNumber(const QString& name) {
    qsizetype start = name.size();
    // isDigit also accepts digits of other scripts; the second test limits the run to ASCII.
    while (start > 0 && name.at(start - 1).isDigit() && name.at(start - 1).unicode() < 128)
        --start;
    if (start == name.size())
        return -1;
    bool ok = false;
    const int number = name.mid(start).toInt(&ok);
    // A run of digits too large for an int also gives -1.
    return ok ? number : -1;
}

QStringList ListBackupFiles(const QString& folder, const QString& fileNameOnly) {
    QString prefix = BackupFileMask(fileNameOnly);
    // Drops the asterisk of the mask, which leaves the literal prefix ending in ".bak".
    prefix.chop(1);
    QStringList found;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString entryName = entry.fileName();
        // The part before the suffix must match in case as well; only ".bak" itself may differ.
        const bool matches = entryName.size() >= prefix.size() &&
                             entryName.left(prefix.size() - bakSuffix.size()) ==
                                 prefix.left(prefix.size() - bakSuffix.size()) &&
                             entryName.mid(prefix.size() - bakSuffix.size(), bakSuffix.size())
                                     .compare(bakSuffix, Qt::CaseInsensitive) == 0;
        if (matches && entry.size() > 0)
            found.append(entry.absoluteFilePath());
    }
    // Sorting by number puts .bak2 before .bak10, which the name order would not. Names without a
    // number count as -1 and come first; equal numbers keep their name order.
    std::stable_sort(found.begin(), found.end(),
                     [](const QString& a, const QString& b) { return BackupNumber(a) < BackupNumber(b); });
    return found;
}

TBackupRotation::TBackupRotation(const QString& fileName) : m_fileName(fileName) {}

TBackupRotation::~TBackupRotation() {
    if (!m_copy.isEmpty())
        FileOperations().Unlink(m_copy);
}

QString TBackupRotation::BackupName(const QString& fileName, int number) {
    return fileName + bakSuffix + QString::number(number);
}

QString TBackupRotation::CopyName(const QString& fileName) {
    return fileName + QStringLiteral(".~sav");
}

void TBackupRotation::CopyAside() {
    takeInLeftOverCopy();
    // A first save has nothing to back up: m_copy stays empty, and Commit and the destructor then
    // do nothing.
    if (!QFileInfo::exists(m_fileName))
        return;
    const QString copy = CopyName(m_fileName);
    if (!makeCopy(copy))
        throw EBackupError(m_fileName);
    m_copy = copy;
}

void TBackupRotation::takeInLeftOverCopy() const {
    const QString copy = CopyName(m_fileName);
    // These are remains of the byte copy in makeCopy; failing to delete one does not stop the
    // save.
    for (const QString& partialCopy : TAtomicFile::LeftOverCopies(copy))
        FileOperations().Unlink(partialCopy);
    if (!QFileInfo::exists(copy))
        return;
    const bool taken = isSameFile(copy, m_fileName) ? FileOperations().Unlink(copy) : rotateIn(copy);
    if (!taken)
        throw EBackupError(m_fileName);
}

bool TBackupRotation::makeCopy(const QString& copy) const {
    if (FileOperations().Link(m_fileName, copy))
        return true;
    // A file system without a second name for a file: a copy of the bytes, whole or not at all.
    QFile source(m_fileName);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    TAtomicFile target(copy);
    return target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() && target.Commit();
}

bool TBackupRotation::rotateIn(const QString& copy) const {
    // With .bak1, .bak2 and .bak4 present the first missing number is 3: .bak2 becomes .bak3,
    // .bak1 becomes .bak2, the copy becomes .bak1, and .bak4 stays where it is.
    int firstMissing = 1;
    while (firstMissing <= MaxBackups && QFileInfo::exists(BackupName(m_fileName, firstMissing)))
        ++firstMissing;
    if (firstMissing > MaxBackups) {
        firstMissing = MaxBackups;
        if (!FileOperations().Unlink(BackupName(m_fileName, MaxBackups)))
            return false;
    }
    // Going from the highest number down, each rename finds its target name free. If one fails,
    // the loop stops with a gap, which the next rotation fills first.
    for (int number = firstMissing - 1; number >= 1; --number)
        if (!FileOperations().Rename(BackupName(m_fileName, number), BackupName(m_fileName, number + 1)))
            return false;
    return FileOperations().Rename(copy, BackupName(m_fileName, 1));
}

void TBackupRotation::Commit() {
    if (m_copy.isEmpty())
        return;
    // The new file is in place: from here the copy is the only one of the old version and must stay,
    // also when a rename fails; the next save takes it in.
    const QString copy = m_copy;
    // Emptied before the renames, so that the destructor no longer deletes the copy whatever their
    // outcome.
    m_copy.clear();
    rotateIn(copy);
}
