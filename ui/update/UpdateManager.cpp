#include "ui/update/UpdateManager.h"

#include "cad/utils/Utils.h"
#include "model/settings/ZelSettings.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int versionPartCount = 4;
constexpr int germanLanguage = 7;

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

// A version part as a number; -1 when it is none.
int versionPart(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

} // namespace

int CompareVersions(const QString& a, const QString& b) {
    static const QRegularExpression separators(QStringLiteral("[.\\s]"));
    const QStringList partsA = a.trimmed().split(separators);
    const QStringList partsB = b.trimmed().split(separators);
    if (partsA.size() != versionPartCount || partsB.size() != versionPartCount)
        return -2;
    for (int i = 0; i < versionPartCount; ++i) {
        const int partA = versionPart(partsA.at(i));
        const int partB = versionPart(partsB.at(i));
        if (partA == -1 || partB == -1)
            return -2;
        if (partA != partB)
            return partA < partB ? -1 : 1;
    }
    return 0;
}

TLUpdateManager::TLUpdateManager(QObject* mainWindow) : QObject(mainWindow) {}

TLUpdateManager::~TLUpdateManager() {
    if (m_reply) {
        // The aborted reply finishes at once; nothing of it is evaluated.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        delete m_reply;
    }
}

void TLUpdateManager::StartUpdateCheck(const QString& localVersion) {
    if (m_started || localVersion.isEmpty() || !isCheckDue())
        return;
    m_started = true;
    m_localVersion = localVersion;
    startRequest();
}

bool TLUpdateManager::isCheckDue() const {
    const TZelSettingsFile* settings = ZelSettings();
    if (!settings || !settings->GetCheckUpdate())
        return false;
    const QDate lastChecked = settings->GetLastChecked();
    return !lastChecked.isValid() || lastChecked.addDays(settings->GetCheckPeriod()) <= m_today();
}

void TLUpdateManager::startRequest() {
    QNetworkRequest request(QUrl(QStringLiteral("http://") + ZelSettings()->GetAddress()));
    request.setTransferTimeout(RequestTimeoutMs);
    m_answerTooLarge = false;
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        m_network->setProxyFactory(new SystemProxyFactory);
    }
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 bytesReceived, qint64 bytesTotal) {
        watchAnswerSize(std::max(bytesReceived, bytesTotal));
    });
    connect(m_reply, &QNetworkReply::finished, this, &TLUpdateManager::answerArrived);
}

void TLUpdateManager::watchAnswerSize(qint64 bytesReceived) {
    if (bytesReceived <= MaxAnswerSize || m_answerTooLarge)
        return;
    m_answerTooLarge = true;
    m_reply->abort();
}

void TLUpdateManager::answerArrived() {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || m_answerTooLarge)
        return;
    const QByteArray answer = reply->readAll();
    if (answer.size() > MaxAnswerSize)
        return;
    EvaluateUpdateFile(answer);
}

void TLUpdateManager::EvaluateUpdateFile(const QByteArray& answer) {
    m_answer.LoadFromBytes(answer);
    if (!m_answer.SectionExists(m_programName))
        return;
    m_serverVersion = m_answer.ReadString(m_programName, QStringLiteral("Version"), QString());
    if (CompareVersions(m_localVersion, m_serverVersion) != -1)
        return;
    if (CompareVersions(ZelSettings()->GetLastReportedVersion(), m_serverVersion) != -1)
        return;
    const QString key =
        GetPrimaryLanguage() == germanLanguage ? QStringLiteral("Message.07") : QStringLiteral("Message.09");
    m_messageText = m_answer.ReadString(m_programName, key, QString());
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (OnUpdateAvailable)
                OnUpdateAvailable();
        },
        Qt::QueuedConnection);
}

void TLUpdateManager::RememberReportedVersion() {
    ZelSettings()->SetLastReportedVersion(m_serverVersion);
    ZelSettings()->SetLastChecked(m_today());
}
