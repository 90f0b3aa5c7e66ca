#pragma once

// The check for a newer version at start-up. The manager asks the server named by the settings once, with
// one asynchronous GET on the GUI thread, reads the answer as an INI text and, when the section of this
// program names a version that is newer than the running one and was not reported yet, calls the main
// window's handler (queued), which shows MessageText() and then calls RememberReportedVersion().
//
// Every failure of the request (no network, an HTTP error, a time-out, an answer that is too large, a
// missing network plug-in) is dropped silently: the user sees nothing and no setting changes.

#include "model/settings/IniFile.h"
#include "ui/update/HttpGet.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Compares two versions of four whole numbers joined by "." (blanks also separate): -1 when a is older,
// 0 when equal, 1 when newer, -2 when either is malformed.
int CompareVersions(const QString& a, const QString& b);

class TLUpdateManager : public QObject {
    Q_OBJECT
public:
    // The server's answer is dropped after this time without progress, or when it grows beyond this size.
    static constexpr int RequestTimeoutMs = 30000;
    static constexpr qint64 MaxAnswerSize = 1024 * 1024;

    // The main window owns the manager.
    explicit TLUpdateManager(QObject* mainWindow);
    // Aborts a running request; its answer is then evaluated no more.
    ~TLUpdateManager() override;

    // Starts the request with a non-empty localVersion, the check switched on and the check period since
    // the last reported version over; otherwise, and after the first start, nothing.
    void StartUpdateCheck(const QString& localVersion);
    // The server's message for the user interface's language.
    QString MessageText() const { return m_messageText; }
    // Remembers the server's version as reported, and today as the day of the last check.
    void RememberReportedVersion();

    // True while the request runs.
    bool IsChecking() const { return m_request && m_request->IsRunning(); }

    // The main window's handler for a newer version; called through the event loop.
    std::function<void()> OnUpdateAvailable;
    // "Today" for the check period; the system date unless a test sets another source.
    void SetTodaySource(std::function<QDate()> today) { m_today = std::move(today); }
    // The section of the answer that holds this program's entries: the program file's name.
    void SetProgramName(const QString& name) { m_programName = name; }

private:
    bool isCheckDue() const;
    void startRequest();
    void answerArrived(bool succeeded, const QByteArray& answer);
    void watchAnswerSize(qint64 bytesReceived);
    void EvaluateUpdateFile(const QByteArray& answer);

    // Made by the first request: loading and setting up the network costs start time that most starts do
    // not need.
    std::unique_ptr<THttpGet> m_request;
    bool m_started = false;
    bool m_answerTooLarge = false;
    QString m_localVersion;
    QString m_serverVersion;
    QString m_messageText;
    QString m_programName = QStringLiteral("ZEL");
    TMemIniFile m_answer{QString()};
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};
