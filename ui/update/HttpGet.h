#pragma once

// The update check's one HTTP GET. The network stack (Qt Network and the libraries it loads) lives in the
// plug-in "ZEL_Network.so", loaded by the first check, so that a start loads no network library before its
// first window is painted.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class THttpGet {
public:
    // Called with the answer's size as far as it is known (the announced size or what has arrived).
    using TProgress = std::function<void(qint64 size)>;
    // Called once per request: whether the whole answer arrived without error, and the answer.
    using TFinished = std::function<void(bool succeeded, const QByteArray& answer)>;

    // Ends a running request without calling its handlers.
    virtual ~THttpGet() = default;
    // Starts a GET of url over the system's proxy (the local machine is always reached directly); a request
    // without progress for timeoutMs fails. The handlers are called from the event loop.
    virtual void Start(const QString& url, int timeoutMs, TProgress onProgress, TFinished onFinished) = 0;
    // Ends the running request; its finished handler is called with failure.
    virtual void Abort() = 0;
    virtual bool IsRunning() const = 0;
};

// Makes the plug-in's HTTP GET; raises EPlugInError when the plug-in is missing or unfit.
std::unique_ptr<THttpGet> CreateHttpGet();

// What the plug-in exports: the interface identity and the entry that makes a request object, which the
// caller owns.
inline constexpr char NetworkPlugInFile[] = "ZEL_Network.so";
inline constexpr char NetworkPlugInInterface[] = "ZEL.HttpGet/1";
inline constexpr char NetworkPlugInCreateExport[] = "ZelCreateHttpGet";
using TCreateHttpGet = THttpGet* (*)();
