// zel-contenttool: makes the content database zel_booksd.ABS from the text in data/content and the files
// made from it, renders the SVG pictures, and checks a built database (see ContentTool.h).

#include "tools/contenttool/ContentTool.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    // Pictures with text need the fonts of a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunContentTool(QGuiApplication::arguments().mid(1));
}
