// zel-libtool build writes the library only from entries that its own check passes, and reads no entry
// file from outside the library's folder: a bad entry fails both commands, names the fault and leaves no
// library behind.

#include "tests/tools/libtool/LibraryData.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct BadEntryCase {
    std::string name;
    friend void PrintTo(const BadEntryCase& bad, std::ostream* out) { *out << bad.name; }
    // The entry's file, relative to the manifest's folder, its first class and its bytes, made from the
    // shipped relay entry.
    QString file;
    QString firstClass;
    QByteArray (*bytes)(const QByteArray& relay);
    // What the tool says about it; empty for an entry that keeps every rule.
    QString finding;
};

QByteArray asShipped(const QByteArray& relay) {
    return relay;
}
QByteArray randomBytes(const QByteArray&) {
    QByteArray bytes;
    for (int i = 0; i < 512; ++i)
        bytes.append(char((i * 7919 + 13) % 256));
    return bytes;
}
QByteArray cutInHalf(const QByteArray& relay) {
    return relay.left(relay.size() / 2);
}

class LibraryBuild : public testing::TestWithParam<BadEntryCase> {
protected:
    // The tool's exit code for the command on a manifest of the one entry; its messages in errors.
    int run(const QString& command, QString& errors) {
        QProcess tool;
        QStringList arguments{command, QStringLiteral("--manifest"), manifestPath()};
        if (command == QLatin1String("build"))
            arguments << QStringLiteral("--out") << libraryPath();
        tool.start(QStringLiteral(ZEL_LIBTOOL), arguments);
        EXPECT_TRUE(tool.waitForFinished(60000));
        errors = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitCode();
    }
    void writeEntry(const BadEntryCase& entry) {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("library/sub")));
        const QByteArray relay = ShippedEntryBytes(ShippedEntry("Relais"));
        ASSERT_FALSE(relay.isEmpty());
        QFile file(QDir(m_home.filePath(QStringLiteral("library"))).filePath(entry.file));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(entry.bytes(relay));
        file.close();
        QFile manifest(manifestPath());
        ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
        manifest.write(
            QStringLiteral("folder\tWurzel\tRoot\nentry\tWurzel\tRelais\tRelay coil\t-\t%1\t%2\tsim\ttext\n")
                .arg(entry.file, entry.firstClass)
                .toUtf8());
    }
    QString manifestPath() const { return m_home.filePath(QStringLiteral("library/manifest.tsv")); }
    QString libraryPath() const { return m_home.filePath(QStringLiteral("Zel_Parts.ABS")); }

private:
    QTemporaryDir m_home;
};

TEST_P(LibraryBuild, WritesTheLibraryOnlyFromEntriesThatCheckPasses) {
    const BadEntryCase& entry = GetParam();
    writeEntry(entry);
    QString checked;
    QString built;
    const int checkCode = run(QStringLiteral("check"), checked);
    const int buildCode = run(QStringLiteral("build"), built);
    if (entry.finding.isEmpty()) {
        EXPECT_EQ(checkCode, 0) << checked.toStdString();
        EXPECT_EQ(buildCode, 0) << built.toStdString();
        EXPECT_TRUE(QFile::exists(libraryPath()));
        return;
    }
    EXPECT_EQ(checkCode, 1);
    EXPECT_EQ(buildCode, 1);
    EXPECT_TRUE(checked.contains(entry.finding)) << checked.toStdString();
    EXPECT_TRUE(built.contains(entry.finding)) << built.toStdString();
    EXPECT_FALSE(QFile::exists(libraryPath())) << "a library was written";
    EXPECT_FALSE(QFile::exists(libraryPath() + QStringLiteral(".new"))) << "a partial library was left";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LibraryBuild,
    testing::Values(
        BadEntryCase{"AsShipped", QStringLiteral("relais.txt"), QStringLiteral("TLRelay"), asShipped, {}},
        BadEntryCase{"RandomBytes", QStringLiteral("relais.txt"), QStringLiteral("TLRelay"), randomBytes,
                     QStringLiteral("relais.txt: ")},
        BadEntryCase{"CutInHalf", QStringLiteral("relais.txt"), QStringLiteral("TLRelay"), cutInHalf,
                     QStringLiteral("relais.txt: ")},
        BadEntryCase{"WrongFirstClass", QStringLiteral("relais.txt"), QStringLiteral("TLSignalLamp"),
                     asShipped, QStringLiteral("erstes Objekt ist TLRelay statt TLSignalLamp")},
        BadEntryCase{"OutsideTheFolder", QStringLiteral("../relais.txt"), QStringLiteral("TLRelay"),
                     asShipped,
                     QStringLiteral("die Datei \"../relais.txt\" liegt nicht im Ordner der Bibliothek")},
        BadEntryCase{"BelowButLeaving", QStringLiteral("sub/../../relais.txt"), QStringLiteral("TLRelay"),
                     asShipped, QStringLiteral("liegt nicht im Ordner der Bibliothek")}),
    [](const testing::TestParamInfo<BadEntryCase>& entry) { return entry.param.name; });

} // namespace
