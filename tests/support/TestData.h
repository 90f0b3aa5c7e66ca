#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The environment variable that names the folder tests/data (CTest sets it for every test program).
inline constexpr const char* TestDataVariable = "ZEL_TEST_DATA";

// The folder tests/data of the source tree (handed to every test program by CTest). A program that uses
// these functions refuses to run without it.
QString testDataDir();
// Reads a file below tests/data as raw bytes; fails the calling test when it is missing.
QByteArray readTestData(const QString& relativePath);

// The files of tests/data/<subfolder> and, when the environment variable extraVariable names a folder, of
// that folder too, each list in name order; masks narrow them (empty: every file). They feed the
// parameterised tests that replay a folder of inputs.
std::vector<std::string> testDataFiles(const QString& subfolder, const char* extraVariable,
                                       const QStringList& masks = {});
// A test case name for one of those files: its index and file name with every other character as '_'.
std::string testDataFileCaseName(const testing::TestParamInfo<std::string>& paramInfo);

// Makes the test main check the data folder before any test runs. Called by TestData.cpp when it is linked
// in, so exactly the programs that read the data are checked.
void MarkTestDataNeeded();
