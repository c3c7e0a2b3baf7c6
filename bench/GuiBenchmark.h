#ifndef GUIBENCHMARK_H
#define GUIBENCHMARK_H

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// The main of a benchmark that builds windows: an application object (offscreen
// unless a platform is set), then every benchmark. beforeExit frees what must go
// before the application object.
inline int runGuiBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (beforeExit)
        beforeExit();
    return 0;
}

#endif
