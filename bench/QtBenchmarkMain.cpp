// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the benchmarks that build widgets: a QApplication first, on the
// offscreen platform unless another one is asked for.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Benchmarks keep their windows in function-local statics, which are
    // destroyed after main returns: a widget destroyed after the QApplication
    // crashes. exit() destroys them now, while `app` still lives.
    std::exit(0);
}
