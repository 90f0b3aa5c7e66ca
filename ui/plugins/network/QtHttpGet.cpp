/*
 * Runs an HTTP GET over Qt Network and reports it through two handlers. Start() keeps the handlers
 * and connects the reply's signals with m_network as context; finished() empties m_reply, which
 * IsRunning() reads, and hands over the result.
 */
#include "ui/plugins/network/QtHttpGet.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>

namespace {

// The system's proxy, except for the local machine, which is always reached directly.
class SystemProxyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QString host = query.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
            QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

} // namespace

TQtHttpGet::TQtHttpGet() {
    m_network.setProxyFactory(new SystemProxyFactory);
}

TQtHttpGet::~TQtHttpGet() {
    if (m_reply) {
        // The aborted reply finishes at once; nothing of it reaches the handlers.
        QObject::disconnect(m_reply, nullptr, &m_network, nullptr);
        m_reply->abort();
        delete m_reply;
    }
}

void TQtHttpGet::Start(const QString& url, int timeoutMs, TProgress onProgress, TFinished onFinished) {
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMs);
    m_onProgress = std::move(onProgress);
    m_onFinished = std::move(onFinished);
    m_reply = m_network.get(request);
    QObject::connect(m_reply, &QNetworkReply::downloadProgress, &m_network,
                     [this](qint64 bytesReceived, qint64 bytesTotal) {
                         // bytesTotal is -1 while the size is unknown, so 500 bytes received give
                         // 500; with an announced size of 2000 the handler gets 2000 from the
                         // start.
                         if (m_onProgress)
                             m_onProgress(std::max(bytesReceived, bytesTotal));
                     });
    QObject::connect(m_reply, &QNetworkReply::finished, &m_network, [this] { finished(); });
}

void TQtHttpGet::Abort() {
    if (m_reply)
        m_reply->abort();
}

void TQtHttpGet::finished() {
    QNetworkReply* reply = m_reply;
    // Emptied before the handler runs, so that IsRunning() is false there. The reply is still
    // emitting its signal, so its deletion has to wait for the event loop.
    m_reply = nullptr;
    reply->deleteLater();
    const bool succeeded = reply->error() == QNetworkReply::NoError;
    const QByteArray answer = succeeded ? reply->readAll() : QByteArray();
    if (m_onFinished)
        m_onFinished(succeeded, answer);
}
