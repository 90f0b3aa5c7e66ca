/*
 * Finds, lists and reads stored test inputs below the folder that an environment variable names.
 * Linking this code in sets a flag during static initialisation, and the test main then checks the
 * folder before tests run. testDataFiles supplies paths as parameters, and testDataFileCaseName
 * turns each into a case name. replayExtraFolder reads its folder inside the running test instead.
 */
#include "TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <iostream>

namespace {
// This file is linked into a test program only when the program reads the data.
[[maybe_unused]] const bool g_marked = (MarkTestDataNeeded(), true);
} // namespace

QString testDataDir() {
    // Looked up on every call, so a folder that the test main puts in place while listing is seen
    // by later calls.
    return qEnvironmentVariable(TestDataVariable);
}

QByteArray readTestData(const QString& relativePath) {
    QFile file(testDataDir() + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        // ADD_FAILURE marks the test as failed but does not stop it: the caller carries on with an
        // empty array, the same result as for an empty file.
        ADD_FAILURE() << "missing test data " << relativePath.toStdString();
        return {};
    }
    return file.readAll();
}

std::vector<std::string> testDataFiles(const QString& subfolder, const QStringList& masks) {
    const QDir dir(testDataDir() + QLatin1Char('/') + subfolder);
    std::vector<std::string> files;
    for (const QString& name : dir.entryList(masks, QDir::Files, QDir::Name))
        files.push_back(dir.filePath(name).toStdString());
    return files;
}

void replayExtraFolder(const char* extraVariable, const QString& subfolder, const QStringList& masks,
                       const std::function<void(const QString& path)>& replay) {
    const QString extra = qEnvironmentVariable(extraVariable);
    // GTEST_SKIP and ASSERT_TRUE return from this function only, so code after the call in the
    // test still runs.
    if (extra.isEmpty())
        GTEST_SKIP() << extraVariable << " names no folder to replay";
    ASSERT_TRUE(QFileInfo(extra).isDir()) << extraVariable << "=" << extra.toStdString() << " is no folder";
    const QDir dir(subfolder.isEmpty() ? extra : extra + QLatin1Char('/') + subfolder);
    if (!dir.exists())
        GTEST_SKIP() << dir.path().toStdString() << " does not exist";
    const QStringList names = dir.entryList(masks, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        SCOPED_TRACE(dir.filePath(name).toStdString());
        replay(dir.filePath(name));
    }
    // The count shows in the test's output that the folder was really read.
    std::cout << "Replayed " << names.size() << " files of " << dir.path().toStdString() << std::endl;
}

std::string testDataFileCaseName(const testing::TestParamInfo<std::string>& paramInfo) {
    // The index keeps names unique after the replacement: "a-b.txt" and "a_b.txt" both turn into
    // "a_b_txt", but at indexes 3 and 4 they give "3_a_b_txt" and "4_a_b_txt".
    QString name = QString::number(paramInfo.index) + "_" +
                   QFileInfo(QString::fromStdString(paramInfo.param)).fileName();
    for (QChar& c : name)
        if (!c.isLetterOrNumber())
            c = u'_';
    return name.toStdString();
}
