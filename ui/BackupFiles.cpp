#include "ui/BackupFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString bakSuffix = QStringLiteral(".bak");
// At most this many characters follow the first ".bak" of a backup name.
constexpr int maxBackupSuffixChars = 2;

} // namespace

EBackupError::EBackupError(const QString& fileName)
    : EZelError(
          QCoreApplication::translate("BackupFiles", "Die Sicherungskopie von %1 kann nicht angelegt werden")
              .arg(QDir::toNativeSeparators(fileName))) {}

bool IsBackupFileName(const QString& name) {
    const QString fileName = QFileInfo(name).fileName();
    const qsizetype position = fileName.indexOf(bakSuffix, 0, Qt::CaseInsensitive);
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
    while (start > 0 && name.at(start - 1).isDigit() && name.at(start - 1).unicode() < 128)
        --start;
    if (start == name.size())
        return -1;
    bool ok = false;
    const int number = name.mid(start).toInt(&ok);
    return ok ? number : -1;
}

QStringList ListBackupFiles(const QString& folder, const QString& fileNameOnly) {
    QString prefix = BackupFileMask(fileNameOnly);
    prefix.chop(1);
    QStringList found;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString entryName = entry.fileName();
        const bool matches = entryName.size() >= prefix.size() &&
                             entryName.left(prefix.size() - bakSuffix.size()) ==
                                 prefix.left(prefix.size() - bakSuffix.size()) &&
                             entryName.mid(prefix.size() - bakSuffix.size(), bakSuffix.size())
                                     .compare(bakSuffix, Qt::CaseInsensitive) == 0;
        if (matches && entry.size() > 0)
            found.append(entry.absoluteFilePath());
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const QString& a, const QString& b) { return BackupNumber(a) < BackupNumber(b); });
    return found;
}

TBackupRotation::TBackupRotation(const QString& fileName) : m_fileName(fileName) {}

TBackupRotation::~TBackupRotation() {
    if (!m_copy.isEmpty())
        QFile::remove(m_copy);
}

QString TBackupRotation::BackupName(const QString& fileName, int number) {
    return fileName + bakSuffix + QString::number(number);
}

void TBackupRotation::CopyAside() {
    if (!QFileInfo::exists(m_fileName))
        return;
    const QString copy = m_fileName + QStringLiteral(".~sav");
    QFile::remove(copy);
    if (!QFile::copy(m_fileName, copy))
        throw EBackupError(m_fileName);
    m_copy = copy;
}

void TBackupRotation::Commit() {
    if (m_copy.isEmpty())
        return;
    QFile::remove(BackupName(m_fileName, MaxBackups));
    for (int number = MaxBackups - 1; number >= 1; --number)
        QFile::rename(BackupName(m_fileName, number), BackupName(m_fileName, number + 1));
    QFile::rename(m_copy, BackupName(m_fileName, 1));
    m_copy.clear();
}
