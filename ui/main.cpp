#include "cad/editing/CadClasses.h"
#include "cad/routines/TextRoutines.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"
#include "ui/IconTheme.h"
#include "ui/MessageBoxService.h"
#include "ui/ProgramStart.h"
#include "ui/content/ContentViewers.h"
#include "ui/content/FilmPlayerPlugIn.h"
#include "ui/dialogs/EditorDialogs.h"
#include "ui/dialogs/SheetDialogs.h"
#include "ui/partcreation/PartCreationDialogs.h"
#include "ui/windows/SettingsWindows.h"
#include "ui/windows/TextWindows.h"
#include "ui/wizards/Wizards.h"

#include <QApplication>

int main(int argc, char** argv) {
    SelectFilmBackend();
    QApplication app(argc, argv);
    // The name is also the executable's: the instance lock checks a holder's process by it.
    QApplication::setApplicationName(QStringLiteral("ZEL"));
    QApplication::setApplicationVersion(QStringLiteral(ZEL_VERSION));
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
    RegisterContentViewers();
    RegisterEditorDialogs();
    RegisterSheetDialogs();
    InstallPartCreationDialogs();
    RegisterWizards();
    RegisterTextWindows();
    RegisterSettingsWindows();
    InstallFontSubstitutes();
    InstallIconTheme();
    InstallQtTranslation();
    InstallExceptionMessages();
    TProgramParts parts(QApplication::arguments().mid(1));
    return ProgramStart(parts);
}
