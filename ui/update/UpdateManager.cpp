/*
 * Decides whether a newer version is announced at start-up. StartUpdateCheck() tests the
 * conditions and starts the request; the progress handler can abort it, and the finished handler
 * passes a good answer to EvaluateUpdateFile(), which compares versions and queues the window's
 * handler. That step also fills m_serverVersion and m_messageText, so MessageText() and
 * RememberReportedVersion() belong after it.
 */
#include "ui/update/UpdateManager.h"

#include "cad/utils/Utils.h"
#include "model/settings/ZelSettings.h"
#include "ui/PlugInLibrary.h"

#include <QRegularExpression>

namespace {

constexpr int versionPartCount = 4;
constexpr int germanLanguage = 7;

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

// The request object ends a running request without calling back.
TLUpdateManager::~TLUpdateManager() = default;

void TLUpdateManager::StartUpdateCheck(const QString& localVersion) {
    if (m_started || localVersion.isEmpty() || !isCheckDue())
        return;
    // Set before the request is made, so that a failed one is not repeated by this manager.
    m_started = true;
    m_localVersion = localVersion;
    startRequest();
}

bool TLUpdateManager::isCheckDue() const {
    const TZelSettingsFile* settings = ZelSettings();
    if (!settings || !settings->GetCheckUpdate())
        return false;
    const QDate lastChecked = settings->GetLastChecked();
    // Without a valid date no check is on record and one is due. A last check on 1 March with a
    // period of 7 days makes the next one due from 8 March on.
    return !lastChecked.isValid() || lastChecked.addDays(settings->GetCheckPeriod()) <= m_today();
}

void TLUpdateManager::startRequest() {
    m_answerTooLarge = false;
    if (!m_request) {
        try {
            m_request = CreateHttpGet();
        } catch (const EPlugInError&) {
            return;
        }
    }
    m_request->Start(
        QStringLiteral("http://") + ZelSettings()->GetAddress(), RequestTimeoutMs,
        [this](qint64 size) { watchAnswerSize(size); },
        [this](bool succeeded, const QByteArray& answer) { answerArrived(succeeded, answer); });
}

void TLUpdateManager::watchAnswerSize(qint64 bytesReceived) {
    // The size can be the announced one, so a large answer is ended before it has arrived. Exactly
    // 1048576 bytes still pass.
    if (bytesReceived <= MaxAnswerSize || m_answerTooLarge)
        return;
    // Set before Abort(), which can call answerArrived() before it returns.
    m_answerTooLarge = true;
    m_request->Abort();
}

void TLUpdateManager::answerArrived(bool succeeded, const QByteArray& answer) {
    if (!succeeded || m_answerTooLarge || answer.size() > MaxAnswerSize)
        return;
    EvaluateUpdateFile(answer);
}

void TLUpdateManager::EvaluateUpdateFile(const QByteArray& answer) {
    m_answer.LoadFromBytes(answer);
    if (!m_answer.SectionExists(m_programName))
        return;
    m_serverVersion = m_answer.ReadString(m_programName, QStringLiteral("Version"), QString());
    // Only -1 goes on: an equal or older server version and a malformed one (-2) end here.
    if (CompareVersions(m_localVersion, m_serverVersion) != -1)
        return;
    if (CompareVersions(ZelSettings()->GetLastReportedVersion(), m_serverVersion) != -1)
        return;
    const QString key =
        GetPrimaryLanguage() == germanLanguage ? QStringLiteral("Message.07") : QStringLiteral("Message.09");
    m_messageText = m_answer.ReadString(m_programName, key, QString());
    // Queued with this object as context, so Qt drops the call if the manager is destroyed first.
    // OnUpdateAvailable is read when the call runs, not when it is queued.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (OnUpdateAvailable)
                OnUpdateAvailable();
        },
        Qt::QueuedConnection);
}

// The manager writes the date of the last check only here, so an answer without news leaves the
// check due.
void TLUpdateManager::RememberReportedVersion() {
    ZelSettings()->SetLastReportedVersion(m_serverVersion);
    ZelSettings()->SetLastChecked(m_today());
}
