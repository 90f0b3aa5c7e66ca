#include "TestData.h"

#include <QFile>
#include <gtest/gtest.h>

QString testDataDir() {
    const QString chosen = qEnvironmentVariable("ZEL_TEST_DATA");
    return chosen.isEmpty() ? QStringLiteral(ZEL_TEST_DATA_DIR) : chosen;
}

QByteArray readTestData(const QString& relativePath) {
    QFile file(testDataDir() + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing test data " << relativePath.toStdString();
        return {};
    }
    return file.readAll();
}
