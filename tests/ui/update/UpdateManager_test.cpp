/*
 * Runs the update check against a small local web server and looks at three things: the requests
 * that arrive, the messages reported and the settings left behind. A test sets the server's
 * answer, starts a check and waits, with client and server sharing one event loop. A newer version
 * is reported through a callback, and a separate call then remembers the version and the day.
 * Checks that fail or find nothing new must leave both settings unchanged, so that a later start
 * asks again. The last tests use the main window's own manager and handler.
 */
#include "cad/utils/ScopedValue.h"
#include "model/settings/ZelSettings.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/PlugInLibrary.h"
#include "ui/UiServices.h"
#include "ui/update/UpdateManager.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A one-page web server on 127.0.0.1 that counts the requests it receives and answers each one as told.
class UpdateServer : public QObject {
public:
    // Answer sends status and body, Close hangs up without a reply, and Hold leaves the connection
    // open so that the check keeps running.
    enum class TBehaviour { Answer, Close, Hold };

    UpdateServer() {
        // Port 0 lets the system pick a free port, so parallel runs do not collide. Connections
        // are accepted only while the test processes events.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] { acceptConnections(); });
    }

    quint16 Port() const { return m_server.serverPort(); }
    int Requests() const { return m_requests; }

    // Read when a complete request has arrived, so a test can change these between two checks.
    TBehaviour behaviour = TBehaviour::Answer;
    int status = 200;
    QByteArray body;

private:
    void acceptConnections() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // The socket now lives as long as this object and is not destroyed together with
            // m_server.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        }
    }
    // TCP may deliver a request in pieces, so the bytes are gathered per socket until the blank
    // line that ends the header. The update request is a GET without a body, so nothing follows
    // that line.
    void readRequest(QTcpSocket* socket) {
        QByteArray& request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // Invalidates the reference "request", which must not be used from here on.
        m_pending.remove(socket);
        // Counted before the behaviour is looked at, so closed and held requests count too.
        ++m_requests;
        if (behaviour == TBehaviour::Hold)
            return;
        if (behaviour == TBehaviour::Answer)
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Bytes still waiting are sent before the connection closes, so the answer is not cut off.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
    int m_requests = 0;
};

QByteArray updateText(const QString& version, const QString& german = QStringLiteral("Neu: 2.0.0.1"),
                      const QString& english = QStringLiteral("New: 2.0.0.1")) {
    // Passing all three texts to one arg() call replaces them in a single pass, so a percent sign
    // in a message is not taken for a placeholder.
    return QStringLiteral("[ZEL]\r\nVersion=%1\r\nMessage.07=%2\r\nMessage.09=%3\r\n")
        .arg(version, german, english)
        .toUtf8();
}

class UpdateCheck : public UiTest {
protected:
    // A fixed day in place of the real date, so that the check period can be calculated exactly.
    const QDate today{2026, 12, 17};

    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(server.Port() != 0);
        // The language of the default locale selects the message: German takes Message.07, English
        // Message.09. It is a process-wide setting, so TearDown() puts it back.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        settings().WriteString(QStringLiteral("Update"), QStringLiteral("Address"),
                               QStringLiteral("127.0.0.1:%1/zel/update.txt").arg(server.Port()));
        settings().SetLastReportedVersion(QStringLiteral("2.0.0.0"));
        newManager();
    }
    void TearDown() override {
        manager.reset();
        QLocale::setDefault(QLocale::c());
        UiTest::TearDown();
    }

    // Stands for a new start of the program: a manager checks once, so a second check in a test
    // needs a new one. Settings and collected messages stay as they are.
    void newManager() {
        manager = std::make_unique<TLUpdateManager>(nullptr);
        manager->SetTodaySource([this] { return today; });
        manager->OnUpdateAvailable = [this] { shown.append(manager->MessageText()); };
    }

    // Starts a check with the local version 2.0.0.0 and waits until it ended and its notification arrived.
    void check() {
        manager->StartUpdateCheck(QStringLiteral("2.0.0.0"));
        ASSERT_TRUE(WaitUntil([&] { return !manager->IsChecking(); }));
        // The notification may still be queued when IsChecking() turns false. Without these two
        // calls a test could look at "shown" too early.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The main window's handler: the message is shown, then remembered.
    void showAndRemember() {
        ASSERT_FALSE(shown.isEmpty());
        // Stores the reported version and today's date, which is what starts the waiting period.
        manager->RememberReportedVersion();
    }

    UpdateServer server;
    std::unique_ptr<TLUpdateManager> manager;
    QStringList shown;
};

// The expected result is -1, 0 or 1 for the order of a and b, and -2 when they cannot be compared.
struct VersionCase {
    const char* a;
    const char* b;
    int expected;
};

class CompareVersionsTable : public testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionsTable, AnswersOrderOrMalformed) {
    EXPECT_EQ(CompareVersions(QString::fromLatin1(GetParam().a), QString::fromLatin1(GetParam().b)),
              GetParam().expected);
}

// Parts are compared as numbers, so 10 is above 9, and blanks separate them as well as dots. Three
// or five parts, an empty part, a letter or a minus sign give -2. The last case still gives 1: 3
// against 2 decides at the first part, before the x matters. In "2.0.a.1" the first two parts are
// equal, so the letter is reached.
INSTANTIATE_TEST_SUITE_P(
    Versions, CompareVersionsTable,
    testing::Values(VersionCase{"2.0.0.0", "2.0.0.1", -1}, VersionCase{"2.0.0.1", "2.0.0.0", 1},
                    VersionCase{"2.0.0.0", "2.0.0.0", 0}, VersionCase{"1.9.9.9", "2.0.0.0", -1},
                    VersionCase{"2.0.0.10", "2.0.0.9", 1}, VersionCase{"2 0 0 1", "2.0.0.1", 0},
                    VersionCase{"2.0.0", "2.0.0.1", -2}, VersionCase{"2.0.0.1", "2.0.0.0.0", -2},
                    VersionCase{"2.0.a.1", "2.0.0.1", -2}, VersionCase{"2.0.0.1", "", -2},
                    VersionCase{"2..0.1", "2.0.0.1", -2}, VersionCase{"2.0.0.-1", "2.0.0.1", -2},
                    VersionCase{"3.0.0.x", "2.0.0.1", 1}),
    [](const testing::TestParamInfo<VersionCase>& param) { return "Case" + std::to_string(param.index); });

TEST_F(UpdateCheck, ANewerVersionIsShownOnceAndThenNotAskedForDuringThePeriod) {
    server.body = updateText(QStringLiteral("2.0.0.1"));
    check();
    EXPECT_EQ(shown, QStringList({"Neu: 2.0.0.1"}));
    showAndRemember();
    EXPECT_EQ(settings().GetLastReportedVersion(), QStringLiteral("2.0.0.1"));
    EXPECT_EQ(settings().GetLastChecked(), today);

    // The next start within the period asks nothing.
    newManager();
    check();
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(UpdateCheck, AfterThePeriodTheReportedVersionIsAskedForButNotShownAgain) {
    settings().SetLastReportedVersion(QStringLiteral("2.0.0.1"));
    // Exactly one full period ago, the first day on which a check is due again. If the period were
    // 7 days, this would be 10 December 2026.
    settings().SetLastChecked(today.addDays(-settings().GetCheckPeriod()));
    server.body = updateText(QStringLiteral("2.0.0.1"));
    check();
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(UpdateCheck, AVersionThatIsNotNewerShowsNothingAndKeepsAsking) {
    for (const char* version : {"2.0.0", "2.0.a.1", "2.0.0.0", "1.9.0.0", ""}) {
        SCOPED_TRACE(version);
        server.body = updateText(QString::fromLatin1(version));
        // Each version needs a new manager. No date is stored after such an answer, so the next
        // one asks again and the five versions make five requests.
        newManager();
        check();
        EXPECT_TRUE(shown.isEmpty());
    }
    EXPECT_EQ(server.Requests(), 5);
    EXPECT_FALSE(settings().GetLastChecked().isValid());
    EXPECT_EQ(settings().GetLastReportedVersion(), QStringLiteral("2.0.0.0"));
}

TEST_F(UpdateCheck, ADisabledCheckMakesNoRequestNotEvenAtShutdown) {
    settings().SetCheckUpdate(false);
    server.body = updateText(QStringLiteral("2.0.0.1"));
    manager->StartUpdateCheck(QStringLiteral("2.0.0.0"));
    EXPECT_FALSE(manager->IsChecking());
    // Destroying the manager must not start a request either. The events are processed afterwards
    // so that a late connection would still be counted.
    manager.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(UpdateCheck, AnEmptyLocalVersionMakesNoRequest) {
    manager->StartUpdateCheck(QString());
    EXPECT_FALSE(manager->IsChecking());
}

TEST_F(UpdateCheck, TheCheckRunsOncePerManager) {
    server.body = updateText(QStringLiteral("2.0.0.1"));
    check();
    // Nothing was remembered after the first check, so the period has not begun. It is the manager
    // itself that refuses to ask twice.
    check();
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(UpdateCheck, AnEnglishUserInterfaceShowsTheOtherMessage) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    server.body = updateText(QStringLiteral("2.0.0.1"));
    check();
    EXPECT_EQ(shown, QStringList({"New: 2.0.0.1"}));
}

TEST_F(UpdateCheck, OnlyTheProgramsOwnSectionCounts) {
    // The section name matches regardless of case, but as a whole: [zel] counts, [ZELVIEW] does
    // not. The higher versions around it would win if sections were mixed up. This answer also
    // uses bare \n line ends, unlike updateText().
    server.body =
        "[ZELVIEW]\nVersion=9.0.0.0\nMessage.07=falsch\n[zel]\nVersion=2.0.0.1\nMessage.07=richtig\n"
        "[Other.exe]\nVersion=9.9.9.9\n";
    check();
    EXPECT_EQ(shown, QStringList({"richtig"}));

    server.body = "[ZELVIEW]\nVersion=9.0.0.0\nMessage.07=falsch\n";
    newManager();
    check();
    // Still 1 from the first check: an answer without the program's section reports nothing.
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(UpdateCheck, AnAnswerInWindows1252IsRead) {
    // The bytes for ö and ß in this encoding are not valid UTF-8, so reading the answer as UTF-8
    // alone would spoil the message.
    server.body = QStringEncoder("windows-1252").encode(u"[ZEL]\nVersion=2.0.0.1\nMessage.07=Größer\n"_qs);
    check();
    EXPECT_EQ(shown, QStringList({"Größer"}));
}

TEST_F(UpdateCheck, AFailedRequestChangesNothing) {
    struct Failure {
        const char* name;
        UpdateServer::TBehaviour behaviour;
        int status;
        QByteArray body;
    };
    // Begins with a valid newer version and is longer than the limit by the length of that text,
    // so only its size can make the check fail. The 404 answer carries a valid text for the same
    // reason.
    const QByteArray oversized =
        updateText(QStringLiteral("2.0.0.1")) + QByteArray(TLUpdateManager::MaxAnswerSize, ';');
    const Failure failures[] = {
        {"404", UpdateServer::TBehaviour::Answer, 404, updateText(QStringLiteral("2.0.0.1"))},
        {"closed", UpdateServer::TBehaviour::Close, 200, {}},
        {"oversized", UpdateServer::TBehaviour::Answer, 200, oversized},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        server.behaviour = failure.behaviour;
        server.status = failure.status;
        server.body = failure.body;
        newManager();
        check();
        EXPECT_TRUE(shown.isEmpty());
    }
    // Qt sends a GET once more when its connection closed before any answer.
    EXPECT_GE(server.Requests(), 3);
    EXPECT_FALSE(settings().GetLastChecked().isValid());
    EXPECT_EQ(settings().GetLastReportedVersion(), QStringLiteral("2.0.0.0"));
}

TEST_F(UpdateCheck, ARefusedConnectionChangesNothing) {
    quint16 closedPort = 0;
    {
        // Listens briefly to obtain a free port, then gives it up at the end of the block, so that
        // a connection to it is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    settings().WriteString(QStringLiteral("Update"), QStringLiteral("Address"),
                           QStringLiteral("127.0.0.1:%1/update.txt").arg(closedPort));
    check();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(settings().GetLastChecked().isValid());
}

// The network lives in a plug-in; without it the check fails as silently as without a network.
TEST_F(UpdateCheck, AMissingNetworkPlugInChangesNothingAndShowsNothing) {
    // An existing but empty folder, so the plug-in cannot be found there. The server offers a
    // newer version all the same, and a request that got through would be noticed.
    ASSERT_TRUE(QDir().mkpath(home(QStringLiteral("noplugins"))));
    const TScopedValue noPlugIns(UiServices().PlugInFolder, home(QStringLiteral("noplugins")));
    server.body = updateText(QStringLiteral("2.0.0.1"));
    check();
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(boxes().Texts(QStringLiteral("ShowError")).isEmpty());
    EXPECT_FALSE(settings().GetLastChecked().isValid());
    EXPECT_EQ(settings().GetLastReportedVersion(), QStringLiteral("2.0.0.0"));
}

TEST_F(UpdateCheck, DestroyingTheManagerAbortsARunningRequest) {
    server.behaviour = UpdateServer::TBehaviour::Hold;
    manager->StartUpdateCheck(QStringLiteral("2.0.0.0"));
    // Waits until the request has reached the server, so that the manager is destroyed in the
    // middle of a check. The callback uses the manager, so it must not be called afterwards.
    ASSERT_TRUE(WaitUntil([&] { return server.Requests() == 1; }));
    EXPECT_TRUE(manager->IsChecking());
    manager.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(UpdateCheck, TheMainWindowShowsTheMessageAsPlainTextAndRemembersIt) {
    server.body = updateText(QStringLiteral("2.0.0.1"), QStringLiteral("<b>2.0.0.1</b> ist da"));
    TZelMainForm* window = createMainForm();
    // The window has a manager of its own, which does not know the fixture's fixed day. Its
    // handler is the real one, so the version and date below are stored by the window, not by the
    // test.
    window->UpdateManager()->SetTodaySource([this] { return today; });
    window->UpdateManager()->StartUpdateCheck(QStringLiteral("2.0.0.0"));
    ASSERT_TRUE(WaitUntil([&] { return !boxes().Texts(QStringLiteral("ShowPlainText")).isEmpty(); }));
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowPlainText")), QStringList({"<b>2.0.0.1</b> ist da"}));
    EXPECT_EQ(settings().GetLastReportedVersion(), QStringLiteral("2.0.0.1"));
    EXPECT_EQ(settings().GetLastChecked(), today);
}

// Showing the main window starts a due check, but only once the window has been painted: setting up the
// network costs time that the first sight of the window does not wait for.
TEST_F(UpdateCheck, TheMainWindowAsksOnceItIsPainted) {
    // The application version is process-wide, so it is saved here and put back at the end.
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0.0"));
    TZelMainForm* window = createShownMainForm();
    EXPECT_FALSE(window->UpdateManager()->IsChecking()) << "not while showing";
    // An EXPECT rather than an ASSERT: after a failure the test goes on and still restores the
    // version.
    EXPECT_TRUE(WaitUntil([&] { return server.Requests() == 1; }));
    QCoreApplication::setApplicationVersion(version);
}

} // namespace
