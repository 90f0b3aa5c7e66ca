#include "ui/Splash.h"

#include "ui/ScreenRect.h"

#include <QEventLoop>
#include <QPainter>
#include <QResource>
#include <chrono>

namespace {

qint64 steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TSplashForm::TSplashForm(TClock clock)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    m_clock = clock ? std::move(clock) : TClock(steadyMilliseconds);
    m_creationTime = m_clock();
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("SplashForm"));
    setFixedSize(ClientSize);
    centreOnScreen();
    const bool doubleDensity = devicePixelRatioF() > 1.5;
    m_picture = doubleDensity ? StartPicture(StartPictureDoublePath, ClientSize * 2)
                              : StartPicture(StartPicturePath, ClientSize);
    m_picture.setDevicePixelRatio(doubleDensity ? 2.0 : 1.0);
    m_hideTimer.setSingleShot(true);
    // A coarse timer may fire a few per cent early; the time is checked again when it fires.
    m_hideTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_hideTimer, &QTimer::timeout, this, &TSplashForm::HideWhenDue);
}

void TSplashForm::centreOnScreen() {
    QRect frame(QPoint(), ClientSize);
    frame.moveCenter(ScreenRect().center());
    move(frame.topLeft());
}

QImage TSplashForm::StartPicture(const char* path, const QSize& size) {
    // The pixels stay where the resource lies: nothing is decoded or copied before the first paint.
    const QResource resource(QString::fromLatin1(path));
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != bytes)
        return {};
    return QImage(resource.data(), size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
}

void TSplashForm::ReceiveFileName(const QString& name) {
    m_fileQueue.append(name);
    if (OnFileReceived)
        OnFileReceived(this);
}

QString TSplashForm::TakeFileName() {
    return m_fileQueue.isEmpty() ? QString() : m_fileQueue.takeFirst();
}

void TSplashForm::ShowPainted() {
    show();
    if (m_painted)
        return;
    QEventLoop wait;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &wait, &QEventLoop::quit);
    bound.start(PaintBoundMs);
    m_paintWait = &wait;
    // What the user does meanwhile waits for the main window.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    m_paintWait = nullptr;
}

void TSplashForm::HideWhenDue() {
    const qint64 elapsed = m_clock() - m_creationTime;
    if (elapsed >= ShownAtLeastMs) {
        hide();
        return;
    }
    m_hideTimer.start(static_cast<int>(ShownAtLeastMs - elapsed));
}

void TSplashForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), m_picture);
    m_painted = true;
    // The loop ends after this event, once the picture has been handed to the screen.
    if (m_paintWait)
        m_paintWait->quit();
}
