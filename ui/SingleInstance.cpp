#include "ui/SingleInstance.h"

#include "ui/Splash.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString lockName = QStringLiteral("/LZEL.lock");
const QString socketName = QStringLiteral("/LZEL.socket");
constexpr char acknowledgement = 'A';
constexpr int connectRetryMs = 50;

// The file that the first argument names, as an absolute path; empty when it names no existing file.
QString fileToHandOver(const QStringList& arguments) {
    if (arguments.isEmpty())
        return QString();
    const QFileInfo file(arguments.first());
    return file.exists() && !file.isDir() ? file.absoluteFilePath() : QString();
}

// Connects within the deadline; the first instance may still be starting its server.
bool connectWithin(QLocalSocket& socket, const QString& name, const QDeadlineTimer& deadline) {
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
            return true;
        if (deadline.remainingTime() <= connectRetryMs)
            return false;
        QThread::msleep(connectRetryMs);
    }
}

} // namespace

QString InstanceFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

TInstanceLock::TInstanceLock(const QString& folder) : m_path(folder + lockName) {}

TInstanceLock::~TInstanceLock() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

// The lock lives in the system, not in the file's content: nothing is written or synced to the disk, and
// the lock of a process that ended without tidying up is gone with it.
bool TInstanceLock::IsAlreadyRunning() {
    if (m_descriptor >= 0)
        return false;
    const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        m_descriptor = descriptor;
        return false;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(descriptor);
    return heldElsewhere;
}

TInstanceServer::TInstanceServer(TSplashForm* receiver, const QString& folder) : m_receiver(receiver) {
    const QString name = folder + socketName;
    QLocalServer::removeServer(name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(name);
    connect(&m_server, &QLocalServer::newConnection, this, &TInstanceServer::acceptConnection);
}

void TInstanceServer::acceptConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        if (socket->bytesAvailable() > 0)
            readMessage(socket);
    }
}

void TInstanceServer::readMessage(QLocalSocket* socket) {
    QDataStream stream(socket);
    stream.startTransaction();
    bool hasFile = false;
    QString name;
    stream >> hasFile >> name;
    if (!stream.commitTransaction())
        return;
    // The later start hears back and the connection is closed before the name is opened: an open may show
    // a box that the user answers long after the later start has given up, and by then the connection
    // may be freed. Nothing below touches it again.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->write(&acknowledgement, 1);
    socket->flush();
    socket->disconnectFromServer();
    if (OnActivationRequest)
        OnActivationRequest();
    if (hasFile)
        m_receiver->ReceiveFileName(name);
}

bool PassToRunningInstance(const QStringList& arguments, const QString& folder) {
    const QDeadlineTimer deadline(HandOverTimeoutMs);
    const QString file = fileToHandOver(arguments);
    QLocalSocket socket;
    if (!connectWithin(socket, folder + socketName, deadline))
        return false;
    QByteArray message;
    QDataStream(&message, QIODevice::WriteOnly) << !file.isEmpty() << file;
    socket.write(message);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return false;
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    return true;
}
