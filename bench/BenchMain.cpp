#include "cad/editing/CadClasses.h"
#include "cad/widgets/CadWidgetClasses.h"

#include <benchmark/benchmark.h>

// Every benchmark program registers the readable classes as the program does at start-up; each benchmark
// makes the application object it needs.
int main(int argc, char** argv) {
    RegisterCadClasses();
    RegisterCadWidgetClasses();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
