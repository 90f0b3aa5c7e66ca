/*
 * Replaces a file through a copy written beside it, so the target keeps its old content until the
 * new one is complete. Opening deletes copies left by earlier saves and creates a new one under a
 * random name; each write goes to that copy. Commit forces it to disk and renames it over the
 * target. A failed commit, or destruction without one, removes the copy. The copy's file name is
 * the shared state: empty means there is nothing to remove.
 */
#include "cad/utils/AtomicFile.h"

#include "cad/utils/FileOperations.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <unistd.h>

namespace {

const QString copyInfix = QStringLiteral(".~new");
constexpr int copyLetters = 6;
// A free name is found at once in practice; the bound only stops a folder full of copies.
constexpr int maxCopyNameTries = 100;

QString randomLetters() {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString result;
    for (int i = 0; i < copyLetters; ++i)
        result.append(letters.at(QRandomGenerator::global()->bounded(int(letters.size()))));
    return result;
}

// A save through a symbolic link writes the file it points to and keeps the link.
QString targetOf(const QString& fileName) {
    const QFileInfo info(fileName);
    return info.isSymLink() ? info.symLinkTarget() : fileName;
}

} // namespace

TAtomicFile::TAtomicFile(const QString& fileName) : m_fileName(targetOf(fileName)) {}

TAtomicFile::~TAtomicFile() {
    removeCopy();
}

QStringList TAtomicFile::LeftOverCopies(const QString& fileName) {
    const QFileInfo target(targetOf(fileName));
    // The file name is escaped so its dots match literally: for "a.cad", "a.cad.~newX7b2Qp"
    // matches, but "a.cad.~newX7" does not, having two letters instead of six.
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName() + copyInfix) +
                                            QStringLiteral("[A-Za-z0-9]{%1}").arg(copyLetters)));
    QStringList copies;
    const QDir folder = target.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (pattern.match(name).hasMatch())
            copies.append(folder.filePath(name));
    return copies;
}

bool TAtomicFile::open(OpenMode mode) {
    if (isOpen() || !(mode & WriteOnly) || (mode & ReadOnly) || (mode & Append))
        return false;
    for (const QString& copy : LeftOverCopies(m_fileName))
        FileOperations().Unlink(copy);
    if (!createCopy())
        return false;
    m_failed = false;
    // Unbuffered hands each write straight to writeData, so no data waits in this device when
    // Commit closes it.
    return QIODevice::open(mode | Unbuffered);
}

bool TAtomicFile::createCopy() {
    const QString base = m_fileName + copyInfix;
    for (int attempt = 0; attempt < maxCopyNameTries; ++attempt) {
        m_copy.setFileName(base + randomLetters());
        if (m_copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // The new file keeps who may read and change the old one.
            if (QFileInfo::exists(m_fileName))
                m_copy.setPermissions(QFile::permissions(m_fileName));
            return true;
        }
        // Only a name already taken is worth another try; any other error, such as a folder that
        // can't be written, ends the loop.
        if (m_copy.error() != QFileDevice::OpenError || !QFileInfo::exists(m_copy.fileName()))
            break;
    }
    m_copy.setFileName(QString());
    return false;
}

qint64 TAtomicFile::writeData(const char* data, qint64 size) {
    // One short or failed write makes all later ones return -1 and Commit fail, so a copy with a
    // gap never replaces the target.
    const qint64 written = m_failed ? -1 : FileOperations().Write(m_copy, QByteArrayView(data, size));
    if (written != size)
        m_failed = true;
    return written;
}

bool TAtomicFile::Commit() {
    if (!isOpen() || !m_copy.isOpen())
        return false;
    QIODevice::close();
    // fsync needs the open handle and the flushed data, so both steps come before the close.
    const bool onDisk = !m_failed && m_copy.flush() && ::fsync(m_copy.handle()) == 0;
    m_copy.close();
    if (!onDisk || !FileOperations().Rename(m_copy.fileName(), m_fileName)) {
        removeCopy();
        return false;
    }
    // The renamed copy is now the target; clearing the name keeps the destructor from touching it.
    m_copy.setFileName(QString());
    return true;
}

void TAtomicFile::removeCopy() {
    if (m_copy.fileName().isEmpty())
        return;
    m_copy.close();
    FileOperations().Unlink(m_copy.fileName());
    m_copy.setFileName(QString());
}
