// The installation into a prefix: the program with everything it reads beside itself in lib/zel, the
// command bin/zel, and the desktop's menu entry, file type and icon. The tree is checked, the desktop's
// own tools check their files where they are installed, and the installed command is started.

#include "model/hardware/HardwareManager.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/IconTheme.h"
#include "ui/SingleInstance.h"
#include "ui/library/LibraryDataModules.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <memory>

namespace {

// Two minutes, the longest wait for any one started process; it bounds a hang and is not an
// expected duration.
constexpr int processBoundMs = 120000;
// The type name on which the desktop entry, the installed file type and the database built from it
// must agree.
const QString drawingType = QStringLiteral("application/x-zel2-drawing");

// ended is false when the process did not start, crashed or ran over the bound; exitCode means
// something only when ended is true, so callers test both.
struct Finished {
    bool ended;
    int exitCode;
    QString output;
};

// Runs program to its end (within the bound) with the test's environment, headless.
Finished run(const QString& program, const QStringList& arguments, const QString& folder = QString()) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // Errors join the normal output, so a failure message shows both and a check for empty output
    // covers both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Decided before the kill below, so a process that had to be killed never counts as ended.
    const bool ended =
        process.waitForFinished(processBoundMs) && process.exitStatus() == QProcess::NormalExit;
    if (!ended)
        process.kill();
    // Collects a process that was just killed; for one that has already ended it returns at once,
    // and its result is not needed.
    process.waitForFinished(processBoundMs);
    return {ended, process.exitCode(), QString::fromLocal8Bit(process.readAll())};
}

// Every test on this fixture, and on those derived from it, first runs a complete cmake --install
// of the build tree into prefix(). When the install fails, the fatal assertion in SetUp keeps the
// test body from running, and the install's own output is the message.
class Installation : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const Finished install =
            run(QStringLiteral(ZEL_CMAKE), {QStringLiteral("--install"), QStringLiteral(ZEL_BUILD_DIR),
                                            QStringLiteral("--prefix"), prefix()});
        ASSERT_TRUE(install.ended && install.exitCode == 0) << install.output.toStdString();
    }
    QString prefix() const { return home(QStringLiteral("prefix")); }
    QString installed(const QString& path) const { return prefix() + QLatin1Char('/') + path; }
    QString programFolder() const { return installed(QStringLiteral("lib/zel")); }
    // A file that cannot be opened gives empty bytes, just like an empty file, so comparing
    // contents does not by itself prove that a file exists.
    static QByteArray bytesOf(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // The value of key in the desktop entry's main group.
    QString desktopValue(const QString& key) const {
        // Group headers are not looked at: the first line that starts with the key wins, which is
        // the main group's because that group comes first in a desktop entry. The "=" belongs to
        // the match, so "Name" does not find "Name[de]=". A missing key gives an empty string.
        for (const QByteArray& line :
             bytesOf(installed(QStringLiteral("share/applications/zel.desktop"))).split('\n'))
            if (line.startsWith(key.toUtf8() + '='))
                return QString::fromUtf8(line.mid(key.size() + 1));
        return {};
    }
};

// The path is relative to the prefix. With executable false the execute permission is simply not
// checked; it does not have to be absent.
struct InstalledFile {
    const char* path;
    bool executable;
};

TEST_F(Installation, PutsTheProgramAndWhatItReadsInOneFolderAndTheDesktopFilesInTheirPlaces) {
    const InstalledFile files[] = {{"bin/zel", true},
                                   {"lib/zel/ZEL", true},
                                   {"lib/zel/ZEL_IO_KV.so", false},
                                   {"lib/zel/ZEL_IO_QM.so", false},
                                   {"lib/zel/ZEL_PDF.so", false},
                                   {"lib/zel/ZEL_Media.so", false},
                                   {"lib/zel/ZEL_Program.so", false},
                                   {"lib/zel/ZEL_Print.so", false},
                                   {"lib/zel/ZEL_Network.so", false},
                                   {"lib/zel/ZEL.en_GB.qm", false},
                                   {"lib/zel/Zel_Parts.ABS", false},
                                   {"lib/zel/ZEL2Common.ini", false},
                                   {"lib/zel/Lizenzvereinbarung.rtf", false},
                                   {"lib/zel/LicenceAgreement US.rtf", false},
                                   {"share/applications/zel.desktop", false},
                                   {"share/mime/packages/zel.xml", false},
                                   {"share/icons/hicolor/scalable/apps/zel.svg", false}};
    for (const InstalledFile& file : files) {
        const QFileInfo info(installed(QLatin1String(file.path)));
        EXPECT_TRUE(info.isFile()) << file.path;
        if (file.executable) {
            // The bit for others is the one that counts, since the program must also start for
            // users who neither own the file nor share its group.
            EXPECT_TRUE(info.permissions() & QFile::ExeOther) << file.path;
        }
    }
    // Compared byte for byte, so the section, the key and the CRLF line ends all count.
    EXPECT_EQ(bytesOf(installed(QStringLiteral("lib/zel/ZEL2Common.ini"))),
              QByteArray("[CommonSettings]\r\nNetWork=1\r\n"));
    // QDir sorts by name by default, so the two lists can be compared directly.
    const QStringList samples = QDir(installed(QStringLiteral("lib/zel/Samples"))).entryList({"*.Zel2"});
    EXPECT_EQ(samples, QDir(QStringLiteral(ZEL_BUILD_DIR "/bin/Samples")).entryList({"*.Zel2"}));
    // Two missing or empty folders would give equal lists, so the comparison above needs this
    // check beside it.
    EXPECT_FALSE(samples.isEmpty());
    EXPECT_EQ(bytesOf(installed(QStringLiteral("share/icons/hicolor/scalable/apps/zel.svg"))),
              bytesOf(QString::fromLatin1(ProgramIconPath)));
}

TEST_F(Installation, LeavesThePartLibraryWritableByNoOne) {
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Reads the permission bits instead of trying to write, because root may write whatever the
    // bits say. Whether the file is there is checked by the file-list test.
    EXPECT_FALSE(QFileInfo(installed(QStringLiteral("lib/zel/Zel_Parts.ABS"))).permissions() & anyWrite);
}

// The installed program finds its plug-ins and its part library in its own folder, and keeps the library
// as installed.
TEST_F(Installation, GivesTheProgramItsPlugInsAndItsReadOnlyLibraryBesideIt) {
    // The hardware manager is given its folder with a closing slash, the library module below
    // without one. Any message the manager reports fails the test.
    TLHardwareManager hardware(programFolder() + QLatin1Char('/'),
                               [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    EXPECT_EQ(hardware.GetDriverCount(), 2);
    TZelSystemLibraryDataModule library(nullptr, programFolder());
    ASSERT_TRUE(library.Open(false));
    EXPECT_TRUE(library.IsReadOnly());
    // An opened library could still be empty, so the catalogue must hold at least one row.
    EXPECT_GT(library.QueryInteger(QStringLiteral("select count(*) n from Catalogue"), QStringLiteral("n")),
              0);
}

TEST_F(Installation, TheDesktopEntryStartsTheCommandWithFilesOfTheInstalledFileType) {
    // %F stands for a list of files, so several selected drawings reach one start of the command
    // as separate arguments.
    EXPECT_EQ(desktopValue(QStringLiteral("Exec")), QStringLiteral("zel %F"));
    EXPECT_EQ(desktopValue(QStringLiteral("Icon")), QStringLiteral("zel"));
    // MimeType is a list whose entries end in a semicolon, hence the one added to the type.
    EXPECT_EQ(desktopValue(QStringLiteral("MimeType")), drawingType + QLatin1Char(';'));
    for (const char* key : {"Name", "Name[de]", "Comment", "Comment[de]"})
        EXPECT_FALSE(desktopValue(QLatin1String(key)).isEmpty()) << key;
    // name() is the local name without a namespace prefix, so the package's namespace does not
    // matter here. The type kept is that of the last mime-type element, while the globs of all of
    // them are gathered.
    QXmlStreamReader xml(bytesOf(installed(QStringLiteral("share/mime/packages/zel.xml"))));
    QStringList globs;
    QString type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("mime-type"))
            type = xml.attributes().value(QStringLiteral("type")).toString();
        if (xml.name() == QStringLiteral("glob"))
            globs.append(xml.attributes().value(QStringLiteral("pattern")).toString());
    }
    // The loop also stops at malformed XML, because atEnd() is true after an error; only this
    // check tells that from a file read to its end.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(type, drawingType);
    // The list must hold exactly this one pattern. Globs match without regard to case unless
    // marked case-sensitive, so the lower-case pattern covers "*.Zel2" too.
    EXPECT_EQ(globs, QStringList{QStringLiteral("*.zel2")});
}

TEST_F(Installation, TheDesktopEntryPassesTheDesktopsCheck) {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    const Finished check = run(validator, {installed(QStringLiteral("share/applications/zel.desktop"))});
    EXPECT_TRUE(check.ended && check.exitCode == 0) << check.output.toStdString();
    // A zero exit is not enough: anything the validator prints, a mere hint included, fails the
    // test.
    EXPECT_TRUE(check.output.isEmpty()) << check.output.toStdString();
}

// The desktop's file-type database, built from the installed package, knows drawings in any case.
TEST_F(Installation, TheFileTypeJoinsTheDesktopsFileTypeDatabase) {
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (updater.isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed (Debian package shared-mime-info)";
    // The tool writes its database into the folder it is given, so the result lies inside the
    // test's prefix and the user's own database stays as it was.
    const Finished update = run(updater, {installed(QStringLiteral("share/mime"))});
    ASSERT_TRUE(update.ended && update.exitCode == 0) << update.output.toStdString();
    const QByteArray globs = bytesOf(installed(QStringLiteral("share/mime/globs2")));
    // Lines of globs2 read weight:type:glob, for example "50:application/x-zel2-drawing:*.zel2";
    // the search starts at the type, so the weight may be anything.
    EXPECT_TRUE(globs.contains((drawingType + QStringLiteral(":*.zel2")).toUtf8())) << globs.constData();
}

struct CommandCase {
    const char* name;
    // Started through a link to the command in another folder.
    bool throughLink;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of the raw bytes.
void PrintTo(const CommandCase& row, std::ostream* out) {
    *out << row.name;
}

class InstalledCommand : public Installation, public ::testing::WithParamInterface<CommandCase> {};

// A later start is the program's one path that ends by itself: the installed command runs the installed
// program, which hands the file named on its command line, unchanged, to the instance this test plays.
TEST_P(InstalledCommand, RunsTheInstalledProgramWithItsArguments) {
    TSplashForm* splash = createSplash();
    // The lock is taken before the command starts, so the started program finds an instance
    // already running, hands its file over and ends. Without it the program would itself be the
    // first instance and stay open until the wait runs out.
    TInstanceLock lock;
    ASSERT_FALSE(lock.IsAlreadyRunning());
    TInstanceServer server(splash);
    // Must be listening before the process starts, or the hand-over has no receiver.
    ASSERT_TRUE(server.IsListening());
    QString command = installed(QStringLiteral("bin/zel"));
    // Reached through a link, the command's own path lies in a folder with no lib/zel beside it,
    // so it has to follow the link to find the installed program.
    if (GetParam().throughLink) {
        ASSERT_TRUE(QDir().mkpath(home(QStringLiteral("links"))));
        ASSERT_TRUE(QFile::link(command, home(QStringLiteral("links/zel"))));
        command = home(QStringLiteral("links/zel"));
    }
    // The space and the umlaut make a lost quotation or a wrong encoding on the way show up in the
    // final comparison.
    const QString file = writeDrawing(QStringLiteral("Zwei Wörter.Zel2"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // The command line names the drawing without a folder, so the working folder decides which
    // file is meant.
    process.setWorkingDirectory(home(QStringLiteral("files")));
    process.start(command, {QStringLiteral("Zwei Wörter.Zel2")});
    // run() would not do here: its waitForFinished() blocks without running this thread's event
    // loop, while the hand-over has to arrive in this very process before the other one ends.
    ASSERT_TRUE(WaitUntil([&] { return process.state() == QProcess::NotRunning; }, processBoundMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    // Fatal, so that a name is taken only when exactly one has arrived.
    ASSERT_EQ(splash->FileNameCount(), 1);
    EXPECT_EQ(splash->TakeFileName(), file);
}

INSTANTIATE_TEST_SUITE_P(Install, InstalledCommand,
                         ::testing::Values(CommandCase{"Direct", false}, CommandCase{"ThroughALink", true}),
                         [](const ::testing::TestParamInfo<CommandCase>& row) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits and underscores only.
                             return std::string(row.param.name);
                         });

// The windows show the icon the desktop shows for the installed program.
TEST_F(Installation, TheMainWindowShowsTheInstalledIcon) {
    TZelMainForm* window = createShownMainForm();
    const QImage shown = window->windowIcon().pixmap(48, 48).toImage();
    // Two null images compare equal, so a missing icon on both sides would otherwise pass.
    ASSERT_FALSE(shown.isNull());
    const QImage drawn = QIcon(installed(QStringLiteral("share/icons/hicolor/scalable/apps/zel.svg")))
                             .pixmap(48, 48)
                             .toImage();
    // Images of different formats never compare equal, so both are brought to ARGB32 and only the
    // pixels decide.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
}

} // namespace
