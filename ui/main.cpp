#include "cad/editing/CadClasses.h"
#include "cad/routines/TextRoutines.h"
#include "cad/widgets/Cad.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "cad/widgets/Draft.h"
#include "model/document/ModelClasses.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEL"));
    InstallFontSubstitutes();
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();

    // Until the program's main window exists, the drawing surface is shown in a plain window.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZEL"));
    TLCad* cad = TLCad::Create<TLCad>(&window);
    window.setCentralWidget(cad);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && QFileInfo::exists(arguments.at(1))) {
        try {
            cad->LoadFromFile(arguments.at(1));
        } catch (const std::exception& error) {
            QMessageBox::warning(&window, QStringLiteral("ZEL"), QString::fromUtf8(error.what()));
        }
    }
    window.resize(1024, 768);
    window.show();
    return QApplication::exec();
}
