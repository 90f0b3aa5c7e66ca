#include "TestData.h"
#include "TestModules.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

// The leak check of the sanitizer builds passes over the system's media libraries: FFmpeg, reached through
// Qt Multimedia when a test plays a film, keeps a few bytes of its own to the end of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libavutil.so\nleak:libavcodec.so\nleak:libavformat.so\n";
}

namespace {

bool g_testDataNeeded = false;

bool isListingTests(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    }
    return false;
}

// A program that reads tests/data and is started without it would otherwise pass with its data tests
// missing. Listing the tests never fails: CTest discovers them without setting the environment, so the
// source tree's folder stands in, and tests over the data files are listed all the same.
bool prepareTestData(bool listing) {
    if (!g_testDataNeeded)
        return true;
    if (listing) {
        if (qEnvironmentVariableIsEmpty(TestDataVariable))
            qputenv(TestDataVariable, QByteArrayLiteral(ZEL_SOURCE_TEST_DATA));
        return true;
    }
    if (QFileInfo(qEnvironmentVariable(TestDataVariable)).isDir())
        return true;
    std::fputs("ZEL_TEST_DATA must name the tests/data folder\n", stderr);
    return false;
}

// Ends every test with the services as registration left them.
class ServicesRestorer : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { RestoreRegisteredServices(); }
};

} // namespace

void MarkTestDataNeeded() {
    g_testDataNeeded = true;
}

// Every test program runs headless with a real application object, so fonts, pixmaps and widgets work, and
// registers the readable classes as the program does at start-up.
int main(int argc, char** argv) {
    if (!prepareTestData(isListingTests(argc, argv)))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterTestModules();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ServicesRestorer);
    return RUN_ALL_TESTS();
}
