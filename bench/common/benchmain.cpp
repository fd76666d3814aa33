// The main of every benchmark executable. The Qt application lives in main,
// made before the first benchmark and destroyed before main returns, so it
// never outlives the Qt statics that exit tears down (a function-static
// application did, and the executable crashed on its way out). Benchmarks of
// windows get a widget application on the offscreen platform.
#ifdef TALVIDOR_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QCoreApplication>
using BenchApplication = QCoreApplication;
#endif
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
