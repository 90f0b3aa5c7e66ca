#include "cad/core/Errors.h"
#include "cad/editing/CadClasses.h"
#include "cad/routines/TextRoutines.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "model/settings/ZelSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

namespace {

void showError(QWidget* parent, const std::exception& error) {
    QMessageBox::warning(parent, QStringLiteral("ZEL"), ExceptionMessage(error));
}

// Opens the drawing named on the command line; a new drawing gets its drawing layer, as a file brings its
// own; a file that cannot be read leaves a new drawing.
void openDrawing(TLZelCAD* document, QWidget* window) {
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && QFileInfo::exists(arguments.at(1))) {
        try {
            document->LoadFromFile(arguments.at(1));
            return;
        } catch (const std::exception& error) {
            showError(window, error);
        }
    }
    document->GetZelDraft()->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEL"));
    InstallFontSubstitutes();
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
    try {
        CreateSettingsObjects();
    } catch (const std::exception& error) {
        showError(nullptr, error);
        return 1;
    }

    // Until the program's main window exists, one circuit document is shown in a plain window.
    int result = 0;
    {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("ZEL"));
        auto* document = TLCad::Create<TLZelCAD>(&window);
        window.setCentralWidget(document);
        openDrawing(document, &window);
        window.resize(1024, 768);
        window.show();
        result = QApplication::exec();
    }
    FreeSettingsObjects();
    return result;
}
