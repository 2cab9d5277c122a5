// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timing loop the import benches share: each round runs `import` into a
// new `target` file, the removal of the last round's file left untimed.
#include "marks/ICalendarImport.h"

#include <QFile>
#include <benchmark/benchmark.h>

// Returns the last round's outcome, for the bench's counters.
template <class Import>
auto TimeRounds(benchmark::State &state, const QString &target, Import import)
{
    decltype(import()) outcome{};
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        outcome = import();
        benchmark::DoNotOptimize(outcome);
    }
    return outcome;
}

// The mark import of `ics` into `target`, round after round.
inline ImportOutcome TimeImports(benchmark::State &state, const QString &ics, const QString &target)
{
    return TimeRounds(state, target, [&] { return ImportICalendar(ics, target); });
}
