// SPDX-License-Identifier: MIT
// The main function of the window's benchmarks: a fresh program's floating-point environment and
// an application on the offscreen platform, unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/numeric/fp_environment.h"

int main(int argc, char* argv[]) {
    corvalen::RestoreFloatingPointEnvironment();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
