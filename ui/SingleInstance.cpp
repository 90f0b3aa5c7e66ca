/*
 * Lets one process per folder be the first instance and carries a file name from later starts to
 * it. A flock on the lock file decides who is first; the first then listens on a Unix socket
 * beside it. A later start connects, sends a flag and a path through QDataStream and blocks until
 * one byte comes back, with one deadline for the whole exchange. The server works from the event
 * loop instead: notifiers lead to acceptConnections and readFrom, which gathers bytes until
 * ReadHandOver finds a complete message.
 */
#include "ui/SingleInstance.h"

#include "ui/Splash.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The slash belongs to the name because the folder comes without one: "/run/user/1000" gives
// "/run/user/1000/LZEL.lock".
const QString lockName = QStringLiteral("/LZEL.lock");
const QString socketName = QStringLiteral("/LZEL.socket");
constexpr char acknowledgement = 'A';
constexpr int connectRetryMs = 50;
constexpr int listenBacklog = 16;

// The file that the first argument names, as an absolute path; empty when it names no existing file.
QString fileToHandOver(const QStringList& arguments) {
    if (arguments.isEmpty())
        return QString();
    const QFileInfo file(arguments.first());
    // Made absolute because the running instance may have another working directory.
    return file.exists() && !file.isDir() ? file.absoluteFilePath() : QString();
}

// The socket's address; false when the path does not fit into it.
bool socketAddress(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, which leaves room for the closing zero: with the 108 bytes of
    // Linux, a path of 107 fits and one of 108 does not.
    if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// An open descriptor, closed when it goes.
class TDescriptor {
public:
    // Accepts a negative value, so the result of a failed connect can be wrapped directly; the
    // destructor then closes nothing.
    explicit TDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~TDescriptor() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    // A copy would close the same descriptor a second time.
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Waits until the descriptor is ready for events or the deadline passed.
bool waitFor(int descriptor, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd entry{descriptor, events, 0};
        // The remaining time is worked out again after a signal, so interruptions do not lengthen
        // the wait. Once the deadline has passed it is 0, and poll checks without waiting.
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)));
        // An error or a hang-up also makes poll answer above 0; the caller's next send or recv
        // then reports it.
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A connected socket within the deadline; -1 when none. The first instance may still be starting its server.
int connectWithin(const QByteArray& path, const QDeadlineTimer& deadline) {
    sockaddr_un address;
    if (!socketAddress(path, address))
        return -1;
    for (;;) {
        // A new socket for every try, since the state of one whose connect failed is unspecified.
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (descriptor < 0)
            return -1;
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
            return descriptor;
        ::close(descriptor);
        // Stops when the pause would use up the time: with 50 ms left it gives up, with 51 ms it
        // sleeps 50 and tries once more.
        if (deadline.remainingTime() <= connectRetryMs)
            return -1;
        QThread::msleep(connectRetryMs);
    }
}

bool sendWithin(int descriptor, const QByteArray& message, const QDeadlineTimer& deadline) {
    qsizetype sent = 0;
    while (sent < message.size()) {
        if (!waitFor(descriptor, POLLOUT, deadline))
            return false;
        // MSG_NOSIGNAL turns a connection closed by the other side into an error instead of a
        // SIGPIPE that would end the process.
        const ssize_t written =
            ::send(descriptor, message.constData() + sent, static_cast<size_t>(message.size() - sent),
                   MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // A passing failure counts as 0 bytes and leads to another wait. If 60 of 100 bytes went
        // out, the next turn sends from offset 60.
        sent += std::max<ssize_t>(written, 0);
    }
    return true;
}

} // namespace

// Parses from the first byte on every call, so the caller must keep all bytes received so far. The
// flag and the name are meaningful only with Complete. The size limit is tested only when the
// message could not be read whole.
THandOverRead ReadHandOver(const QByteArray& bytes, bool& hasFile, QString& name) {
    QDataStream stream(bytes);
    stream >> hasFile >> name;
    if (stream.status() == QDataStream::Ok)
        return THandOverRead::Complete;
    return bytes.size() > MaxHandOverSize ? THandOverRead::Refused : THandOverRead::Incomplete;
}

QString InstanceFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

TInstanceLock::TInstanceLock(const QString& folder) : m_path(folder + lockName) {}

TInstanceLock::~TInstanceLock() {
    // Closing releases the lock. The file stays, because removing it could let two processes hold
    // locks on different files of the same name.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// The lock lives in the system, not in the file's content: nothing is written or synced to the disk, and
// the lock of a process that ended without tidying up is gone with it.
bool TInstanceLock::IsAlreadyRunning() {
    // A second open in the same process would conflict with the first one's flock, and this
    // instance would take itself for another.
    if (m_descriptor >= 0)
        return false;
    // O_CLOEXEC keeps the descriptor from programs started by this one, which would otherwise hold
    // the lock after this process has ended.
    const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        m_descriptor = descriptor;
        return false;
    }
    // Read before the close, which may change errno. Other failures of flock do not count as a
    // running instance, so the start goes on.
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(descriptor);
    return heldElsewhere;
}

// Every failure returns before m_listener and its notifier are set up; the object then exists but
// accepts no connections.
TInstanceServer::TInstanceServer(TSplashForm* receiver, const QString& folder)
    : m_receiver(receiver), m_path(QFile::encodeName(folder + socketName)) {
    sockaddr_un address;
    if (!socketAddress(m_path, address))
        return;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return;
    ::unlink(m_path.constData());
    // A socket file left behind would make bind fail, hence the unlink above. The rights are
    // narrowed before listen, because connections are refused until then.
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::chmod(m_path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener, listenBacklog) != 0) {
        ::close(listener);
        return;
    }
    m_listener = listener;
    m_listenerNotifier = new QSocketNotifier(qintptr(m_listener), QSocketNotifier::Read, this);
    connect(m_listenerNotifier, &QSocketNotifier::activated, this, &TInstanceServer::acceptConnections);
}

TInstanceServer::~TInstanceServer() {
    // The member close erases the entry it is given, so the list shrinks with each turn; ::close
    // is the system call.
    while (!m_connections.empty())
        close(m_connections.back().descriptor);
    if (m_listener >= 0) {
        // Switched off first, so the notifier does not watch a closed descriptor.
        m_listenerNotifier->setEnabled(false);
        ::close(m_listener);
        ::unlink(m_path.constData());
    }
}

void TInstanceServer::acceptConnections() {
    // Takes all connections waiting at this moment; the listener does not block, so accept4 fails
    // once none is left and the loop ends.
    for (;;) {
        const int descriptor = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0)
            return;
        auto* notifier = new QSocketNotifier(qintptr(descriptor), QSocketNotifier::Read, this);
        m_connections.push_back({descriptor, notifier, {}});
        // Captures the descriptor and not the entry, because entries move when the vector grows or
        // one is erased.
        connect(notifier, &QSocketNotifier::activated, this, [this, descriptor] { readFrom(descriptor); });
    }
}

void TInstanceServer::readFrom(int descriptor) {
    const auto found = findConnection(descriptor);
    if (found == m_connections.end())
        return;
    char buffer[4096];
    bool ended = false;
    for (;;) {
        const ssize_t count = ::recv(descriptor, buffer, sizeof(buffer), 0);
        if (count > 0) {
            found->bytes.append(buffer, count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 means the other side has finished sending, while EAGAIN means nothing more
        // for now. What has arrived is parsed in both cases, so a complete message followed at
        // once by a close still counts.
        ended = count == 0 || errno != EAGAIN;
        break;
    }
    bool hasFile = false;
    QString name;
    const THandOverRead read = ReadHandOver(found->bytes, hasFile, name);
    if (read != THandOverRead::Complete) {
        // An incomplete message stays in the entry for the next activation, unless no more bytes
        // can come or it has grown too large.
        if (ended || read == THandOverRead::Refused)
            close(descriptor);
        return;
    }
    // The later start hears back and the connection is closed before the name is opened: an open may show
    // a box that the user answers long after the later start has given up. Nothing below touches the
    // connection again.
    ::send(descriptor, &acknowledgement, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    close(descriptor);
    if (OnActivationRequest)
        OnActivationRequest();
    if (hasFile)
        m_receiver->ReceiveFileName(name);
}

std::vector<TInstanceServer::TConnection>::iterator TInstanceServer::findConnection(int descriptor) {
    return std::find_if(m_connections.begin(), m_connections.end(),
                        [descriptor](const TConnection& c) { return c.descriptor == descriptor; });
}

// The system may give the number to a new connection right after ::close. The entry is therefore
// erased in the same call, or findConnection could answer the old one.
void TInstanceServer::close(int descriptor) {
    const auto found = findConnection(descriptor);
    if (found == m_connections.end())
        return;
    // The notifier may be the sender of the running call: it goes from the event loop.
    found->notifier->setEnabled(false);
    found->notifier->deleteLater();
    ::close(descriptor);
    m_connections.erase(found);
}

bool PassToRunningInstance(const QStringList& arguments, const QString& folder) {
    const QDeadlineTimer deadline(HandOverTimeoutMs);
    const QString file = fileToHandOver(arguments);
    const TDescriptor socket(connectWithin(QFile::encodeName(folder + socketName), deadline));
    if (socket.get() < 0)
        return false;
    QByteArray message;
    // Without a file the flag is false and the name empty, and the request merely activates the
    // running window.
    QDataStream(&message, QIODevice::WriteOnly) << !file.isEmpty() << file;
    if (!sendWithin(socket.get(), message, deadline))
        return false;
    for (;;) {
        if (!waitFor(socket.get(), POLLIN, deadline))
            return false;
        char answer = 0;
        const ssize_t count = ::recv(socket.get(), &answer, 1, MSG_DONTWAIT);
        if (count == 1)
            return true;
        // A count of 0 means the server closed without answering, as it does with a refused
        // message. EAGAIN and EINTR go back to waiting under the same deadline.
        if (count == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
    }
}
