#pragma once

// One running instance per user. The lock file "LZEL.lock" in the user's private runtime folder stands for
// the instance mutex: the first start holds the system's lock on it for its whole run (the system releases
// it when the process ends, however it ends), so of two first starts at once only one gets it. The first
// instance listens on the local socket "LZEL.socket" beside it; a later start hands its file name over there,
// asks for activation and ends.
//
// The hand-over message is one QDataStream record: a flag whether a file follows, the absolute file name.
// The receiver acknowledges with one byte as soon as it has the whole record and closes the connection;
// then it answers the activation request and queues the name in the splash window (which opens it at
// once when the main window listens). The sender waits for the acknowledgement at most HandOverTimeoutMs.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class TSplashForm;

// The folder of the lock and the socket: the user's private runtime folder.
QString InstanceFolder();

class TInstanceLock {
public:
    explicit TInstanceLock(const QString& folder = InstanceFolder());
    // Releases the lock.
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // True when another instance holds the lock; otherwise this object holds it from now on. A lock that
    // cannot be made for any other reason counts as no other instance.
    bool IsAlreadyRunning();

private:
    QString m_path;
    // The open lock file while this object holds the lock; -1 otherwise.
    int m_descriptor = -1;
};

// The first instance's end of the hand-over: a Unix socket served from the event loop. It is built on the
// system's sockets and Qt Core alone, so that the start loads no network library before its picture.
class TInstanceServer : public QObject {
    Q_OBJECT
public:
    // Listens at folder (a leftover socket there is removed first), for the user alone; names go to
    // receiver's queue.
    TInstanceServer(TSplashForm* receiver, const QString& folder = InstanceFolder());
    // Closes every connection and removes the socket.
    ~TInstanceServer() override;
    TInstanceServer(const TInstanceServer&) = delete;
    TInstanceServer& operator=(const TInstanceServer&) = delete;

    bool IsListening() const { return m_listener >= 0; }
    // The connections still open: those whose message has not arrived whole.
    int OpenConnectionCount() const { return static_cast<int>(m_connections.size()); }

    // Asked for by every later start, before its file is queued: restore and raise the main window.
    std::function<void()> OnActivationRequest;

private:
    struct TConnection {
        int descriptor = -1;
        QSocketNotifier* notifier = nullptr;
        QByteArray bytes;
    };

    void acceptConnections();
    void readFrom(int descriptor);
    void close(int descriptor);
    std::vector<TConnection>::iterator findConnection(int descriptor);

    TSplashForm* m_receiver;
    QByteArray m_path;
    int m_listener = -1;
    QSocketNotifier* m_listenerNotifier = nullptr;
    std::vector<TConnection> m_connections;
};

constexpr int HandOverTimeoutMs = 10000;

// A hand-over is one file name; a connection that has sent more than this without a whole message is dropped.
constexpr qsizetype MaxHandOverSize = 1024 * 1024;

// What the bytes a later start has sent so far hold: a whole hand-over (then hasFile and name are set), the
// beginning of one, or bytes that can never become one.
enum class THandOverRead { Complete, Incomplete, Refused };
THandOverRead ReadHandOver(const QByteArray& bytes, bool& hasFile, QString& name);

// A later start's hand-over: sends the first of arguments as an absolute path when it names an existing
// file, always asks for activation. Answers whether the running instance acknowledged; every failure is
// dropped silently.
bool PassToRunningInstance(const QStringList& arguments, const QString& folder = InstanceFolder());
