// The yardstick of the start picture: a bare Qt program that shows the program's start picture (a
// borderless 577 x 300 window on top of the others, centred, the same pixels from the program file's
// resources) and nothing else. Once its first paint is done it writes "picture <steady-clock nanoseconds>"
// as the program does with ZEL_EXIT_AFTER_FIRST_PAINT, and ends.
#include "ui/Splash.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

class TBarePicture : public QWidget {
public:
    TBarePicture() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setFixedSize(TSplashForm::ClientSize);
        QRect frame(QPoint(), size());
        frame.moveCenter(screen()->geometry().center());
        move(frame.topLeft());
        m_picture = TSplashForm::StartPicture(TSplashForm::StartPicturePath, TSplashForm::ClientSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), m_picture);
        // The time is taken once the pass that began with this paint has put the picture on the screen.
        QTimer::singleShot(0, [] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf(
                "picture %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            std::_Exit(0);
        });
    }

private:
    QImage m_picture;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TBarePicture picture;
    picture.show();
    return QApplication::exec();
}
