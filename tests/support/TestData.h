#pragma once

#include <QString>

// The folder tests/data of the source tree, or the folder named by the environment variable ZEL_TEST_DATA.
QString testDataDir();
// Reads a file below tests/data as raw bytes; fails the calling test when it is missing.
QByteArray readTestData(const QString& relativePath);
