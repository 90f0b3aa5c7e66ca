#pragma once

#include <QString>

// The environment variable that names the folder tests/data (CTest sets it for every test program).
inline constexpr const char* TestDataVariable = "ZEL_TEST_DATA";

// The folder tests/data of the source tree (handed to every test program by CTest). A program that uses
// these functions refuses to run without it.
QString testDataDir();
// Reads a file below tests/data as raw bytes; fails the calling test when it is missing.
QByteArray readTestData(const QString& relativePath);

// Makes the test main check the data folder before any test runs. Called by TestData.cpp when it is linked
// in, so exactly the programs that read the data are checked.
void MarkTestDataNeeded();
