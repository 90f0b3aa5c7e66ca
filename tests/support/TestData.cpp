#include "TestData.h"

#include <QFile>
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
