#pragma once
// The main of the benchmarks that start the program's windows: offscreen, at 96 dpi, with the
// program's settings in a folder of the run's own and the network kept to loopback.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "res/UiResources.h"

inline int RunUiBenchmarks(int argc, char** argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("SORV_LOOPBACK_ONLY", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    FixDisplayAt96Dpi();
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
