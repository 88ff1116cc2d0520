#pragma once
// The main of the benchmarks that start the program's windows: at 96 dpi, with the program's
// settings in a folder of the run's own and the network kept to loopback. They run offscreen,
// except those that measure what reaches the screen: they need a display (xvfb-run gives one).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

#include "res/UiResources.h"

enum class UiBenchDisplay { Offscreen, Real };

inline int RunUiBenchmarks(int argc, char** argv, UiBenchDisplay display = UiBenchDisplay::Offscreen)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("SORV_LOOPBACK_ONLY", "1");
    if (display == UiBenchDisplay::Real) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::fprintf(stderr, "%s measures the screen: run it under xvfb-run -a\n", argv[0]);
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    FixDisplayAt96Dpi();
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
