#pragma once

// A file written as a whole or not at all: the bytes go into a temporary copy beside the file, named
// after it ("<file>.~new" and six letters or digits), which replaces the file in one step on Commit.
// Without a Commit the copy is removed and the file stays as it was. A save that was cut short (the
// program ended in the middle) leaves its copy behind; the next open of the same file removes such
// left-overs, and only names of this pattern. Every operation goes through FileOperations().

#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>

class TAtomicFile : public QIODevice {
public:
    explicit TAtomicFile(const QString& fileName);
    ~TAtomicFile() override;
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // Write only: removes the left-over copies of the file, then creates a new copy. False when no copy
    // can be made.
    bool open(OpenMode mode) override;
    // Puts everything written on the disk and the copy in the file's place; false (and the file as it
    // was) when a write failed before or this fails.
    bool Commit();
    bool isSequential() const override { return true; }

    // The temporary copies of fileName that earlier saves left in its folder.
    static QStringList LeftOverCopies(const QString& fileName);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool createCopy();
    void removeCopy();

    QString m_fileName;
    QFile m_copy;
    bool m_failed = false;
};
