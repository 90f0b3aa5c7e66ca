#include "TestData.h"

#include <QFile>
#include <gtest/gtest.h>

QString testDataDir() {
    return qEnvironmentVariable("ZEL_TEST_DATA", QStringLiteral(ZEL_TEST_DATA_DIR));
}

QByteArray readTestData(const QString& relativePath) {
    QFile file(testDataDir() + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing test data " << relativePath.toStdString();
        return {};
    }
    return file.readAll();
}
