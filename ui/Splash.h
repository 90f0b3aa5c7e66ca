#pragma once

// TSplashForm: the start window, shown while the program builds itself, and afterwards the hidden
// receiver of the file names that later starts hand over (through the instance server, see
// SingleInstance.h). Its object name and caption are "SplashForm".
//
// Hiding: HideWhenDue hides the window 3000 ms after its creation, by a precise timer (at once when that
// time has passed); when the timer fires, the time is measured again, so the window never goes early. The
// clock that measures it is injectable.

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

class QEventLoop;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    using TClock = std::function<qint64()>;
    using TNotifyEvent = std::function<void(TSplashForm* sender)>;

    static constexpr int ShownAtLeastMs = 3000;
    static constexpr QSize ClientSize{577, 300};
    // The start picture, drawn when the program was built, as bare RGB32 pixels of ClientSize; the one at
    // twice the size goes to screens of double density.
    static constexpr char StartPicturePath[] = ":/start/start-picture.rgb32";
    static constexpr char StartPictureDoublePath[] = ":/start/start-picture@2x.rgb32";
    // The picture in the resource: a null image when it is not there or not of the size.
    static QImage StartPicture(const char* path, const QSize& size);
    // The longest the start waits for the picture's first paint.
    static constexpr int PaintBoundMs = 2000;

    // clock: monotonic milliseconds (a steady clock unless a test gives one).
    explicit TSplashForm(TClock clock = {});

    // Appends name to the queue, then tells OnFileReceived.
    void ReceiveFileName(const QString& name);
    int FileNameCount() const { return static_cast<int>(m_fileQueue.size()); }
    const QStringList& QueuedNames() const { return m_fileQueue; }
    // Removes and answers the oldest queued name; empty when the queue is empty.
    QString TakeFileName();

    // Shows the window and runs the event loop until it has been painted once (at most PaintBoundMs), so
    // that the picture is on the screen while the rest of the program starts: a window is painted only
    // after the windowing system exposed it, and that news comes through the event loop.
    void ShowPainted();
    bool IsPainted() const { return m_painted; }

    // Hides the window once ShownAtLeastMs have passed since its creation.
    void HideWhenDue();
    const QTimer& HideTimer() const { return m_hideTimer; }

    // Called after each received name has been queued; empty when nobody listens.
    TNotifyEvent OnFileReceived;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void centreOnScreen();

    TClock m_clock;
    QImage m_picture;
    qint64 m_creationTime = 0;
    QStringList m_fileQueue;
    QTimer m_hideTimer;
    bool m_painted = false;
    // The loop of ShowPainted while it waits.
    QEventLoop* m_paintWait = nullptr;
};
