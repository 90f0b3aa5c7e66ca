#pragma once

#include <QString>
#include <QStringList>
#include <functional>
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

// The files of tests/data/<subfolder>, in name order; masks narrow them (empty: every file). They feed the
// parameterised tests that replay a folder of inputs, listed when CTest discovers the tests.
std::vector<std::string> testDataFiles(const QString& subfolder, const QStringList& masks = {});
// Hands every file (narrowed by masks) of the folder named by the environment variable extraVariable, or
// of its subfolder when one is given, to replay, each under a trace naming it. The folder is read while
// the calling test runs: CTest keeps the test list it discovered once, so files given for one run only
// would never become cases of their own. The calling test is skipped when the variable is unset or the
// subfolder is missing, and fails when the variable names no folder.
void replayExtraFolder(const char* extraVariable, const QString& subfolder, const QStringList& masks,
                       const std::function<void(const QString& path)>& replay);
// A test case name for one of those files: its index and file name with every other character as '_'.
std::string testDataFileCaseName(const testing::TestParamInfo<std::string>& paramInfo);

// Makes the test main check the data folder before any test runs. Called by TestData.cpp when it is linked
// in, so exactly the programs that read the data are checked.
void MarkTestDataNeeded();
