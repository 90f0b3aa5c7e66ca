#include "TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// This file is linked into a test program only when the program reads the data.
[[maybe_unused]] const bool g_marked = (MarkTestDataNeeded(), true);
} // namespace

QString testDataDir() {
    return qEnvironmentVariable(TestDataVariable);
}

QByteArray readTestData(const QString& relativePath) {
    QFile file(testDataDir() + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing test data " << relativePath.toStdString();
        return {};
    }
    return file.readAll();
}

std::vector<std::string> testDataFiles(const QString& subfolder, const char* extraVariable,
                                       const QStringList& masks) {
    QStringList folders{testDataDir() + QLatin1Char('/') + subfolder};
    if (const QString extra = qEnvironmentVariable(extraVariable); !extra.isEmpty())
        folders.append(extra);
    std::vector<std::string> files;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(masks, QDir::Files, QDir::Name))
            files.push_back(dir.filePath(name).toStdString());
    }
    return files;
}

std::string testDataFileCaseName(const testing::TestParamInfo<std::string>& paramInfo) {
    QString name = QString::number(paramInfo.index) + "_" +
                   QFileInfo(QString::fromStdString(paramInfo.param)).fileName();
    for (QChar& c : name)
        if (!c.isLetterOrNumber())
            c = u'_';
    return name.toStdString();
}
