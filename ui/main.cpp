#include "ui/ProgramModules.h"
#include "ui/ProgramStart.h"
#include "ui/content/FilmPlayerPlugIn.h"

#include <QApplication>

int main(int argc, char** argv) {
    SelectFilmBackend();
    QApplication app(argc, argv);
    // The message boxes carry the name in their title.
    QApplication::setApplicationName(QStringLiteral("ZEL"));
    QApplication::setApplicationVersion(QStringLiteral(ZEL_VERSION));
    RegisterProgramModules();
    TProgramParts parts(QApplication::arguments().mid(1));
    return ProgramStart(parts);
}
