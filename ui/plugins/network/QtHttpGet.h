#pragma once

// The update check's HTTP GET over Qt Network, made inside the plug-in "ZEL_Network.so".

#include "ui/update/HttpGet.h"

#include <QNetworkAccessManager>
#include <QPointer>

class QNetworkReply;

class TQtHttpGet : public THttpGet {
public:
    TQtHttpGet();
    ~TQtHttpGet() override;

    void Start(const QString& url, int timeoutMs, TProgress onProgress, TFinished onFinished) override;
    void Abort() override;
    bool IsRunning() const override { return !m_reply.isNull(); }

private:
    void finished();

    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    TProgress m_onProgress;
    TFinished m_onFinished;
};
