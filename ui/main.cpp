#include "ui/FontConfiguration.h"
#include "ui/ProgramShell.h"
#include "ui/ProgramStart.h"
#include "ui/content/FilmBackend.h"

#include <QApplication>

// The program file holds only what its start picture needs; the rest comes from its plug-in once the
// picture shows (see ProgramShell.h).
int main(int argc, char** argv) {
    SelectFilmBackend();
    QApplication app(argc, argv);
    // The message boxes carry the name in their title.
    QApplication::setApplicationName(QStringLiteral("ZEL"));
    QApplication::setApplicationVersion(QStringLiteral(ZEL_VERSION));
    TProgramParts parts(LoadProgramShell, QApplication::arguments().mid(1));
    parts.StartAside(TProgramParts::TNeededBy::Shell, PreloadProgramShell);
    parts.StartAside(TProgramParts::TNeededBy::MainWindow, ReadFontConfigurationAside);
    return ProgramStart(parts);
}
