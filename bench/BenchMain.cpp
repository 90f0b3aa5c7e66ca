#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadWidgetClasses.h"
#include "model/document/ModelClasses.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Every benchmark program runs headless with a real application object (fonts, pixmaps and widgets work)
// and registers the framework's and the model's readable classes as the program does at start-up.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    RegisterModelClasses();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
