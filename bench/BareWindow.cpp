// The yardstick of the start-up benchmark: a bare Qt window, shown maximised, that ends right after its
// first paint as the program does with ZEL_EXIT_AFTER_FIRST_PAINT.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

class TBareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QTimer::singleShot(0, [] { std::_Exit(0); });
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TBareWindow window;
    window.showMaximized();
    return QApplication::exec();
}
