#pragma once

#include <QString>

// The folder tests/data of the source tree (handed to every test program by CTest).
QString testDataDir();
// Reads a file below tests/data as raw bytes; fails the calling test when it is missing.
QByteArray readTestData(const QString& relativePath);
