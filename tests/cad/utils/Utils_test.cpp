/*
 * Pins down the results of a set of free helper functions for text, searches, files, named stacks,
 * locale and starting programs, edge cases included. Pure text routines run from a table of inputs
 * and expected outputs, while the file and process tests work in temporary folders that vanish
 * with their QTemporaryDir. Two tests touch state that outlives a single call: the named stacks,
 * which are popped until empty, and Qt's default locale, which is put back at the end.
 */
#include "cad/utils/Utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The file is closed, and so flushed, when the helper returns, which lets callers look at its size
// and time at once. A failed open ends only the helper, not the calling test.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// The function pointer limits the table to routines that take one string and return one; input and
// expected are read as UTF-8.
struct TextCase {
    QString (*routine)(const QString&);
    const char* input;
    const char* expected;
};

TEST(UtilsTest, TextRoutines) {
    // The comma and line-end routines take off one ending per call, so "a,," keeps a comma, and a
    // lone "\n" is no CRLF. The dots go all at once. StripFileExt cuts at the last dot, but a name
    // whose only dot comes first stays whole.
    const TextCase cases[] = {
        {AddTrailingBackslash, "", ""},
        {AddTrailingBackslash, "/data", "/data/"},
        {AddTrailingBackslash, "/data/", "/data/"},
        {StripFileExt, ".profile", ".profile"},
        {StripFileExt, "a.b.c", "a.b"},
        {StripFileExt, "abc", "abc"},
        {RemoveTrailingComma, "a,,", "a,"},
        {RemoveTrailingComma, "a", "a"},
        {RemoveTrailingCRLF, "a\r\n\r\n", "a\r\n"},
        {RemoveTrailingCRLF, "a\n", "a\n"},
        {RemoveTrailingDots, "1.2...", "1.2"},
        {RemoveTrailingDots, "...", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.routine(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(UtilsTest, SplittingAtACharacter) {
    const QString line = QStringLiteral("object Shape1: TLShape");
    EXPECT_EQ(StrBefore(line, QLatin1Char(' ')), QStringLiteral("object"));
    // The blank after the colon stays: the rest is returned untrimmed.
    EXPECT_EQ(StrAfter(line, QLatin1Char(':')), QStringLiteral(" TLShape"));
    // Without the separator both functions return the whole text, so a caller cannot tell from
    // StrAfter's result alone that it was absent.
    EXPECT_EQ(StrBefore(QStringLiteral("end"), QLatin1Char(' ')), QStringLiteral("end"));
    EXPECT_EQ(StrAfter(QStringLiteral("end"), QLatin1Char(' ')), QStringLiteral("end"));
}

TEST(UtilsTest, ReplaceFirstReplacesOnlyTheFirstOccurrence) {
    EXPECT_EQ(ReplaceFirst(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+")),
              QStringLiteral("a+b-c"));
    EXPECT_EQ(ReplaceFirst(QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("+")),
              QStringLiteral("abc"));
}

TEST(UtilsTest, IndexSearches) {
    int a = 0, b = 0, c = 0;
    const std::vector<int*> pointers{&a, &b, &a};
    // The pointer to a is in the list twice, at 0 and 2; the first place wins.
    EXPECT_EQ(IndexOfPointer(&a, pointers), 0);
    EXPECT_EQ(IndexOfPointer(&b, pointers), 1);
    EXPECT_EQ(IndexOfPointer(&c, pointers), -1);

    QTimer timer;
    QObject other;
    const QList<QObject*> objects{&other, &timer};
    EXPECT_EQ(IndexOfObject(&timer, objects), 1);

    // A file is an I/O device is an object: the first class it inherits from counts.
    const QList<const QMetaObject*> classes{&QTimer::staticMetaObject, &QIODevice::staticMetaObject,
                                            &QObject::staticMetaObject};
    // QFile derives from both QIODevice (1) and QObject (2), so the order of the list decides:
    // base classes placed first would hide the more special ones.
    EXPECT_EQ(IndexOfClass(&QFile::staticMetaObject, classes), 1);
    EXPECT_EQ(IndexOfClass(&QTimer::staticMetaObject, classes), 0);
    // The match goes one way only: QTimer is a QObject, but a QObject is not a QTimer.
    EXPECT_EQ(IndexOfClass(&QObject::staticMetaObject, {&QTimer::staticMetaObject}), -1);
    EXPECT_EQ(IndexOfObjectClass(&other, classes), 2);

    const QStringList strings{QStringLiteral("Alpha"), QStringLiteral("beta")};
    EXPECT_EQ(IndexOfStr(QStringLiteral("beta"), strings), 1);
    // Upper and lower case are told apart here.
    EXPECT_EQ(IndexOfStr(QStringLiteral("alpha"), strings), -1);
}

TEST(UtilsTest, FileListByMask) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The one-byte content matters, because the mask search can leave out empty files. Having both
    // b.txt and B.txt needs a file system that distinguishes case.
    for (const char* name :
         {"b.txt", "B.txt", "_.txt", "\xC3\xA4.txt", "z.txt", "c.dat", "UPPER.TXT", ".hidden.txt"})
        writeFile(dir.filePath(QString::fromUtf8(name)), "x");
    writeFile(dir.filePath(QStringLiteral("empty.txt")), "");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));

    // The stale entry shows that the list is replaced, not appended to.
    QStringList list{QStringLiteral("stale")};
    // Of the eleven entries five drop out: c.dat and UPPER.TXT miss the case-sensitive mask,
    // empty.txt is excluded by the false argument, and folder.txt is a directory. That would leave
    // seven names only if one were counted twice; the six expected are listed below.
    EXPECT_EQ(GetFileList(QStringLiteral("*.txt"), dir.path(), false, list), 6);
    QStringList names;
    for (const QString& path : list) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        names.append(QFileInfo(path).fileName());
    }
    // Sorted by the bytes of the names: upper case before '_' before lower case before non-ASCII.
    EXPECT_EQ(names, QStringList({QStringLiteral(".hidden.txt"), QStringLiteral("B.txt"),
                                  QStringLiteral("_.txt"), QStringLiteral("b.txt"), QStringLiteral("z.txt"),
                                  QString::fromUtf8("\xC3\xA4.txt")}));

    // The third argument decides whether files of zero bytes are listed: the same mask finds
    // empty.txt with true and nothing with false.
    EXPECT_EQ(GetFileList(QStringLiteral("e?pty.*"), dir.path(), true, list), 1);
    EXPECT_EQ(GetFileList(QStringLiteral("e?pty.*"), dir.path(), false, list), 0);

    list = QStringList{QStringLiteral("stale")};
    // A missing folder gives 0 and still empties the list, so no old entries survive a failed
    // search.
    EXPECT_EQ(GetFileList(QStringLiteral("*"), dir.filePath(QStringLiteral("missing")), true, list), 0);
    EXPECT_TRUE(list.isEmpty());
}

TEST(UtilsTest, FileDateTime) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.txt"));
    writeFile(file, "x");
    const QDateTime written = GetFileDateTime(file);
    ASSERT_TRUE(written.isValid());
    // Ten minutes of slack either way keeps the check clear of clock differences while still
    // catching a wrong date or time zone.
    EXPECT_LT(qAbs(written.secsTo(QDateTime::currentDateTime())), 600);
    EXPECT_FALSE(GetFileDateTime(dir.path()).isValid());
    EXPECT_FALSE(GetFileDateTime(dir.filePath(QStringLiteral("missing"))).isValid());
}

TEST(UtilsTest, SamePathComparesExistingFolders) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub/inner")));
    const QString sub = dir.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QFile::link(sub, dir.filePath(QStringLiteral("link"))));
    writeFile(dir.filePath(QStringLiteral("file")), "x");

    // Paths are compared by the folder they lead to, not by their text: "..", a trailing slash and
    // a symbolic link make no difference.
    EXPECT_TRUE(SamePath(sub, dir.filePath(QStringLiteral("sub/inner/.."))));
    EXPECT_TRUE(SamePath(sub + QLatin1Char('/'), dir.filePath(QStringLiteral("link"))));
    EXPECT_FALSE(SamePath(sub, dir.filePath(QStringLiteral("sub/inner"))));
    // Even identical paths are unequal when they name a plain file or nothing at all, so false
    // does not prove that two paths differ.
    EXPECT_FALSE(SamePath(dir.filePath(QStringLiteral("file")), dir.filePath(QStringLiteral("file"))));
    EXPECT_FALSE(SamePath(dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("missing"))));
}

TEST(UtilsTest, NamedValueStacks) {
    // The push hands back its third argument, not the value it stored.
    EXPECT_EQ(PushNamedValue(QStringLiteral("Stack"), 1, QStringLiteral("result")),
              QVariant(QStringLiteral("result")));
    PushNamedValue(QStringLiteral("Stack"), 2, {});
    PushNamedValue(QStringLiteral("Other"), 3, {});
    EXPECT_EQ(PopNamedValue(QStringLiteral("Stack")), QVariant(2));
    EXPECT_EQ(PopNamedValue(QStringLiteral("Stack")), QVariant(1));
    // An empty stack answers with an invalid QVariant, and "Other" keeps its value while "Stack"
    // is drained.
    EXPECT_FALSE(PopNamedValue(QStringLiteral("Stack")).isValid());
    EXPECT_EQ(PopNamedValue(QStringLiteral("Other")), QVariant(3));
}

TEST(UtilsTest, ProgramFolderAndVersion) {
    // The folder ends in a slash, so a file name can be appended directly.
    EXPECT_EQ(GetExePath(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(GetExeVersion()).hasMatch())
        << GetExeVersion().toStdString();
    EXPECT_FALSE(GetRegisteredOwner().isEmpty());
}

TEST(UtilsTest, PrimaryLanguageFollowsTheUserInterfaceLanguage) {
    // A default-constructed QLocale takes on the current default, so this must come before the
    // first setDefault.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
    EXPECT_EQ(GetPrimaryLanguage(), 7);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(GetPrimaryLanguage(), 9);
    QLocale::setDefault(QLocale(QLocale::French));
    EXPECT_EQ(GetPrimaryLanguage(), 12);
    // The default holds for the whole process; left on French, it could change later tests.
    QLocale::setDefault(saved);
}

TEST(UtilsTest, ShellExecuteStartsProgramsWithArgumentsAndWaits) {
    QTemporaryDir dir;
    // The argument list reaches the program unchanged: no shell splits or expands it.
    ASSERT_TRUE(ShellExecuteAndWait(QStringLiteral("/bin/sh"),
                                    {QStringLiteral("-c"), QStringLiteral("echo \"$1\" > out"),
                                     QStringLiteral("sh"), QStringLiteral("a b;$HOME")},
                                    dir.path(), true));
    // The script writes to a relative path, so finding the file here proves the working folder,
    // and reading it at once relies on the wait. In the call, "sh" fills $0 and the text with the
    // blank becomes $1.
    QFile out(dir.filePath(QStringLiteral("out")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("a b;$HOME\n"));

    const QString broken = dir.filePath(QStringLiteral("broken"));
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x escape.
    writeFile(broken, "\x7F"
                      "ELF not really");
    // With the execute permission set, the start has to fail on the content, not on missing
    // rights.
    QFile::setPermissions(broken, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(ShellExecuteAndWait(broken, {}, dir.path(), true));
}

TEST(UtilsTest, ShellExecuteWaitsNoLongerThanItsBound) {
    QElapsedTimer timer;
    timer.start();
    // The program lets go of the test's output at once, so nothing waits for it after the test.
    EXPECT_TRUE(ShellExecuteAndWait(QStringLiteral("/bin/sh"),
                                    {QStringLiteral("-c"), QStringLiteral("exec >/dev/null 2>&1; sleep 5")},
                                    {}, true, std::chrono::milliseconds(100)));
    // The wait is bounded at 100 ms and the program sleeps 5 s; 4 s leaves room for a slow machine
    // yet stays below a full wait. Running out of time still counts as success.
    EXPECT_LT(timer.elapsed(), 4000);
}

} // namespace
