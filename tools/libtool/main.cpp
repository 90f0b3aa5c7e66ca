// zel-libtool: makes the system part library from the text files in data/library.
//
//   zel-libtool build --manifest data/library/manifest.tsv --out build/bin/Zel_Parts.ABS
//   zel-libtool check --manifest data/library/manifest.tsv
//   zel-libtool gen [--check] --manifest data/library/manifest.tsv
//   zel-libtool render --manifest data/library/manifest.tsv --out <folder>
//   zel-libtool sample --name <sample> --manifest data/library/manifest.tsv --out
//   data/samples/01-einfachwirkender-zylinder.Zel2 [--png <picture>]
//   zel-libtool extract --db <library.ABS> --manifest data/library/manifest.tsv [--out <folder>]
//   zel-libtool figures|chart|legend ... (the pictures of the teaching content, see ContentFigures.h)
//
// The entries are read, written and drawn by the program's own classes, registered as the program does.

#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"
#include "tools/libtool/LibraryTool.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
    return RunLibraryTool(QApplication::arguments().mid(1));
}
