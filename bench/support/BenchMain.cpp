// Entry point of the benchmark programs that need nothing special: an
// offscreen application and the clock seam scaled so waits cost nothing.
#include "InstallHandlers.h"
#include "platform/Platform.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vx::platform::SetTimeScale(0.0);
    vx::InstallHandlers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
