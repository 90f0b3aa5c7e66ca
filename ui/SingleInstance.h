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

#include <QLocalServer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalSocket;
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

// The first instance's end of the hand-over.
class TInstanceServer : public QObject {
    Q_OBJECT
public:
    // Listens at folder (a leftover socket there is removed first); names go to receiver's queue.
    TInstanceServer(TSplashForm* receiver, const QString& folder = InstanceFolder());
    bool IsListening() const { return m_server.isListening(); }

    // Asked for by every later start, before its file is queued: restore and raise the main window.
    std::function<void()> OnActivationRequest;

private:
    void acceptConnection();
    void readMessage(QLocalSocket* socket);

    TSplashForm* m_receiver;
    // Parented to this object: the open connections, the server's children, are in this object's tree.
    QLocalServer m_server{this};
};

constexpr int HandOverTimeoutMs = 10000;

// A later start's hand-over: sends the first of arguments as an absolute path when it names an existing
// file, always asks for activation. Answers whether the running instance acknowledged; every failure is
// dropped silently.
bool PassToRunningInstance(const QStringList& arguments, const QString& folder = InstanceFolder());
