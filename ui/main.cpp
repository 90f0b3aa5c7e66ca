#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEL"));
    // Until the main window of the program exists, a bare window stands in for it.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZEL"));
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
