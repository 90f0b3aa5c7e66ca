#pragma once

// Stand-in for the update check until it is built: it starts nothing and reports no newer version.

#include <QObject>
#include <QString>

class TLUpdateManager : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void StartUpdateCheck(const QString& version) { m_startedWith = version; }
    // The message of a newer version, shown by the main window.
    QString MessageText() const { return m_messageText; }
    void SetMessageText(const QString& text) { m_messageText = text; }
    void RememberReportedVersion() { m_remembered = true; }
    bool WasReportedVersionRemembered() const { return m_remembered; }
    QString StartedWith() const { return m_startedWith; }

private:
    QString m_startedWith;
    QString m_messageText;
    bool m_remembered = false;
};
