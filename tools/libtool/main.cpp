// zel-libtool: makes the system part library and the sample drawings from the generators and recipes in
// tools/libtool, listed by data/library/manifest.tsv (the build runs gen, build and sample).
//
//   zel-libtool gen --manifest data/library/manifest.tsv --out build/data/library
//     (the library folder: every entry's text, generated or copied, and the manifest)
//   zel-libtool build --manifest build/data/library/manifest.tsv --out build/bin/Zel_Parts.ABS
//     (checks every entry as check does first, and writes nothing when one breaks a rule)
//   zel-libtool check --manifest build/data/library/manifest.tsv
//   zel-libtool render --manifest build/data/library/manifest.tsv --out <folder>
//   zel-libtool sample --name <sample> --manifest build/data/library/manifest.tsv --out
//   build/bin/Samples/01-einfachwirkender-zylinder.Zel2 [--png <picture>]
//   zel-libtool extract --db <library.ABS> --manifest data/library/manifest.tsv
//     (brings a library edited in the program home: an edited entry becomes a text entry)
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
