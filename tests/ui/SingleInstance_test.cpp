/*
 * Checks that one running program takes over what later starts are given, with real program
 * processes on one side and a lock and server held by the test on the other. A later start sends a
 * flag and a file name over a local socket; the server puts the name into the splash window's
 * queue and reports an activation, and a main window built on that splash opens what is queued.
 * Most tests call becomeFirstInstance() before start(), so that the process finds the lock taken;
 * the last two leave the lock to the started processes. Server and test share one thread, so
 * waiting has to keep the event loop running.
 */
#include "cad/utils/ScopedValue.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/SingleInstance.h"
#include "ui/UiServices.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QProcess>
#include <QTabWidget>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// The program, started in the test's home with its private runtime folder: a later start hands over to
// the instance server of this test; a first start runs headless.
class SingleInstance : public UiTest {
protected:
    static constexpr int ProcessBoundMs = 20000;

    void SetUp() override {
        UiTest::SetUp();
        splash = createSplash();
    }
    // Processes end first, then the server goes while the splash it was built on and the fixture
    // its callback captures are still there.
    void TearDown() override {
        for (auto& process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(ProcessBoundMs);
            }
        }
        m_processes.clear();
        m_server.reset();
        UiTest::TearDown();
    }

    // This test holds the lock and listens as the first instance.
    void becomeFirstInstance() {
        // The lock comes before the server: a false answer means that this process now counts as
        // the first instance, which alone may listen.
        m_lock = std::make_unique<TInstanceLock>();
        ASSERT_FALSE(m_lock->IsAlreadyRunning());
        m_server = std::make_unique<TInstanceServer>(splash);
        ASSERT_TRUE(m_server->IsListening());
        m_server->OnActivationRequest = [this] { ++activations; };
    }
    // The returned pointer belongs to m_processes and stays valid until TearDown, because a
    // growing vector moves the unique_ptrs and not the processes. An empty workingFolder means the
    // test's home.
    QProcess* start(const QStringList& arguments, const QString& workingFolder = QString()) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(workingFolder.isEmpty() ? home(QString()) : workingFolder);
        process->start(QStringLiteral(ZEL_PROGRAM), arguments);
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }
    // Runs a later start to its end while this test's server answers it.
    bool runToEnd(QProcess* process) {
        // A blocking waitForFinished() would stop the server in this thread from answering, and
        // the later start would wait in vain. The exit status and code mean something only after
        // the process has ended, hence the order of the conditions.
        return WaitUntil([process] { return process->state() == QProcess::NotRunning; }, ProcessBoundMs) &&
               process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    }
    // Empties the splash's queue, oldest name first, so a second call returns only what came in
    // between.
    QStringList received() {
        QStringList names;
        while (splash->FileNameCount() > 0)
            names.append(splash->TakeFileName());
        return names;
    }
    // Connects and hangs up without sending a byte, so the probe itself hands nothing over.
    static bool socketListens() {
        QLocalSocket socket;
        socket.connectToServer(InstanceFolder() + QStringLiteral("/LZEL.socket"));
        return socket.waitForConnected(1000);
    }

    TSplashForm* splash = nullptr;
    int activations = 0;
    std::unique_ptr<TInstanceLock> m_lock;
    std::unique_ptr<TInstanceServer> m_server;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(SingleInstance, TheFileArrivesAsAnAbsolutePathOfExactlyItsCharacters) {
    becomeFirstInstance();
    const QString file = writeDrawing(QStringLiteral("Grüße 日本 ünd.Zel2"));
    // The argument is relative and the process runs in the files folder, so the later start has to
    // resolve the name against its own working folder before sending it.
    ASSERT_TRUE(runToEnd(start({QStringLiteral("Grüße 日本 ünd.Zel2")}, home(QStringLiteral("files")))));
    const QStringList names = received();
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.first(), file);
    EXPECT_EQ(names.first().size(), file.size());
    EXPECT_EQ(activations, 1);
}

TEST_F(SingleInstance, NoParameterOrAMissingFileOnlyActivates) {
    becomeFirstInstance();
    ASSERT_TRUE(runToEnd(start({})));
    ASSERT_TRUE(runToEnd(start({QStringLiteral("missing.Zel2")})));
    // The third start names a path that exists but is a folder; it too counts as an activation
    // without a file.
    ASSERT_TRUE(runToEnd(start({home(QString())})));
    EXPECT_TRUE(received().isEmpty());
    EXPECT_EQ(activations, 3);
}

TEST_F(SingleInstance, ANameSentBeforeTheMainWindowExistsOpensAtItsCreation) {
    becomeFirstInstance();
    const QString file = writeDrawing(QStringLiteral("early.Zel2"));
    ASSERT_TRUE(runToEnd(start({file})));
    // The name waits in the queue while there is no main window; createMainForm() then gets the
    // same splash and takes it from there.
    EXPECT_EQ(splash->FileNameCount(), 1);
    createMainForm({}, splash);
    EXPECT_EQ(tabCaptions(), QStringList({"early.Zel2"}));
}

TEST_F(SingleInstance, TwoQuickLaterStartsOpenInArrivalOrder) {
    becomeFirstInstance();
    TZelMainForm* window = createMainForm({}, splash);
    QStringList arrivals;
    (void)window;
    // Wrapped after the main window is created, so that the handler copied into open is the one in
    // place by then. The name is noted before open runs, because opening may take it out of the
    // queue.
    splash->OnFileReceived = [&, open = splash->OnFileReceived](TSplashForm* sender) {
        arrivals.append(QFileInfo(sender->QueuedNames().last()).fileName());
        open(sender);
    };
    QProcess* first = start({writeDrawing(QStringLiteral("one.Zel2"))});
    QProcess* second = start({writeDrawing(QStringLiteral("two.Zel2"))});
    ASSERT_TRUE(runToEnd(first));
    ASSERT_TRUE(runToEnd(second));
    ASSERT_EQ(arrivals.size(), 2);
    // Two processes race, so either file may come first; the tabs are compared with the noted
    // order and not with a fixed one.
    EXPECT_EQ(tabCaptions(), arrivals);
}

// A later start's message may arrive in pieces; a connection that ends before its message is whole hands
// nothing over and is closed.
TEST_F(SingleInstance, AMessageInPiecesArrivesWholeAndAHalfMessageIsDropped) {
    becomeFirstInstance();
    const QString file = writeDrawing(QStringLiteral("pieces.Zel2"));
    QByteArray message;
    // The same layout as a real hand-over: one byte for the flag, four for the length of the name
    // in bytes, then two for each UTF-16 unit. A path of 40 characters gives 1 + 4 + 80 = 85
    // bytes.
    QDataStream(&message, QIODevice::WriteOnly) << true << file;
    const QString socketPath = InstanceFolder() + QStringLiteral("/LZEL.socket");
    {
        QLocalSocket halfSender;
        halfSender.connectToServer(socketPath);
        ASSERT_TRUE(halfSender.waitForConnected(1000));
        halfSender.write(message.left(message.size() / 2));
        ASSERT_TRUE(halfSender.waitForBytesWritten(1000));
        // Waits until the server has accepted the connection; otherwise the count of 0 expected
        // below could also mean that it had not been noticed yet.
        ASSERT_TRUE(WaitUntil([&] { return m_server->OpenConnectionCount() == 1; }));
    }
    EXPECT_TRUE(WaitUntil([&] { return m_server->OpenConnectionCount() == 0; }));
    EXPECT_EQ(activations, 0);
    EXPECT_TRUE(received().isEmpty());
    QLocalSocket sender;
    sender.connectToServer(socketPath);
    ASSERT_TRUE(sender.waitForConnected(1000));
    // The first piece holds the flag, the length and one character (1 + 4 + 2), so the server
    // knows early how much is still to come. A message of 85 bytes goes out as twelve full pieces
    // and one of a single byte.
    constexpr qsizetype piece = 7;
    for (qsizetype at = 0; at < message.size(); at += piece) {
        EXPECT_EQ(activations, 0) << "nothing before the message is whole";
        sender.write(message.mid(at, piece));
        ASSERT_TRUE(sender.waitForBytesWritten(1000));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(WaitUntil([&] { return activations == 1; }));
    // The answer may already be in the buffer, in which case no further readyRead comes; so the
    // buffer is looked at first. The zero timeout keeps the wait from blocking the server's
    // thread.
    EXPECT_TRUE(WaitUntil([&] { return sender.bytesAvailable() > 0 || sender.waitForReadyRead(0); }))
        << "the sender hears back";
    EXPECT_EQ(received(), QStringList(file));
}

// A sender that goes on sending what can never be a whole hand-over is dropped once it passed the bound,
// without waiting for it to close.
TEST_F(SingleInstance, ASenderOfEndlessBytesIsDropped) {
    becomeFirstInstance();
    QByteArray announce;
    // Announces a name of 2147483646 bytes, of which only a small part follows, so the message
    // stays incomplete however much is sent.
    QDataStream(&announce, QIODevice::WriteOnly) << true << quint32(0x7ffffffe);
    QLocalSocket sender;
    sender.connectToServer(InstanceFolder() + QStringLiteral("/LZEL.socket"));
    ASSERT_TRUE(sender.waitForConnected(1000));
    sender.write(announce);
    ASSERT_TRUE(WaitUntil([&] { return m_server->OpenConnectionCount() == 1; }));
    const QByteArray filler(64 * 1024, 'x');
    // Stops as soon as the server hangs up, or once the filler alone exceeds the bound.
    for (qsizetype sent = 0; sent <= MaxHandOverSize && sender.state() == QLocalSocket::ConnectedState;
         sent += filler.size()) {
        sender.write(filler);
        sender.waitForBytesWritten(1000);
        QCoreApplication::processEvents();
    }
    // The sender is still in scope and has not closed, so a count of 0 comes from the server's
    // side.
    EXPECT_TRUE(WaitUntil([&] { return m_server->OpenConnectionCount() == 0; }));
    EXPECT_EQ(activations, 0);
}

// The bytes of a hand-over, whole, in part and beyond the bound.
TEST(HandOverMessage, IsReadWholeOnlyAndRefusedBeyondItsBound) {
    QByteArray whole;
    QDataStream(&whole, QIODevice::WriteOnly) << true << QStringLiteral("/home/a/Schütz ü.Zel2");
    QByteArray activationOnly;
    QDataStream(&activationOnly, QIODevice::WriteOnly) << false << QString();
    QByteArray endless;
    QDataStream(&endless, QIODevice::WriteOnly) << true << quint32(0x7ffffffe);
    // Five bytes of flag and length plus MaxHandOverSize of filler: just beyond the bound.
    endless.append(QByteArray(MaxHandOverSize, 'x'));
    struct Case {
        const char* name;
        QByteArray bytes;
        THandOverRead read;
        bool hasFile;
        QString file;
    };
    const Case cases[] = {
        {"whole", whole, THandOverRead::Complete, true, QStringLiteral("/home/a/Schütz ü.Zel2")},
        {"whole with more behind", whole + "rest", THandOverRead::Complete, true,
         QStringLiteral("/home/a/Schütz ü.Zel2")},
        {"activation only", activationOnly, THandOverRead::Complete, false, QString()},
        {"half", whole.left(whole.size() / 2), THandOverRead::Incomplete, false, QString()},
        {"nothing", QByteArray(), THandOverRead::Incomplete, false, QString()},
        {"endless", endless, THandOverRead::Refused, false, QString()},
    };
    for (const Case& c : cases) {
        bool hasFile = false;
        QString file;
        EXPECT_EQ(ReadHandOver(c.bytes, hasFile, file), c.read) << c.name;
        // The outputs count only for a complete message; hasFile and file in the other rows are
        // not compared.
        if (c.read == THandOverRead::Complete) {
            EXPECT_EQ(hasFile, c.hasFile) << c.name;
            EXPECT_EQ(file, c.file) << c.name;
        }
    }
}

// Boxes that a user answers late: each stays open, running its own event loop, until the condition holds
// (or the bound passed), and is recorded.
class LateAnsweredBoxes : public RecordingMessageBoxService {
public:
    explicit LateAnsweredBoxes(std::function<bool()> answerWhen) : m_answerWhen(std::move(answerWhen)) {}
    // Recorded before the wait, so the test can see the box while it is still open. If the bound
    // passes first, answeredInTime stays false and the test fails instead of hanging.
    void Inform(QWidget* parent, const QString& text) override {
        RecordingMessageBoxService::Inform(parent, text);
        answeredInTime = WaitUntil(m_answerWhen, 2 * HandOverTimeoutMs);
    }
    bool answeredInTime = false;

private:
    std::function<bool()> m_answerWhen;
};

TEST_F(SingleInstance, ABoxAnsweredAfterTheLaterStartEndedKeepsTheProgramAndItsDrawings) {
    becomeFirstInstance();
    TZelMainForm* window = createMainForm({}, splash);
    const QString file = writeDrawing(QStringLiteral("open.Zel2"));
    window->OpenDrawing(file);
    const QStringList tabsBefore = tabCaptions();
    m_boxes.reset();
    // Read by the box's condition in the main thread while the sender's thread sets it, hence
    // atomic. The plain acknowledged is read only after the join.
    std::atomic<bool> senderDone = false;
    bool acknowledged = false;
    // Answered once the later start has ended and the running instance has seen its connection close.
    auto* late = new LateAnsweredBoxes([&] { return senderDone && m_server->OpenConnectionCount() == 0; });
    const TScopedValue lateBoxes(UiServices().MessageBoxes, std::shared_ptr<MessageBoxService>(late));
    // Passing on blocks until it is answered, so it needs a thread of its own: the server and the
    // box run in this one.
    std::thread sender([&] {
        acknowledged = PassToRunningInstance({file});
        senderDone = true;
    });
    // The box opens from within this wait and runs its own loop inside it, so control comes back
    // here only after the box was answered.
    const bool boxShown = WaitUntil([late] { return !late->boxes.isEmpty(); }, 2 * HandOverTimeoutMs);
    sender.join();
    // Asserted after the join, because leaving the test with a joinable thread would terminate the
    // whole test program.
    ASSERT_TRUE(boxShown);
    EXPECT_TRUE(late->answeredInTime);
    EXPECT_TRUE(acknowledged);
    EXPECT_EQ(late->Texts(QStringLiteral("Inform")),
              QStringList({QStringLiteral("Die Datei ist bereits geöffnet:\r\n") + file}));
    EXPECT_EQ(tabCaptions(), tabsBefore);
    EXPECT_EQ(activations, 1);
    // Another start shows that the server still answers after the late box.
    ASSERT_TRUE(runToEnd(start({})));
    EXPECT_EQ(activations, 2);
}

TEST_F(SingleInstance, ALaterStartRaisesAMinimisedMainWindow) {
    becomeFirstInstance();
    TZelMainForm* window = createMainForm({}, splash);
    // Replaces the counting callback by the window's own answer, so activations stays at 0 here.
    m_server->OnActivationRequest = [window] { window->AnswerInstanceMessage(); };
    window->showMinimized();
    ASSERT_TRUE(runToEnd(start({})));
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(SingleInstance, AKilledFirstInstanceLeavesNoLockBehind) {
    QProcess* first = start({});
    // The kill must hit an instance that is already listening; a process killed earlier might not
    // have held the lock yet.
    ASSERT_TRUE(WaitUntil([] { return socketListens(); }, ProcessBoundMs));
    first->kill();
    ASSERT_TRUE(first->waitForFinished(ProcessBoundMs));
    TInstanceLock lock;
    EXPECT_FALSE(lock.IsAlreadyRunning());
}

TEST_F(SingleInstance, TwoFirstStartsAtOnceGiveOneInstance) {
    QProcess* one = start({});
    QProcess* two = start({});
    ASSERT_TRUE(WaitUntil(
        [&] { return one->state() == QProcess::NotRunning || two->state() == QProcess::NotRunning; },
        ProcessBoundMs));
    // If both have ended, the second one is taken as running and the check of its state below
    // fails.
    QProcess* ended = one->state() == QProcess::NotRunning ? one : two;
    QProcess* running = ended == one ? two : one;
    EXPECT_EQ(ended->exitCode(), 0);
    // The surviving process may still be starting when the other one ends, so its socket is waited
    // for.
    EXPECT_TRUE(WaitUntil([] { return socketListens(); }, ProcessBoundMs));
    EXPECT_EQ(running->state(), QProcess::Running);
    TInstanceLock lock;
    EXPECT_TRUE(lock.IsAlreadyRunning());
}

} // namespace
