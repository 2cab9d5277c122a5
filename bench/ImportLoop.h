// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timing loop the import benches share: each round imports `ics` into a
// new `target` file, the removal of the last round's file left untimed.
#include "marks/ICalendarImport.h"

#include <QFile>
#include <benchmark/benchmark.h>

// Returns the last round's outcome, for the bench's counters.
inline ImportOutcome TimeImports(benchmark::State &state, const QString &ics, const QString &target)
{
    ImportOutcome outcome;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        outcome = ImportICalendar(ics, target);
        benchmark::DoNotOptimize(outcome);
    }
    return outcome;
}
