/*
 * Checks where the program looks for its folders. The user's folders for settings, files and
 * libraries are created when asked for, or EFolderCreateError is raised; the samples folder is
 * only worked out, from the common settings beside the program. The environment variables set by
 * SettingsTest lead these paths into a temporary home, so expectations are given relative to it.
 */
#include "model/settings/SettingsFolders.h"

#include "model/settings/CommonSettings.h"
#include "model/settings/ZelSettings.h"

#include "SettingsTestEnvironment.h"
#include "cad/utils/Utils.h"

#include <functional>

namespace {

class FoldersTest : public SettingsTest {};

struct FolderCase {
    const char* name;
    // Stored as a function and called only inside the test: the table is built before SetUp runs,
    // when the environment still points to the real home.
    std::function<QString()> folder;
    const char* expected;     // below the temporary home
    const char* blockingFile; // a file in the way of one of the folder's parents
};

class UserFolderTest : public FoldersTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(UserFolderTest, IsCreatedWithItsParentsOnEveryAsk) {
    const QString expected = home(GetParam().expected);
    EXPECT_EQ(GetParam().folder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    // Only the last folder is removed. The second ask then shows that the folder is created anew,
    // not just remembered from the first.
    ASSERT_TRUE(QDir(expected).removeRecursively());
    EXPECT_EQ(GetParam().folder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST_P(UserFolderTest, FolderThatCannotBeCreatedRaisesWithItsName) {
    // A plain file where a parent folder belongs makes creation fail. For UserLib it is named
    // "Documents", so nothing below that can exist.
    writeFile(home(GetParam().blockingFile), "in the way");
    try {
        GetParam().folder();
        FAIL() << "no exception";
    } catch (const EFolderCreateError& error) {
        // The message names the folder that was asked for, not the file in the way.
        EXPECT_EQ(error.message(),
                  QStringLiteral("Der Ordner %1 kann nicht erstellt werden").arg(home(GetParam().expected)));
    }
}

// The blocking file sits at a different depth in each case: the direct parent for Files, two
// levels up for Settings and three for UserLib.
INSTANTIATE_TEST_SUITE_P(Folders, UserFolderTest,
                         ::testing::Values(FolderCase{"Settings", GetSettingsFolder,
                                                      "config/Tavrel/ZEL2/Settings", "config/Tavrel"},
                                           FolderCase{"Files", GetFilesFolder, "Documents/Tavrel/ZEL2/Files",
                                                      "Documents/Tavrel/ZEL2"},
                                           FolderCase{"UserLib", GetUserLibFolder,
                                                      "Documents/Tavrel/ZEL2/UserLib", "Documents"}),
                         CaseName());

TEST_F(FoldersTest, SettingsFileCannotBeOpenedWithoutItsFolder) {
    writeFile(home("config/Tavrel/ZEL2"), "in the way");
    // The constructor itself must raise, before any value is read or written.
    EXPECT_THROW(TZelSettingsFile(), EFolderCreateError);
}

struct SamplesCase {
    const char* name;
    const char* commonFile; // nullptr: there is none
    bool besideTheProgram;
};

class SamplesFolderTest : public FoldersTest, public ::testing::WithParamInterface<SamplesCase> {};

TEST_P(SamplesFolderTest, LiesBesideTheProgramOnlyForNetworkAndCd) {
    const QString programFolder = home("program/");
    if (GetParam().commonFile)
        writeFile(programFolder + "ZEL2Common.ini", GetParam().commonFile);
    const TZelCommonSettings common(programFolder);
    // SetUp lists "local-share" before "share" in the system data folders, and the path expected
    // here lies in the later one.
    const QString expected =
        GetParam().besideTheProgram ? programFolder + "Samples" : home("share/Tavrel/ZEL2/Samples");
    EXPECT_EQ(GetSamplesFolder(common), expected);
    // Unlike the user's folders, the samples folder is not created by asking for it.
    EXPECT_FALSE(QFileInfo::exists(expected));
}

// Either flag alone is enough, 0 counts like a missing flag, and the flags count only in
// [CommonSettings], whatever its case.
INSTANTIATE_TEST_SUITE_P(
    Installations, SamplesFolderTest,
    ::testing::Values(SamplesCase{"NoCommonFile", nullptr, false},
                      SamplesCase{"NetWork", "[CommonSettings]\nNetWork=1\n", true},
                      SamplesCase{"CD", "[CommonSettings]\r\nCD=1\r\n", true},
                      SamplesCase{"BothOff", "[CommonSettings]\nNetWork=0\nCD=0\n", false},
                      SamplesCase{"KeysCaseIgnored", "[commonsettings]\nnetwork=1\n", true},
                      SamplesCase{"OtherSection", "[Settings]\nNetWork=1\n", false}),
    CaseName());

TEST_F(FoldersTest, CommonSettingsAreNeverWritten) {
    const QString programFolder = home("program");
    const QByteArray file = "[CommonSettings]\nCD=1\n";
    writeFile(programFolder + "/ZEL2Common.ini", file);
    {
        // The inner block destroys the object before the file is read again, so a write made by
        // the destructor would be noticed too.
        TZelCommonSettings common(programFolder);
        EXPECT_TRUE(common.GetCD());
        EXPECT_FALSE(common.GetNetWork());
        // The folder was passed without a closing slash and comes back with one, which lets
        // callers append file names directly.
        EXPECT_EQ(common.ProgramFolder(), programFolder + "/");
        common.WriteBool("CommonSettings", "CD", false);
    }
    EXPECT_EQ(readFile(programFolder + "/ZEL2Common.ini"), file);
}

TEST_F(FoldersTest, CommonSettingsOfTheProgramLieBesideIt) {
    const TZelCommonSettings common;
    EXPECT_EQ(common.FileName(), GetExePath() + "ZEL2Common.ini");
}

// Without common settings (none in this program folder) the samples lie in the shared data folder; the
// program itself follows the common settings beside it, before and after the settings objects exist (the
// build puts a "ZEL2Common.ini" beside the programs, so the test must not rely on there being none).
TEST_F(FoldersTest, SamplesFolderOfTheProgramWithoutCommonSettings) {
    EXPECT_EQ(GetSamplesFolder(TZelCommonSettings(home("program"))), home("share/Tavrel/ZEL2/Samples"));
    // Taken from whatever common settings lie beside the test program, this is the yardstick for
    // both calls without an argument.
    const QString besideTheProgram = GetSamplesFolder(TZelCommonSettings());
    EXPECT_EQ(GetSamplesFolder(), besideTheProgram);
    CreateSettingsObjects();
    EXPECT_EQ(GetSamplesFolder(), besideTheProgram);
    // Undoes CreateSettingsObjects before the test ends, as the next test runs in another home
    // folder.
    FreeSettingsObjects();
}

} // namespace
