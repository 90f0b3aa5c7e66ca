// zel-contenttool as the build calls it: exit code 0 on success, 1 with the message on stderr when the
// input or the database is at fault, 2 with the usage for a wrong call.

#include "tests/tools/contenttool/ContentToolTest.h"

#include <QProcess>

namespace {

// Starts the real executable as a process of its own on the fixture's files, so argument parsing,
// exit code and stderr are tested together. ZEL_CONTENTTOOL has to be a string literal with the
// program's path, set by the build.
class ContentToolCommand : public ContentToolTest {
protected:
    // Runs the tool; answers its exit code and keeps what it wrote to stderr.
    int run(const QStringList& arguments) {
        QProcess tool;
        // Without it, Qt would warn on stderr about the missing runtime folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Some tests compare stderr as a whole, so a single additional warning line would make
        // them fail.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(ZEL_CONTENTTOOL), arguments);
        // The limit is 60 seconds. It is an EXPECT because the fatal ASSERT macros return without
        // a value and cannot be used in a function that answers an int.
        EXPECT_TRUE(tool.waitForFinished(60000));
        m_errors = QString::fromUtf8(tool.readAllStandardError());
        // A crash gives -1, which differs from each of the tool's own codes 0, 1 and 2 and so
        // cannot pass for an expected refusal.
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    // Names the same files as buildRequest(), so the result lies at out() and rows() and change()
    // work on it as after build().
    QStringList buildArguments() const {
        return {QStringLiteral("build"),
                QStringLiteral("--manifest"),
                path(QStringLiteral("manifest.tsv")),
                QStringLiteral("--menu"),
                path(QStringLiteral("menu.tsv")),
                QStringLiteral("--dictionary"),
                path(QStringLiteral("dictionary.tsv")),
                QStringLiteral("--inputs"),
                inputs(),
                QStringLiteral("--out"),
                out()};
    }

    // Replaced by each run, so it has to be looked at before the next one.
    QString m_errors;
};

TEST_F(ContentToolCommand, BuildsChecksAndRendersFromTheCommandLine) {
    EXPECT_EQ(run(buildArguments()), 0) << m_errors.toStdString();
    EXPECT_EQ(run({QStringLiteral("check"), QStringLiteral("--db"), out()}), 0) << m_errors.toStdString();
    writeText(QStringLiteral("bild.svg"),
              QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"/>"));
    EXPECT_EQ(run({QStringLiteral("picture"), QStringLiteral("--svg"), path(QStringLiteral("bild.svg")),
                   QStringLiteral("--out"), path(QStringLiteral("bild.png")), QStringLiteral("--width"),
                   QStringLiteral("60")}),
              0)
        << m_errors.toStdString();
    // The SVG is 20 x 10, so a width of 60 gives a height of 60 * 10 / 20 = 30. A missing or
    // unreadable file would load as a null image and fail here as well.
    EXPECT_EQ(QImage(path(QStringLiteral("bild.png"))).size(), QSize(60, 30));
}

TEST_F(ContentToolCommand, ReportsAFaultyLineAndWritesNoDatabase) {
    // Replaces the dictionary written by SetUp. The German term is repeated with another
    // translation, so the second line is refused although the two lines differ.
    writeText(QStringLiteral("dictionary.tsv"), QStringLiteral("Ventil\tvalve\nVentil\tvalve body\n"));
    EXPECT_EQ(run(buildArguments()), 1);
    EXPECT_EQ(m_errors.trimmed(), QStringLiteral("%1, Zeile 2: \"Ventil\" steht schon in Zeile 1")
                                      .arg(path(QStringLiteral("dictionary.tsv"))));
    EXPECT_FALSE(QFile::exists(out()));
}

TEST_F(ContentToolCommand, ReportsTheFindingsOfABrokenDatabase) {
    // Fatal on failure, because change() needs the database that this run builds.
    ASSERT_EQ(run(buildArguments()), 0) << m_errors.toStdString();
    change(QStringLiteral("DELETE FROM help WHERE idlang = 7"));
    EXPECT_EQ(run({QStringLiteral("check"), QStringLiteral("--db"), out()}), 1);
    // The path stands before the finding, and comparing all of stderr also proves that this damage
    // causes no second finding.
    EXPECT_EQ(m_errors.trimmed(), QStringLiteral("%1: Die Hilfe der Sprache 7 fehlt").arg(out()));
}

TEST_F(ContentToolCommand, ShowsHowToCallItForAWrongCall) {
    // In order: no command, an unknown one, a build without its inputs, a check without a database
    // and a width that is no number. The last call is otherwise complete, and a.svg is not created
    // here: code 2 instead of 1 shows that the width is judged before the picture is read.
    const QStringList wrongCalls[] = {
        {},
        {QStringLiteral("make")},
        {QStringLiteral("build"), QStringLiteral("--out"), out()},
        {QStringLiteral("check")},
        {QStringLiteral("picture"), QStringLiteral("--svg"), QStringLiteral("a.svg"), QStringLiteral("--out"),
         QStringLiteral("a.png"), QStringLiteral("--width"), QStringLiteral("breit")}};
    for (const QStringList& arguments : wrongCalls) {
        // Names the failing call in the output, since all of them share the same two expectations.
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(run(arguments), 2);
        EXPECT_TRUE(m_errors.startsWith(QStringLiteral("Aufruf: zel-contenttool"))) << m_errors.toStdString();
    }
}

} // namespace
